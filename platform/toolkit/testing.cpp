// The test driver: input through Qt's test library at window level, so that it is dispatched
// as the window system's input is.
#include "platform/toolkit/testing.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QPointer>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/toolkit/toolkit_p.h"

using namespace toolkit_detail;

// Drives the toolkit from a test: turns controls and windows into their Qt widgets, sends them
// mouse and keyboard input, and reads back what is shown. Points inside a control become window
// pixels, then input for its native window; input for a window without one is dropped. Key,
// window-state and close requests end by running the event loop, so their effects can be checked
// on return, while mouse input leaves that to the caller. Delayed steps are queued on the
// application object, which lets a test act while a modal window holds the loop. Pictures come
// back as opaque pixels, rows top to bottom.
QImage ImageFromPicture(const Picture& p);  // with the picture files

namespace tktest {
namespace {

// A value that is neither the right nor the middle button counts as left.
Qt::MouseButton QtButton(int b) {
    switch (b) {
        case BUTTON_RIGHT: return Qt::RightButton;
        case BUTTON_MIDDLE: return Qt::MiddleButton;
        default: return Qt::LeftButton;
    }
}

// The shift state is a set of bits, so Shift and Ctrl together give both modifiers.
Qt::KeyboardModifiers QtShift(int s) {
    Qt::KeyboardModifiers m;
    if (s & SHIFT_SHIFT) m |= Qt::ShiftModifier;
    if (s & SHIFT_CTRL) m |= Qt::ControlModifier;
    if (s & SHIFT_ALT) m |= Qt::AltModifier;
    return m;
}

// Null when there is no widget, and also when the widget has no native window yet; callers have to
// test for it.
QWindow* WindowOf(Form& f) {
    QWidget* w = WidgetOf(f);
    return w ? w->windowHandle() : nullptr;
}

// Rounds down instead of toward zero: -0.5 becomes -1, so a point just outside the left or top
// edge stays outside, where a plain cast would move it to 0.
QPoint Pt(double x, double y) { return QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))); }

// A control's inner point in its window's pixels.
QPoint InWindow(Control& c, double x, double y) {
    const RectI r = FormRect(c);
    const int b = Access::border(c);
    // Inner points start inside the border. With the control at left 10, a border of 2 and x =
    // 3.5, the sum is 15.5 and the window pixel 15.
    return Pt(r.left + b + x, r.top + b + y);
}

Picture FromImage(const QImage& src) {
    Picture p;
    // RGB32 gives 32 bits a pixel, which the read through uint32_t below depends on.
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    p.width = img.width();
    p.height = img.height();
    p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        // Goes through the scan line because an image's rows may be padded, while the picture's
        // rows follow each other without gaps.
        const auto* line = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < p.width; ++x) p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)] = line[x] | 0xFF000000u;
    }
    return p;
}

}  // namespace

