// The 13 command-button pictures and their strip.
//
// Every picture is pixel art on the grey ground. Each object casts its shadow 3 pixels
// down and to the right: navy where it falls on the ground, a darker tone where it falls
// on another object. A pressed button fills the navy away from the points of its table,
// so navy is kept only in the areas that hold one of those points (the generator checks
// that every point lands in navy) and an object casting shadow on an object never leaves
// navy on top of a picture part, which the fill would turn silver.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/make-assets/artwork.h"
#include "tools/make-assets/font.h"

namespace assetgen {
namespace {

constexpr int kSize = kButtonPictureSize;
constexpr int kDrop = 3;  // shadow offset

class ButtonCanvas {
public:
    ButtonCanvas() : img_(kSize, kSize, kButtonGround), ground_(RectMask(kSize, kSize, 0, 0, kSize - 1, kSize - 1)) {}

    // An object: its shadow, then `paint` over `m`.
    void Object(const Mask& m, const Paint& paint, int drop = kDrop) {
        CastShadow(m, drop);
        Draw(m, paint);
    }

    void CastShadow(const Mask& m, int drop = kDrop) {
        const Mask shadow = m.Shifted(drop, drop) - m;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (!shadow(x, y)) continue;
                if (ground_(x, y))
                    img_.At(x, y) = kShadowNavy;
                else if (shadeObjects_ && !shaded_(x, y))
                    img_.At(x, y) = Darker(img_.At(x, y), 0.35), shaded_.Set(x, y);
            }
    }

    // Detail on top: no shadow.
    void Draw(const Mask& m, const Paint& paint) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (!m(x, y)) continue;
                const uint32_t c = paint(x, y);
                if (c == kShadowNavy) throw std::logic_error("navy is the shadow's colour only");
                img_.At(x, y) = c;
                ground_.Set(x, y, false);
                shaded_.Set(x, y, false);
            }
    }
    void Draw(const Mask& m, uint32_t colour) { Draw(m, Solid(colour)); }

    // The outline of a mask, one pixel inside it.
    void Outline(const Mask& m, uint32_t colour) { Draw(m.Border(), colour); }

    // Whether shadows falling on objects darken them (else only the ground takes shadow).
    void ShadeObjects(bool on) { shadeObjects_ = on; }

    // Keeps the navy areas that hold one of the points (on the 56 × 56 button); the others
    // go back to ground. Pictures without points keep all their shadow.
    Image Finish(const std::vector<PointI>& points) {
        if (points.empty()) return img_;
        const Mask navy = ColourMask(img_, kShadowNavy);
        Mask keep(kSize, kSize);
        for (PointI p : points) {
            const int x = p.x - kPressedOffset, y = p.y - kPressedOffset;
            if (!navy(x, y)) report_.missed.push_back(p);
            keep |= ComponentAt(navy, x, y);
        }
        report_.removed = (navy - keep).Count();
        Fill(img_, navy - keep, kButtonGround);
        return img_;
    }
    const ButtonReport& Report() const { return report_; }

private:
    Image img_;
    Mask ground_;
    Mask shaded_{kSize, kSize};
    bool shadeObjects_ = true;
    ButtonReport report_;
};

Mask M(const Shape& s) { return Sample(kSize, kSize, s); }
Mask R(int x0, int y0, int x1, int y1) { return RectMask(kSize, kSize, x0, y0, x1, y1); }

// `paint` inside an outline one pixel wide.
Paint Outlined(const Mask& m, uint32_t outline, const Paint& paint) {
    const Mask border = m.Border();
    return [=](int x, int y) { return border(x, y) ? outline : paint(x, y); };
}

// Lit on the upper and left inner rim, shaded on the lower and right one, outlined.
Paint Bevelled(const Mask& m, uint32_t face, uint32_t light, uint32_t dark, uint32_t outline) {
    const Mask border = m.Border();
    return [=](int x, int y) {
        if (border(x, y)) return outline;
        if (border(x - 1, y) || border(x, y - 1)) return light;
        if (border(x + 1, y) || border(x, y + 1)) return dark;
        return face;
    };
}

struct Tones {
    uint32_t face, light, dark, outline;
};
constexpr Tones kYellow = {Rgb(0xF8D830), Rgb(0xFFF4A0), Rgb(0xC89800), Rgb(0x6A4A00)};
constexpr Tones kRedPiece = {Rgb(0xE03020), Rgb(0xFF9080), Rgb(0xA01810), Rgb(0x500800)};
constexpr Tones kGreen = {Rgb(0x30B030), Rgb(0x98E890), Rgb(0x107810), Rgb(0x004000)};

