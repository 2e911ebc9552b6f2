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
#include <QStyleHints>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/toolkit/toolkit_p.h"

namespace toolkit_detail {

Native::~Native() {
    if (widget && HaveApplication()) delete widget.data();
}

bool HaveApplication() { return QApplication::instance() != nullptr; }

QWidget* WidgetOf(const Control& c) {
    Native* n = Access::native(c);
    return n ? n->widget.data() : nullptr;
}

QWidget* ContainerWidget(const Control& c) {
    Control* parent = Access::container(c);
    return parent ? WidgetOf(*parent) : nullptr;
}

bool NotePress(const QMouseEvent* me);

namespace {

int ButtonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return BUTTON_LEFT;
        case Qt::RightButton: return BUTTON_RIGHT;
        case Qt::MiddleButton: return BUTTON_MIDDLE;
        default: return 0;
    }
}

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

// Turns the widget events of one control into the control's events.
class Bridge : public QObject {
public:
    Bridge(Control* c, QWidget* w) : QObject(w), control_(c), widget_(w) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                return mouse(static_cast<QWidget*>(o), static_cast<QMouseEvent*>(e));
            case QEvent::KeyPress:
                return key(static_cast<QKeyEvent*>(e));
            case QEvent::FocusIn:
                if (o == widget_) raise([&] { control_->GotFocus(); });
                return false;
            case QEvent::FocusOut:
                if (o == widget_) raise([&] { control_->LostFocus(); });
                return false;
            default:
                return false;
        }
    }

private:
    // Raises an event; tells whether this bridge (and so the control) is still there.
    template <class F>
    bool raise(F&& f) {
        QPointer<Bridge> alive(this);
        Guarded(std::forward<F>(f));
        return !alive.isNull();
    }

    bool mouse(QWidget* o, QMouseEvent* me) {
        if (!widget_->isEnabled()) return true;  // a disabled control ignores the mouse
        const int b = Access::border(*control_);
        QPointF p = o == widget_ ? me->position() : o->mapTo(widget_, me->position());
        const double x = p.x() - b, y = p.y() - b;
        const int shift = ShiftOf(me->modifiers());
        switch (me->type()) {
            case QEvent::MouseButtonPress: {
                const int button = ButtonOf(me->button());
                const bool second = NotePress(me) && button == BUTTON_LEFT;
                if (button == BUTTON_LEFT) {
                    pressedLeft_ = true;
                    afterDouble_ = second;
                }
                // The left press that makes a double click raises DblClick instead of MouseDown.
                if (!second) raise([&] { control_->MouseDown(button, shift, x, y); });
                return false;
            }
            case QEvent::MouseButtonRelease: {
                const int button = ButtonOf(me->button());
                const bool click = button == BUTTON_LEFT && pressedLeft_ && !afterDouble_ &&
                                   Access::clicksFromMouse(*control_) && widget_->rect().contains(p.toPoint());
                if (button == BUTTON_LEFT) pressedLeft_ = false;
                if (!raise([&] { control_->MouseUp(button, shift, x, y); })) return true;
                // No Click for a control that MouseUp hid or whose window it unloaded.
                if (click && widget_->isVisible()) raise([&] { control_->Click(); });
                return false;
            }
            case QEvent::MouseButtonDblClick:
                if (me->button() == Qt::LeftButton) raise([&] { control_->DblClick(); });
                return false;
            default:
                raise([&] { control_->MouseMove(ButtonsOf(me->buttons()), shift, x, y); });
                return false;
        }
    }

    bool key(QKeyEvent* ke) {
        if (resending_) return false;  // the changed key, on its way to the widget
        // Keys a child did not take travel up to its container: only the focused one answers.
        QWidget* focus = widget_->window()->focusWidget();
        const bool fresh = focus == widget_ || (!focus && widget_->isWindow());
        if (!fresh) return false;
        const int original = KeyAscii(ke->key(), ke->text());
        if (original == 0) return false;
        int k = original;
        Form& form = control_->ParentForm();
        const bool isForm = static_cast<Control*>(&form) == control_;
        if (isForm || form.KeyPreview) {
            if (!raise([&] { Access::formKeyPress(form, k); })) return true;
        }
        if (k != 0 && !isForm) {
            if (!raise([&] { control_->KeyPress(k); })) return true;
        }
        if (k == 0) return true;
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

    static inline bool resending_ = false;
    Control* control_;
    QWidget* widget_;
    bool pressedLeft_ = false;
    bool afterDouble_ = false;
};

}  // namespace

