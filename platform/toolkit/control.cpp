// Controls in common: properties, the widget plumbing of mouse, key and focus events,
// pointers, and the repaint events of non-persistent picture boxes.
#include "platform/toolkit/control.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/toolkit/surfacestate.h"
#include "platform/toolkit/toolkit_p.h"

namespace toolkit_detail {

// Without a QApplication the widget is left alone, because Qt widgets may not be handled once it
// is gone.
Native::~Native() {
    if (widget && HaveApplication()) delete widget.data();
}

bool HaveApplication() { return QApplication::instance() != nullptr; }

// Null while the control has no widget, as before its window is loaded; callers test for it.
QWidget* WidgetOf(const Control& c) {
    Native* n = Access::native(c);
    return n ? n->widget.data() : nullptr;
}

QWidget* ContainerWidget(const Control& c) {
    Control* parent = Access::container(c);
    return parent ? WidgetOf(*parent) : nullptr;
}

namespace {

// Any other button gives 0, and MouseDown and MouseUp are still raised with that.
int ButtonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return BUTTON_LEFT;
        case Qt::RightButton: return BUTTON_RIGHT;
        case Qt::MiddleButton: return BUTTON_MIDDLE;
        default: return 0;
    }
}

// A mask, unlike ButtonOf: left and right held together give 1 | 2 = 3.
int ButtonsOf(Qt::MouseButtons bs) {
    int r = 0;
    if (bs & Qt::LeftButton) r |= BUTTON_LEFT;
    if (bs & Qt::RightButton) r |= BUTTON_RIGHT;
    if (bs & Qt::MiddleButton) r |= BUTTON_MIDDLE;
    return r;
}

int ShiftOf(Qt::KeyboardModifiers m) {
    int r = 0;
    if (m & Qt::ShiftModifier) r |= SHIFT_SHIFT;
    if (m & Qt::ControlModifier) r |= SHIFT_CTRL;
    if (m & Qt::AltModifier) r |= SHIFT_ALT;
    return r;
}

int inputDepth = 0;  // mouse and key events being handled, one inside another

// While a mouse or key event is being handled.
struct InputScope {
    // A count and not a flag, because a press resent from a double click passes the filter again
    // inside the first event: the depth goes 1, 2, 1, 0, and leaving the inner event does not end
    // the outer one.
    InputScope() { ++inputDepth; }
    ~InputScope() { --inputDepth; }
};

// Turns the widget events of one control into the control's events.
class Bridge : public QObject {
public:
    // The widget is the QObject parent, so the bridge is deleted with it. That is what lets
    // raise() notice that a handler unloaded the window.
    Bridge(Control* c, QWidget* w) : QObject(w), control_(c), widget_(w) {}

    // Returning true keeps the event from the widget, false lets the widget handle it as well. The
    // watched object may be the control's widget or its inner widget, since AdoptWidget installs
    // one bridge on both.
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                const InputScope input;
                return mouse(static_cast<QWidget*>(o), static_cast<QMouseEvent*>(e));
            }
            case QEvent::KeyPress: {
                const InputScope input;
                return key(static_cast<QKeyEvent*>(e));
            }
            case QEvent::FocusIn:
                if (o == widget_) raise("GotFocus", control_, [&] { control_->GotFocus(); });
                return false;
            case QEvent::FocusOut:
                if (o == widget_) raise("LostFocus", control_, [&] { control_->LostFocus(); });
                return false;
            default:
                return false;
        }
    }

