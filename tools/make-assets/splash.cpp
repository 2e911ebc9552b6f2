// The splash artwork on black: the maker's mark, and the banner with the title laid in
// mosaic tiles, the version line and the credits line. The last row of each part stays
// black: the splash draws every frame one pixel higher over the last without clearing.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/make-assets/artwork.h"
#include "tools/make-assets/font.h"

namespace assetgen {
namespace {

constexpr uint32_t kBlack = Rgb(0x000000);

// A colour of full saturation and value from its hue in turns (0 red, 1/3 green, 2/3 blue).
uint32_t Hue(double turns) {
    const double h = (turns - std::floor(turns)) * 6;
    const int sector = int(h);
    const double f = h - sector;
    const int up = int(std::floor(255 * f + 0.5)), down = 255 - up;
    switch (sector) {
        case 0: return Argb(255, 255, up, 0);
        case 1: return Argb(255, down, 255, 0);
        case 2: return Argb(255, 0, 255, up);
        case 3: return Argb(255, 0, down, 255);
        case 4: return Argb(255, up, 0, 255);
        default: return Argb(255, 255, 0, down);
    }
}

// ---- The mark: three cubes of rhombic tiles ("tumbling blocks") ----

void DrawCube(Image& img, double cx, double cy, double halfWidth, uint32_t colour) {
    const double r = halfWidth * 2 / std::sqrt(3.0);
    const PointD c = {cx, cy}, top = {cx, cy - r}, bottom = {cx, cy + r};
    const PointD ul = {cx - halfWidth, cy - r / 2}, ur = {cx + halfWidth, cy - r / 2};
    const PointD ll = {cx - halfWidth, cy + r / 2}, lr = {cx + halfWidth, cy + r / 2};
    // Each face shrunk a little towards its own centre, so that black grout shows between.
    auto face = [&](std::vector<PointD> q, uint32_t from, uint32_t to) {
        PointD m = {0, 0};
        for (PointD p : q) m.x += p.x / 4, m.y += p.y / 4;
        for (PointD& p : q) {
            const double dx = p.x - m.x, dy = p.y - m.y, d = std::sqrt(dx * dx + dy * dy);
            p = {p.x - dx / d * 1.1, p.y - dy / d * 1.1};
        }
        Blend(img, SampleCoverage(img.width, img.height, Polygon(q), 5), Gradient(q[0], from, q[2], to));
    };
    face({top, ur, c, ul}, Lighter(colour, 0.55), Lighter(colour, 0.25));
    face({ul, c, bottom, ll}, colour, Darker(colour, 0.15));
    face({ur, lr, bottom, c}, Darker(colour, 0.35), Darker(colour, 0.55));
}

// ---- The title: smooth letters laid in glazed tiles ----

// The title's letters as strokes of half-width kStroke standing on the baseline `base`.
// Arcs run counter-clockwise in degrees, 0 at three o'clock.
constexpr double kStroke = 2.9;
constexpr double kXHeight = 26, kCapHeight = 36;

std::vector<PointD> Arc(double cx, double cy, double rx, double ry, double from, double to) {
    std::vector<PointD> points;
    const int steps = 32;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * kPi / 180;
        points.push_back({cx + rx * Cosine(a), cy - ry * Sine(a)});
    }
    return points;
}

Shape TitleLetters(double x, double base) {
    const double h = kStroke, xTop = base - kXHeight + h, cTop = base - kCapHeight + h, bottom = base - h;
    const double mid = base - kXHeight / 2, round = kXHeight / 2 - h;
    std::vector<Shape> strokes;
    auto line = [&](PointD a, PointD b) { strokes.push_back(Capsule(a, b, h)); };
    auto path = [&](std::vector<PointD> p) { strokes.push_back(Stroke(std::move(p), h)); };
    // T
    line({x + h, cTop}, {x + 26 - h, cTop});
    line({x + 13, cTop}, {x + 13, bottom});
    x += 26 + 3;
    auto e = [&]() {
        line({x + h, mid}, {x + 2 * round + h, mid});
        path(Arc(x + round + h, mid, round, round, 0, 315));
        x += 2 * (round + h) + 4;
    };
    e();
    {  // s: two bowls
        const double r = (bottom - xTop) / 4, cx = x + 11, rx = 11 - h;
        std::vector<PointD> p = Arc(cx, xTop + r, rx, r, 35, 270);
        const std::vector<PointD> lower = Arc(cx, bottom - r, rx, r, 90, -145);
        p.insert(p.end(), lower.begin() + 1, lower.end());
        path(p);
        x += 22 + 4;
    }
    e();
    line({x + h, cTop}, {x + h, bottom});  // l
    x += 2 * h + 4;
    path(Arc(x + round + h, mid, round, round, 0, 360));  // o
    x += 2 * (round + h) + 4;
    line({x + h, xTop}, {x + h, bottom});  // r
    path(Arc(x + h + 9, xTop + 9, 9, 9, 180, 50));
    x += 19 + 3;
    path(Arc(x + round + h, mid, round, round, 0, 360));  // a
    line({x + 2 * round + h, xTop}, {x + 2 * round + h, bottom});
    return Union(strokes);
}

constexpr int kPitch = 4;  // the tiles: 3 × 3 pixels and a line of grout

void DrawTitle(Image& img, double base, int reflectionEnd) {
    // Centre the letters by their extent.
    const Mask extent = Sample(img.width, img.height, TitleLetters(0, base));
    int left = img.width, right = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (extent(x, y)) left = std::min(left, x), right = std::max(right, x);
    const double x0 = ((img.width - 1 - right) - left) / 2;
    const Coverage cover = SampleCoverage(img.width, img.height, TitleLetters(x0, base), 5);
    const int top = int(base - kCapHeight);
    Blend(img, cover, [&](int x, int y) {
        const uint32_t hue = Hue(0.02 + 0.8 * (x - x0) / double(right - left));
        uint32_t c = MixColour(Lighter(hue, 0.45), Darker(hue, 0.15), (y - top) / kCapHeight);
        const int tx = (x - int(x0)) % kPitch, ty = y % kPitch;
        if (tx == kPitch - 1 || ty == kPitch - 1) return Darker(c, 0.55);  // grout
        if (tx == 0 && ty == 0) return Lighter(c, 0.35);                   // the glaze catching light
        return c;
    });
    // A faint reflection under the letters.
    const int mirror = int(base) + 2;
    for (int y = mirror; y < reflectionEnd; ++y) {
        const double keep = 0.3 * (reflectionEnd - y) / double(reflectionEnd - mirror);
        for (int x = 0; x < img.width; ++x) img.At(x, y) = Darker(img.At(x, 2 * mirror - 1 - y), 1 - keep);
    }
}

// The text's mask doubled in size with its diagonals smoothed (Scale2x).
Mask DoubledText(int width, int height, int x, int top, const std::string& text) {
    const Mask small = TextMask(width / 2 + 1, height / 2 + 1, 0, 0, text);
    Mask big(width, height);
    for (int y = 0; y < small.Height(); ++y)
        for (int sx = 0; sx < small.Width(); ++sx) {
            const bool p = small(sx, y), a = small(sx, y - 1), b = small(sx + 1, y), c = small(sx - 1, y), d = small(sx, y + 1);
            const bool e0 = (c == a && c != d && a != b) ? a : p;
            const bool e1 = (a == b && a != c && b != d) ? b : p;
            const bool e2 = (d == c && d != b && c != a) ? c : p;
            const bool e3 = (b == d && b != a && d != c) ? d : p;
            big.Set(x + 2 * sx, top + 2 * y, e0);
            big.Set(x + 2 * sx + 1, top + 2 * y, e1);
            big.Set(x + 2 * sx, top + 2 * y + 1, e2);
            big.Set(x + 2 * sx + 1, top + 2 * y + 1, e3);
        }
    return big;
}

}  // namespace

