// The history window's notebook and its record labels.
//
// The notebook is drawn open at its full width of 541 and then cut down to the 275
// columns that are kept: the window widens them back by copying columns, so the open
// drawing is made with the copied ranges uniform (56..251, the blank left page, and
// 415..486, the value column of the right page), which MakeNotebook checks.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/make-assets/artwork.h"
#include "tools/make-assets/font.h"

namespace assetgen {
namespace {

constexpr int W = kNotebookWideWidth, H = kNotebookHeight;
constexpr uint32_t kPage = Rgb(0xFFFFFF);
constexpr uint32_t kLabelInk = Rgb(0x1C2C78);

Mask WM(const Shape& s) { return Sample(W, H, s); }
Mask WR(int x0, int y0, int x1, int y1) { return RectMask(W, H, x0, y0, x1, y1); }

// A label, a row of dots after it and the colon at `colonX`; top of the capitals at `capTop`.
void Label(Image& img, int x, int capTop, int colonX, const std::string& text) {
    const int top = capTop - 1;
    DrawText(img, x, top, text, kLabelInk);
    const int end = x + TextWidth(text);
    for (int dx = end + 3; dx < colonX - 1; dx += 2) img.At(dx, top + kFontBaseline) = kLabelInk;
    DrawText(img, colonX, top, ":", kLabelInk);
}

// The pages' labels stand on the baselines of the values printed after them (bold
// 11-pixel text whose capitals end at y + 9 for a value printed at y).
constexpr int kValueCapOffset = 3;

struct Tab {
    int y0, y1;
    uint32_t colour;
    const char* first;
    const char* second;
};
constexpr Tab kTabs[4] = {
    {30, 96, Rgb(0xF050E8), "FECHA", "HORA"},
    {102, 168, Rgb(0xFFE030), "NOMBRE", "DIFICULTAD"},
    {174, 240, Rgb(0x48D048), "IMAGEN", "DIFICULTAD"},
    {246, 312, Rgb(0x40D8F0), "DIFICULTAD", "TIEMPO"},
};

// An index tab from x0 to x1, rounded on its outer side; its two words read upwards on
// the left edge and downwards on the right one, their tops facing out.
void DrawTab(Image& img, int x0, int x1, const Tab& t, bool left) {
    const double r = 5;
    const Shape outer = left ? RoundedBox(x0, t.y0, x1 + 1 + r, t.y1 + 1, r) : RoundedBox(x0 - r, t.y0, x1 + 1, t.y1 + 1, r);
    const Mask tab = WM(outer) & WR(x0, t.y0, x1, t.y1);
    const Mask border = tab.Border();
    Fill(img, tab, [&](int x, int y) {
        if (border(x, y) && (left ? x < x1 : x > x0)) return Darker(t.colour, 0.6);
        const double share = left ? (x - x0) / double(x1 - x0) : (x1 - x) / double(x1 - x0);
        return MixColour(Lighter(t.colour, 0.35), Darker(t.colour, 0.12), share);
    });
    // The two words as one block of two lines, turned and centred on the tab.
    const int w1 = TextWidth(t.first), w2 = TextWidth(t.second);
    const int bw = std::max(w1, w2), bh = 2 * 7 + 3;
    Mask block(bw, bh);
    block |= TextMask(bw, bh, (bw - w1) / 2, -1, t.first);
    block |= TextMask(bw, bh, (bw - w2) / 2, 7 + 3 - 1, t.second);
    const Mask turned = left ? RotatedCounterClockwise(block) : RotatedClockwise(block);
    const int ox = (x0 + x1 + 1 - turned.Width()) / 2, oy = (t.y0 + t.y1 + 1 - turned.Height()) / 2;
    for (int y = 0; y < turned.Height(); ++y)
        for (int x = 0; x < turned.Width(); ++x)
            if (turned(x, y)) img.At(ox + x, oy + y) = Rgb(0x101010);
}

// The exit symbol: a green door with an arrow going in, x 4..26, y 5..27.
void DrawExit(Image& img) {
    const uint32_t green = Rgb(0x30D030), dark = Rgb(0x0A4A0A);
    const Mask frame = WR(13, 5, 26, 27);
    Fill(img, frame, dark);
    Fill(img, WR(14, 6, 25, 26), green);
    Fill(img, WR(16, 8, 23, 27), Rgb(0x082808));  // the open doorway
    const Mask arrow = WM(Polygon({{4, 14}, {12, 14}, {12, 10}, {20.5, 16.5}, {12, 23}, {12, 19}, {4, 19}}));
    Fill(img, arrow.Grown(1) - arrow, dark);
    Fill(img, arrow, Rgb(0x70F070));
}

// A page corner turned over: the corner triangle between `corner` and the points on its
// two edges is folded onto the page along the line between those points; where it was,
// the cover shows.
void DrawCorner(Image& img, PointD corner, PointD onSide, PointD onBottom) {
    const double vx = onBottom.x - onSide.x, vy = onBottom.y - onSide.y, len = vx * vx + vy * vy;
    const double t = ((corner.x - onSide.x) * vx + (corner.y - onSide.y) * vy) / len;
    const PointD foot = {onSide.x + t * vx, onSide.y + t * vy};
    const PointD folded = {2 * foot.x - corner.x, 2 * foot.y - corner.y};
    Fill(img, WM(Polygon({corner, onSide, onBottom})), kCoverRed);
    const Mask flap = WM(Polygon({folded, onSide, onBottom}));
    Fill(img, (flap.Grown(1) - flap) & ColourMask(img, kPage), Rgb(0xB0B0A8));  // its shadow on the page
    Fill(img, flap, Gradient(foot, Rgb(0xD8D8D0), folded, Rgb(0xF8F8F4)));
    Fill(img, flap.Border(), Rgb(0x808078));
}

Image DrawOpenNotebook() {
    Image img(W, H, kCoverRed);
    // The cover's edge, lit at the top left.
    Fill(img, WR(0, 0, W - 1, 0) | WR(0, 0, 0, H - 1), Rgb(0xA82020));
    Fill(img, WR(0, H - 1, W - 1, H - 1) | WR(W - 1, 0, W - 1, H - 1), Rgb(0x500000));

    // The two pages, with the edges of the sheets under them.
    constexpr int kTop = 7, kBottom = 334;
    // The right page ends at 511, so that the value column the window clears (up to 510) is
    // all page.
    const int pages[2][2] = {{30, 259}, {281, 511}};
    for (const auto& p : pages) {
        for (int k = 2; k >= 1; --k) Fill(img, WR(p[0] + k, kBottom + 2 * k - 1, p[1] - k, kBottom + 2 * k), k == 2 ? Rgb(0xB0B0A8) : Rgb(0xD8D8D0));
        Fill(img, WR(p[0], kTop, p[1], kBottom), kPage);
        Fill(img, WR(p[0], kTop, p[1], kBottom).Border(), Rgb(0x9C9C98));
    }
    // The binding: holes near the pages' inner edges and a ring through each pair.
    for (int k = 0; k < 12; ++k) {
        const double y = 24 + k * 27;
        for (double hx : {255.5, 285.5}) Fill(img, WM(Circle(hx, y, 2.4)), Rgb(0x303030));
        const Mask ring = WM(Minus(Ellipse(270.5, y, 15.5, 6.5), Union({Ellipse(270.5, y, 13.5, 4.6), Box(0, y, W, H)})));
        Fill(img, ring, [&](int, int py) { return MixColour(Rgb(0xF0F0F8), Rgb(0x707880), (py + 0.5 - (y - 6.5)) / 6.5); });
    }
    for (int t = 0; t < 4; ++t) {
        DrawTab(img, 3, 28, kTabs[t], true);
        DrawTab(img, 512, 537, kTabs[t], false);
    }
    DrawExit(img);
    DrawCorner(img, {30, kBottom + 1}, {30, 318}, {54, kBottom + 1});
    DrawCorner(img, {511, kBottom + 1}, {511, 318}, {487, kBottom + 1});

    // The sheet of the game in progress.
    DrawText(img, 300, 14, "Puzzle Actual", Rgb(0x0000C0), true);
    Fill(img, WR(299, 24, 300 + TextWidth("Puzzle Actual", true), 24), Rgb(0x0000C0));
    const char* labels[13] = {"Archivo imagen", "Tamaño imagen", "Piezas por lado", "Clase de piezas", "Tipo de piezas",
                              "Total piezas",   "Anchura piezas", "Altura piezas", "Dificultad",     "Tiempo",
                              "Histórico",      "Resuelto",      "Nombre"};
    const int ys[13] = {42, 63, 84, 106, 127, 148, 169, 190, 212, 233, 254, 275, 296};
    for (int i = 0; i < 13; ++i) Label(img, 296, ys[i] + kValueCapOffset, 410, labels[i]);
    return img;
}

void RequireUniform(const Image& img, int x0, int x1) {
    for (int x = x0 + 1; x <= x1; ++x)
        for (int y = 0; y < img.height; ++y)
            if (img.At(x, y) != img.At(x0, y))
                throw std::logic_error("notebook column " + std::to_string(x) + " differs from column " + std::to_string(x0));
}

}  // namespace

Image MakeNotebook() {
    const Image open = DrawOpenNotebook();
    RequireUniform(open, 56, 251);
    RequireUniform(open, 415, 486);
    Image kept(kNotebookWidth, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x <= 56; ++x) kept.At(x, y) = open.At(x, y);
        for (int x = 57; x <= 219; ++x) kept.At(x, y) = open.At(x + 195, y);
        kept.At(220, y) = open.At(415, y);
        for (int x = 221; x < kNotebookWidth; ++x) kept.At(x, y) = open.At(x + 266, y);
    }
    return kept;
}