private:
    // Raises an event; tells whether this bridge (and so the control) is still there.
    template <class F>
    bool raise(const char* event, const Control* where, F&& f) {
        // The handler may destroy the widget and this bridge with it. After a false result no
        // member may be touched, control_ and widget_ included.
        QPointer<Bridge> alive(this);
        Guarded(event, where, std::forward<F>(f));
        return !alive.isNull();
    }

    bool mouse(QWidget* o, QMouseEvent* me) {
        if (!widget_->isEnabled()) return true;  // a disabled control ignores the mouse
        // Handlers count from the inner area: with a border of 2, widget pixel 10 is reported as
        // 8, and a press on the border itself gives a negative coordinate. Positions from the
        // inner widget are first mapped to the outer one.
        const int b = Access::border(*control_);
        QPointF p = o == widget_ ? me->position() : o->mapTo(widget_, me->position());
        const double x = p.x() - b, y = p.y() - b;
        const int shift = ShiftOf(me->modifiers());
        switch (me->type()) {
            case QEvent::MouseButtonPress: {
                const int button = ButtonOf(me->button());
                // Remembered so that a release counts as a click only when its press came to this
                // control too.
                if (button == BUTTON_LEFT) pressedLeft_ = true;
                raise("MouseDown", control_, [&] { control_->MouseDown(button, shift, x, y); });
                return false;
            }
            case QEvent::MouseButtonRelease: {
                const int button = ButtonOf(me->button());
                // Worked out before pressedLeft_ is cleared and before MouseUp runs, as that
                // handler may move or destroy the widget. A release outside the widget's rectangle
                // makes no click.
                const bool click = button == BUTTON_LEFT && pressedLeft_ && Access::clicksFromMouse(*control_) &&
                                   widget_->rect().contains(p.toPoint());
                if (button == BUTTON_LEFT) pressedLeft_ = false;
                if (!raise("MouseUp", control_, [&] { control_->MouseUp(button, shift, x, y); })) return true;
                // No Click for a control that MouseUp hid or whose window it unloaded.
                if (click && widget_->isVisible()) raise("Click", control_, [&] { control_->Click(); });
                return false;
            }
            case QEvent::MouseButtonDblClick: {
                // Qt gives a second press soon after another at the same place as a double
                // click instead. It is one only on a control that handles double clicks (its
                // release is no Click); anywhere else it is a press, for the widget as well.
                if (me->button() == Qt::LeftButton && Access::handlesDoubleClick(*control_)) {
                    pressedLeft_ = false;
                    raise("DblClick", control_, [&] { control_->DblClick(); });
                    return false;
                }
                // The substitute press goes through this filter again, so it takes the
                // MouseButtonPress branch, sets pressedLeft_ and raises MouseDown, and then
                // reaches the widget. The original double click is dropped by returning true.
                QMouseEvent press(QEvent::MouseButtonPress, me->position(), me->scenePosition(), me->globalPosition(),
                                  me->button(), me->buttons(), me->modifiers(), me->pointingDevice());
                press.setTimestamp(me->timestamp());
                QCoreApplication::sendEvent(o, &press);
                return true;
            }
            default:
                // A move has no button of its own, so the handler gets the mask of those held, 0
                // when there are none.
                raise("MouseMove", control_, [&] { control_->MouseMove(ButtonsOf(me->buttons()), shift, x, y); });
                return false;
        }
    }

    // A key passes through up to four stages: Form_KeyDown with its key code, Form_KeyPress with
    // its character, the control's KeyPress, and last the widget. Each stage can end the journey,
    // and true means the widget does not get this event.
    bool key(QKeyEvent* ke) {
        if (resending_) return false;  // the changed key, on its way to the widget
        // Keys a child did not take travel up to its container: only the focused one answers.
        QWidget* focus = widget_->window()->focusWidget();
        // The window itself answers only when none of its children has the focus.
        const bool fresh = focus == widget_ || (!focus && widget_->isWindow());
        if (!fresh) return false;
        Form& form = control_->ParentForm();
        const bool isForm = static_cast<Control*>(&form) == control_;
        // The window sees its own keys in any case, but those of its controls only with
        // KeyPreview.
        const bool toForm = isForm || form.KeyPreview;
        // Every key, also one that types nothing (Shift, an arrow, F5), is first a key code
        // for the window; a window that swallowed it or closed on it has taken it whole.
        if (toForm) {
            // Never 0 at this point, since KeyCode has a nonzero answer for every key; a 0
            // afterwards can only come from the handler.
            int code = KeyCode(ke->key());
            const int shift = ShiftOf(ke->modifiers());
            if (!raise("Form_KeyDown", &form, [&] { Access::formKeyDown(form, code, shift); })) return true;
            if (code == 0 || !form.Loaded()) return true;
        }
        // Keys without a character, such as arrows, go straight to the widget and raise no
        // KeyPress event.
        const int original = KeyAscii(ke->key(), ke->text());
        if (original == 0) return false;
        int k = original;
        if (toForm) {
            if (!raise("Form_KeyPress", &form, [&] { Access::formKeyPress(form, k); })) return true;
        }
        // Skipped when the window has swallowed the character, and for the window itself, which
        // has already had it in Form_KeyPress.
        if (k != 0 && !isForm) {
            if (!raise("KeyPress", control_, [&] { control_->KeyPress(k); })) return true;
        }
        if (k == 0) return true;
        // For example, a handler that turns 97 (a) into 65 (A) makes the widget receive a new key
        // event with the text "A", and the original is dropped.
        if (k != original) {
            // The handler changed the key: the control receives the new character instead.
            QKeyEvent changed(QEvent::KeyPress, 0, ke->modifiers(), QString(QChar(k)));
            resending_ = true;
            QCoreApplication::sendEvent(widget_, &changed);
            resending_ = false;
            return true;
        }
        return false;
    }

    // Shared by all bridges, because a key the widget does not accept travels on to its
    // containers, whose bridges must let the replaced one pass without raising its events again.
    static inline bool resending_ = false;
    Control* control_;
    QWidget* widget_;
    bool pressedLeft_ = false;
};

}  // namespace

