// The drawing helper of the pictures: shapes as pixel masks sampled at pixel centres
// (hard-edged, for pixel-exact art), coverage maps sampled finer (anti-aliased, for the
// splash artwork), and painting them onto an Image.
// Only + - * /, sqrt and floor on doubles, and our own sine, so every machine draws the same pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/make-assets/formats.h"
#include "tools/make-assets/maths.h"

namespace assetgen {

struct PointD {
    double x, y;
};

struct PointI {
    int x, y;
    friend bool operator==(PointI a, PointI b) { return a.x == b.x && a.y == b.y; }
};


// A set of pixels of a width × height picture.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height) : width_(width), height_(height), bits_(size_t(width) * size_t(height), 0) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool operator()(int x, int y) const {  // false outside the picture
        return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[size_t(y) * size_t(width_) + size_t(x)];
    }
    void Set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) bits_[size_t(y) * size_t(width_) + size_t(x)] = on;
    }
    int Count() const;

    Mask& operator|=(const Mask& m);
    Mask& operator&=(const Mask& m);
    Mask& operator-=(const Mask& m);
    friend Mask operator|(Mask a, const Mask& b) { return a |= b; }
    friend Mask operator&(Mask a, const Mask& b) { return a &= b; }
    friend Mask operator-(Mask a, const Mask& b) { return a -= b; }

    Mask Shifted(int dx, int dy) const;
    // The pixels of the mask with a 4-neighbour outside it (the outside of the picture counts).
    Mask Border() const;
    // The pixels with a 4-neighbour in the mask that are not in it.
    Mask Outside() const;
    // Grown by `n` pixels in the four directions, repeatedly (a diamond).
    Mask Grown(int n) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bits_;
};

// Shapes in continuous coordinates: pixel (x, y) is the unit square whose centre is
// (x + 0.5, y + 0.5), and belongs to a shape when its centre does.
using Shape = std::function<bool(double x, double y)>;

Mask Sample(int width, int height, const Shape& inside);
// Inclusive pixel rectangle.
Mask RectMask(int width, int height, int x0, int y0, int x1, int y1);

Shape Ellipse(double cx, double cy, double rx, double ry);
Shape Circle(double cx, double cy, double r);
Shape Box(double x0, double y0, double x1, double y1);  // continuous [x0, x1) × [y0, y1)
Shape RoundedBox(double x0, double y0, double x1, double y1, double radius);
// Even-odd rule.
Shape Polygon(std::vector<PointD> points);
// A stroke of half-width `h` along the segment, with round ends.
Shape Capsule(PointD a, PointD b, double h);
// A stroke along a polyline.
Shape Stroke(std::vector<PointD> points, double h);
Shape Union(std::vector<Shape> shapes);
Shape Minus(Shape a, Shape b);
// The polygon through `samples` points at radius(angle) from the centre, angles
// counter-clockwise from three o'clock.
Shape Radial(double cx, double cy, const std::function<double(double angle)>& radius, int samples = 360);

// Coverage 0..255 of each pixel by a shape, from n × n samples a pixel.
class Coverage {
public:
    Coverage(int width, int height) : width_(width), height_(height), values_(size_t(width) * size_t(height), 0) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    int operator()(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ ? values_[size_t(y) * size_t(width_) + size_t(x)] : 0;
    }
    void Set(int x, int y, int v) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) values_[size_t(y) * size_t(width_) + size_t(x)] = uint8_t(v);
    }

private:
    int width_, height_;
    std::vector<uint8_t> values_;
};
Coverage SampleCoverage(int width, int height, const Shape& inside, int n = 4);

// Colours: opaque unless said otherwise.
constexpr uint32_t Rgb(uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFF); }
uint32_t MixColour(uint32_t a, uint32_t b, double share);  // share 0 gives a, 1 gives b
uint32_t Lighter(uint32_t c, double share);                // towards white
uint32_t Darker(uint32_t c, double share);                 // towards black

using Paint = std::function<uint32_t(int x, int y)>;
Paint Solid(uint32_t colour);
// From `from` at the line through p0 to `to` at the line through p1, perpendicular to p0→p1.
Paint Gradient(PointD p0, uint32_t from, PointD p1, uint32_t to);

void Fill(Image& img, const Mask& m, uint32_t colour);
void Fill(Image& img, const Mask& m, const Paint& paint);
// Opaque colour over the image by coverage.
void Blend(Image& img, const Coverage& c, uint32_t colour);
void Blend(Image& img, const Coverage& c, const Paint& paint);
// `src` at (x, y), its transparent pixels leaving the image as it is.
void Place(Image& img, const Image& src, int x, int y);

// The 4-connected area of `m` containing (x, y); empty when (x, y) is not in it.
Mask ComponentAt(const Mask& m, int x, int y);
// The pixels of exactly `colour`.
Mask ColourMask(const Image& img, uint32_t colour);

}  // namespace assetgen