Image MakeLogo() {
    Image img(kLogoWidth, kLogoHeight, kBlack);
    const uint32_t colours[3] = {Rgb(0xE8A020), Rgb(0x2AA8B0), Rgb(0xC83C6C)};
    for (int i = 0; i < 3; ++i) DrawCube(img, 16 + 32 * i, 21.5, 16, colours[i]);
    Fill(img, RectMask(kLogoWidth, kLogoHeight, 0, kLogoHeight - 1, kLogoWidth - 1, kLogoHeight - 1), kBlack);
    return img;
}

Image MakeBanner() {
    Image img(kBannerWidth, kBannerHeight, kBlack);
    DrawTitle(img, 40, 48);

    // The version and credits lines are copied 235 and 233 pixels wide: centred in those.
    const std::string version = "Versión 3.1";
    const int vw = 2 * TextWidth(version);
    Fill(img, DoubledText(kBannerWidth, kBannerHeight, (235 - vw) / 2, 50, version),
         Gradient({0, 52}, Rgb(0xFFE8A0), {0, 66}, Rgb(0xD09020)));

    const std::string credits = "Creado por el equipo de Teselora";
    DrawText(img, (233 - TextWidth(credits)) / 2, 73, credits, Rgb(0xB8B8C8));
    return img;
}

}  // namespace assetgen