bool HandlingInput() { return inputDepth > 0; }

// The four named characters come from the key itself, whatever text Qt attached. Otherwise the
// first character of the text decides: ñ (U+00F1) gives 241, while € (U+20AC) and control
// characters below 32 give 0, meaning no character.
int KeyAscii(int qtKey, const QString& text) {
    switch (qtKey) {
        case Qt::Key_Escape: return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        default: break;
    }
    if (text.isEmpty()) return 0;
    const char16_t u = text.at(0).unicode();
    if (u >= 32 && u < 256) return u;  // the game's characters are Latin-1
    return 0;
}

namespace {
// The keys with a name of their own; where two of Qt's share one, the first is the usual one.
constexpr struct {
    int qt;
    int code;
} NamedKeys[] = {
    {Qt::Key_Backspace, KEY_BACK},   {Qt::Key_Tab, KEY_TAB},           {Qt::Key_Backtab, KEY_TAB},
    {Qt::Key_Return, KEY_RETURN},    {Qt::Key_Enter, KEY_RETURN},      {Qt::Key_Shift, KEY_SHIFT},
    {Qt::Key_Control, KEY_CONTROL},  {Qt::Key_Alt, KEY_ALT},           {Qt::Key_AltGr, KEY_ALT},
    {Qt::Key_Pause, KEY_PAUSE},      {Qt::Key_CapsLock, KEY_CAPITAL},  {Qt::Key_Escape, KEY_ESCAPE},
    {Qt::Key_Space, KEY_SPACE},      {Qt::Key_PageUp, KEY_PAGEUP},     {Qt::Key_PageDown, KEY_PAGEDOWN},
    {Qt::Key_End, KEY_END},          {Qt::Key_Home, KEY_HOME},         {Qt::Key_Left, KEY_LEFT},
    {Qt::Key_Up, KEY_UP},            {Qt::Key_Right, KEY_RIGHT},       {Qt::Key_Down, KEY_DOWN},
    {Qt::Key_Print, KEY_PRINT},      {Qt::Key_Insert, KEY_INSERT},     {Qt::Key_Delete, KEY_DELETE},
    {Qt::Key_Menu, KEY_MENU},        {Qt::Key_NumLock, KEY_NUMLOCK},   {Qt::Key_ScrollLock, KEY_SCROLL},
};
constexpr int FunctionKeys = Qt::Key_F24 - Qt::Key_F1 + 1;

// Qt names letters by their capitals and digits by themselves, with or without Shift.
bool LetterOrDigit(int key) { return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9); }
}  // namespace

// Tries the table, then the function keys, then letters and digits. F5 lies 4 after F1 and gives
// 112 + 4 = 116. What is left becomes KEY_OTHER, so the result is never 0, which key() relies on
// to recognise a swallowed key.
int KeyCode(int qtKey) {
    for (const auto& k : NamedKeys)
        if (k.qt == qtKey) return k.code;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return KEY_F1 + (qtKey - Qt::Key_F1);
    return LetterOrDigit(qtKey) ? qtKey : KEY_OTHER;
}

