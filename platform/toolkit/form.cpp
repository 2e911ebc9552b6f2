// Windows: loading, showing (modal in a nested event loop), hiding, unloading; the screen;
// the event pump.
#include "platform/toolkit/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <xcb/xcb.h>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/toolkit_p.h"
#include "platform/toolkit/x11.h"

namespace toolkit_detail {
namespace {

// A window manager's close request (WM_DELETE_WINDOW) on X. Qt drops one that comes while a
// modal window blocks its window, so the request is taken from the native event instead.
bool IsDeleteWindowRequest(const QByteArray& eventType, void* message) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* m = static_cast<const xcb_client_message_event_t*>(message);
    if (m->format != 32) return false;
    static const xcb_atom_t protocols = XAtom("WM_PROTOCOLS"), deleteWindow = XAtom("WM_DELETE_WINDOW");
    return m->type != XCB_ATOM_NONE && m->type == protocols && m->data.data32[0] == deleteWindow;
}

QRect ScreenGeometry() {
    if (!HaveApplication() || !QGuiApplication::primaryScreen()) return QRect(0, 0, 640, 480);
    return QGuiApplication::primaryScreen()->geometry();
}

// The top-level widget of a window: shows the window's own surface below its controls.
class FormWidget : public QWidget {
public:
    explicit FormWidget(Form* f) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(f) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::StrongFocus);
        watchScreen();
        connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] {
            watchScreen();
            followScreen();
        });
    }
    ~FormWidget() override { SurfaceWidgetGone(this); }

    bool syncing = false;  // the window system moved or resized the window
    void dropWindow() { destroy(); }  // the native window and its backing store; show makes them again

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        PaintSurface(p, *form_, e->rect(), rect(), form_->BackColor());
        SurfacePainted(this, e->region());
    }
    // Windows close by their own code; the request reaches the window once the event is done,
    // also while a modal window is open.
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        requestClose();
    }
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr*) override {
        if (!IsDeleteWindowRequest(eventType, message)) return false;
        requestClose();
        return true;
    }
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override {}
    void resizeEvent(QResizeEvent*) override { follow(); }
    void moveEvent(QMoveEvent*) override { follow(); }
    // Off the screen and back: the window state (minimised), the window system hiding or showing
    // the window, and its exposure (a window unmapped, on another desktop, is not exposed).
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange) followVisibility();
        QWidget::changeEvent(e);
    }
    void showEvent(QShowEvent* e) override {
        if (windowHandle() && windowHandle() != watched_) {  // a new native window after each Unload
            watched_ = windowHandle();
            watched_->installEventFilter(this);
        }
        if (e->spontaneous()) hiddenBySystem_ = false;
        followVisibility();
    }
    void hideEvent(QHideEvent* e) override {
        if (e->spontaneous())
            hiddenBySystem_ = true;
        else
            exposedOnce_ = false;  // the next showing is exposed anew
        followVisibility();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == watched_ && e->type() == QEvent::Expose) {
            if (watched_->isExposed()) exposedOnce_ = true;
            followVisibility();
        }
        return false;
    }

private:
    void followVisibility() {
        const bool unexposed = exposedOnce_ && watched_ && !watched_->isExposed();
        const bool off = isVisible() && (isMinimized() || hiddenBySystem_ || unexposed);
        if (off == offScreen_) return;
        offScreen_ = off;
        Guarded("Form_Minimized", form_, [f = form_, off] { Access::formMinimized(*f, off); });
    }
    QPointer<QWindow> watched_;
    bool hiddenBySystem_ = false, exposedOnce_ = false, offScreen_ = false;

    void requestClose() {
        QTimer::singleShot(0, this, [f = form_] { Guarded("Form_CloseRequest", f, [f] { Access::formCloseRequest(*f); }); });
    }
    // The window system moved or resized the window: the form takes its geometry, and a new
    // size is told once the changes that come together are in.
    void follow() {
        if (syncing || !isVisible()) return;
        const QRect g = geometry();
        if (g == QRect(form_->Left(), form_->Top(), form_->Width(), form_->Height())) return;
        const bool resized = g.width() != form_->Width() || g.height() != form_->Height();
        syncing = true;
        form_->Move(g.x(), g.y(), g.width(), g.height());
        syncing = false;
        if (!resized || resizePending_) return;
        resizePending_ = true;
        QTimer::singleShot(0, this, [this] {
            resizePending_ = false;
            Form* f = form_;
            if (Access::formShown(*f)) Guarded("Form_Resize", f, [f] { Access::formResize(*f); });
        });
    }
    void watchScreen() {
        disconnect(screenWatch_);
        if (QScreen* s = QGuiApplication::primaryScreen())
            screenWatch_ = connect(s, &QScreen::geometryChanged, this, [this] { followScreen(); });
    }
    // A maximised window that is full screen takes the screen's new geometry: without a window
    // manager nothing else gives it, and with one this is what the manager does too.
    void followScreen() {
        if (!isVisible() || form_->WindowState() != WINDOWSTATE_MAXIMIZED || !(windowState() & Qt::WindowFullScreen)) return;
        const QRect g = ScreenGeometry();
        if (geometry() == g) return;
        setGeometry(g);  // which takes the window out of full screen, as far as Qt knows
        showFullScreen();
    }
    Form* form_;
    bool resizePending_ = false;
    QMetaObject::Connection screenWatch_;
};

}  // namespace

