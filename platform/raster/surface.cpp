// Surface state: size, colours, picture, clip, points and text.
#include "platform/raster/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/raster/paint.h"

using raster_detail::kOpaque;
using raster_detail::ToGrid;

namespace {

// The picture of a surface that has none: one shared empty picture.
const std::shared_ptr<const Picture>& NoPicture() {
    // Built on first use, so surfaces constructed during static initialisation find it ready. It
    // keeps picture_ non-null, which lets the code below dereference it without a test.
    static const auto none = std::make_shared<const Picture>();
    return none;
}

// Null means the two estimates below stand in for measured text. The pointer is borrowed: a
// renderer must outlive its use here or be replaced first.
TextRenderer* g_textRenderer = nullptr;

constexpr double kEstimatedCharWidth = 6;
constexpr double kEstimatedLineHeight = 13;

// Splits at "\r\n" or "\n"; an empty text is one empty line.
template <class F>
void ForEachLine(const std::string& text, F f) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string::npos ? text.size() : nl;
        const std::size_t next = end + 1;
        // The "\r" test also applies to the last line, where no "\n" follows. For "a\r\nb", nl is
        // 2 and end drops to 1, giving "a", then "b" starts at 3. A text that ends in "\n" yields
        // a final empty line.
        if (end > start && text[end - 1] == '\r') --end;
        f(text.substr(start, end - start));
        if (nl == std::string::npos) break;
        start = next;
    }
}

std::size_t CodePoints(const std::string& utf8) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such
    // as C3 A9 counts once.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

double LineWidth(const Surface& s, const std::string& line) {
    return g_textRenderer ? g_textRenderer->width(s, line) : kEstimatedCharWidth * CodePoints(line);
}

double LineHeight(const Surface& s) { return g_textRenderer ? g_textRenderer->height(s) : kEstimatedLineHeight; }

}  // namespace

void SetTextRenderer(TextRenderer* r) { g_textRenderer = r; }

namespace raster_detail {
Surface* deferredOn = nullptr;
namespace {
std::function<void()> deferred;
}  // namespace
// Taken out of its slot first, so that the drawing it does waits for nothing.
void RunDeferred() {
    deferredOn = nullptr;
    const std::function<void()> draw = std::move(deferred);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly. This
    // comes before the call, so that a draw which defers another does not have it wiped out.
    deferred = nullptr;
    if (draw) draw();
}
}  // namespace raster_detail

void Surface::Defer(const RectI& changes, std::function<void()> draw) {
    if (raster_detail::deferredOn && raster_detail::deferredOn != this) raster_detail::RunDeferred();
    raster_detail::deferredOn = this;
    raster_detail::deferred = std::move(draw);
    // Reported after the draw is in its slot: a listener that reads this surface's pixels at once
    // settles it and sees the new result.
    Changed(Intersection(changes, Bounds()));
}

Surface::Surface(int width, int height) : picture_(NoPicture()) { Resize(width, height); }

Surface::~Surface() {
    if (raster_detail::deferredOn == this) {  // nothing left to draw on
        raster_detail::deferredOn = nullptr;
        raster_detail::deferred = nullptr;
    }
}

void Surface::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    // The waiting draw was made for the old size, so it must run before the size changes. It may
    // also give the surface pixels of its own, which the next test depends on.
    raster_detail::SettleDeferred();
    if (!own_) {  // still what Cls makes of it, and so at the new size too
        width_ = width;
        height_ = height;
        Changed(Bounds());
        return;
    }
    // Starts as back colour throughout, then each row takes the old pixels and the picture beyond
    // them. Growing from 4 to 6 columns with a picture 5 wide keeps columns 0 to 3, takes column 4
    // from the picture and leaves column 5 in the back colour. Rows below the old height start
    // from the picture at column 0.
    Pixels next(static_cast<std::size_t>(width) * height, PixelFromColor(backColor_));
    const int keepW = std::min(width, width_), keepH = std::min(height, height_);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = next.data() + static_cast<std::size_t>(y) * width;
        int from = 0;
        if (y < keepH && keepW > 0) {
            std::memcpy(row, pixels_.data() + static_cast<std::size_t>(y) * width_, keepW * sizeof(uint32_t));
            from = keepW;
        }
        // What was not there before shows the backdrop picture where it reaches.
        const Picture& picture = *picture_;
        if (y < picture.height && from < std::min(width, picture.width)) {
            const uint32_t* src = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
            for (int x = from; x < std::min(width, picture.width); ++x) row[x] = src[x] | kOpaque;
        }
    }
    pixels_.swap(next);
    width_ = width;
    height_ = height;
    Changed(Bounds());
}