// The inverse of KeyCode, except where several keys share a code: the first in the table wins, so
// 13 gives Key_Return and not Key_Enter. Function keys cover 112 to 135. KEY_OTHER has no way back
// and gives Key_unknown.
int QtKeyFor(int keyCode) {
    for (const auto& k : NamedKeys)
        if (k.code == keyCode) return k.qt;
    if (keyCode >= KEY_F1 && keyCode < KEY_F1 + FunctionKeys) return Qt::Key_F1 + (keyCode - KEY_F1);
    return LetterOrDigit(keyCode) ? keyCode : Qt::Key_unknown;
}

// Ties a newly made widget to its control: records it, routes its events through a bridge and
// applies the common properties. `inner` may be null; it is for kinds whose input arrives at a
// widget inside the outer one.
void AdoptWidget(Control& c, QWidget* w, QWidget* inner) {
    if (!Access::native(c)) return;
    Access::native(c)->widget = w;
    // Leads from a widget back to its control. The address is not owned, so it holds only while
    // the control lives.
    w->setProperty("tkControl", QVariant::fromValue(static_cast<void*>(&c)));
    auto* bridge = new Bridge(&c, w);
    for (QWidget* t : {w, inner}) {
        if (!t) continue;
        // Without this, a mouse event the widget leaves unaccepted would travel to the container's
        // widget and raise the container's events too.
        t->setAttribute(Qt::WA_NoMousePropagation);
        // Qt otherwise reports moves only while a button is held, and MouseMove is promised
        // without one.
        t->setMouseTracking(true);
        t->installEventFilter(bridge);
    }
    ApplyCommon(c);
}

void ApplyCommon(Control& c) {
    QWidget* w = WidgetOf(c);
    if (!w) return;
    if (w->isWindow()) {
        // A window's position is in screen coordinates and has no container border to add. Setting
        // it is skipped when nothing differs.
        if (w->geometry() != QRect(c.Left(), c.Top(), c.Width(), c.Height()))
            w->setGeometry(c.Left(), c.Top(), c.Width(), c.Height());
    } else {
        const Control* parent = Access::container(c);
        // Positions count from the container's inner area, but Qt places a child from the outer
        // corner: Left 10 in a container with a border of 2 lands at 12.
        const int off = parent ? Access::border(*parent) : 0;
        w->setGeometry(off + c.Left(), off + c.Top(), c.Width(), c.Height());
        // Done for children only; a window is not shown or hidden from here.
        w->setVisible(c.Visible());
    }
    w->setEnabled(c.Enabled());
    w->setCursor(CursorFor(c.MousePointer(), c.CursorResource(), Access::textPointer(c)));
}

// ---- pointers

namespace {
// Made on first use and deleted by ClearPointers, because cursors made from pixmaps should not
// outlive the QApplication.
QHash<QString, QCursor>* cursorCache = nullptr;
int screenPointer = POINTER_DEFAULT;
bool overrideSet = false;

QCursor ResourceCursor(const std::string& name) {
    if (!cursorCache) cursorCache = new QHash<QString, QCursor>;
    const QString key = QString::fromStdString(name).toLower();
    auto it = cursorCache->find(key);
    if (it != cursorCache->end()) return *it;
    // Each hand is drawn at scales 1 to 4; at a scale of N the largest drawing whose scale
    // divides N is used, each of its pixels an N / drawn block, with its hot spot still on
    // the fingertip, at (12, 1) in the 32 x 32 hand's pixels.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int scale = screen ? std::max(1, qRound(screen->devicePixelRatio())) : 1;
    int drawn = 1;
    for (int d = 4; d > 1 && drawn == 1; --d)
        if (scale % d == 0) drawn = d;
    QPixmap pm(QStringLiteral(":/cursors/") + key +
               (drawn > 1 ? QStringLiteral("@%1").arg(drawn) : QString()) + QStringLiteral(".png"));
    if (pm.isNull() && drawn > 1) {
        drawn = 1;
        pm = QPixmap(QStringLiteral(":/cursors/") + key + QStringLiteral(".png"));
    }
    if (!pm.isNull() && scale > 1) {
        if (scale > drawn)
            pm = pm.scaled(pm.size() * (scale / drawn), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        pm.setDevicePixelRatio(scale);
    }
    // Qt's X cursors take the hot spot in the pixmap's own pixels, other platforms in the game's.
    const int hot = QGuiApplication::platformName() == QLatin1String("xcb") ? scale : 1;
    QCursor cur = pm.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pm, 12 * hot, 1 * hot);
    cursorCache->insert(key, cur);
    return cur;
}
}  // namespace

