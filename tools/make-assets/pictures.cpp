// The hand cursors as character grids, redrawn at finer scales, and the jigsaw icon computed from its geometry.
#include "tools/make-assets/pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

// Grid characters: '.' transparent, 'K' outline, 'W' the hand, 'S' its shaded side,
// 'B' the cuff, 'L' the cuff's lit edge, 'D' the cuff's shadow.
using Grid = const char* [kCursorSize];

// A hand pointing up with the index finger, the other fingers curled, the thumb out.
constexpr Grid kPointingHand = {
    "................................",  //  0
    "...........KKK..................",  //  1  the fingertip, hot spot at x 12
    "..........KWWWK.................",  //  2
    "..........KWWSK.................",  //  3
    "..........KWWSK.................",  //  4
    "..........KWWSK.................",  //  5
    "..........KWWSK.................",  //  6
    "..........KWWSK.................",  //  7
    "..........KWWSK.................",  //  8
    "..........KWWSKKKK..............",  //  9
    "..........KWWSKWWWKKKK..........",  // 10
    "..........KWWSKWWSKWWWKKK.......",  // 11
    "..........KWWSKWWSKWWSKWWK......",  // 12
    "..........KWWSKWWSKWWSKWSK......",  // 13
    "....KKK...KWWSKWWSKWWSKWSK......",  // 14
    "....KWWK..KWWWWWWSKWWSKWSK......",  // 15
    ".....KWWK.KWWWWWWWWWWSKWSK......",  // 16
    ".....KWWWKKWWWWWWWWWWWWWSK......",  // 17
    "......KWWWKWWWWWWWWWWWWWSK......",  // 18
    "......KWWWWWWWWWWWWWWWWWSK......",  // 19
    ".......KWWWWWWWWWWWWWWWWSK......",  // 20
    ".......KWWWWWWWWWWWWWWWSK.......",  // 21
    "........KWWWWWWWWWWWWWWSK.......",  // 22
    ".........KWWWWWWWWWWWWSK........",  // 23
    ".........KKKKKKKKKKKKKKK........",  // 24
    ".........KLBBBBBBBBBBBDK........",  // 25
    ".........KLBBBBBBBBBBBDK........",  // 26
    ".........KLBBBBBBBBBBBDK........",  // 27
    ".........KDDDDDDDDDDDDDK........",  // 28
    ".........KKKKKKKKKKKKKKK........",  // 29
    "................................",  // 30
    "................................",  // 31
};

// An open hand, fingers up and the thumb spread, the index fingertip highest.
constexpr Grid kOpenHand = {
    "................................",  //  0
    "...........KKK..................",  //  1  the fingertip, hot spot at x 12
    "..........KWWWKKKK..............",  //  2
    "..........KWWSKWWWK.............",  //  3
    "..........KWWSKWWSKKKK..........",  //  4
    "..........KWWSKWWSKWWWK.........",  //  5
    "..........KWWSKWWSKWWSK.........",  //  6
    "..........KWWSKWWSKWWSK.........",  //  7
    "..........KWWSKWWSKWWSKKK.......",  //  8
    "..........KWWSKWWSKWWSKWWK......",  //  9
    "..........KWWSKWWSKWWSKWSK......",  // 10
    "..KKK.....KWWSKWWSKWWSKWSK......",  // 11
    ".KWWWK....KWWSKWWSKWWSKWSK......",  // 12
    ".KWWWSK...KWWSKWWSKWWSKWSK......",  // 13
    "..KWWWSK..KWWSKWWSKWWSKWSK......",  // 14
    "...KWWWSK.KWWWWWWSKWWSKWSK......",  // 15
    "....KWWWSKKWWWWWWWWWWSKWSK......",  // 16
    ".....KWWWWKWWWWWWWWWWWWWSK......",  // 17
    "......KWWWWWWWWWWWWWWWWWSK......",  // 18
    ".......KWWWWWWWWWWWWWWWWSK......",  // 19
    "........KWWWWWWWWWWWWWWWSK......",  // 20
    ".........KWWWWWWWWWWWWWWSK......",  // 21
    ".........KWWWWWWWWWWWWWSK.......",  // 22
    ".........KWWWWWWWWWWWWSK........",  // 23
    ".........KKKKKKKKKKKKKKK........",  // 24
    ".........KLBBBBBBBBBBBDK........",  // 25
    ".........KLBBBBBBBBBBBDK........",  // 26
    ".........KLBBBBBBBBBBBDK........",  // 27
    ".........KDDDDDDDDDDDDDK........",  // 28
    ".........KKKKKKKKKKKKKKK........",  // 29
    "................................",  // 30
    "................................",  // 31
};