void Bevel(ButtonCanvas& c, const Mask& m, Tones t, int drop = kDrop) {
    c.Object(m, Bevelled(m, t.face, t.light, t.dark, t.outline), drop);
}

// ---- Jigsaw pieces ----

// Sides in the order top, right, bottom, left: +1 a knob out, -1 a socket in, 0 flat.
using Sides = std::array<int, 4>;

Shape Piece(double x0, double y0, double x1, double y1, Sides sides, double r) {
    const double reach = r * 0.8;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const PointD centres[4] = {{cx, y0}, {x1, cy}, {cx, y1}, {x0, cy}};
    const PointD outward[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    return [=](double x, double y) {
        bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
        for (int s = 0; s < 4; ++s) {
            if (sides[s] == 0) continue;
            const double kx = centres[s].x + outward[s].x * reach * sides[s];
            const double ky = centres[s].y + outward[s].y * reach * sides[s];
            const double dx = x - kx, dy = y - ky;
            const bool inKnob = dx * dx + dy * dy <= r * r;
            if (sides[s] > 0 && inKnob) in = true;
            if (sides[s] < 0 && inKnob) in = false;
        }
        return in;
    };
}

// A board of cols × rows interlocking pieces: the index of the piece at a point, -1 off it.
struct PieceGrid {
    double x0, y0, cw, ch, r;
    int cols, rows;
    bool flipped = false;  // every knob the other way

    int At(double x, double y) const {
        if (x < x0 || y < y0 || x >= x0 + cols * cw || y >= y0 + rows * ch) return -1;
        int c = std::min(cols - 1, int((x - x0) / cw)), r0 = std::min(rows - 1, int((y - y0) / ch));
        int rr = r0;
        const double reach = r * 0.7;
        for (int k = 0; k + 1 < cols; ++k) {  // knobs across the vertical seams
            const double edge = x0 + (k + 1) * cw, mid = y0 + (r0 + 0.5) * ch;
            const int d = (((k + r0) % 2) ? 1 : -1) * (flipped ? -1 : 1);
            const double dx = x - (edge + d * reach), dy = y - mid;
            if (dx * dx + dy * dy <= r * r) c = d > 0 ? k : k + 1;
        }
        for (int k = 0; k + 1 < rows; ++k) {  // knobs across the horizontal seams
            const double edge = y0 + (k + 1) * ch, mid = x0 + (c + 0.5) * cw;
            const int d = (((c + k + 1) % 2) ? 1 : -1) * (flipped ? -1 : 1);
            const double dx = x - mid, dy = y - (edge + d * reach);
            if (dx * dx + dy * dy <= r * r) rr = d > 0 ? k : k + 1;
        }
        return rr * cols + c;
    }
};

// Draws the pieces of a board with seams between them, leaving out the `skip` pieces.
// The board casts one shadow.
void DrawPieceGrid(ButtonCanvas& c, const PieceGrid& g, Tones t, const std::vector<int>& skip = {}) {
    std::vector<int> owner(size_t(kSize) * kSize, -1);
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= kSize || y >= kSize ? -1 : owner[size_t(y) * kSize + size_t(x)]; };
    Mask all(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int o = g.At(x + 0.5, y + 0.5);
            if (std::find(skip.begin(), skip.end(), o) != skip.end()) o = -1;
            owner[size_t(y) * kSize + size_t(x)] = o;
            if (o >= 0) all.Set(x, y);
        }
    c.Object(all, [&](int x, int y) {
        const int me = at(x, y);
        if (at(x + 1, y) != me || at(x, y + 1) != me || at(x - 1, y) < 0 || at(x, y - 1) < 0) return t.outline;
        if (at(x - 1, y) != me || at(x, y - 1) != me) return t.light;
        if (at(x + 2, y) != me || at(x, y + 2) != me) return t.dark;
        return t.face;
    });
}

// ---- Arrows ----

// A straight arrow from `tail` to `tip`.
Shape Arrow(PointD tail, PointD tip, double shaftHalf, double headHalf, double headLength) {
    const double vx = tip.x - tail.x, vy = tip.y - tail.y;
    const double len = std::sqrt(vx * vx + vy * vy);
    const double ux = vx / len, uy = vy / len, nx = -uy, ny = ux;
    const PointD base = {tip.x - ux * headLength, tip.y - uy * headLength};
    auto p = [&](PointD o, double n) { return PointD{o.x + nx * n, o.y + ny * n}; };
    return Polygon({p(tail, shaftHalf), p(base, shaftHalf), p(base, headHalf), tip, p(base, -headHalf),
                    p(base, -shaftHalf), p(tail, -shaftHalf)});
}