void Access::formActivate(Form& f) {
    if (!f.activatePending_ || !f.loaded_ || !f.shown_) return;
    f.activatePending_ = false;
    Guarded("Form_Activate", &f, [&] { f.Form_Activate(); });
}

}  // namespace toolkit_detail

using namespace toolkit_detail;

ScreenObject Screen;

Form::Form() : Control(nullptr) {
    keepDesign(props_);
    form_ = this;
    common_.visible = false;
    Forms().push_back(this);
    onChanged = [this](const RectI& r) {
        if (QWidget* w = WidgetOf(*this)) SurfaceChanged(w, QRect(r.left, r.top, r.width(), r.height()));
    };
    onRefresh = [this] {
        if (QWidget* w = WidgetOf(*this)) SurfaceRefresh(w);
    };
    Move(0, 0, 320, 240);  // until the window says otherwise
}

Form::~Form() {
    exitModalLoops();
    auto& forms = Forms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    native_.reset();
}

void Form::createNative() {
    if (!native_) native_ = std::make_unique<Native>();
    if (native_->widget) return;
    auto* w = new FormWidget(this);
    AdoptWidget(*this, w);
    // Given explicitly even when it equals Qt's default, or Qt sizes the window to its children.
    w->setGeometry(Left(), Top(), Width(), Height());
    applyNative();
}

void Form::applyNative() {
    QWidget* w = WidgetOf(*this);
    if (!w) return;
    auto* fw = static_cast<FormWidget*>(w);
    fw->syncing = true;
    w->setMinimumSize(MinimumWidth(), MinimumHeight());
    ApplyCommon(*this);
    w->setWindowTitle(QString::fromStdString(Caption()));
    fw->syncing = false;
}

// Widgets for every control that has none yet (all of them at the first Load), container
// first; a new widget takes the control's properties. The controls inside a hidden control
// get theirs when it is first shown, so that a page the player may never open costs no widgets.
void Form::createWidgets(Control& c) {
    if (!c.hasNative()) {
        if (!c.native_) c.native_ = std::make_unique<Native>();
        c.createNative();
    }
    if (c.parent_ && !c.Visible()) return;
    for (Control* child : c.children_) createWidgets(*child);
}

// Controls made after an earlier Load take their design now.
void Form::snapshotDesign(Control& c) {
    if (!c.design_.Saved()) c.saveDesign();
    for (Control* child : c.children_) snapshotDesign(*child);
}

void Form::restoreDesignTree(Control& c) {
    c.restoreDesign();
    if (c.hasNative()) c.applyNative();
    for (Control* child : c.children_) restoreDesignTree(*child);
}

void Form::Load() {
    if (loaded_) return;
    snapshotDesign(*this);
    for (Timer* t : timers_)
        if (!t->design_.Saved()) t->design_.Save();
    loaded_ = true;
    if (HaveApplication()) createWidgets(*this);
    for (Timer* t : timers_) t->update();
    Guarded("Form_Load", this, [&] { Form_Load(); });
}

