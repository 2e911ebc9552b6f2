// Picture boxes: surfaces shown by a widget that paints the surface's buffer in place, and
// the bookkeeping that puts drawing on screen (coalesced updates, synchronous flushes).
#include <QBackingStore>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <utility>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/raster/paint.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/toolkit_p.h"

namespace toolkit_detail {
namespace {

// What was drawn on each shown surface since its widget last painted.
QHash<QWidget*, QRect>& Pending() {
    static QHash<QWidget*, QRect> pending;
    return pending;
}

// What closing windows uncovered of each window below since the last pacing pause.
QHash<QWidget*, QRegion>& Uncovered() {
    static QHash<QWidget*, QRegion> uncovered;
    return uncovered;
}

class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(QWidget* parent, PictureBox* box) : QWidget(parent), box_(box) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::ClickFocus);
    }
    ~SurfaceWidget() override { SurfaceWidgetGone(this); }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        const int b = Access::border(*box_);
        if (b > 0) DrawSunkenBorder(p, rect());
        PaintSurface(p, *box_, e->rect(), rect().adjusted(b, b, -b, -b), box_->BackColor());
        SurfacePainted(this, e->region());
    }
    // The control takes the mouse and the keys; nothing travels on to its container.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent*) override {}

private:
    PictureBox* box_;
};

// Drawing reaches the window system at most once a display frame. A drag follows the mouse,
// which may report several times a frame; painting each report would cost the processor frames
// the screen never shows. The first change after a quiet frame is painted at once.
class FramePacer {
public:
    FramePacer() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] { SendPendingUpdates(); });
    }

    // Whether a change now may be painted now; otherwise the timer sends it when the frame ends.
    bool MayPaintNow(const QWidget* w) {
        if (!sincePaint_.isValid() || sincePaint_.nsecsElapsed() >= FrameNs(w)) return true;
        SendAtTheFramesEnd(w);
        return false;
    }
    void SendAtTheFramesEnd(const QWidget* w) {
        if (!timer_.isActive()) timer_.start(static_cast<int>((FrameNs(w) - sincePaint_.nsecsElapsed()) / 1000000) + 1);
    }
    void Painted() { sincePaint_.start(); }
    void Stop() { timer_.stop(); }

private:
    static qint64 FrameNs(const QWidget* w) {
        const QScreen* screen = w->screen();
        const double hz = screen && screen->refreshRate() >= 30 ? std::min(screen->refreshRate(), 240.0) : 60.0;
        return static_cast<qint64>(1e9 / hz);
    }
    QTimer timer_;
    QElapsedTimer sincePaint_;
};

FramePacer* pacer = nullptr;  // made with the first change, gone with the application object

FramePacer& Pacer() {
    if (!pacer) pacer = new FramePacer;
    return *pacer;
}

// Device columns x0 to x1 (exclusive) of two rows at scale 2, from the source row `src`:
// column x takes source pixel x / 2. The rows are written with streaming stores, past the
// cache: the frame is the window system's to read, and a drag paints megabytes a frame.
#if defined(__x86_64__)
__attribute__((target("avx2"))) void WidenTwice(uint32_t* a, uint32_t* b, const uint32_t* src, int x0, int x1) {
    int x = x0;
    auto one = [&](int at) { a[at - x0] = b[at - x0] = src[at / 2]; };
    for (; x < x1 && (x % 2 != 0 || (reinterpret_cast<uintptr_t>(a + (x - x0)) & 31) ||
                      (reinterpret_cast<uintptr_t>(b + (x - x0)) & 31));
         ++x) {
        one(x);
    }
    const __m256i twice = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    for (; x + 8 <= x1; x += 8) {
        const __m256i four = _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x / 2)));
        const __m256i eight = _mm256_permutevar8x32_epi32(four, twice);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(a + (x - x0)), eight);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(b + (x - x0)), eight);
    }
    for (; x < x1; ++x) one(x);
}
#endif