// ---- Hands ----

constexpr Tones kSkin = {Rgb(0xF4C48C), Rgb(0xFFE4C4), Rgb(0xD09058), Rgb(0x6A3010)};

// ---- The pictures ----

void Information(ButtonCanvas& c) {
    const Mask square = M(RoundedBox(2, 2, 45, 45, 3));
    c.Object(square, Outlined(square, Rgb(0x082068), Gradient({2, 2}, Rgb(0x5C8CFF), {45, 45}, Rgb(0x1438B0))));
    // A white serif i with a soft dark drop inside the square.
    const Mask i = M(Circle(23.5, 11.5, 3.6)) | R(18, 18, 26, 20) | R(21, 18, 26, 34) | R(17, 35, 30, 37);
    c.Draw(i.Shifted(1, 1) - i, Rgb(0x0C2470));
    c.Draw(i, Rgb(0xFFFFFF));
}

void Settings(ButtonCanvas& c) {
    // The form.
    const Mask sheet = R(5, 3, 36, 43);
    c.Object(sheet, Outlined(sheet, Rgb(0x505050), [](int, int y) { return y <= 8 ? Rgb(0x3C64C8) : Rgb(0xFFFFFF); }));
    c.Draw(R(8, 5, 24, 6), Rgb(0xFFFFFF));  // a title in the header
    for (int row = 0; row < 4; ++row) {
        const int y = 12 + row * 8;
        const Mask box = R(9, y, 14, y + 5);
        c.Draw(box, Rgb(0xFFFFFF));
        c.Outline(box, Rgb(0x404040));
        c.Draw(R(17, y + 2, row == 3 ? 24 : 32, y + 3), Rgb(0xA8A8A8));
        if (row < 3 && row != 1) {  // a tick in the box
            c.Draw(M(Stroke({{10, 14.0 + y - 12}, {12, 16.5 + y - 12}, {16.5, 11.0 + y - 12}}, 0.75)), Rgb(0x108010));
        }
    }
    // The writing hand: a pencil held between thumb and fingers, the tip on the sheet.
    const Mask pencil = M(Polygon({{19, 38}, {22, 33.5}, {35, 20.5}, {38, 23.5}, {25, 36.5}}));
    const Mask tip = M(Polygon({{19, 38}, {22, 33.5}, {25, 36.5}}));
    const Mask hand = M(Union({Ellipse(33, 36, 8.5, 6.5), Ellipse(27.5, 33.5, 4.2, 3), Ellipse(38, 40, 6, 4.5),
                               Polygon({{36, 44}, {44, 38}, {44, 44}})}));
    c.Object(pencil, Outlined(pencil, Rgb(0x604000), [](int x, int y) {
                 return (x + y) % 5 < 2 ? Rgb(0xF0B020) : Rgb(0xFFD040);  // the pencil's facets
             }));
    c.Draw(tip, Rgb(0xF0D8B0));
    c.Draw(M(Circle(20.5, 36.8, 1.2)), Rgb(0x303030));
    Bevel(c, hand, kSkin);
    c.Draw(M(Stroke({{29, 36}, {33, 38.5}}, 0.5)), kSkin.dark);  // the fingers' crease
    c.Draw(M(Stroke({{31, 40}, {35, 42}}, 0.5)), kSkin.dark);
}