void ProcessEvents() {
    // Handling an event can post another or draw again, so one pass is not enough. The fixed
    // number of rounds keeps work that reposts itself from holding the test here for good.
    for (int i = 0; i < 10; ++i) {
        SendPendingUpdates();  // what was drawn is on screen when this returns
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// False when there is no native window or the wait runs out; pending events are processed after
// the wait in either case.
bool WaitExposed(Form& w) {
    QWindow* win = WindowOf(w);
    if (!win) return false;
    const bool exposed = QTest::qWaitForWindowExposed(win, kWaitLimitMs);
    ProcessEvents();
    return exposed;
}

// The event loop runs during the wait, so the condition may depend on timers and input.
bool WaitUntil(const std::function<bool()>& done, int limitMs) { return QTest::qWaitFor(done, limitMs); }

void Wait(int ms) {
    QElapsedTimer t;
    t.start();
    // The time is a lower bound: a slow handler or the final ProcessEvents can make the wait
    // longer.
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    ProcessEvents();
}

void After(int ms, std::function<void()> f) {
    // With qApp as context, the call is dropped if the application object goes first. It runs
    // through Guarded because an exception must not travel through Qt's event loop.
    QTimer::singleShot(ms, qApp, [f = std::move(f)] { Guarded("tktest::After", nullptr, f); });
}

namespace {
// Shared by the successive timers of one When; it is freed once Poll stops queueing another.
struct Pending {
    std::function<bool()> ready;
    std::function<void()> f;
    QElapsedTimer since;
};

void Poll(const std::shared_ptr<Pending>& p) {
    // Starts false, so a condition that throws before answering does not count as met.
    bool ready = false;
    Guarded("tktest::When", nullptr, [&] { ready = p->ready(); });
    if (ready) {
        // No new timer is queued on this path, so the action runs once.
        Guarded("tktest::When", nullptr, p->f);
    } else if (p->since.elapsed() < kWaitLimitMs) {
        // Asks again from a fresh event instead of looping here, which leaves the event loop free
        // to bring about what is awaited.
        QTimer::singleShot(5, qApp, [p] { Poll(p); });
    } else {
        std::fprintf(stderr, "tktest::When: what it waited for never came\n");
    }
}
}  // namespace

void When(std::function<bool()> ready, std::function<void()> f) {
    auto p = std::make_shared<Pending>(Pending{std::move(ready), std::move(f), {}});
    // The limit counts from the call to When, not from the first check. The condition is still
    // tested at least once, since Poll looks at it before the clock.
    p->since.start();
    QTimer::singleShot(0, qApp, [p] { Poll(p); });
}

void PressAt(Form& w, double x, double y, int button, int shift) {
    if (QWindow* win = WindowOf(w)) QTest::mousePress(win, QtButton(button), QtShift(shift), Pt(x, y));
}
void MoveAt(Form& w, double x, double y) {
    if (QWindow* win = WindowOf(w)) QTest::mouseMove(win, Pt(x, y));
}
void ReleaseAt(Form& w, double x, double y, int button, int shift) {
    if (QWindow* win = WindowOf(w)) QTest::mouseRelease(win, QtButton(button), QtShift(shift), Pt(x, y));
}
// The native window is looked up again for the release, so a press that took it away leaves the
// release without a target instead of a stale pointer.
void ClickAt(Form& w, double x, double y, int button) {
    PressAt(w, x, y, button);
    ReleaseAt(w, x, y, button);
}
void DoubleClickAt(Form& w, double x, double y) {
    if (QWindow* win = WindowOf(w)) QTest::mouseDClick(win, Qt::LeftButton, Qt::NoModifier, Pt(x, y));
}

void Press(Control& c, double x, double y, int button, int shift) {
    const QPoint p = InWindow(c, x, y);
    PressAt(c.ParentForm(), p.x(), p.y(), button, shift);
}
void MoveTo(Control& c, double x, double y) {
    const QPoint p = InWindow(c, x, y);
    MoveAt(c.ParentForm(), p.x(), p.y());
}
void Release(Control& c, double x, double y, int button, int shift) {
    const QPoint p = InWindow(c, x, y);
    ReleaseAt(c.ParentForm(), p.x(), p.y(), button, shift);
}
// The release works out its point anew, so it follows the control if the press moved it.
void Click(Control& c, double x, double y, int button) {
    Press(c, x, y, button);
    Release(c, x, y, button);
}
void DoubleClick(Control& c, double x, double y) {
    const QPoint p = InWindow(c, x, y);
    DoubleClickAt(c.ParentForm(), p.x(), p.y());
}
void ClickAndPressAgain(Control& c, double x, double y) {
    Click(c, x, y);
    // Qt's test input leaves a pause longer than a double click after every release; this
    // press follows at once instead.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    Press(c, x, y);
}

// A key pressed and released; the release only while the window is still there (the press may
// have unloaded it, which gives its native window back).
void ClickKey(QWindow* window, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    // Becomes null by itself when the window is destroyed, which the test before the release
    // relies on.
    QPointer<QWindow> win(window);
    QTest::sendKeyEvent(QTest::Press, win, key, text, modifiers);
    if (win) QTest::sendKeyEvent(QTest::Release, win, key, text, modifiers);
}

// Sends a character, not a physical key: the four control codes get their named keys, and the rest
// carry their own text.
void Key(Form& w, int keyAscii) {
    QWindow* win = WindowOf(w);
    if (!win) return;
    switch (keyAscii) {
        case 27: ClickKey(win, Qt::Key_Escape, QString(QChar(27)), Qt::NoModifier); break;
        case 13: ClickKey(win, Qt::Key_Return, QString(QChar(13)), Qt::NoModifier); break;
        case 8: ClickKey(win, Qt::Key_Backspace, QString(QChar(8)), Qt::NoModifier); break;
        case 9: ClickKey(win, Qt::Key_Tab, QString(QChar(9)), Qt::NoModifier); break;
        default: {
            const QString text(QChar(static_cast<char16_t>(keyAscii & 0xFF)));
            // Qt's codes for letters are those of the capitals: 'a' (97) is sent as key 65 with
            // the text "a". A capital gets the same key with the text "A" and no Shift modifier.
            ClickKey(win, static_cast<Qt::Key>(text.toUpper().at(0).unicode()), text, Qt::NoModifier);
            break;
        }
    }
    ProcessEvents();
}

void RequestClose(Form& w) {
    // Asks as a user would: the close event can be refused, so the window may still be there
    // afterwards.
    if (QWidget* widget = WidgetOf(w)) widget->close();
    ProcessEvents();
}

void GiveGeometry(Form& w, int left, int top, int width, int height) {
    if (QWidget* widget = WidgetOf(w)) {
        // Out of full screen first, as a window manager takes a window it resizes: the offscreen
        // platform keeps a full-screen window at the screen's size whatever it is given.
        widget->setWindowState(widget->windowState() & ~Qt::WindowFullScreen);
        widget->setGeometry(left, top, width, height);
    }
    ProcessEvents();
}

std::pair<int, int> MinimumSizeAsked(const Form& w) {
    QWidget* widget = WidgetOf(w);
    if (!widget) return {0, 0};
    // Prefers what the native window was told; the widget's own value stands in until there is
    // one.
    const QSize m = widget->windowHandle() ? widget->windowHandle()->minimumSize() : widget->minimumSize();
    return {m.width(), m.height()};
}

void Minimize(Form& w) {
    // Adds the flag to the others, so a maximized or full-screen window keeps that state for
    // Unminimize to return to.
    if (QWidget* widget = WidgetOf(w)) widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
    ProcessEvents();
}

void Unminimize(Form& w) {
    if (QWidget* widget = WidgetOf(w)) widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    ProcessEvents();
}

void ChooseHelpTopic(int row) {
    QListWidget* list = HelpContentsList();
    if (!list || row < 0 || row >= list->count()) return;
    const QRect item = list->visualItemRect(list->item(row));
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    ProcessEvents();
}

// One byte is one character, so UTF-8 text would arrive as several wrong keys for an accented
// letter.
void TypeText(Form& w, const std::string& latin1) {
    for (unsigned char ch : latin1) Key(w, ch);
}

void PressKey(Form& w, int keyCode, int shift) {
    QWindow* win = WindowOf(w);
    if (!win) return;
    const auto key = static_cast<Qt::Key>(QtKeyFor(keyCode));
    char text = QTest::keyToAscii(key);  // a letter in lower case, whatever the shift state
    // Only letters change with Shift: 'a' becomes 97 - 97 + 65 = 'A'. Other keys keep their
    // unshifted text and just carry the modifier.
    if ((shift & SHIFT_SHIFT) && text >= 'a' && text <= 'z') text = static_cast<char>(text - 'a' + 'A');
    ClickKey(win, key, text ? QString(QChar(text)) : QString(), QtShift(shift));
    ProcessEvents();
}

// What the window system has of the window: the flushed pixels, not a fresh rendering.
Picture Grab(Form& w) {
    QWidget* widget = WidgetOf(w);
    if (!widget || !widget->isVisible()) return Picture();
    QScreen* screen = widget->screen();
    return FromImage(screen->grabWindow(widget->winId()).toImage());
}

Picture GrabControl(Control& c) {
    QWidget* widget = WidgetOf(c);
    if (!widget || !widget->isVisible()) return Picture();
    // The control is cut out of its top-level window's pixels, so whatever covers it inside that
    // window is in the picture too.
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    QScreen* screen = widget->screen();
    return FromImage(
        screen->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage());
}

Picture RenderAtScale(Control& c, int scale, Color backdrop, const std::vector<RectI>& parts) {
    QWidget* widget = WidgetOf(c);
    if (!widget || scale < 1) return Picture();
    // Rows aligned as a window system's are, so that the vector paths are the ones taken.
    const QSize size = widget->size() * scale;
    // Rounds the row up to a multiple of 64 bytes: 100 pixels take 400 bytes and get a stride of
    // 448.
    const qsizetype stride = (size.width() * 4 + 63) / 64 * 64;
    // The 16 extra pixels are 64 bytes, room for moving the start up by at most 63 bytes to an
    // aligned address.
    std::vector<uint32_t> rows(static_cast<std::size_t>(stride / 4) * size.height() + 16);
    auto* first = reinterpret_cast<uchar*>((reinterpret_cast<uintptr_t>(rows.data()) + 63) / 64 * 64);
    // The image borrows this memory, so `rows` must outlive it; FromImage copies the pixels out
    // before both go.
    QImage image(first, size.width(), size.height(), stride, QImage::Format_RGB32);
    // The widget's own background is not asked for in the render below, so this colour shows
    // wherever nothing is painted.
    image.fill(QtColor(backdrop));
    // Lets the widget paint in its usual coordinates, with `scale` pixels to the unit on both
    // axes.
    image.setDevicePixelRatio(scale);
    QRegion region;
    for (const RectI& r : parts) region += QRect(r.left, r.top, r.width(), r.height());
    if (parts.empty()) region = QRegion(widget->rect());
    // Qt puts the top-left corner of what it renders at the offset: there, where it is.
    widget->render(&image, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
    image.setDevicePixelRatio(1);
    return FromImage(image);
}

int SurfacePaints() { return surfacePaints; }

Color PixelOf(const Picture& p, int x, int y) {
    // -1 marks a point outside the picture, so a test can tell it from a colour.
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return -1;
    return ColorFromPixel(p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)]);
}

RectI ScreenRect(const Control& c) {
    QWidget* w = WidgetOf(c);
    if (!w) return RectI{};
    const QPoint tl = w->mapToGlobal(QPoint(0, 0));
    // Right and bottom are exclusive: a 20 x 10 control at (100, 50) gives 100, 50, 120, 60.
    return RectI{tl.x(), tl.y(), tl.x() + w->width(), tl.y() + w->height()};
}

bool IsOnScreen(const Control& c) {
    QWidget* w = WidgetOf(c);
    return w && w->isVisible();
}

bool HasFocus(const Control& c) {
    QWidget* w = WidgetOf(c);
    // Compares with the focus widget of its own window, so it can be true while another window is
    // the active one.
    return w && w->window()->focusWidget() == w;
}

bool IsModal(const Form& f) {
    QWidget* w = WidgetOf(f);
    return w && w->isVisible() && w->windowModality() == Qt::ApplicationModal;
}

int ShownPointer(const Control& c) {
    QWidget* w = WidgetOf(c);
    return w ? PointerShown(w) : -1;
}

// Looks at the application-wide override cursor, not at a control's own. -1 means an override of a
// shape not listed here.
int ShownScreenPointer() {
    const QCursor* o = QGuiApplication::overrideCursor();
    if (!o) return POINTER_DEFAULT;
    switch (o->shape()) {
        case Qt::WaitCursor: return POINTER_HOURGLASS;
        case Qt::ForbiddenCursor: return POINTER_NODROP;
        case Qt::SizeAllCursor: return POINTER_SIZEALL;
        case Qt::WhatsThisCursor: return 14;
        default: return -1;
    }
}

std::vector<int> WindowIconSizes(const Form& window) {
    std::vector<int> sizes;
    QWidget* w = WidgetOf(window);
    if (!w) return sizes;
    const QIcon icon = w->window()->windowIcon();
    for (const QSize& s : icon.availableSizes()) {
        const QPixmap pm = icon.pixmap(s, 1.0);
        // An icon may answer with a pixmap of another size than asked, so a size counts if the
        // pixmap really has it and is square.
        if (!pm.isNull() && pm.size() == s && s.width() == s.height()) sizes.push_back(s.width());
    }
    return sizes;
}

void CursorHotSpot(const Control& c, int& x, int& y) {
    x = y = -1;
    if (QWidget* w = WidgetOf(c)) {
        const QPoint h = w->cursor().hotSpot();
        x = h.x();
        y = h.y();
    }
}

// Reports the font Qt matched, which can differ from the one asked for when that is not installed.
std::string ResolvedFontFamily(const Font& f) { return QFontInfo(QtFont(f)).family().toStdString(); }
int ResolvedPixelSize(const Font& f) { return QFontInfo(QtFont(f)).pixelSize(); }

void PrintWithQt(Surface& s, double x, double y, const std::string& utf8) { QtPrint(s, x, y, utf8, s.ForeColor); }

double QtTextWidth(const Font& f, const std::string& utf8) {
    return QFontMetricsF(QtFont(f)).horizontalAdvance(QString::fromStdString(utf8));
}

double QtLineHeight(const Font& f) { return QFontMetricsF(QtFont(f)).height(); }

bool OwnFacesInFontDatabase() { return QFontDatabase::families().contains(QStringLiteral("Teselora 13")); }

std::string MissingCharacters(const Font& f, const std::string& utf8) {
    // A raw font is a single face without fallback, so characters that Qt would borrow from
    // another font show up as missing.
    const QRawFont raw = QRawFont::fromFont(QtFont(f));
    QString missing;
    for (const char32_t c : QString::fromStdString(utf8).toUcs4())
        if (c >= 0x20 && !raw.supportsCharacter(c) && !missing.contains(QString::fromUcs4(&c, 1)))
            missing += QString::fromUcs4(&c, 1);
    return missing.toStdString();
}

// A single-line box gives its whole text as one line; a multi-line one gives its lines as wrapped,
// so "one two" broken after the space gives "one " and "two".
std::vector<std::string> ShownLines(const TextBox& box) {
    std::vector<std::string> lines;
    QWidget* w = WidgetOf(box);
    if (auto* line = qobject_cast<QLineEdit*>(w)) lines.push_back(line->text().toStdString());
    auto* edit = qobject_cast<QPlainTextEdit*>(w);
    if (!edit) return lines;
    const QTextDocument* doc = edit->document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // Plain text blocks are laid out on demand; without this, one not yet displayed could
        // report no lines.
        if (layout) layout->ensureBlockLayout(block);
        const QTextLayout* l = block.layout();
        for (int i = 0; l && i < l->lineCount(); ++i) {
            const QTextLine t = l->lineAt(i);
            lines.push_back(block.text().mid(t.textStart(), t.textLength()).toStdString());
        }
    }
    return lines;
}

bool WriteImageFile(const Picture& p, const std::string& path, const char* format) {
    // The encoder follows `format`, whatever the extension of the path; an empty picture is
    // refused before conversion.
    return !p.empty() && ImageFromPicture(p).save(QString::fromStdString(path), format);
}

void PutOnClipboard(const std::vector<std::pair<std::string, std::string>>& formats) {
    auto* data = new QMimeData;  // the clipboard takes it
    // The length is passed along, so zero bytes inside the data do not cut it short.
    for (const auto& [type, bytes] : formats)
        data->setData(QString::fromStdString(type), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace tktest