// The resource name matters only for POINTER_CUSTOM, and textKind only for POINTER_DEFAULT. A
// number not listed here gives the arrow.
QCursor CursorFor(int pointer, const std::string& resource, bool textKind) {
    switch (pointer) {
        case POINTER_DEFAULT: return QCursor(textKind ? Qt::IBeamCursor : Qt::ArrowCursor);
        case 1: return QCursor(Qt::ArrowCursor);
        case 2: return QCursor(Qt::CrossCursor);
        case 3: return QCursor(Qt::IBeamCursor);
        case 5:
        case POINTER_SIZEALL: return QCursor(Qt::SizeAllCursor);
        case 6: return QCursor(Qt::SizeBDiagCursor);
        case 7: return QCursor(Qt::SizeVerCursor);
        case 8: return QCursor(Qt::SizeFDiagCursor);
        case 9: return QCursor(Qt::SizeHorCursor);
        case 10: return QCursor(Qt::UpArrowCursor);
        case POINTER_HOURGLASS: return QCursor(Qt::WaitCursor);
        case POINTER_NODROP: return QCursor(Qt::ForbiddenCursor);
        case 13: return QCursor(Qt::BusyCursor);
        case 14: return QCursor(Qt::WhatsThisCursor);
        case POINTER_CUSTOM: return resource.empty() ? QCursor(Qt::ArrowCursor) : ResourceCursor(resource);
        default: return QCursor(Qt::ArrowCursor);
    }
}

// Reads the pointer back from the widget's actual cursor, which loses detail: arrow and I-beam
// both count as the default, so a custom pointer whose picture is missing reads as the default
// too. Shapes not listed give -1.
int PointerShown(const QWidget* w) {
    switch (w->cursor().shape()) {
        case Qt::BitmapCursor: return POINTER_CUSTOM;
        case Qt::WaitCursor: return POINTER_HOURGLASS;
        case Qt::ForbiddenCursor: return POINTER_NODROP;
        case Qt::SizeAllCursor: return POINTER_SIZEALL;
        case Qt::ArrowCursor:
        case Qt::IBeamCursor: return POINTER_DEFAULT;
        default: return -1;
    }
}

// The screen-wide pointer and the context-help pointer share Qt's override cursor; it is
// kept at one level at most, so the screen pointer stays one state.
void ApplyOverride() {
    if (!HaveApplication()) return;
    QCursor wanted;
    bool want = true;
    // Context help wins over the screen pointer, but screenPointer keeps its value, so the next
    // call after help has ended brings it back.
    if (ContextHelpActive())
        wanted = QCursor(Qt::WhatsThisCursor);
    else if (screenPointer != POINTER_DEFAULT)
        wanted = CursorFor(screenPointer, std::string(), false);
    else
        want = false;
    if (!want) {
        if (overrideSet) QGuiApplication::restoreOverrideCursor();
        overrideSet = false;
    } else if (overrideSet) {
        // Replaces the top of Qt's cursor stack. Calling setOverrideCursor again would push a
        // second level, which the single restore above would not remove.
        QGuiApplication::changeOverrideCursor(wanted);
    } else {
        QGuiApplication::setOverrideCursor(wanted);
        overrideSet = true;
    }
}

// Drops the override and the cached cursors and returns to the initial state; the cache is built
// afresh if a custom cursor is asked for later.
void ClearPointers() {
    if (overrideSet && HaveApplication()) QGuiApplication::restoreOverrideCursor();
    overrideSet = false;
    screenPointer = POINTER_DEFAULT;
    delete cursorCache;
    cursorCache = nullptr;
}

int ScreenPointerState() { return screenPointer; }
void SetScreenPointerState(int p) {
    screenPointer = p;
    ApplyOverride();
}