Image WidenNotebook(const Image& n) {
    Image wide(W, H, Rgb(0));
    auto copy = [&](int sx, int columns, int dx) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < columns; ++x) wide.At(dx + x, y) = n.At(sx + x, y);
    };
    copy(0, kNotebookWidth, 0);
    copy(221, 54, 487);
    for (int x = 414; x <= 486; ++x) copy(220, 1, x);
    copy(57, 163, 252);
    for (int x = 56; x <= 251; ++x) copy(56, 1, x);
    return wide;
}

Image MakeRecordLabels() {
    Image img(kRecordLabelsWidth, kRecordLabelsHeight, kPage);
    const char* labels[15] = {"Fecha",          "Hora",         "Archivo imagen", "Tamaño imagen",  "Piezas por lado",
                              "Clase de piezas", "Tipo de piezas", "Total piezas", "Anchura piezas", "Altura piezas",
                              "Dificultad",     "Tiempo",       "Factor atracción", "Nombre",      "Orden"};
    // The values of a record are printed at these y in the window; the labels' picture
    // stands at y 14 and x 291 (the kept notebook's labels start at x 296).
    const int ys[15] = {17, 37, 57, 77, 97, 118, 138, 158, 178, 198, 219, 239, 259, 279, 299};
    for (int i = 0; i < 15; ++i) Label(img, 296 - 291, ys[i] - 14 + kValueCapOffset, 410 - 291, labels[i]);
    return img;
}

}  // namespace assetgen