void Surface::SetBackColor(Color c) {
    backColor_ = c & 0xFFFFFF;
    Cls();
}

// Const because a mere read can need the pixels; the members it changes are mutable. The new
// buffer is uninitialised, so DrawBackdrop has to write all of it.
void Surface::MakePixels() const {
    Pixels(static_cast<std::size_t>(width_) * height_).swap(pixels_);
    own_ = true;
    DrawBackdrop();
}

void Surface::DrawBackdrop() const {
    // Each pixel written once: the picture where it reaches, the back colour elsewhere.
    const Picture& picture = *picture_;
    const uint32_t back = PixelFromColor(backColor_);
    const int w = std::min(width_, picture.width), h = std::min(height_, picture.height);
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        uint32_t* dst = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < w; ++x) dst[x] = src[x] | kOpaque;
        if (w < width_) raster_detail::FillRow(dst + w, width_ - w, back);
    }
    // The rows below the picture are contiguous and filled as one run. With the empty picture h is
    // 0, so this run is the whole surface.
    if (h < height_) {
        raster_detail::FillRow(pixels_.data() + static_cast<std::size_t>(h) * width_, (height_ - h) * width_, back);
    }
}

// Sharing is right only when the picture's raw pixels equal what DrawBackdrop would write: the
// same size, and the kOpaque bits already set in each pixel, since DrawBackdrop adds them. One
// pixel lacking such a bit clears it in the AND. The scan's answer is cached until SetPicture
// resets it to -1.
bool Surface::SharesPicture() const {
    const Picture& picture = *picture_;
    if (own_ || picture.width != width_ || picture.height != height_ || picture.empty()) return false;
    if (pictureOpaque_ < 0) {
        uint32_t all = kOpaque;
        for (const uint32_t p : picture.pixels) all &= p;
        pictureOpaque_ = all == kOpaque ? 1 : 0;
    }
    return pictureOpaque_ == 1;
}

const uint32_t* Surface::Bits() const {
    // Settling comes first because the waiting draw may give the surface its own pixels. The
    // pointer returned may lead into the shared picture, so fetch it again after any drawing.
    Settle();
    if (SharesPicture()) return picture_->pixels.data();
    if (!own_) MakePixels();
    return pixels_.data();
}

void Surface::Cls() {
    // A waiting draw is run, not dropped; left in its slot it would land on top of the cleared
    // surface.
    raster_detail::SettleDeferred();
    if (own_) DrawBackdrop();  // with no pixels of its own the surface is already what Cls makes
    CurrentX = 0;
    CurrentY = 0;
    Changed(Bounds());
}

void Surface::Refresh() {
    if (onRefresh) onRefresh();
}

void Surface::PSet(double x, double y) { PSet(x, y, ForeColor); }

void Surface::PSet(double x, double y, Color c) {
    raster_detail::SettleDeferred();
    const int px = ToGrid(x), py = ToGrid(y);
    // A width below 1 counts as 1. Width 4 gives lo = 2 and hi = 1, so the pen covers offsets -2
    // to 1.
    const int w = std::max(DrawWidth, 1), lo = w / 2, hi = (w - 1) / 2;
    raster_detail::Painter paint(*this);
    paint.rect(px - lo, py - lo, px + hi, py + hi, PixelFromColor(c));
    CurrentX = x;
    CurrentY = y;
}

Color Surface::Point(double x, double y) const {
    const int px = ToGrid(x), py = ToGrid(y);
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return -1;
    Settle();
    // Answers from the picture or the back colour without making pixels, so probing an undrawn
    // surface allocates nothing. Settle must come before this test, as the draw it runs can set
    // own_.
    if (!own_) {
        const Picture& picture = *picture_;
        if (px >= picture.width || py >= picture.height) return backColor_;
        return ColorFromPixel(picture.pixels[static_cast<std::size_t>(py) * picture.width + px] | kOpaque);
    }
    return ColorFromPixel(pixels_[static_cast<std::size_t>(py) * width_ + px]);
}