struct HandColours {
    uint32_t hand, shade;
};

using Rows = std::vector<std::string>;

Rows RowsOf(const Grid& grid) { return Rows(grid, grid + kCursorSize); }

char CellAt(const Rows& rows, int x, int y) {
    if (y < 0 || x < 0 || y >= int(rows.size()) || x >= int(rows[size_t(y)].size())) return '.';
    return rows[size_t(y)][size_t(x)];
}

// The grid at twice its resolution: each cell becomes four, and a corner takes its two
// neighbours' character where they agree, so that stair steps turn into diagonals and
// outlines stay closed (the EPX rule of pixel art).
Rows Double(const Rows& in) {
    const int h = int(in.size()), w = int(in[0].size());
    Rows out(size_t(2 * h), std::string(size_t(2 * w), '.'));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const char e = CellAt(in, x, y), b = CellAt(in, x, y - 1), d = CellAt(in, x - 1, y);
            const char f = CellAt(in, x + 1, y), hh = CellAt(in, x, y + 1);
            out[size_t(2 * y)][size_t(2 * x)] = d == b && b != f && d != hh ? d : e;
            out[size_t(2 * y)][size_t(2 * x + 1)] = b == f && b != d && f != hh ? f : e;
            out[size_t(2 * y + 1)][size_t(2 * x)] = d == hh && d != b && hh != f ? d : e;
            out[size_t(2 * y + 1)][size_t(2 * x + 1)] = hh == f && d != hh && b != f ? f : e;
        }
    }
    return out;
}

// The same rule at three times the resolution, the edge middles following their corners.
Rows Triple(const Rows& in) {
    const int h = int(in.size()), w = int(in[0].size());
    Rows out(size_t(3 * h), std::string(size_t(3 * w), '.'));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const char a = CellAt(in, x - 1, y - 1), b = CellAt(in, x, y - 1), c = CellAt(in, x + 1, y - 1);
            const char d = CellAt(in, x - 1, y), e = CellAt(in, x, y), f = CellAt(in, x + 1, y);
            const char g = CellAt(in, x - 1, y + 1), hh = CellAt(in, x, y + 1), i = CellAt(in, x + 1, y + 1);
            const bool upLeft = d == b && b != f && d != hh, upRight = b == f && b != d && f != hh;
            const bool downLeft = d == hh && d != b && hh != f, downRight = hh == f && d != hh && b != f;
            const char cells[9] = {
                upLeft ? d : e,
                (upLeft && e != c) || (upRight && e != a) ? b : e,
                upRight ? f : e,
                (upLeft && e != g) || (downLeft && e != a) ? d : e,
                e,
                (upRight && e != i) || (downRight && e != c) ? f : e,
                downLeft ? d : e,
                (downLeft && e != i) || (downRight && e != g) ? hh : e,
                downRight ? f : e,
            };
            for (int k = 0; k < 9; ++k) out[size_t(3 * y + k / 3)][size_t(3 * x + k % 3)] = cells[k];
        }
    }
    return out;
}

Rows AtScale(const Rows& rows, int scale) {
    switch (scale) {
        case 1: return rows;
        case 2: return Double(rows);
        case 3: return Triple(rows);
        case 4: return Double(Double(rows));
        default: throw std::invalid_argument("no cursor drawn at scale " + std::to_string(scale));
    }
}

