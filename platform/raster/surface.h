// Drawing surfaces: a 24-bit pixel canvas with the drawing state of a picture box.
// Plain C++; the toolkit shows some surfaces on screen, the rest stay off screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster/region.h"

// A colour as the game stores it: 0x00BBGGRR. Point() answers -1 outside the surface.
using Color = int32_t;

constexpr Color RGB(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

constexpr int DRAWMODE_COPY = 13;    // the pen replaces the pixels
constexpr int DRAWMODE_INVERT = 6;   // the pen inverts the pixels under it
constexpr int FILLSTYLE_SOLID = 0;   // closed figures are filled with FillColor
constexpr int FILLSTYLE_TRANSPARENT = 1;

// How a Line call treats its two corners.
enum class LineBox { None, B, BF };

// A picture: pixels without drawing state. Loaded pictures, Picture and Image of a surface.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xFFRRGGBB, row after row, top row first
    bool empty() const { return width <= 0 || height <= 0; }
};

// Draws text for surfaces. The toolkit installs one (fonts need the window system);
// without one Print draws nothing and TextWidth answers an estimate (6 px a character,
// 13 px a line). `draw` puts one line with its top-left corner at (x, y) in the surface's
// font; it must honour the surface's clip region, which Surface::DrawAlphaMask does.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    virtual void draw(class Surface& s, double x, double y, const std::string& utf8, Color c) = 0;
    virtual double width(const class Surface& s, const std::string& utf8) = 0;
    virtual double height(const class Surface& s) = 0;
};
void SetTextRenderer(TextRenderer* r);

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
};

// Allocates without writing: a surface's pixels are written once, by whatever fills them.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) {}
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

class Surface;
namespace raster_detail {
extern Surface* deferredOn;  // the surface whose drawing waits (Surface::Defer), or null
void RunDeferred();
// Every drawing operation starts with this, before it reads or keeps anything: the waiting
// draw uses the same scratch buffers.
inline void SettleDeferred() {
    if (deferredOn) RunDeferred();
}
}  // namespace raster_detail

class Surface {
public:
    explicit Surface(int width = 0, int height = 0);
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizes keeping the overlapping top-left content; new pixels take BackColor (or the
    // Picture where it reaches).
    void Resize(int width, int height);

    // Drawing state, as a picture box has it.
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c);  // like the control's property: also clears the surface
    Color ForeColor = 0;
    Color FillColor = 0;
    int FillStyle = FILLSTYLE_TRANSPARENT;  // any style but solid fills nothing
    int DrawMode = DRAWMODE_COPY;  // 1..16 as the control's property; 13 copy, 6 invert, others by their truth table
    int DrawWidth = 1;
    double CurrentX = 0;
    double CurrentY = 0;
    Font font;
    bool AutoRedraw = true;  // persistent: keeps its own image (see the toolkit for shown surfaces)

    // Real coordinates go to the pixel grid by rounding to nearest, halves up (floor(v + 0.5)),
    // so a figure moved by whole pixels keeps its pixels. Every pen and fill honours the clip
    // region and DrawMode (each pixel is touched once per call); Cls is not clipped.
    // PSet, Line and the outline of Circle use a square pen of DrawWidth pixels centred on
    // the path: offsets -(DrawWidth / 2) to (DrawWidth - 1) / 2, so width 2 covers the path
    // and the pixels above and left of it.
    void Cls();      // BackColor, then the Picture at (0, 0); CurrentX = CurrentY = 0
    void Refresh();  // shows what was drawn now (on-screen surfaces)
    void PSet(double x, double y);  // CurrentX/Y go to (x, y)
    void PSet(double x, double y, Color c);
    Color Point(double x, double y) const;
    // Both end points are drawn. B: box outline through both corners (with FillStyle solid its
    // inside takes FillColor); BF: the box filled with the line colour. CurrentX/Y go to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, LineBox box = LineBox::None);
    void Line(double x1, double y1, double x2, double y2, Color c, LineBox box = LineBox::None);
    // Angles in radians counter-clockwise from three o'clock (90 degrees straight up); an arc
    // runs counter-clockwise from start to end, through 0 when end < start, and equal angles
    // draw the whole figure. It takes the outline pixels whose centres lie between the two
    // rays, and at each end the outline pixel nearest to where the ray meets the ellipse.
    // aspect = vertical / horizontal radius; below 1 r is the horizontal radius, above 1 the vertical.
    // A negative angle also draws the radius to that end (as the original primitive does).
    // The figure is the pixels whose centres lie within the ellipse grown by half a pixel (the
    // centre on the grid, the radii as given); its outline those with a 4-neighbour outside,
    // less the outer corner where a vertical run turns horizontal: one pixel wide, 8-connected
    // and closed, so it stops a flood fill started inside. Whole figures are filled (the rest
    // of the figure, in FillColor) when FillStyle is solid; arcs never. CurrentX/Y go to the centre.
    void Circle(double x, double y, double r);
    void Circle(double x, double y, double r, Color c);
    void Circle(double x, double y, double r, Color c, double start, double end, double aspect = 1.0);
    void Ellipse(double x, double y, double r, Color c, double aspect);  // whole figure, no angles
    // At CurrentX, CurrentY in ForeColor; a line break ("\r\n" or "\n") starts the next line at
    // x = 0. With newLine (a plain Print) CurrentX then goes to 0 and CurrentY one line down;
    // without it (Print with a trailing semicolon) CurrentX goes past the text.
    void Print(const std::string& utf8, bool newLine = true);
    double TextWidth(const std::string& utf8) const;   // of the widest line
    double TextHeight(const std::string& utf8) const;  // of all its lines
    // For text renderers: blends c over the w x h block at (x, y) by the coverage values
    // (0 nothing, 255 all), clipped to the surface and the clip region.
    void DrawAlphaMask(int x, int y, int w, int h, const uint8_t* coverage, int stride, Color c);