// Whether a press is the second of a double click, decided as Qt decides it (same button,
// within the interval and the distance of the previous press); Qt's double-click event
// follows it.
namespace {
ulong lastPressTime = 0;
Qt::MouseButton lastPressButton = Qt::NoButton;
QPointF lastPressPos;
bool lastPressDouble = false;
}  // namespace

bool NotePress(const QMouseEvent* me) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF d = me->globalPosition() - lastPressPos;
    const double dist = hints->mouseDoubleClickDistance();
    lastPressDouble = me->button() == lastPressButton &&
                      me->timestamp() - lastPressTime < static_cast<ulong>(hints->mouseDoubleClickInterval()) &&
                      std::abs(d.x()) <= dist && std::abs(d.y()) <= dist;
    lastPressTime = me->timestamp();
    lastPressButton = lastPressDouble ? Qt::NoButton : me->button();
    lastPressPos = me->globalPosition();
    return lastPressDouble;
}

bool LastPressWasDoubleClick() { return lastPressDouble; }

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

void AdoptWidget(Control& c, QWidget* w, QWidget* inner) {
    if (!Access::native(c)) return;
    Access::native(c)->widget = w;
    w->setProperty("tkControl", QVariant::fromValue(static_cast<void*>(&c)));
    auto* bridge = new Bridge(&c, w);
    for (QWidget* t : {w, inner}) {
        if (!t) continue;
        t->setAttribute(Qt::WA_NoMousePropagation);
        t->setMouseTracking(true);
        t->installEventFilter(bridge);
    }
    ApplyCommon(c);
}

void ApplyCommon(Control& c) {
    QWidget* w = WidgetOf(c);
    if (!w) return;
    if (w->isWindow()) {
        if (w->geometry() != QRect(c.Left(), c.Top(), c.Width(), c.Height()))
            w->setGeometry(c.Left(), c.Top(), c.Width(), c.Height());
    } else {
        const Control* parent = Access::container(c);
        const int off = parent ? Access::border(*parent) : 0;
        w->setGeometry(off + c.Left(), off + c.Top(), c.Width(), c.Height());
        w->setVisible(c.Visible());
    }
    w->setEnabled(c.Enabled());
    w->setCursor(CursorFor(c.MousePointer(), c.CursorResource(), Access::textPointer(c)));
}

// ---- pointers

namespace {
QHash<QString, QCursor>* cursorCache = nullptr;
int screenPointer = POINTER_DEFAULT;
bool overrideSet = false;

QCursor ResourceCursor(const std::string& name) {
    if (!cursorCache) cursorCache = new QHash<QString, QCursor>;
    const QString key = QString::fromStdString(name).toLower();
    auto it = cursorCache->find(key);
    if (it != cursorCache->end()) return *it;
    QPixmap pm(QStringLiteral(":/cursors/") + key + QStringLiteral(".png"));
    QCursor cur = pm.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pm, 12, 1);
    cursorCache->insert(key, cur);
    return cur;
}
}  // namespace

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
        QGuiApplication::changeOverrideCursor(wanted);
    } else {
        QGuiApplication::setOverrideCursor(wanted);
        overrideSet = true;
    }
}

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

bool ShownOnScreen(const Control& c) {
    for (const Control* q = &c; q; q = Access::container(*q)) {
        if (!Access::container(*q)) return Access::formShown(q->ParentForm());
        if (!q->Visible()) return false;
    }
    return false;
}

namespace {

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
    size_t i = 0;
    while (i < pc.size() && i < cc.size() && pc[i] == cc[i]) ++i;
    if (i == pc.size()) return i < cc.size();  // p is an ancestor of c
    if (i == cc.size() || i == 0) return false;  // p lies inside c
    const auto& siblings = Access::children(*pc[i - 1]);
    auto pi = std::find(siblings.begin(), siblings.end(), pc[i]);
    auto ci = std::find(siblings.begin(), siblings.end(), cc[i]);
    return pi < ci;
}

template <class F>
void ForEachPictureBox(const Control& c, F&& f) {
    if (auto* p = dynamic_cast<PictureBox*>(const_cast<Control*>(&c))) f(*p);
    for (Control* child : Access::children(c)) ForEachPictureBox(*child, f);
}

std::deque<PictureBox*> paintQueue;
bool paintScheduled = false;