Image FromRows(const Rows& rows, HandColours colours) {
    const int h = int(rows.size()), w = int(rows[0].size());
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = 0;
            switch (rows[size_t(y)][size_t(x)]) {
                case 'K': c = Argb(255, 0, 0, 0); break;
                case 'W': c = colours.hand; break;
                case 'S': c = colours.shade; break;
                case 'B': c = Argb(255, 0x20, 0x50, 0xD8); break;
                case 'L': c = Argb(255, 0x70, 0x98, 0xFF); break;
                case 'D': c = Argb(255, 0x10, 0x28, 0x80); break;
                default: break;
            }
            img.At(x, y) = c;
        }
    }
    return img;
}

// ---- The icon ----

constexpr int kIconCells = 3;
constexpr double kIconMargin = 1;   // in 32-pixel units: the board spans [1, 31)
constexpr double kIconCell = 10;
constexpr double kKnobRadius = 2.1;
constexpr double kKnobReach = 1.7;  // the knob's centre lies this far past the edge

// Nine piece colours; neighbours in the grid contrast.
constexpr uint32_t kPieceColours[kIconCells * kIconCells] = {
    Argb(255, 0xE5, 0x39, 0x35), Argb(255, 0xFD, 0xD8, 0x35), Argb(255, 0x1E, 0x88, 0xE5),
    Argb(255, 0x43, 0xA0, 0x47), Argb(255, 0x8E, 0x24, 0xAA), Argb(255, 0xFB, 0x8C, 0x00),
    Argb(255, 0x00, 0xAC, 0xC1), Argb(255, 0xD8, 0x1B, 0x60), Argb(255, 0xC0, 0xCA, 0x33),
};

// Which way the knob on an edge points: +1 into the right (lower) neighbour, -1 into
// the left (upper) one. Alternating, so that every piece has knobs and sockets.
int KnobDirection(int c, int r, bool vertical) { return ((c + r + (vertical ? 0 : 1)) % 2) ? 1 : -1; }

// The piece that owns the point (x, y) in 32-pixel units, -1 outside the board.
int PieceAt(double x, double y) {
    const double end = kIconMargin + kIconCells * kIconCell;
    if (x < kIconMargin || y < kIconMargin || x >= end || y >= end) return -1;
    int c = std::min(kIconCells - 1, int((x - kIconMargin) / kIconCell));
    int r = std::min(kIconCells - 1, int((y - kIconMargin) / kIconCell));
    // Knobs on the vertical edges: between column k and k+1 of each row.
    for (int k = 0; k + 1 < kIconCells; ++k) {
        const double edge = kIconMargin + (k + 1) * kIconCell;
        const double centreY = kIconMargin + (r + 0.5) * kIconCell;
        const int d = KnobDirection(k, r, true);
        const double dx = x - (edge + d * kKnobReach), dy = y - centreY;
        if (dx * dx + dy * dy <= kKnobRadius * kKnobRadius) c = d > 0 ? k : k + 1;
    }
    for (int k = 0; k + 1 < kIconCells; ++k) {
        const double edge = kIconMargin + (k + 1) * kIconCell;
        const double centreX = kIconMargin + (c + 0.5) * kIconCell;
        const int d = KnobDirection(c, k, false);
        const double dx = x - centreX, dy = y - (edge + d * kKnobReach);
        if (dx * dx + dy * dy <= kKnobRadius * kKnobRadius) r = d > 0 ? k : k + 1;
    }
    return r * kIconCells + c;
}

uint32_t Mix(uint32_t c, int r, int g, int b, double share) {
    auto ch = [&](int shift, int to) {
        const int from = int(c >> shift) & 0xFF;
        return int(std::floor(from + (to - from) * share + 0.5));
    };
    return Argb(AlphaOf(c), ch(16, r), ch(8, g), ch(0, b));
}

}  // namespace

const std::vector<std::string>& CursorNames() {
    static const std::vector<std::string> names = {"manoindice", "manoblanca", "manoverde", "manoroja"};
    return names;
}