void Form::Show(int modal) {
    Load();
    if (!loaded_) return;  // Form_Load unloaded it
    if (!shown_) {
        shown_ = true;
        common_.visible = true;
        activatePending_ = true;
        if (QWidget* w = WidgetOf(*this)) {
            createWidgets(*this);
            w->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
            if (WindowState() == WINDOWSTATE_MAXIMIZED) {
                const QRect g = ScreenGeometry();
                Move(g.x(), g.y(), g.width(), g.height());
                w->setGeometry(g);  // without a window manager full screen alone keeps Qt's default size
                w->showFullScreen();
            } else {
                w->show();
            }
            if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();  // it has no stacking
            w->activateWindow();
            RequestPaint(*this);
            QTimer::singleShot(0, w, [this] { Access::formActivate(*this); });
        } else {
            Access::formActivate(*this);
        }
    }
    if (modal && HaveApplication() && shown_) {
        QEventLoop loop;
        modalExits_.push_back([&loop] { loop.exit(0); });
        const size_t mine = modalExits_.size();
        loop.exec(QEventLoop::DialogExec);
        if (modalExits_.size() >= mine) modalExits_.erase(modalExits_.begin() + static_cast<long>(mine) - 1);
    }
}

void Form::exitModalLoops() {
    for (auto& exit : modalExits_) exit();
}

void Form::Hide() {
    if (!shown_) return;
    shown_ = false;
    common_.visible = false;
    activatePending_ = false;
    if (QWidget* w = WidgetOf(*this)) {
        w->hide();
        w->setWindowModality(Qt::NonModal);
    }
    ExposeBehind(*this);
    exitModalLoops();
}

void Form::SetVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

void Form::Unload() {
    if (!loaded_) return;
    Guarded("Form_Unload", this, [&] { Form_Unload(); });
    if (!loaded_) return;  // unloaded again from inside its handler
    Hide();
    loaded_ = false;
    for (Timer* t : timers_) {
        if (t->design_.Saved()) t->design_.Restore();
        t->update();
    }
    restoreDesignTree(*this);
    // Its window goes too, and with it the buffer the window system kept of it (as large as
    // the window: a full-screen splash held a screen's worth); the next Show makes a new one.
    // Not under an input event that may be the window's own: Qt still reads the window after it.
    if (auto* w = static_cast<FormWidget*>(WidgetOf(*this))) {
        if (HandlingInput()) {
            QTimer::singleShot(0, w, [w] {
                if (!w->isVisible()) w->dropWindow();
            });
        } else {
            w->dropWindow();
        }
    }
    exitModalLoops();
}

void Form::SetBorderStyle(int style) { props_.borderStyle = style; }

void Form::SetWindowState(int state) {
    props_.windowState = state;
    if (state == WINDOWSTATE_MAXIMIZED) {
        const QRect g = ScreenGeometry();
        Move(g.x(), g.y(), g.width(), g.height());
    }
}

void Form::SetMinimumSize(int width, int height) {
    props_.minWidth = std::max(0, width);
    props_.minHeight = std::max(0, height);
    if (QWidget* w = WidgetOf(*this)) w->setMinimumSize(props_.minWidth, props_.minHeight);
}

void Form::SetCaption(const std::string& caption) {
    props_.caption = caption;
    if (QWidget* w = WidgetOf(*this)) w->setWindowTitle(QString::fromStdString(caption));
}

void Form::CentreOnScreen() {
    const QRect g = ScreenGeometry();
    Move(g.x() + (g.width() - Width()) / 2, g.y() + (g.height() - Height()) / 2);
}

void Form::CentreOver(const Form* owner) {
    QRect g = ScreenGeometry();
    if (owner && Access::formShown(*owner)) g = QRect(owner->Left(), owner->Top(), owner->Width(), owner->Height());
    Move(g.x() + std::max(0, (g.width() - Width()) / 2), g.y() + std::max(0, (g.height() - Height()) / 2));
}

void Form::geometryChanged() {
    if (Surface::Width() != Control::Width() || Surface::Height() != Control::Height())
        Surface::Resize(Control::Width(), Control::Height());
}

// ---- screen and event pump

int ScreenObject::WidthPixels() const { return ScreenGeometry().width(); }
int ScreenObject::HeightPixels() const { return ScreenGeometry().height(); }
int ScreenObject::Width() const { return WidthPixels() * TwipsPerPixelX(); }
int ScreenObject::Height() const { return HeightPixels() * TwipsPerPixelY(); }
int ScreenObject::MousePointer() const { return ScreenPointerState(); }
void ScreenObject::SetMousePointer(int pointer) { SetScreenPointerState(pointer); }

bool AnyModalWindow() {
    for (const Form* f : Forms())
        if (Access::formModal(*f)) return true;
    return false;
}

void DoEvents() {
    if (!HaveApplication()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