// ---- geometry, visibility and repaint events

RectI FormRect(const Control& c) {
    // The result is in the window's inner coordinates. The loop stops before the window, whose
    // place on the screen does not count. A control at 5, 5 in a box at 10, 20 with border 1
    // starts at 10 + 1 + 5 = 16 and 20 + 1 + 5 = 26. A window itself starts at 0, 0.
    int x = 0, y = 0;
    const Control* p = Access::container(c);
    if (!p) return RectI{0, 0, c.Width(), c.Height()};
    for (const Control* q = p; Access::container(*q); q = Access::container(*q)) {
        x += q->Left() + Access::border(*q);
        y += q->Top() + Access::border(*q);
    }
    x += c.Left();
    y += c.Top();
    return RectI{x, y, x + c.Width(), y + c.Height()};
}

// Every control on the way up must be visible. For the window at the top its shown state decides,
// not its Visible property.
bool ShownOnScreen(const Control& c) {
    for (const Control* q = &c; q; q = Access::container(*q)) {
        if (!Access::container(*q)) return Access::formShown(q->ParentForm());
        if (!q->Visible()) return false;
    }
    return false;
}

namespace {

// Right and bottom edges are exclusive: 0 to 10 and 10 to 20 only touch and do not intersect. A
// rectangle of no width or height intersects nothing.
bool Intersects(const RectI& a, const RectI& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

std::vector<const Control*> Chain(const Control& c) {  // from the window down to c
    std::vector<const Control*> v;
    for (const Control* q = &c; q; q = Access::container(*q)) v.push_back(q);
    std::reverse(v.begin(), v.end());
    return v;
}

// Whether p is painted below c: an ancestor of c, or behind c's branch where they part.
bool Below(const Control& p, const Control& c) {
    const auto pc = Chain(p), cc = Chain(c);
    // Counts the ancestors both chains share from the window down, so pc[i - 1] is the last common
    // one, and pc[i] and cc[i] are the branches that part there.
    size_t i = 0;
    while (i < pc.size() && i < cc.size() && pc[i] == cc[i]) ++i;
    // When p and c are the same control both chains end here, and the answer is false.
    if (i == pc.size()) return i < cc.size();  // p is an ancestor of c
    // With i at 0 the two are in different windows and have no common stacking order.
    if (i == cc.size() || i == 0) return false;  // p lies inside c
    const auto& siblings = Access::children(*pc[i - 1]);
    auto pi = std::find(siblings.begin(), siblings.end(), pc[i]);
    auto ci = std::find(siblings.begin(), siblings.end(), cc[i]);
    // Children are kept from back to front, so an earlier place means further behind: with
    // children A, B, whatever lies in A is below whatever lies in B.
    return pi < ci;
}

// Visits c itself when it is a picture box, then everything inside it, from back to front.
template <class F>
void ForEachPictureBox(const Control& c, F&& f) {
    if (auto* p = dynamic_cast<PictureBox*>(const_cast<Control*>(&c))) f(*p);
    for (Control* child : Access::children(c)) ForEachPictureBox(*child, f);
}

// Boxes waiting for their Paint event, each at most once. The pointers are not owned, so a box
// about to be destroyed must be taken out with ForgetPaint.
std::deque<PictureBox*> paintQueue;
bool paintScheduled = false;

void DispatchPaints() {
    // Cleared before any handler runs, so a request made from a Paint handler can schedule a new
    // pass. This loop normally serves it already, and the later pass then finds the queue empty.
    paintScheduled = false;
    while (!paintQueue.empty()) {
        PictureBox* p = paintQueue.front();
        // Taken out before Paint runs, so that the handler can queue the same box again, and no
        // pointer to it stays behind if the handler destroys it.
        paintQueue.pop_front();
        // Checked now and not only when requested, because the box may have been hidden or made
        // persistent in between.
        if (!p->AutoRedraw && ShownOnScreen(*p)) Guarded("Paint", p, [&] { p->Paint(); });
    }
}

void RequestPaintOne(PictureBox& p) {
    if (!HaveApplication()) return;
    if (std::find(paintQueue.begin(), paintQueue.end(), &p) == paintQueue.end()) paintQueue.push_back(&p);
    if (!paintScheduled) {
        paintScheduled = true;
        // The zero timer fires once control is back in the event loop, so however many changes one
        // handler makes, a box gets a single Paint for them.
        QTimer::singleShot(0, qApp, &DispatchPaints);
    }
}

}  // namespace

void RequestPaint(Control& c) {
    ForEachPictureBox(c, [](PictureBox& p) { RequestPaintOne(p); });
}

void ForgetPaint(PictureBox* p) { paintQueue.erase(std::remove(paintQueue.begin(), paintQueue.end(), p), paintQueue.end()); }

// A timer already started is not cancelled; when it fires it serves only what has been queued
// since.
void ClearPaints() {
    paintQueue.clear();
    paintScheduled = false;
}

// Asks the boxes painted below c to repaint where `area`, in the window's inner coordinates as
// FormRect gives it, overlaps them. Callers pass the place c has just left.
void ExposeUnder(const Control& c, const RectI& area) {
    ForEachPictureBox(c.ParentForm(), [&](PictureBox& p) {
        if (&p == &c || !Below(p, c) || !ShownOnScreen(p)) return;
        if (Intersects(FormRect(p), area)) RequestPaintOne(p);
    });
}

void ExposeBehind(const Form& closed) {
    const RectI area{closed.Left(), closed.Top(), closed.Left() + closed.Width(), closed.Top() + closed.Height()};
    for (Form* f : Forms()) {
        if (f == &closed || !Access::formShown(*f)) continue;
        if (QWidget* w = WidgetOf(*f))
            SurfaceUncovered(w, QRect(area.left - f->Left(), area.top - f->Top(), area.width(), area.height()));
        ForEachPictureBox(*f, [&](PictureBox& p) {
            if (!ShownOnScreen(p)) return;
            RectI r = FormRect(p);
            r = RectI{r.left + f->Left(), r.top + f->Top(), r.right + f->Left(), r.bottom + f->Top()};
            if (Intersects(r, area)) RequestPaintOne(p);
        });
    }
}

// Created on the first call, so it is ready for a window built before main. It holds pointers only
// and owns none of the windows.
std::vector<Form*>& Forms() {
    static std::vector<Form*> forms;
    return forms;
}

}  // namespace toolkit_detail