Image MakeCursor(const std::string& name, int scale) {
    const HandColours white = {Argb(255, 0xFF, 0xFF, 0xFF), Argb(255, 0xB8, 0xB8, 0xC0)};
    if (name == "manoindice") return FromRows(AtScale(RowsOf(kPointingHand), scale), white);
    if (name == "manoblanca") return FromRows(AtScale(RowsOf(kOpenHand), scale), white);
    if (name == "manoverde")
        return FromRows(AtScale(RowsOf(kOpenHand), scale), {Argb(255, 0x40, 0xE0, 0x40), Argb(255, 0x18, 0x98, 0x18)});
    if (name == "manoroja")
        return FromRows(AtScale(RowsOf(kOpenHand), scale), {Argb(255, 0xFF, 0x48, 0x40), Argb(255, 0xB8, 0x18, 0x10)});
    throw std::invalid_argument("unknown cursor " + name);
}

std::string CursorFile(const std::string& name, int scale) {
    return "cursors/" + name + (scale == 1 ? std::string() : "@" + std::to_string(scale)) + ".png";
}

const std::vector<int>& IconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

Image MakeIcon(int size) {
    // Drawn at four times the size and averaged down, so that the small knobs keep
    // their round heads and narrow necks instead of breaking into square steps.
    constexpr int kSuper = 4;
    const int big = size * kSuper;
    const double unit = big / 32.0;
    const int line = kSuper * std::max(1, size / 32);  // outline width, in fine pixels
    const int rim = line / 2;                           // width of the lit and shaded rims
    std::vector<int> owner(size_t(big) * size_t(big));
    auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= big || y >= big) return -1;
        return owner[size_t(y) * size_t(big) + size_t(x)];
    };
    // The board spans [1, 31) in 32-pixel units. At a size that is not a multiple of 32 that
    // would put its edges between pixels: there it spans whole pixels, a margin of about
    // one unit on each side.
    const int margin = std::max(1, int(std::lround(size / 32.0)));
    auto toUnits = [&](int fine) {
        if (size % 32 == 0) return (fine + 0.5) / unit;
        return kIconMargin + ((fine + 0.5) / kSuper - margin) * (kIconCells * kIconCell) / (size - 2 * margin);
    };
    for (int y = 0; y < big; ++y)
        for (int x = 0; x < big; ++x)
            owner[size_t(y) * size_t(big) + size_t(x)] = PieceAt(toUnits(x), toUnits(y));

    Image fine(big, big);
    for (int y = 0; y < big; ++y) {
        for (int x = 0; x < big; ++x) {
            const int me = at(x, y);
            if (me < 0) continue;
            // An outline where the piece meets another (on the upper/left side of the
            // seam, so that seams are `line` wide) or the outside; a lit rim after it on
            // the upper/left side of each piece and a shaded one on the lower/right side.
            bool edge = false, lit = false, shaded = false;
            for (int k = 1; k <= line; ++k)
                edge = edge || at(x + k, y) != me || at(x, y + k) != me || at(x - k, y) < 0 || at(x, y - k) < 0;
            for (int k = 1; k <= rim; ++k) {
                lit = lit || at(x - line - k, y) != me || at(x, y - line - k) != me;
                shaded = shaded || at(x + line + k, y) != me || at(x, y + line + k) != me;
            }
            const uint32_t base = kPieceColours[me];
            if (edge)
                fine.At(x, y) = Mix(base, 0x10, 0x10, 0x10, 0.8);
            else if (lit)
                fine.At(x, y) = Mix(base, 0xFF, 0xFF, 0xFF, 0.4);
            else if (shaded)
                fine.At(x, y) = Mix(base, 0, 0, 0, 0.25);
            else
                fine.At(x, y) = base;
        }
    }

    // Average each kSuper × kSuper block, weighting colours by their alpha.
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < kSuper; ++dy) {
                for (int dx = 0; dx < kSuper; ++dx) {
                    const uint32_t c = fine.At(x * kSuper + dx, y * kSuper + dy);
                    const int ca = AlphaOf(c);
                    a += ca;
                    r += ca * int((c >> 16) & 0xFF);
                    g += ca * int((c >> 8) & 0xFF);
                    b += ca * int(c & 0xFF);
                }
            }
            if (a == 0) continue;
            img.At(x, y) = Argb((a + kSuper * kSuper / 2) / (kSuper * kSuper), (r + a / 2) / a, (g + a / 2) / a,
                                (b + a / 2) / a);
        }
    }
    return img;
}

}  // namespace assetgen