void DispatchPaints() {
    paintScheduled = false;
    while (!paintQueue.empty()) {
        PictureBox* p = paintQueue.front();
        paintQueue.pop_front();
        if (!p->AutoRedraw && ShownOnScreen(*p)) Guarded([&] { p->Paint(); });
    }
}

void RequestPaintOne(PictureBox& p) {
    if (!HaveApplication()) return;
    if (std::find(paintQueue.begin(), paintQueue.end(), &p) == paintQueue.end()) paintQueue.push_back(&p);
    if (!paintScheduled) {
        paintScheduled = true;
        QTimer::singleShot(0, qApp, &DispatchPaints);
    }
}

}  // namespace

void RequestPaint(Control& c) {
    ForEachPictureBox(c, [](PictureBox& p) { RequestPaintOne(p); });
}

void ForgetPaint(PictureBox* p) { paintQueue.erase(std::remove(paintQueue.begin(), paintQueue.end(), p), paintQueue.end()); }

void ClearPaints() {
    paintQueue.clear();
    paintScheduled = false;
}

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
        ForEachPictureBox(*f, [&](PictureBox& p) {
            if (!ShownOnScreen(p)) return;
            RectI r = FormRect(p);
            r = RectI{r.left + f->Left(), r.top + f->Top(), r.right + f->Left(), r.bottom + f->Top()};
            if (Intersects(r, area)) RequestPaintOne(p);
        });
    }
}

std::vector<Form*>& Forms() {
    static std::vector<Form*> forms;
    return forms;
}

}  // namespace toolkit_detail

using namespace toolkit_detail;

// ---- Control

Control::Control(Control* container) : parent_(container) {
    if (container) {
        form_ = container->form_;
        container->children_.push_back(this);
    }
}

Control::~Control() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    for (Control* child : children_) child->parent_ = nullptr;
    native_.reset();
}

bool Control::hasNative() const { return native_ && native_->widget; }

void Control::Move(double left, double top) { Move(left, top, width_, height_); }

void Control::Move(double left, double top, double width, double height) {
    const int l = static_cast<int>(std::nearbyint(left));
    const int t = static_cast<int>(std::nearbyint(top));
    const int w = std::max(0, static_cast<int>(std::nearbyint(width)));
    const int h = std::max(0, static_cast<int>(std::nearbyint(height)));
    if (l == left_ && t == top_ && w == width_ && h == height_) return;
    const bool wasShown = parent_ && ShownOnScreen(*this);
    const RectI old = FormRect(*this);
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    geometryChanged();
    if (hasNative()) ApplyCommon(*this);
    if (wasShown) {
        ExposeUnder(*this, old);
        RequestPaint(*this);
    }
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    const bool wasShown = ShownOnScreen(*this);
    const RectI area = FormRect(*this);
    visible_ = visible;
    if (QWidget* w = WidgetOf(*this)) w->setVisible(visible);
    if (wasShown && !visible) ExposeUnder(*this, area);
    if (visible && ShownOnScreen(*this)) RequestPaint(*this);
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (QWidget* w = WidgetOf(*this)) w->setEnabled(enabled);
}

void Control::SetFocus() {
    if (QWidget* w = WidgetOf(*this)) w->setFocus(Qt::OtherFocusReason);
}

void Control::ZOrder(int position) {
    if (!parent_) {
        if (QWidget* w = WidgetOf(*this)) w->raise();
        return;
    }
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
        for (Control* s : sib)
            if (s != this && ShownOnScreen(*s) && toolkit_detail::Intersects(FormRect(*s), area)) RequestPaint(*s);
    }
}

void Control::SetMousePointer(int pointer) {
    pointer_ = pointer;
    if (QWidget* w = WidgetOf(*this)) w->setCursor(CursorFor(pointer_, cursorName_, textPointer()));
}

void Control::SetCursorResource(const std::string& name) {
    cursorName_ = name;
    if (QWidget* w = WidgetOf(*this)) w->setCursor(CursorFor(pointer_, cursorName_, textPointer()));
}

void Control::applyNative() { ApplyCommon(*this); }

void Control::saveDesign() {
    design_ = Design{left_, top_, width_, height_, visible_, enabled_, pointer_, cursorName_, WhatsThisHelpID};
}

void Control::restoreDesign() {
    left_ = design_.left;
    top_ = design_.top;
    width_ = design_.width;
    height_ = design_.height;
    visible_ = design_.visible;
    enabled_ = design_.enabled;
    pointer_ = design_.pointer;
    cursorName_ = design_.cursorName;
    WhatsThisHelpID = design_.helpId;
    geometryChanged();
}