void Model(ButtonCanvas& c) {
    const Mask frame = R(2, 2, 43, 43);
    const Mask inside = R(7, 7, 38, 38);
    c.Object(frame, Bevelled(frame, Rgb(0xB07830), Rgb(0xE8B870), Rgb(0x704810), Rgb(0x402000)));
    // The landscape: sky, sun, hills, a house and two trees.
    c.Draw(inside, [](int, int y) { return MixColour(Rgb(0x70B8FF), Rgb(0xD8F0FF), (y - 7) / 20.0); });
    c.Draw(M(Circle(31.5, 13.5, 3.5)), Rgb(0xFFE040));
    c.Draw(M(Ellipse(14, 40, 18, 13)) & inside, Rgb(0x58B040));
    c.Draw(M(Ellipse(36, 42, 16, 14)) & inside, Rgb(0x409830));
    const Mask wall = R(19, 24, 29, 32);
    c.Draw(wall, Rgb(0xF8F0E0));
    c.Outline(wall, Rgb(0x806040));
    c.Draw(M(Polygon({{17, 24.5}, {24.5, 17.5}, {32, 24.5}})), Rgb(0xD03020));
    c.Draw(R(22, 27, 24, 31), Rgb(0x804020));   // door
    c.Draw(R(26, 26, 27, 27), Rgb(0x4080D0));   // window
    for (double tx : {10.5, 35.5}) {
        c.Draw(R(int(tx) - 1, 28, int(tx), 33), Rgb(0x704020));
        c.Draw(M(Circle(tx, 25, 4)), Rgb(0x207820));
        c.Draw(M(Circle(tx - 1, 24, 2)), Rgb(0x40A040));
    }
    // The frame's inner edge, sunk.
    c.Draw(R(6, 6, 39, 6) | R(6, 6, 6, 39), Rgb(0x603810));
    c.Draw(R(7, 39, 39, 39) | R(39, 7, 39, 39), Rgb(0xF0C880));
}

// One loose piece with its own shadow.
void LoosePiece(ButtonCanvas& c, double x, double y, double w, double h, Sides sides, Tones t, double r = 2.3) {
    Bevel(c, M(Piece(x, y, x + w, y + h, sides, r)), t);
}

void Shuffle(ButtonCanvas& c) {
    // A heap of loose pieces, the upper ones drawn last and a little lighter. The sides on
    // the heap's lower and right edges are flat, so that its shadow runs unbroken along them.
    c.ShadeObjects(false);
    const Tones under = {Rgb(0xE8C020), Rgb(0xFFE888), Rgb(0xB08800), Rgb(0x6A4A00)};
    LoosePiece(c, 1, 1, 13, 12, {0, 1, 0, 0}, under);
    LoosePiece(c, 15, 2, 15, 14, {0, 1, -1, 1}, kYellow);
    LoosePiece(c, 31, 3, 13, 14, {0, 0, 0, -1}, under);
    LoosePiece(c, 2, 16, 14, 14, {1, 0, 1, 0}, kYellow);
    LoosePiece(c, 30, 17, 14, 13, {0, 0, 0, 1}, kYellow);
    LoosePiece(c, 3, 31, 14, 13, {0, 1, 0, 0}, under);
    LoosePiece(c, 17, 31, 13, 13, {1, 0, 0, -1}, kYellow);
    LoosePiece(c, 30, 30, 13, 13, {1, 0, 0, 1}, under);
    LoosePiece(c, 19, 14, 13, 14, {1, 1, 1, 1}, {Rgb(0xFFE850), Rgb(0xFFF8C8), Rgb(0xD8A810), Rgb(0x6A4A00)});
}

void ShowHidden(ButtonCanvas& c) {
    DrawPieceGrid(c, {3, 4, 13.34, 11.67, 2.3, 3, 3}, kYellow);
    const Mask arrow = M(Arrow({24, 45}, {24, 1}, 3.5, 9, 13));
    Bevel(c, arrow, kGreen);
}

void ShowPlaced(ButtonCanvas& c) {
    // A puzzle partly done: the placed pieces green, two places of the middle column still
    // empty, the loose pieces red, two of them in the gap.
    const Tones placed = {Rgb(0x38A838), Rgb(0x70D070), Rgb(0x248824), Rgb(0x0C4C0C)};
    DrawPieceGrid(c, {2, 2, 14, 14, 2.3, 3, 3, true}, placed, {1, 4});
    LoosePiece(c, 4, 2, 12, 12, {0, 1, -1, 0}, kRedPiece);
    LoosePiece(c, 11, 14, 12, 12, {0, -1, 1, 1}, kRedPiece);
    LoosePiece(c, 29, 31, 13, 12, {-1, 0, 0, 1}, kRedPiece);
    LoosePiece(c, 4, 32, 13, 12, {1, 1, 0, 0}, kRedPiece);
}

void Sort(ButtonCanvas& c) {
    // Three columns of three pieces.
    const double xs[3] = {3, 18, 33};
    for (int col = 0; col < 3; ++col) DrawPieceGrid(c, {xs[col], 5, 11, 13, 2.1, 1, 3, col % 2 == 1}, kYellow);
}