void Surface::Print(const std::string& utf8, bool newLine) {
    raster_detail::SettleDeferred();
    const double lineHeight = LineHeight(*this);
    bool first = true;
    // The first line starts at CurrentX, later ones at 0. With the estimates, "ab\ncd" printed
    // from (10, 0) without newLine moves to x = 22, then to (0, 13), and ends at (12, 13).
    ForEachLine(utf8, [&](const std::string& line) {
        if (!first) {
            CurrentX = 0;
            CurrentY += lineHeight;
        }
        first = false;
        const double w = LineWidth(*this, line);
        if (g_textRenderer && !line.empty()) {
            g_textRenderer->draw(*this, CurrentX, CurrentY, line, ForeColor);
            // Also for renderers that write the pixels themselves.
            const int left = ToGrid(CurrentX), top = ToGrid(CurrentY);
            // Start and width are rounded separately, so one pixel is added: a line from 0.4 with
            // width 5.4 ends at 5.8, while the rounded parts give only 0 + 5.
            Changed(Intersection(Bounds(), RectI{left, top, left + ToGrid(w) + 1, top + ToGrid(lineHeight) + 1}));
        }
        CurrentX += w;
    });
    if (newLine) {
        CurrentX = 0;
        CurrentY += lineHeight;
    }
}

double Surface::TextWidth(const std::string& utf8) const {
    double widest = 0;
    ForEachLine(utf8, [&](const std::string& line) { widest = std::max(widest, LineWidth(*this, line)); });
    return widest;
}

double Surface::TextHeight(const std::string& utf8) const {
    // An empty text still counts as one line, so its height is one line height, not 0.
    int lines = 0;
    ForEachLine(utf8, [&](const std::string&) { ++lines; });
    return lines * LineHeight(*this);
}

void Surface::DrawAlphaMask(int x, int y, int w, int h, const uint8_t* coverage, int stride, Color c) {
    raster_detail::SettleDeferred();
    const RectI box = Intersection(Bounds(), RectI{x, y, x + w, y + h});
    if (box.empty()) return;
    const uint32_t pen = PixelFromColor(c);
    RectI touched;
    auto blend = [&](const RectI& r) {
        for (int py = r.top; py < r.bottom; ++py) {
            // The coverage is indexed from the unclipped block's corner: with x = -3 and r.left =
            // 0, reading starts at its column 3. Rows lie stride bytes apart.
            const uint8_t* a = coverage + static_cast<std::size_t>(py - y) * stride + (r.left - x);
            uint32_t* d = Bits() + static_cast<std::size_t>(py) * width_;
            for (int px = r.left; px < r.right; ++px) {
                const uint32_t k = a[px - r.left];
                if (k == 0) continue;
                uint32_t out = kOpaque;
                for (int shift = 0; shift < 24; shift += 8) {
                    const uint32_t dc = (d[px] >> shift) & 0xFF, pc = (pen >> shift) & 0xFF;
                    // Adding 127 rounds to nearest: dc = 0, pc = 1, k = 128 gives (128 + 127) /
                    // 255 = 1, where plain division gives 0. With k = 255 the result is exactly
                    // pc.
                    out |= ((dc * (255 - k) + pc * k + 127) / 255) << shift;
                }
                d[px] = out;
            }
        }
        touched = Union(touched, r);
    };
    if (hasClip_) {
        // The region's rectangles are disjoint, so no pixel is blended twice, which would make the
        // text too heavy there.
        for (const RectI& r : clip_.rects()) {
            const RectI part = Intersection(box, r);
            if (!part.empty()) blend(part);
        }
    } else {
        blend(box);
    }
    Changed(touched);
}

void Surface::SetPicture(const Picture& p, bool autoSize) {
    SetPicture(std::make_shared<const Picture>(p), autoSize);
}

void Surface::SetPicture(std::shared_ptr<const Picture> p, bool autoSize) {
    raster_detail::SettleDeferred();
    // A picture with fewer pixels than its size claims is treated as none, because the copy loops
    // index by width and height.
    if (!p || p->empty() || p->pixels.size() < static_cast<std::size_t>(p->width) * p->height) {
        p = NoPicture();
    }
    picture_ = std::move(p);
    pictureOpaque_ = -1;
    // Cls below draws every pixel anew: the old ones are given back, and the surface takes
    // pixels of its own again only when it is drawn on.
    Pixels().swap(pixels_);
    own_ = false;
    // With own_ false, Resize only records the size and reports the change; no pixels are
    // allocated.
    if (autoSize && !picture_->empty()) Resize(picture_->width, picture_->height);
    // Cls puts the current position at 0, so it is saved and restored around the call.
    const double x = CurrentX, y = CurrentY;
    Cls();
    CurrentX = x;
    CurrentY = y;
}

Picture Surface::Image() const {
    const uint32_t* p = Bits();
    return Picture{width_, height_, std::vector<uint32_t>(p, p + static_cast<std::size_t>(width_) * height_)};
}

void Surface::SelectClipRgn(const Region* r) {
    // The waiting draw must still run under the old clip region. With a null r the old region
    // stays in clip_, but hasClip_ keeps it from being used.
    raster_detail::SettleDeferred();
    if (r) clip_ = *r;
    hasClip_ = r != nullptr;
}
