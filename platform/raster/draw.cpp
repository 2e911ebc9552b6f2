// Lines, boxes, circles, ellipses and arcs: our own deterministic rasterisation.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/raster/paint.h"
#include "platform/raster/surface.h"

using raster_detail::Painter;
using raster_detail::Pt;
using raster_detail::ToGrid;

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A pixel centre counts as inside up to this much beyond the ellipse in (x/a)^2 + (y/b)^2, so
// that a pixel exactly on it is in (a semi-axis of 3.5 reaches 4 pixels out, as rounding goes
// halves up), also when the axis arrives a hair short through a single-precision aspect.
constexpr double kInsideTolerance = 1e-6;
// Arc ends are widened by this angle: angles converted from degrees with pi taken as 3.141593
// still take the pixel lying exactly on the ray (90 degrees, the top of the ellipse).
constexpr double kAngleTolerance = 1e-6;
constexpr double kMaxRadius = 1 << 27;

// Reused between calls so that drawing allocates nothing once warmed up.
thread_local std::vector<Pt> t_path;
thread_local std::vector<Pt> t_pen;
thread_local std::vector<int> t_halfWidths;  // of the current ellipse's rows, -2 = not known yet

struct PenShape {
    int width, lo, hi;  // the pen covers offsets -lo..hi around each path pixel
    explicit PenShape(int drawWidth) : width(std::max(drawWidth, 1)), lo(width / 2), hi((width - 1) / 2) {}
};

// The pen's square around every path pixel, each pixel once, in row order.
const std::vector<Pt>& Widen(const std::vector<Pt>& path, const PenShape& pen) {
    t_pen.clear();
    for (const Pt& p : path) {
        for (int dy = -pen.lo; dy <= pen.hi; ++dy) {
            for (int dx = -pen.lo; dx <= pen.hi; ++dx) t_pen.push_back({p.x + dx, p.y + dy});
        }
    }
    std::sort(t_pen.begin(), t_pen.end());
    t_pen.erase(std::unique(t_pen.begin(), t_pen.end()), t_pen.end());
    return t_pen;
}