void Tutor(ButtonCanvas& c) {
    const double cx = 23.5, cy = 23.5, outer = 21.2, inner = 10;
    const Mask ring = M(Minus(Circle(cx, cy, outer), Circle(cx, cy, inner)));
    c.Object(ring, Outlined(ring, Rgb(0x601010), [&](int x, int y) {
        // Eight segments, red and white; white at the top, where SOS is written.
        const double dx = x + 0.5 - cx, dy = cy - (y + 0.5);
        const double ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
        // White within 33 degrees of the vertical (room for the letters) and 20 of the horizontal.
        const bool white = ay >= ax * 1.54 || ax >= ay * 2.75;
        const double d = std::sqrt(dx * dx + dy * dy);
        const bool lit = d > (inner + outer) / 2 ? (dx - dy) < 0 : (dx - dy) > 0;
        if (white) return lit ? Rgb(0xFFFFFF) : Rgb(0xE0E0E0);
        return lit ? Rgb(0xF03020) : Rgb(0xC81810);
    }));
    c.Draw(TextMask(kSize, kSize, 16, 4, "SOS"), Rgb(0x102060));
}

void Solve(ButtonCanvas& c) {
    // The board with a piece of its right column missing; that piece, lifted, comes in
    // from the left along a green arrow.
    const PieceGrid g = {2, 2, 14, 14, 2.3, 3, 3, true};
    DrawPieceGrid(c, g, kYellow, {5});
    Mask piece(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (g.At(x + 4.5, y + 2.5) == 5) piece.Set(x, y);
    const Tones lifted = {Rgb(0xFFF080), Rgb(0xFFFFE0), Rgb(0xE0B820), Rgb(0x6A4A00)};
    Bevel(c, piece, lifted, 5);
    const Mask arrow = M(Arrow({2, 20}, {21, 20}, 2.6, 6, 7));
    Bevel(c, arrow, kGreen);
}

void HistoryDrawer(ButtonCanvas& c) {
    // A filing cabinet, its top drawer pulled out towards the viewer, seen a little from
    // above: the folders stand in the drawer, a hand holds its handle.
    const Tones steel = {Rgb(0x98A4B8), Rgb(0xD8E0EC), Rgb(0x687488), Rgb(0x202838)};
    const Mask body = R(8, 2, 43, 43);
    Bevel(c, body, steel);
    c.Draw(R(10, 5, 41, 16), Rgb(0x181C24));  // the open slot
    const Mask lower = R(10, 31, 41, 41);
    c.Draw(lower, Bevelled(lower, Rgb(0xB0BCCC), Rgb(0xE8EEF6), Rgb(0x788498), Rgb(0x303848)));
    c.Draw(R(21, 35, 30, 37), Rgb(0x404858));
    // The drawer: its side walls and the folders in it, between the slot and its front.
    const Mask walls = M(Union({Polygon({{10, 6}, {13, 6}, {9, 18}, {5, 18}}), Polygon({{38, 6}, {41, 6}, {45, 18}, {41, 18}})}));
    c.Draw(walls, Rgb(0x8894A8));
    for (int k = 0; k < 6; ++k) {
        const double y = 7 + k * 1.9, x0 = 13 - k * 0.7, x1 = 38 + k * 0.7;
        const Mask folder = M(Box(x0, y, x1, y + 1.9));
        c.Draw(folder, k % 2 ? Rgb(0xE8C878) : Rgb(0xD8B460));
        c.Draw(M(Box(x0, y, x1, y + 0.9)), Rgb(0xF8E8B0));
        const uint32_t tab = k % 3 == 0 ? Rgb(0xE04040) : k % 3 == 1 ? Rgb(0x4080E0) : Rgb(0x40B040);
        const double tx = x0 + 3 + (k * 7) % 19;
        c.Draw(M(Box(tx, y - 1, tx + 4, y + 0.9)), tab);
    }
    const Mask front = R(5, 18, 44, 29);
    c.Object(front, Bevelled(front, Rgb(0xB0BCCC), Rgb(0xE8EEF6), Rgb(0x788498), Rgb(0x202838)));
    c.Draw(R(20, 20, 29, 21), Rgb(0xF8F8F0));  // the label holder
    c.Outline(R(19, 19, 30, 22), Rgb(0x505868));
    c.Draw(R(19, 24, 30, 26), Rgb(0x303848));  // the handle
    c.Draw(R(20, 25, 29, 25), Rgb(0xC8D0DC));
    // The hand round the handle, the arm going down out of the picture.
    const Mask hand = M(Union({RoundedBox(18, 23, 31, 30, 3), Polygon({{20, 29}, {29, 29}, {31, 48}, {21, 48}})}));
    Bevel(c, hand, kSkin);
    for (double fx : {21.5, 24.5, 27.5}) c.Draw(M(Stroke({{fx, 23.5}, {fx, 26.5}}, 0.45)), kSkin.dark);
    const Mask cuff = M(Polygon({{20.5, 40}, {30.5, 40}, {31, 48}, {21, 48}}));
    c.Draw(cuff, Bevelled(cuff, Rgb(0x3050C0), Rgb(0x7090F0), Rgb(0x203080), Rgb(0x101840)));
}

void Exit(ButtonCanvas& c) {
    // A door in a wall seen from the side, and a green arrow going in.
    const Mask frame = M(Polygon({{20, 9}, {42, 1}, {42, 42}, {20, 31}}));
    c.Object(frame, Bevelled(frame, Rgb(0x9A6030), Rgb(0xD09050), Rgb(0x603010), Rgb(0x301000)));
    const Mask doorway = M(Polygon({{23, 12}, {39, 5.5}, {39, 39.5}, {23, 29.5}}));
    c.Draw(doorway, [](int x, int) { return MixColour(Rgb(0x101010), Rgb(0x383020), (x - 23) / 16.0); });
    const Mask leaf = M(Polygon({{34, 8}, {39, 5.5}, {39, 39.5}, {34, 36.5}}));
    c.Draw(leaf, Bevelled(leaf, Rgb(0xC08850), Rgb(0xE8B880), Rgb(0x805020), Rgb(0x402000)));
    c.Draw(M(Circle(35.5, 22, 0.9)), Rgb(0xF0D040));
    // A broad arrow whose head stands out by less than its shadow, so that the shadow under
    // it runs on to the door's.
    const Mask arrow = M(Arrow({1, 27.5}, {34, 27.5}, 3.5, 5.5, 11));
    Bevel(c, arrow, kGreen);
}

void Cross(ButtonCanvas& c) {
    const Mask cross = M(Union({Capsule({9, 9}, {37, 37}, 5), Capsule({37, 9}, {9, 37}, 5)}));
    c.Object(cross, Bevelled(cross, Rgb(0xE02018), Rgb(0xFF8070), Rgb(0xA00C08), Rgb(0x500000)));
}

void Tick(ButtonCanvas& c) {
    const Mask tick = M(Stroke({{7, 25}, {17, 36}, {39, 8}}, 5));
    c.Object(tick, Bevelled(tick, Rgb(0x28B828), Rgb(0x90F090), Rgb(0x108010), Rgb(0x004000)));
}

}  // namespace