using namespace toolkit_detail;

// ---- Control

Control::Control(Control* container) : parent_(container) {
    // Registered by the base class first, so the common record comes ahead of those that derived
    // classes add.
    keepDesign(common_);
    if (container) {
        form_ = container->form_;
        // A new control goes to the end of the list, in front of its earlier siblings.
        container->children_.push_back(this);
    }
}

Control::~Control() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    // Children that outlive their container must not reach into its list from their own
    // destructors.
    for (Control* child : children_) child->parent_ = nullptr;
    native_.reset();
}

bool Control::hasNative() const { return native_ && native_->widget; }

void Control::Move(double left, double top) { Move(left, top, Width(), Height()); }

namespace {
// A control moved, shown or hidden changes what its container shows over the old and the new
// place: noted like drawing, so that a pacing pause (which serves no events) puts it on screen.
void NoteUncovered(Control& c, const QRect& before) {
    // A window has no parent widget and is left out: what it uncovers belongs to other windows. An
    // empty `before` adds nothing to the united rectangle.
    QWidget* w = WidgetOf(c);
    if (w && w->parentWidget()) SurfaceChanged(w->parentWidget(), before | w->geometry());
}
}  // namespace

void Control::Move(double left, double top, double width, double height) {
    // Halves go to the even neighbour under the default rounding mode: 2.5 becomes 2 and 3.5
    // becomes 4.
    const int l = static_cast<int>(std::nearbyint(left));
    const int t = static_cast<int>(std::nearbyint(top));
    // A negative size is taken as 0.
    const int w = std::max(0, static_cast<int>(std::nearbyint(width)));
    const int h = std::max(0, static_cast<int>(std::nearbyint(height)));
    if (l == Left() && t == Top() && w == Width() && h == Height()) return;
    // False for a window, so moving one asks for no repaints here.
    const bool wasShown = parent_ && ShownOnScreen(*this);
    // Must be read before the record changes, as FormRect works from the record.
    const RectI old = FormRect(*this);
    common_.left = l;
    common_.top = t;
    common_.width = w;
    common_.height = h;
    // Lets the kind adapt to its new size before the widget is given it.
    geometryChanged();
    // The widget still has its old geometry here; ApplyCommon is about to overwrite it.
    const QRect before = hasNative() ? WidgetOf(*this)->geometry() : QRect();
    if (hasNative()) ApplyCommon(*this);
    if (wasShown) {
        ExposeUnder(*this, old);
        RequestPaint(*this);
        NoteUncovered(*this, before);
    }
}

