// Drawing surfaces: a 24-bit pixel canvas with the drawing state of a picture box.
// Plain C++; the toolkit shows some surfaces on screen, the rest stay off screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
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
// without one Print draws nothing and TextWidth answers an estimate.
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

class Surface {
public:
    explicit Surface(int width = 0, int height = 0);
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizes keeping the overlapping top-left content; new pixels take BackColor.
    void Resize(int width, int height);

    // Drawing state, as a picture box has it.
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c);  // like the control's property: also clears the surface
    Color ForeColor = 0;
    Color FillColor = 0;
    int FillStyle = FILLSTYLE_TRANSPARENT;
    int DrawMode = DRAWMODE_COPY;
    int DrawWidth = 1;
    double CurrentX = 0;
    double CurrentY = 0;
    Font font;
    bool AutoRedraw = true;  // persistent: keeps its own image (see the toolkit for shown surfaces)

    void Cls();      // fills with BackColor, CurrentX = CurrentY = 0
    void Refresh();  // shows what was drawn now (on-screen surfaces)
    void PSet(double x, double y);
    void PSet(double x, double y, Color c);
    Color Point(double x, double y) const;
    void Line(double x1, double y1, double x2, double y2, LineBox box = LineBox::None);
    void Line(double x1, double y1, double x2, double y2, Color c, LineBox box = LineBox::None);
    // Angles in radians counter-clockwise from three o'clock; an arc runs from start to end.
    // aspect = vertical / horizontal radius; below 1 r is the horizontal radius, above 1 the vertical.
    // A negative angle also draws the radius to that end (as the original primitive does).
    void Circle(double x, double y, double r);
    void Circle(double x, double y, double r, Color c);
    void Circle(double x, double y, double r, Color c, double start, double end, double aspect = 1.0);
    void Ellipse(double x, double y, double r, Color c, double aspect);  // whole figure, no angles
    void Print(const std::string& utf8);  // at CurrentX, CurrentY in ForeColor; moves CurrentX/Y
    double TextWidth(const std::string& utf8) const;
    double TextHeight(const std::string& utf8) const;

    // Picture and Image of the control.
    void SetPicture(const Picture& p, bool autoSize);  // draws it at (0, 0); autoSize takes its size
    Picture Image() const;

    // Clipping: a copy of the region is kept; nullptr removes it.
    void SelectClipRgn(const Region* r);
    const Region* ClipRegion() const { return hasClip_ ? &clip_ : nullptr; }

    int StretchMode = 0;  // SetStretchBltMode

    // Raw access for the raster operations and the toolkit.
    uint32_t* Bits() { return pixels_.data(); }
    const uint32_t* Bits() const { return pixels_.data(); }
    int Stride() const { return width_; }  // in pixels

    // Change notification: the toolkit listens to show drawn pixels on screen.
    // Called with the bounding box of what changed (already clipped to the surface).
    std::function<void(const RectI&)> onChanged;
    std::function<void()> onRefresh;
    void Changed(const RectI& r) {
        if (onChanged) onChanged(r);
    }

private:
    int width_ = 0;
    int height_ = 0;
    Color backColor_ = RGB(255, 255, 255);
    std::vector<uint32_t> pixels_;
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