void SortUnique(std::vector<Pt>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Appends the pixels of the line from (x0, y0) to (x1, y1), both ends included, that lie in
// `keep`. Along the major axis every step moves one pixel; the minor coordinate is the exact
// one rounded, halves away from the first end. The walk starts at the end with the smaller
// major coordinate, so a line gives the same pixels whichever end is named first.
void LinePixels(int x0, int y0, int x1, int y1, const RectI& keep, std::vector<Pt>& out) {
    const bool xMajor = std::llabs(int64_t{x1} - x0) >= std::llabs(int64_t{y1} - y0);
    if (!xMajor) {  // walk in transposed coordinates
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int64_t n = int64_t{x1} - x0, dMinor = std::llabs(int64_t{y1} - y0);
    const int sign = y1 >= y0 ? 1 : -1;
    const int majorLo = xMajor ? keep.left : keep.top, majorHi = xMajor ? keep.right : keep.bottom;
    const int minorLo = xMajor ? keep.top : keep.left, minorHi = xMajor ? keep.bottom : keep.right;
    const int64_t first = std::max<int64_t>(0, int64_t{majorLo} - x0);
    const int64_t last = std::min<int64_t>(n, int64_t{majorHi} - 1 - x0);
    for (int64_t i = first; i <= last; ++i) {
        const int64_t offset = n == 0 ? 0 : (2 * i * dMinor + n) / (2 * n);
        const int64_t minor = y0 + sign * offset;
        if (minor < minorLo || minor >= minorHi) continue;
        const int major = static_cast<int>(x0 + i), m = static_cast<int>(minor);
        out.push_back(xMajor ? Pt{major, m} : Pt{m, major});
    }
}

double NormAngle(double a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    return a >= kTwoPi ? 0 : a;
}

// The digital ellipse with semi-axes a (across) and b (down) around a pixel centre: the pixels
// whose centres lie within the ellipse grown by half a pixel, so that its outline takes the
// pixels nearest to the curve (a circle of radius 14 reaches 14 pixels out, one of radius 2
// is a ring five pixels across). Row k (either side of the centre) spans
// -halfWidth(k)..halfWidth(k).
struct DigitalEllipse {
    double a, b;    // the true semi-axes
    double ga, gb;  // grown by half a pixel
    int rows;       // the highest row offset inside

    DigitalEllipse(double a_, double b_) : a(a_), b(b_), ga(a_ + 0.5), gb(b_ + 0.5) {
        rows = static_cast<int>(std::floor(gb * std::sqrt(1 + kInsideTolerance)));
        while (inside(0, rows + 1)) ++rows;
        while (rows > 0 && !inside(0, rows)) --rows;
        // Every outline test asks for a few rows' widths: remember them (up to a sane size).
        t_halfWidths.assign(std::min(rows + 1, 1 << 16), -2);
    }
    static double term(double v, double r) {
        if (v == 0) return 0;
        return r < 1e-9 ? HUGE_VAL : (v * v) / (r * r);
    }
    bool inside(int64_t i, int64_t k) const {
        return term(static_cast<double>(i), ga) + term(static_cast<double>(k), gb) <= 1 + kInsideTolerance;
    }
    int halfWidth(int k) const {
        if (k > rows) return -1;
        if (k < static_cast<int>(t_halfWidths.size())) {
            int& known = t_halfWidths[k];
            if (known == -2) known = computeHalfWidth(k);
            return known;
        }
        return computeHalfWidth(k);
    }
    int computeHalfWidth(int k) const {
        const double rest = 1 + kInsideTolerance - term(k, gb);
        int x = static_cast<int>(std::floor(ga * std::sqrt(std::max(rest, 0.0))));
        while (inside(x + 1, k)) ++x;
        while (x > 0 && !inside(x, k)) --x;
        return x;
    }
    // Row k's pixels with a 4-neighbour outside: |i| in [start, halfWidth(k)] (the next row
    // out is the narrower one). Those with |i| < start are the inside, which a fill takes.
    int outlineStart(int k) const { return std::min(halfWidth(k), halfWidth(k + 1) + 1); }
    bool nearOutside(int i, int j) const {
        const int k = std::abs(j), x = halfWidth(k), ai = std::abs(i);
        return x >= 0 && ai <= x && ai >= outlineStart(k);
    }
    // Where a vertical run turns into a horizontal one, the pixel at the outer corner of the
    // turn is left out: its two outline neighbours touch diagonally, so the outline stays
    // 8-connected and one pixel wide, and the pixel touches nothing of the inside.
    bool cornerCut(int i, int j) const {
        for (int h : {-1, 1}) {
            for (int v : {-1, 1}) {
                if (nearOutside(i + h, j) && nearOutside(i, j + v) && !inside(i - h, j) && !inside(i, j - v)) {
                    return true;
                }
            }
        }
        return false;
    }
};

// Which outline pixels an arc keeps: those whose angle from the centre lies on the
// counter-clockwise way from start to end.
struct ArcWindow {
    bool whole = true;
    double from = 0, length = kTwoPi;

    ArcWindow() = default;
    ArcWindow(double start, double end) {
        const double s = NormAngle(start), len = NormAngle(NormAngle(end) - s);
        whole = len == 0;
        from = s - kAngleTolerance;
        length = len + 2 * kAngleTolerance;
    }
    bool keeps(int i, int j) const {
        if (whole || (i == 0 && j == 0)) return true;  // the centre: a figure shrunk to a point
        return NormAngle(std::atan2(-static_cast<double>(j), i) - from) <= length;
    }
    // Takes in the outline pixel (i, j), an end of the arc lying just beyond one of the rays,
    // and so every outline pixel between it and the arc: the end stays joined to the rest.
    void reach(int i, int j) {
        if (keeps(i, j)) return;
        const double angle = std::atan2(-static_cast<double>(j), i);
        const double before = NormAngle(from - angle), after = NormAngle(angle - (from + length));
        if (before <= after) {
            from -= before + kAngleTolerance;
            length += before + kAngleTolerance;
        } else {
            length += after + kAngleTolerance;
        }
    }
};

// The outline pixel nearest to where the ray at `angle` meets the ellipse: an end of an arc.
// Where the outline is coarse (the flat ends of an ellipse) the pixel centres on either side
// of the ray can lie a pixel or two away from that point, so the ends are added to what the
// angles select.
std::optional<Pt> ArcEnd(const DigitalEllipse& e, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double q = DigitalEllipse::term(c, e.a) + DigitalEllipse::term(s, e.b);
    const double t = q > 0 && std::isfinite(q) ? 1 / std::sqrt(q) : 0;
    const double px = t * c, py = -t * s;  // screen y grows downwards
    std::optional<Pt> best;
    double bestDistance = HUGE_VAL;
    for (int j = static_cast<int>(std::floor(py)) - 2; j <= static_cast<int>(std::ceil(py)) + 2; ++j) {
        for (int i = static_cast<int>(std::floor(px)) - 2; i <= static_cast<int>(std::ceil(px)) + 2; ++i) {
            if (!e.nearOutside(i, j) || e.cornerCut(i, j)) continue;
            const double d = (i - px) * (i - px) + (j - py) * (j - py);
            if (d < bestDistance) {
                bestDistance = d;
                best = Pt{i, j};
            }
        }
    }
    return best;
}

}  // namespace

void Surface::Line(double x1, double y1, double x2, double y2, LineBox box) { Line(x1, y1, x2, y2, ForeColor, box); }

void Surface::Line(double x1, double y1, double x2, double y2, Color c, LineBox box) {
    raster_detail::SettleDeferred();
    const int ax = ToGrid(x1), ay = ToGrid(y1), bx = ToGrid(x2), by = ToGrid(y2);
    const PenShape pen(DrawWidth);
    const uint32_t ink = PixelFromColor(c);
    {
        Painter paint(*this);
        if (box == LineBox::None) {
            t_path.clear();
            const RectI keep{-pen.hi, -pen.hi, Width() + pen.lo, Height() + pen.lo};
            LinePixels(ax, ay, bx, by, keep, t_path);
            paint.points(pen.width == 1 ? t_path : Widen(t_path, pen), ink);
        } else {
            // Corners inclusive: the pen's outer edge, and what lies inside the pen.
            const int l = std::min(ax, bx), r = std::max(ax, bx), t = std::min(ay, by), b = std::max(ay, by);
            const int ol = l - pen.lo, ot = t - pen.lo, orr = r + pen.hi, ob = b + pen.hi;
            const int il = l + pen.hi + 1, it = t + pen.hi + 1, ir = r - pen.lo - 1, ib = b - pen.lo - 1;
            if (box == LineBox::BF || il > ir || it > ib) {
                paint.rect(ol, ot, orr, ob, ink);
            } else {
                if (FillStyle == FILLSTYLE_SOLID) paint.rect(il, it, ir, ib, PixelFromColor(FillColor));
                paint.rect(ol, ot, orr, it - 1, ink);
                paint.rect(ol, ib + 1, orr, ob, ink);
                paint.rect(ol, it, il - 1, ib, ink);
                paint.rect(ir + 1, it, orr, ib, ink);
            }
        }
    }
    CurrentX = x2;
    CurrentY = y2;
}

namespace {

// One call of Circle or Ellipse. `arc` is null for a whole figure.
void DrawEllipse(Surface& s, double x, double y, double r, Color c, double aspect, const double* arc) {
    r = std::fabs(r);
    aspect = std::fabs(aspect);
    if (!std::isfinite(r) || !std::isfinite(aspect)) return;
    r = std::min(r, kMaxRadius);
    const double a = aspect < 1 ? r : r / aspect, b = aspect < 1 ? r * aspect : r;
    const DigitalEllipse e(a, b);
    ArcWindow window = arc ? ArcWindow(std::fabs(arc[0]), std::fabs(arc[1])) : ArcWindow();
    // The ends of an arc: where the outline runs steeply, the pixel nearest to a ray can lie a
    // row or column beyond the last one the angles keep.
    std::optional<Pt> tips[2];
    for (int end = 0; arc && end < 2; ++end) {
        if (window.whole && !(arc[end] < 0)) continue;
        tips[end] = ArcEnd(e, std::fabs(arc[end]));
        if (tips[end] && !window.whole) window.reach(tips[end]->x, tips[end]->y);
    }
    const int cx = ToGrid(x), cy = ToGrid(y);
    const PenShape pen(s.DrawWidth);

    // Outline pixels row by row, left to right, limited to the surface grown by the pen.
    t_path.clear();
    const int xLo = -pen.hi - 1, xHi = s.Width() + pen.lo;
    const int yFirst = std::max(cy - e.rows, -pen.hi - 1), yLast = std::min(cy + e.rows, s.Height() + pen.lo);
    auto run = [&](int j, int i0, int i1) {
        if (e.cornerCut(i0, j)) ++i0;
        if (i1 >= i0 && e.cornerCut(i1, j)) --i1;
        i0 = std::max(i0, xLo - cx);
        i1 = std::min(i1, xHi - cx);
        for (int i = i0; i <= i1; ++i) {
            if (window.keeps(i, j)) t_path.push_back({cx + i, cy + j});
        }
    };
    for (int py = yFirst; py <= yLast; ++py) {
        const int j = py - cy, k = std::abs(j), half = e.halfWidth(k), start = e.outlineStart(k);
        if (start == 0) {
            run(j, -half, half);
        } else {
            run(j, -half, -start);
            run(j, start, half);
        }
    }
    // The ends of an arc, and for a negative angle the radius to that end.
    const RectI keep{xLo, -pen.hi - 1, xHi + 1, s.Height() + pen.lo + 1};
    bool added = false;
    for (int end = 0; end < 2; ++end) {
        const std::optional<Pt>& tip = tips[end];
        if (!tip) continue;
        if (keep.contains(cx + tip->x, cy + tip->y)) t_path.push_back({cx + tip->x, cy + tip->y});
        if (arc[end] < 0) LinePixels(cx, cy, cx + tip->x, cy + tip->y, keep, t_path);
        added = true;
    }
    if (added) SortUnique(t_path);
    const std::vector<Pt>& ink = pen.width == 1 ? t_path : Widen(t_path, pen);

    Painter paint(s);
    if (!arc && s.FillStyle == FILLSTYLE_SOLID) {
        const uint32_t fill = PixelFromColor(s.FillColor);
        for (int py = std::max(cy - e.rows, 0); py <= std::min(cy + e.rows, s.Height() - 1); ++py) {
            const int inner = e.outlineStart(std::abs(py - cy)) - 1;
            if (inner < 0) continue;
            if (pen.width == 1) {
                paint.span(py, cx - inner, cx + inner, fill);
            } else {
                paint.spanExcept(py, cx - inner, cx + inner, fill, ink);
            }
        }
    }
    paint.points(ink, PixelFromColor(c));
}

}  // namespace

void Surface::Circle(double x, double y, double r) { Circle(x, y, r, ForeColor); }

void Surface::Circle(double x, double y, double r, Color c) { Ellipse(x, y, r, c, 1.0); }

void Surface::Circle(double x, double y, double r, Color c, double start, double end, double aspect) {
    raster_detail::SettleDeferred();
    const double arc[2] = {start, end};
    DrawEllipse(*this, x, y, r, c, aspect, arc);
    CurrentX = x;
    CurrentY = y;
}

void Surface::Ellipse(double x, double y, double r, Color c, double aspect) {
    raster_detail::SettleDeferred();
    DrawEllipse(*this, x, y, r, c, aspect, nullptr);
    CurrentX = x;
    CurrentY = y;
}