void Control::SetVisible(bool visible) {
    if (visible == Visible()) return;
    // Both values describe the state before the change, and are gone once the record is updated.
    const bool wasShown = ShownOnScreen(*this);
    const RectI area = FormRect(*this);
    common_.visible = visible;
    if (visible && hasNative()) Access::createWidgets(*this);  // what it holds, the first time it shows
    if (QWidget* w = WidgetOf(*this)) w->setVisible(visible);
    if (wasShown && !visible) ExposeUnder(*this, area);
    // Asked again because the control may have become visible inside a container that is still
    // hidden, in which case nothing is painted yet.
    if (visible && ShownOnScreen(*this)) RequestPaint(*this);
    if (wasShown || ShownOnScreen(*this)) NoteUncovered(*this, QRect());
}

void Control::SetEnabled(bool enabled) {
    common_.enabled = enabled;
    if (QWidget* w = WidgetOf(*this)) w->setEnabled(enabled);
}

// Has no effect, and is not remembered, while the control has no widget.
void Control::SetFocus() {
    if (QWidget* w = WidgetOf(*this)) w->setFocus(Qt::OtherFocusReason);
}

void Control::ZOrder(int position) {
    // A window has no siblings here, so it is brought to the front whatever the position.
    if (!parent_) {
        if (QWidget* w = WidgetOf(*this)) w->raise();
        return;
    }
    // The list is kept in step with Qt's own stacking, because Below and the repaint requests read
    // the order from it. Any position other than 0 sends the control to the back.
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    if (position == 0)
        sib.push_back(this);
    else
        sib.insert(sib.begin(), this);
    if (QWidget* w = WidgetOf(*this)) position == 0 ? w->raise() : w->lower();
    if (!ShownOnScreen(*this)) return;
    if (position == 0) {
        RequestPaint(*this);  // what covered it now lies behind it
    } else {
        const RectI area = FormRect(*this);
        // The siblings that overlap it are now in front, and the parts it used to cover must be
        // drawn again.
        for (Control* s : sib)
            if (s != this && ShownOnScreen(*s) && toolkit_detail::Intersects(FormRect(*s), area)) RequestPaint(*s);
    }
}

void Control::SetMousePointer(int pointer) {
    common_.pointer = pointer;
    if (QWidget* w = WidgetOf(*this)) w->setCursor(CursorFor(pointer, CursorResource(), textPointer()));
}

void Control::SetCursorResource(const std::string& name) {
    common_.cursorName = name;
    if (QWidget* w = WidgetOf(*this)) w->setCursor(CursorFor(MousePointer(), name, textPointer()));
}

void Control::applyNative() { ApplyCommon(*this); }

// Takes the state that restoreDesign returns to. A control that is also a surface has its drawing
// saved as well, in a holder made the first time and reused afterwards.
void Control::saveDesign() {
    design_.Save();
    if (const auto* s = dynamic_cast<const Surface*>(this)) {
        if (!surfaceDesign_) surfaceDesign_ = std::make_unique<SurfaceState>();
        surfaceDesign_->Save(*s);
    }
}

// The records first, then what follows from them in order: the size of a surface from the
// size and border, its drawing on that surface, and the rest of the kind's own.
void Control::restoreDesign() {
    if (!design_.Saved()) return;  // made while its window was loaded: it keeps its state
    design_.Restore();
    geometryChanged();
    // The holder exists only if saveDesign found a surface, so the cast to a reference cannot
    // fail.
    if (surfaceDesign_) surfaceDesign_->Restore(dynamic_cast<Surface&>(*this));
    designRestored();
}
