// Masks, shapes, coverage and painting.
#include "tools/make-assets/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {


// ---- Mask ----

int Mask::Count() const { return int(std::count(bits_.begin(), bits_.end(), uint8_t(1))); }

// Pixels are paired by their index in the row-major vector, not by coordinates, so the result is
// only meaningful when both masks have the same width. Cells past the end of the shorter vector
// are left as they are.
Mask& Mask::operator|=(const Mask& m) {
    for (size_t i = 0; i < bits_.size() && i < m.bits_.size(); ++i) bits_[i] |= m.bits_[i];
    return *this;
}
Mask& Mask::operator&=(const Mask& m) {
    // A cell that `m` is too small to have counts as clear, so intersecting with an empty mask
    // clears everything.
    for (size_t i = 0; i < bits_.size(); ++i) bits_[i] &= i < m.bits_.size() ? m.bits_[i] : 0;
    return *this;
}
Mask& Mask::operator-=(const Mask& m) {
    // Every cell holds 0 or 1, so the logical not yields exactly the keep-bit for the AND. Count()
    // relies on the same rule, because it counts cells equal to 1.
    for (size_t i = 0; i < bits_.size() && i < m.bits_.size(); ++i) bits_[i] &= uint8_t(!m.bits_[i]);
    return *this;
}

// Pixels moved past an edge are dropped by Set, so shifting there and back can lose some.
Mask Mask::Shifted(int dx, int dy) const {
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if ((*this)(x, y)) out.Set(x + dx, y + dy);
    return out;
}

Mask Mask::Border() const {
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if ((*this)(x, y) && (!(*this)(x - 1, y) || !(*this)(x + 1, y) || !(*this)(x, y - 1) || !(*this)(x, y + 1)))
                out.Set(x, y);
    return out;
}

Mask Mask::Outside() const {
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (!(*this)(x, y) && ((*this)(x - 1, y) || (*this)(x + 1, y) || (*this)(x, y - 1) || (*this)(x, y + 1)))
                out.Set(x, y);
    return out;
}

Mask Mask::Grown(int n) const {
    Mask m = *this;
    // Outside() builds its ring from the finished previous pass before anything is merged, so each
    // pass grows by exactly one step. A lone pixel far from the edges becomes 5 pixels at n = 1
    // and 13 at n = 2. Zero or negative n returns a plain copy.
    for (int i = 0; i < n; ++i) m |= m.Outside();
    return m;
}

// ---- Shapes ----

Mask Sample(int width, int height, const Shape& inside) {
    Mask m(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inside(x + 0.5, y + 0.5)) m.Set(x, y);
    return m;
}

Mask RectMask(int width, int height, int x0, int y0, int x1, int y1) {
    Mask m(width, height);
    // The bounds are clipped to the picture first; a rectangle with x1 < x0 or y1 < y0 gives an
    // empty mask.
    for (int y = std::max(0, y0); y <= std::min(height - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(width - 1, x1); ++x) m.Set(x, y);
    return m;
}

Shape Ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    };
}
Shape Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }

Shape Box(double x0, double y0, double x1, double y1) {
    // The half-open test lets boxes that share an edge meet without overlapping or leaving a gap.
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape RoundedBox(double x0, double y0, double x1, double y1, double radius) {
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        // (cx, cy) is the nearest point of the box shrunk by the radius, so only points in the
        // corners can fail the distance test. The radius must not exceed half the shorter side, as
        // std::clamp needs its low bound not above its high one. In a 10 × 10 box at the origin
        // with radius 3, (1, 1) clamps to (3, 3): 8 <= 9, inside; (0.5, 0.5) gives 12.5, outside.
        const double cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape Polygon(std::vector<PointD> points) {
    return [points = std::move(points)](double x, double y) {
        bool in = false;
        // j trails i by one and starts at the last point, which closes the polygon. With no points
        // the loop body never runs.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const PointD a = points[i], b = points[j];
            // An edge counts when its ends lie on different sides of y and it crosses to the right
            // of x. The strict comparisons skip horizontal edges, so the division never sees zero,
            // and count a vertex passed at its own height once: with ends at 0, 5 and 10 and y =
            // 5, only the 5 to 10 edge counts.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
}

namespace {
double SegmentDistanceSquared(PointD p, PointD a, PointD b) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len = vx * vx + vy * vy;
    // t is the position of the projection along the segment, clamped below so points beyond an end
    // measure to that end. A zero-length segment is treated as the point a.
    double t = len > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return dx * dx + dy * dy;
}
}  // namespace

Shape Capsule(PointD a, PointD b, double h) {
    return [=](double x, double y) { return SegmentDistanceSquared({x, y}, a, b) <= h * h; };
}

Shape Stroke(std::vector<PointD> points, double h) {
    return [points = std::move(points), h](double x, double y) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            if (SegmentDistanceSquared({x, y}, points[i], points[i + 1]) <= h * h) return true;
        // A single point has no segment, so it is drawn as a disc of radius h; an empty list
        // covers nothing.
        return points.size() == 1 && SegmentDistanceSquared({x, y}, points[0], points[0]) <= h * h;
    };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](double x, double y) {
        for (const Shape& s : shapes)
            if (s(x, y)) return true;
        return false;
    };
}