// The picture `img`'s rectangle `from` painted at `to` (its top-left corner, logical pixels)
// straight into the image the painter draws on, when that paints every pixel as N x N device
// pixels: each source row is widened once and copied to the N - 1 rows below. Qt's own
// drawImage steps through a scaled picture one device pixel at a time, which at scale 2 cost a
// drag more than the piece's whole composite. False, and nothing drawn, in any other case
// (another device, a transform that is not a whole-number scale, a clip of the painter's own,
// most of a large screen at once).
bool DrawAtWholeScale(QPainter& p, const QImage& img, QPoint to, const QRect& from) {
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || p.hasClipping() || p.opacity() != 1.0) return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return false;
    QImage& target = *static_cast<QImage*>(device);
    const QImage::Format f = target.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied) return false;
    const QTransform t = p.deviceTransform();
    const double scale = t.m11();
    const int n = static_cast<int>(scale);
    if (t.type() > QTransform::TxScale || scale != t.m22() || n != scale || n < 2 || t.dx() != static_cast<int>(t.dx()) ||
        t.dy() != static_cast<int>(t.dy())) {
        return false;
    }
    // The device rectangle painted, within the target and the region Qt asked to paint.
    const QRect whole(static_cast<int>(t.dx()) + n * to.x(), static_cast<int>(t.dy()) + n * to.y(), n * from.width(),
                      n * from.height());
    // Qt spreads a large stretch over the processor's cores, which puts a whole fresh window
    // on screen sooner than one core touching its pixels for the first time: that is left to it.
    constexpr qint64 MUCHOS = 4'000'000;  // device pixels: half a 4K screen; a drag paints far fewer
    if (qint64{whole.width()} * whole.height() > MUCHOS) return false;
    QRegion region(whole & target.rect());
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) region &= system;
    [[maybe_unused]] const bool avx2 = raster_detail::UseAvx2();
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (const QRect& r : region) {
        const int x0 = r.left() - whole.left(), x1 = r.right() + 1 - whole.left();  // device columns in `whole`
        for (int y = r.top(); y <= r.bottom();) {
            const int j = y - whole.top();
            const int rows = std::min(n - j % n, r.bottom() + 1 - y);  // the device rows of one source row
            const auto* src = reinterpret_cast<const uint32_t*>(img.constScanLine(from.top() + j / n)) + from.left();
            auto* row = reinterpret_cast<uint32_t*>(bits + y * stride) + r.left();
#if defined(__x86_64__)
            if (n == 2 && rows == 2 && avx2) {
                WidenTwice(row, reinterpret_cast<uint32_t*>(bits + (y + 1) * stride) + r.left(), src, x0, x1);
                y += rows;
                continue;
            }
#endif
            for (int x = x0; x < x1; ++x) row[x - x0] = src[x / n];
            for (int k = 1; k < rows; ++k) {
                std::memcpy(bits + (y + k) * stride + r.left() * 4, row, sizeof(uint32_t) * r.width());
            }
            y += rows;
        }
    }
#if defined(__x86_64__)
    if (avx2) _mm_sfence();  // the streamed rows reach memory before the window system reads them
#endif
    return true;
}

}  // namespace

void StopFramePacing() {
    delete pacer;
    pacer = nullptr;
}

void SendPendingUpdates() {
    if (pacer) pacer->Stop();
    for (auto it = Pending().cbegin(); it != Pending().cend(); ++it) {
        if (it.key()->isVisible()) it.key()->update(it.value());
    }
}

void SurfaceChanged(QWidget* w, const QRect& r) {
    if (!w->isVisible() || r.isEmpty()) return;
    QRect& dirty = Pending()[w];
    const QRect grown = dirty.united(r);
    if (grown != dirty) {
        dirty = grown;
        if (Pacer().MayPaintNow(w)) w->update(grown);
    }
}

void SurfaceRefresh(QWidget* w) {
    auto it = Pending().find(w);
    if (it == Pending().end()) return;
    const QRect r = *it;
    if (w->isVisible()) w->repaint(r);
    Pending().remove(w);
}

int surfacePaints = 0;

void SurfacePainted(QWidget* w, const QRegion& painted) {
    Pacer().Painted();
    ++surfacePaints;
    auto it = Pending().find(w);
    if (it == Pending().end()) return;
    // Only what can be painted counts: a box larger than its window is never painted whole.
    if (((QRegion(*it) - painted) & w->visibleRegion()).isEmpty()) {
        Pending().erase(it);
    } else {
        Pacer().SendAtTheFramesEnd(w);  // drawn where this paint, asked for earlier, did not reach
    }
}
void SurfaceWidgetGone(QWidget* w) {
    Pending().remove(w);
    Uncovered().remove(w);
}

// The window system shows what a closed window covered once the window below has answered its
// expose event, which a busy loop never does. Qt paints only what changed and puts on screen
// only what it painted: a control that lay over the surface being drawn, which Qt leaves out
// of that paint, kept the closed window's pixels. So the pacing pause puts the uncovered part
// on screen from the window's buffer itself, every control in it.
void SurfaceUncovered(QWidget* window, const QRect& r) {
    if (window->isVisible() && !r.isEmpty()) Uncovered()[window] += r;
}

