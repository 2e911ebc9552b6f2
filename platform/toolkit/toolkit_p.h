// Inside the toolkit: the widgets behind the controls and the helpers the .cpp files share.
// Only the toolkit's own sources include this header.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <exception>
#include <string>
#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"

class QPainter;
class QListWidget;
class DriveListBox;

namespace toolkit_detail {

// The widget of a control while its window is loaded.
struct Native {
    QPointer<QWidget> widget;
    ~Native();
};

// Reaches the private parts of the public classes.
struct Access {
    static Control* container(const Control& c) { return c.parent_; }
    static void createWidgets(Control& c) { Form::createWidgets(c); }
    static const std::vector<Control*>& children(const Control& c) { return c.children_; }
    static int border(const Control& c) { return c.borderWidth(); }
    static bool clicksFromMouse(const Control& c) { return c.clicksFromMouse(); }
    static bool handlesDoubleClick(const Control& c) { return c.handlesDoubleClick(); }
    static bool textPointer(const Control& c) { return c.textPointer(); }
    static Native* native(const Control& c) { return c.native_.get(); }
    static void formKeyDown(Form& f, int& code, int shift) { f.Form_KeyDown(code, shift); }
    static void formKeyPress(Form& f, int& k) { f.Form_KeyPress(k); }
    static void formCloseRequest(Form& f) { f.Form_CloseRequest(); }
    static void formResize(Form& f) { f.Form_Resize(); }
    static void formMinimized(Form& f, bool minimized) { f.Form_Minimized(minimized); }
    static bool formModal(const Form& f) { return f.shown_ && !f.modalExits_.empty(); }
    static void formActivate(Form& f);
    static bool formShown(const Form& f) { return f.loaded_ && f.shown_; }
    static const std::vector<Timer*>& timers(const Form& f) { return f.timers_; }
    static void textFromWidget(TextBox& t, const std::string& s) { t.textFromWidget(s); }
    static void indexFromWidget(ListBox& l, int i) { l.indexFromWidget(i); }
    static void itemActivated(ListBox& l, int i) { l.itemActivated(i); }
    static std::string shownText(const ListBox& l, int i) { return l.shownText(i); }
    static void valueFromWidget(ScrollBar& s, int v) { s.valueFromWidget(v); }
    static void optionFromWidget(OptionButton& o);
    static void driveFromWidget(DriveListBox& d, const std::string& drive);
    static void dropNatives(Control& c) {
        for (Control* child : c.children_) dropNatives(*child);
        c.native_.reset();
    }
    static void dropTimer(Timer& t);
};

// Reports an exception that escaped the handler of `event` of `where` (a control, a window,
// or none): on stderr, and to the hook when one is set. `what` is null for a throw of
// something that is not a std::exception.
void ReportHandlerError(const char* event, const Control* where, const char* what) noexcept;

// Runs a handler; nothing it throws crosses into Qt, and what it throws is reported.
template <class F>
void Guarded(const char* event, const Control* where, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        ReportHandlerError(event, where, e.what());
    } catch (...) {
        ReportHandlerError(event, where, nullptr);
    }
}

bool HaveApplication();
bool HandlingInput();  // a mouse or key event of some control is being handled now
QWidget* WidgetOf(const Control& c);
QWidget* ContainerWidget(const Control& c);  // where the control's widget goes
// Gives a new widget the common properties and the event plumbing; `inner` is the widget
// that receives the mouse when it is not the control's widget (a scroll area's viewport).
void AdoptWidget(Control& c, QWidget* w, QWidget* inner = nullptr);
void ApplyCommon(Control& c);  // geometry, visibility, enabled, pointer

// Fonts and colours as the game names them.
QFont QtFont(const Font& f);
QColor QtColor(Color c);
void SetWidgetColours(QWidget* w, Color back, Color fore);
void ApplyLook(QWidget* w, const TextLook& look);  // colours and font of a text control
void InstallTextRenderer();
// Text drawn by Qt's font machinery whatever the family, for the tests that compare.
void QtPrint(Surface& s, double x, double y, const std::string& utf8, Color c);
void RemoveTextRenderer();

// Pointers.
QCursor CursorFor(int pointer, const std::string& resource, bool textKind);
int PointerShown(const QWidget* w);  // the pointer number a widget shows
void ApplyOverride();                // the screen-wide pointer or the context-help pointer
int ScreenPointerState();
void SetScreenPointerState(int pointer);
void ClearPointers();

// Surfaces on screen: what changed since the last paint, and painting a surface.
void SurfaceChanged(QWidget* w, const QRect& r);
void SurfaceRefresh(QWidget* w);
void SurfacePainted(QWidget* w, const QRegion& painted);  // forgets what the paint covered
void SurfaceUncovered(QWidget* window, const QRect& r);   // another window left that part of it
extern int surfacePaints;  // since the process started, for the tests
void SurfaceWidgetGone(QWidget* w);
// Asks now for the paints that wait for the end of the display frame.
void SendPendingUpdates();
void StopFramePacing();
// Paints the part `exposed` of `inner`: the surface from inner's corner, BackColor beyond it.
void PaintSurface(QPainter& p, const Surface& s, const QRect& exposed, const QRect& inner, Color back);
void FlushPendingRepaints();
void DrawSunkenBorder(QPainter& p, const QRect& outer);

// Repaint events of non-persistent picture boxes.
void RequestPaint(Control& c);      // the control and the picture boxes inside it
void ForgetPaint(PictureBox* p);
void ClearPaints();
void ExposeUnder(const Control& c, const RectI& formRect);  // something left that area
void ExposeBehind(const Form& closed);                      // a window left the screen
RectI FormRect(const Control& c);                           // in the window's pixels
bool ShownOnScreen(const Control& c);

// Forms alive, for the exposures between windows and for shutting down.
std::vector<Form*>& Forms();
void InstallToolkit();
void ShutDownToolkit();

// Character code as the KeyPress events carry it, 0 for keys that give no character.
int KeyAscii(int qtKey, const QString& text);
// Key code as Form_KeyDown carries it (KEY_...); never 0: every key has one.
int KeyCode(int qtKey);
int QtKeyFor(int keyCode);  // the Qt key of a key code (Qt::Key_unknown for KEY_OTHER)

// Context-help mode and help windows (help.cpp).
bool ContextHelpActive();
void ShutDownHelp();
QListWidget* HelpContentsList();  // the help window's contents while it is shown

void ShutDownTermination();  // the signals back to their default action (termination.cpp)

}  // namespace toolkit_detail