Shape Minus(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

Shape Radial(double cx, double cy, const std::function<double(double angle)>& radius, int samples) {
    std::vector<PointD> points;
    for (int i = 0; i < samples; ++i) {
        const double a = 2 * kPi * i / samples;
        const double r = radius(a);
        // Sine is subtracted because y grows downwards. `radius` is called only here, during
        // construction, and is not kept by the returned shape.
        points.push_back({cx + r * Cosine(a), cy - r * Sine(a)});
    }
    return Polygon(std::move(points));
}

Coverage SampleCoverage(int width, int height, const Shape& inside, int n) {
    Coverage c(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) hits += inside(x + (i + 0.5) / n, y + (j + 0.5) / n);
            // Adding half the divisor rounds to nearest: with n = 4, 8 hits give (2040 + 8) / 16 =
            // 128, and 16 hits give exactly 255.
            c.Set(x, y, (hits * 255 + n * n / 2) / (n * n));
        }
    }
    return c;
}

// ---- Colours and painting ----

uint32_t MixColour(uint32_t a, uint32_t b, double share) {
    // Each channel, alpha included, is interpolated and rounded separately. From 200 to 100 with
    // share 0.25 gives 175.
    auto ch = [&](int shift) {
        const int from = int(a >> shift) & 0xFF, to = int(b >> shift) & 0xFF;
        return std::clamp(int(std::floor(from + (to - from) * share + 0.5)), 0, 255);
    };
    return Argb(ch(24), ch(16), ch(8), ch(0));
}
uint32_t Lighter(uint32_t c, double share) { return MixColour(c, 0xFFFFFFFFu, share); }
uint32_t Darker(uint32_t c, double share) { return MixColour(c, 0xFF000000u, share); }

Paint Solid(uint32_t colour) {
    return [colour](int, int) { return colour; };
}

Paint Gradient(PointD p0, uint32_t from, PointD p1, uint32_t to) {
    const double vx = p1.x - p0.x, vy = p1.y - p0.y, len = vx * vx + vy * vy;
    return [=](int x, int y) {
        // The pixel centre is projected onto p0→p1, so p0 and p1 must differ. With p0 = (0, 0) and
        // p1 = (10, 0), pixel x = 4 gets 45 / 100 = 0.45.
        const double t = ((x + 0.5 - p0.x) * vx + (y + 0.5 - p0.y) * vy) / len;
        return MixColour(from, to, std::clamp(t, 0.0, 1.0));
    };
}

void Fill(Image& img, const Mask& m, uint32_t colour) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (m(x, y)) img.At(x, y) = colour;
}

void Fill(Image& img, const Mask& m, const Paint& paint) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (m(x, y)) img.At(x, y) = paint(x, y);
}

void Blend(Image& img, const Coverage& c, const Paint& paint) {
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const int a = c(x, y);
            // Uncovered pixels are skipped before `paint` is called, and fully covered ones are
            // replaced without mixing.
            if (a == 0) continue;
            img.At(x, y) = a == 255 ? paint(x, y) : MixColour(img.At(x, y), paint(x, y), a / 255.0);
        }
    }
}
void Blend(Image& img, const Coverage& c, uint32_t colour) { Blend(img, c, Solid(colour)); }

void Place(Image& img, const Image& src, int x0, int y0) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const int tx = x0 + x, ty = y0 + y;
            // Clipping is per pixel, so `src` may hang over any edge and x0 or y0 may be negative.
            if (tx < 0 || ty < 0 || tx >= img.width || ty >= img.height) continue;
            const uint32_t c = src.At(x, y);
            const int a = AlphaOf(c);
            // The source alpha serves as the share, so the colour itself is made opaque before
            // mixing. Otherwise the alpha would act twice and an opaque destination would turn
            // partly transparent.
            if (a == 255)
                img.At(tx, ty) = c;
            else if (a > 0)
                img.At(tx, ty) = MixColour(img.At(tx, ty), c | 0xFF000000u, a / 255.0);
        }
}

Mask ComponentAt(const Mask& m, int x, int y) {
    Mask out(m.Width(), m.Height());
    if (!m(x, y)) return out;
    std::vector<PointI> todo = {{x, y}};
    out.Set(x, y);
    while (!todo.empty()) {
        const PointI p = todo.back();
        todo.pop_back();
        for (PointI d : {PointI{1, 0}, PointI{-1, 0}, PointI{0, 1}, PointI{0, -1}}) {
            const int nx = p.x + d.x, ny = p.y + d.y;
            // A pixel is marked when pushed rather than when popped, so it enters the list at most
            // once. Both masks read false outside the picture, which stops the fill at the edges
            // without a bounds check.
            if (m(nx, ny) && !out(nx, ny)) {
                out.Set(nx, ny);
                todo.push_back({nx, ny});
            }
        }
    }
    return out;
}

Mask ColourMask(const Image& img, uint32_t colour) {
    Mask m(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y) == colour) m.Set(x, y);
    return m;
}

}  // namespace assetgen