// The pacing pause serves no events: what was drawn goes to the screen synchronously.
void FlushPendingRepaints() {
    const auto widgets = Pending().keys();
    for (QWidget* w : widgets) SurfaceRefresh(w);
    const auto uncovered = std::exchange(Uncovered(), {});
    for (auto it = uncovered.cbegin(); it != uncovered.cend(); ++it) {
        QWidget* w = it.key();
        QBackingStore* store = w->isVisible() ? w->backingStore() : nullptr;
        if (!store || !w->windowHandle()) continue;
        const QRegion area = it.value() & w->rect();
        w->repaint(area);  // what waits to be painted there first
        store->flush(area, w->windowHandle());
    }
}

void PaintSurface(QPainter& p, const Surface& s, const QRect& exposed, const QRect& inner, Color back) {
    const QRect area = exposed & inner;
    if (area.isEmpty()) return;
    const QRect image(inner.topLeft(), QSize(std::min(s.Width(), inner.width()), std::min(s.Height(), inner.height())));
    const QRect shown = area & image;
    if (!shown.isEmpty() && s.Plain()) {  // nothing drawn on it yet: its colour, without pixels
        p.fillRect(shown, QtColor(s.BackColor()));
    } else if (!shown.isEmpty()) {
        // The surface's pixels are 0xFFRRGGBB: Qt paints them in place, without a copy.
        const QImage img(reinterpret_cast<const uchar*>(s.Bits()), s.Width(), s.Height(), s.Stride() * 4,
                         QImage::Format_RGB32);
        const QRect from = shown.translated(-inner.topLeft());
        if (!DrawAtWholeScale(p, img, shown.topLeft(), from)) p.drawImage(shown.topLeft(), img, from);
    }
    const QRegion rest = QRegion(area) - QRegion(shown);
    for (const QRect& r : rest) p.fillRect(r, QtColor(back));
}

// The sunken frame of a bordered box: dark grey and black above and left, white and light
// grey below and right, one pixel each.
void DrawSunkenBorder(QPainter& p, const QRect& outer) {
    const int l = outer.left(), t = outer.top(), r = outer.right(), b = outer.bottom();
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(l, t, r - 1, t);
    p.drawLine(l, t, l, b - 1);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawLine(l, b, r, b);
    p.drawLine(r, t, r, b);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawLine(l + 1, t + 1, r - 2, t + 1);
    p.drawLine(l + 1, t + 1, l + 1, b - 2);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawLine(l + 1, b - 1, r - 1, b - 1);
    p.drawLine(r - 1, t + 1, r - 1, b - 1);
}

}  // namespace toolkit_detail

using namespace toolkit_detail;

PictureBox::PictureBox(Control& container) : Control(&container), Surface(0, 0) {
    keepDesign(props_);
    onChanged = [this](const RectI& r) {
        if (QWidget* w = WidgetOf(*this)) {
            const int b = borderWidth();
            SurfaceChanged(w, QRect(r.left + b, r.top + b, r.width(), r.height()));
        }
    };
    onRefresh = [this] {
        if (QWidget* w = WidgetOf(*this)) SurfaceRefresh(w);
    };
}

PictureBox::~PictureBox() {
    ForgetPaint(this);
    native_.reset();
}

int PictureBox::borderWidth() const { return props_.border == CONTROL_BORDER_FIXED_SINGLE ? 2 : 0; }

void PictureBox::createNative() {
    auto* w = new SurfaceWidget(ContainerWidget(*this), this);
    AdoptWidget(*this, w);
}

void PictureBox::applyNative() {
    Control::applyNative();
    if (QWidget* w = WidgetOf(*this)) w->update();
}

void PictureBox::geometryChanged() {
    const int b = borderWidth();
    const int w = std::max(0, Control::Width() - 2 * b), h = std::max(0, Control::Height() - 2 * b);
    if (w != Surface::Width() || h != Surface::Height()) Surface::Resize(w, h);
}

void PictureBox::fitControlToSurface() {
    const int b = borderWidth();
    Move(Left(), Top(), Surface::Width() + 2 * b, Surface::Height() + 2 * b);
}

void PictureBox::Resize(int width, int height) {
    Surface::Resize(width, height);
    fitControlToSurface();
}

void PictureBox::SetPicture(const Picture& p) { SetPicture(p, AutoSize); }

void PictureBox::SetPicture(const Picture& p, bool autoSize) {
    SetPicture(std::make_shared<const Picture>(p), autoSize);
}

void PictureBox::SetPicture(std::shared_ptr<const Picture> p, bool autoSize) {
    Surface::SetPicture(std::move(p), autoSize);
    if (autoSize) fitControlToSurface();
    if (QWidget* w = WidgetOf(*this)) SurfaceChanged(w, w->rect());
}

void PictureBox::SetBorderStyle(int style) {
    if (style == props_.border) return;
    props_.border = style;
    geometryChanged();
    if (hasNative()) {
        WidgetOf(*this)->update();
        for (Control* child : Access::children(*this)) ApplyCommon(*child);
    }
}