    // Picture and Image of the control. The Picture stays the backdrop that Cls restores.
    void SetPicture(const Picture& p, bool autoSize);  // clears and draws it at (0, 0); autoSize takes its size
    // The same with a picture held elsewhere too: surfaces given one picture share its pixels,
    // as the original's picture handles do (the board's large surfaces would hold it thrice).
    void SetPicture(std::shared_ptr<const Picture> p, bool autoSize);
    const Picture& CurrentPicture() const { return *picture_; }
    std::shared_ptr<const Picture> SharedPicture() const { return picture_; }
    Picture Image() const;

    // Clipping: a copy of the region is kept; nullptr removes it.
    void SelectClipRgn(const Region* r);
    const Region* ClipRegion() const { return hasClip_ ? &clip_ : nullptr; }

    int StretchMode = 0;  // SetStretchBltMode

    // Raw access for the raster operations and the toolkit. A surface gets pixels of its own
    // only when something draws on it or reads them: until then it is what Cls makes of it
    // (BackColor and the Picture), and reading its pixels when the Picture covers it exactly
    // reads the Picture's, which it shares. So a surface sized and cleared, or given a picture,
    // costs no memory until it is drawn on, and a picture is not copied to be looked at.
    uint32_t* Bits() {
        raster_detail::SettleDeferred();  // before anything is drawn
        if (!own_) MakePixels();
        return pixels_.data();
    }
    const uint32_t* Bits() const;
    // For an operation about to write every pixel: pixels of its own that need not be made first.
    uint32_t* BitsToOverwrite() {
        raster_detail::SettleDeferred();
        if (!own_) {
            Pixels(static_cast<std::size_t>(width_) * height_).swap(pixels_);
            own_ = true;
        }
        return pixels_.data();
    }
    int Stride() const { return width_; }  // in pixels
    // True while the surface shows BackColor alone and has no pixels of its own (what the
    // toolkit then paints as a plain fill).
    bool Plain() const {
        Settle();
        return !own_ && picture_->empty();
    }

    // Drawing that may wait until its result is looked at: `draw`, which changes at most
    // `changes` of this surface, runs before any surface is next drawn on, before this one's
    // pixels are next read or put on screen, and before its clip region, size or picture
    // change. `changes` is reported changed at once, so that the screen asks for it. A draw
    // still waiting on this surface is replaced, so the new one must draw all that the earlier
    // would have; one waiting on another surface runs first. A drag step on screen thus draws
    // only what the next frame shows, however many mouse moves come before it.
    void Defer(const RectI& changes, std::function<void()> draw);
    // Runs the draw waiting on this surface, if any.
    void Settle() const {
        if (raster_detail::deferredOn == this) raster_detail::RunDeferred();
    }

    // Change notification: the toolkit listens to show drawn pixels on screen.
    // Called with the bounding box of what changed (already clipped to the surface).
    std::function<void(const RectI&)> onChanged;
    std::function<void()> onRefresh;
    void Changed(const RectI& r) {
        if (onChanged && !r.empty()) onChanged(r);
    }
    RectI Bounds() const { return {0, 0, width_, height_}; }

private:
    int width_ = 0;
    int height_ = 0;
    Color backColor_ = RGB(255, 255, 255);
    using Pixels = std::vector<uint32_t, UninitializedAllocator<uint32_t>>;
    mutable Pixels pixels_;                    // the surface's own pixels, when own_
    mutable bool own_ = false;                 // false: the surface is what Cls makes of it
    mutable int pictureOpaque_ = -1;           // whether every pixel of the Picture is opaque; -1 not known
    std::shared_ptr<const Picture> picture_;  // never null; empty when none
    void MakePixels() const;                  // the pixels of its own, as Cls would draw them
    void DrawBackdrop() const;                // the picture and the back colour over its own pixels
    bool SharesPicture() const;               // reads of its pixels may read the Picture's
    Region clip_;
    bool hasClip_ = false;
};

// Pixels are stored as 0xFFRRGGBB; the game speaks 0x00BBGGRR.
constexpr uint32_t PixelFromColor(Color c) {
    return 0xFF000000u | ((static_cast<uint32_t>(c) & 0xFF) << 16) | (static_cast<uint32_t>(c) & 0xFF00) |
           ((static_cast<uint32_t>(c) >> 16) & 0xFF);
}
constexpr Color ColorFromPixel(uint32_t p) {
    return static_cast<Color>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}