const std::vector<PointI>& ShadowFillPoints(int picture) {
    static const std::vector<PointI> points[kButtonPictureCount + 1] = {
        {},
        {{51, 51}},
        {{43, 51}, {44, 17}},
        {{50, 50}},
        {{50, 50}, {19, 19}, {22, 32}},
        {{49, 46}},
        {{51, 51}, {30, 22}, {26, 16}},
        {{21, 51}, {35, 51}, {51, 51}},
        {{23, 23}, {49, 40}, {33, 51}},
        {{51, 51}},
        {{51, 51}},
        {{14, 37}},
        {},
        {},
    };
    if (picture < 1 || picture > kButtonPictureCount) throw std::invalid_argument("no button picture " + std::to_string(picture));
    return points[picture];
}

Image MakeButtonPicture(int k, ButtonReport* report) {
    using Drawing = void (*)(ButtonCanvas&);
    static constexpr Drawing kDrawings[kButtonPictureCount] = {
        Information, Settings, Model, Shuffle, ShowHidden, ShowPlaced, Sort,
        Tutor,       Solve,    HistoryDrawer, Exit, Cross, Tick,
    };
    if (k < 1 || k > kButtonPictureCount) throw std::invalid_argument("no button picture " + std::to_string(k));
    ButtonCanvas c;
    kDrawings[k - 1](c);
    Image img = c.Finish(ShadowFillPoints(k));
    if (report) *report = c.Report();
    return img;
}

Image MakeButtonStrip() {
    Image strip(kButtonStripWidth, kButtonStripHeight, kStripRed);
    for (int k = 1; k <= kButtonPictureCount; ++k) Place(strip, MakeButtonPicture(k), ButtonPictureX(k), 1);
    return strip;
}

}  // namespace assetgen
