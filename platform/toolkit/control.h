// What every window and control of the toolkit has: geometry in pixels, visibility, focus,
// stacking, mouse pointer, context-help topic and the mouse and key events.
//
// A window is a class derived from Form; its controls are members constructed with their
// container (the form or a control), its handlers are member functions wired to the events:
//
//     class Ventana : public Form {
//     public:
//         PictureBox Pic_Tablero{*this};
//         ControlArray<PictureBox> Pic_Boton{Pic_Tablero, 1, 11};
//         Ventana() {
//             Pic_Tablero.MouseDown = [this](int b, int s, double x, double y) { Pic_Tablero_MouseDown(b, s, x, y); };
//             Pic_Boton.Click = [this](int index) { Pic_Boton_Click(index); };
//         }
//     };
//
// Properties live in the C++ objects, so they can be set before the window is loaded (what
// the constructor sets is the design state that every Load starts from). Widgets exist only
// while the window is loaded. No Qt type appears here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/raster/region.h"
#include "platform/toolkit/design.h"

// Mouse buttons (the Button argument; a move carries every button held) and the shift state.
constexpr int BUTTON_LEFT = 1;
constexpr int BUTTON_RIGHT = 2;
constexpr int BUTTON_MIDDLE = 4;
constexpr int SHIFT_SHIFT = 1;
constexpr int SHIFT_CTRL = 2;
constexpr int SHIFT_ALT = 4;

// Key codes of Form_KeyDown. A letter is its capital, a digit itself (on the main keys and on
// the keypad); every other key with no name here is KEY_OTHER.
constexpr int KEY_BACK = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_RETURN = 13;
constexpr int KEY_SHIFT = 16;
constexpr int KEY_CONTROL = 17;
constexpr int KEY_ALT = 18;
constexpr int KEY_PAUSE = 19;
constexpr int KEY_CAPITAL = 20;  // caps lock
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_PAGEUP = 33;
constexpr int KEY_PAGEDOWN = 34;
constexpr int KEY_END = 35;
constexpr int KEY_HOME = 36;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_PRINT = 44;
constexpr int KEY_INSERT = 45;
constexpr int KEY_DELETE = 46;
constexpr int KEY_MENU = 93;  // the context-menu key
constexpr int KEY_F1 = 112;   // F1 to F24 follow on: KEY_F1 + n - 1
constexpr int KEY_NUMLOCK = 144;
constexpr int KEY_SCROLL = 145;
constexpr int KEY_OTHER = 255;  // punctuation, accented letters, keys of other names

// Mouse pointers of a control and of the screen.
constexpr int POINTER_DEFAULT = 0;
constexpr int POINTER_HOURGLASS = 11;
constexpr int POINTER_NODROP = 12;
constexpr int POINTER_SIZEALL = 15;  // the four-way arrow
constexpr int POINTER_CUSTOM = 99;   // the cursor named by SetCursorResource

// An event of a control: assign a handler, the toolkit raises it. Raising an event that has
// no handler does nothing. Whatever a handler throws stops at the toolkit's boundary and is
// reported there (see SetHandlerErrorHook).
template <class... Args>
class Event {
public:
    Event() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...>>>
    Event& operator=(F&& f) {
        f_ = std::forward<F>(f);
        target_ = nullptr;
        return *this;
    }
    Event& operator=(std::nullptr_t) {
        f_ = nullptr;
        target_ = nullptr;
        return *this;
    }
    // Passes the event on to another event (an array element's to its array's) through f; it
    // has a handler exactly while that event has one.
    template <class... TargetArgs, class F>
    void Forward(const Event<TargetArgs...>& target, F&& f) {
        f_ = std::forward<F>(f);
        target_ = [&target] { return static_cast<bool>(target); };
    }
    void operator()(Args... args) const {
        if (f_) f_(args...);
    }
    explicit operator bool() const { return f_ && (!target_ || target_()); }

private:
    std::function<void(Args...)> f_;
    std::function<bool()> target_;
};

class Form;
struct SurfaceState;
namespace toolkit_detail {
struct Native;
struct Access;
}  // namespace toolkit_detail

class Control {
    // The properties every control has, in one record (see DesignState). Declared first: a
    // property that the game sets as a field is a name for a field of its class's record.
    struct Common {
        int left = 0, top = 0, width = 0, height = 0;
        bool visible = true, enabled = true;
        int pointer = POINTER_DEFAULT;
        std::string cursorName;
        int helpId = 0;
    } common_;

public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Position and outer size in pixels inside the container's inner area (for a window: on
    // the screen). Values are taken to the nearest pixel.
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    int Left() const { return common_.left; }
    int Top() const { return common_.top; }
    int Width() const { return common_.width; }
    int Height() const { return common_.height; }
    void SetLeft(double left) { Move(left, Top(), Width(), Height()); }
    void SetTop(double top) { Move(Left(), top, Width(), Height()); }
    void SetWidth(double width) { Move(Left(), Top(), width, Height()); }
    void SetHeight(double height) { Move(Left(), Top(), Width(), height); }

    bool Visible() const { return common_.visible; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return common_.enabled; }
    void SetEnabled(bool enabled);
    void SetFocus();
    void ZOrder(int position = 0);  // 0 brings it in front of its siblings, 1 sends it behind

    // Pointer shown over the control: POINTER_DEFAULT, _HOURGLASS, _NODROP, _SIZEALL or
    // _CUSTOM, which shows the cursor resource set with SetCursorResource (the arrow when it
    // is missing). A control with the default pointer shows its own kind's arrow (an I-beam
    // over text boxes), never its container's pointer.
    int MousePointer() const { return common_.pointer; }
    void SetMousePointer(int pointer);
    // The cursor resource ":/cursors/<name in lower case>.png" (32 x 32, hot spot 12, 1).
    void SetCursorResource(const std::string& name);
    const std::string& CursorResource() const { return common_.cursorName; }

    int& WhatsThisHelpID = common_.helpId;  // topic shown when the control is clicked in context-help mode

    Form& ParentForm() const { return *form_; }
    Control* Container() const { return parent_; }

    // Mouse: Button, Shift, X, Y in the control's inner pixels. A control that received a
    // press receives every move and the release until the button is released, wherever the
    // pointer goes. Moves arrive also with no button held. A left press soon after another
    // at the same place is the second of a double click only for a control that handles
    // DblClick: it then raises DblClick instead of MouseDown (and no Click on its release).
    Event<int, int, double, double> MouseDown, MouseMove, MouseUp;
    Event<> Click, DblClick;
    Event<int&> KeyPress;  // the character code; set it to 0 to swallow the key
    Event<> GotFocus, LostFocus;

protected:
    explicit Control(Control* container);  // nullptr only for a Form

    // Sets a property of the control's record and puts the control on its widget again.
    template <class Field, class Value>
    void assignProperty(Field& field, Value&& value) {
        field = std::forward<Value>(value);
        applyNative();
    }
    // Names a record of the control's properties as part of its design (see DesignState).
    template <class Record>
    void keepDesign(Record& record) {
        design_.Keep(record);
    }
    // After Unload has put every record back (and the surface of a control that is one):
    // what follows from the properties is made again (a folder list reads its folder).
    virtual void designRestored() {}

    // Inner area offset (the border) where children and mouse coordinates start.
    virtual int borderWidth() const { return 0; }
    // Builds the widget under the container's widget and applies every property to it.
    virtual void createNative() = 0;
    virtual void applyNative();  // puts the current properties on the widget
    virtual void geometryChanged() {}
    // Default pointer shape of the kind: false the arrow, true the I-beam.
    virtual bool textPointer() const { return false; }
    // Whether a left press and release over the control raise Click and DblClick here
    // (controls with their own notion of a click raise those themselves).
    virtual bool clicksFromMouse() const { return true; }
    // Whether a second press makes a double click here: with a DblClick handler, or on a
    // kind with a double click of its own (a folder list opens an entry, a text box selects
    // a word).
    virtual bool handlesDoubleClick() const { return static_cast<bool>(DblClick); }

    bool hasNative() const;
    std::unique_ptr<toolkit_detail::Native> native_;
    Form* form_ = nullptr;

private:
    friend struct toolkit_detail::Access;
    friend class Form;

    void saveDesign();
    void restoreDesign();

    Control* parent_ = nullptr;
    std::vector<Control*> children_;  // stacking order, the last in front
    DesignState design_;
    std::unique_ptr<SurfaceState> surfaceDesign_;  // of a control that is also a surface
};

// Controls of one kind that repeat, indexed from `lower` to `upper` (as Pic_Boton(1..11)).
// The array's events carry the index first. Each element is constructed with its container:
// one container for all, or one per index.
template <class T>
class ControlArray {
public:
    ControlArray(Control& container, int lower, int upper)
        : ControlArray(lower, upper, [&container](int) -> Control& { return container; }) {}
    ControlArray(int lower, int upper, const std::function<Control&(int)>& containerOf) : lower_(lower) {
        for (int i = lower; i <= upper; ++i) {
            items_.push_back(std::make_unique<T>(containerOf(i)));
            wire(*items_.back(), i);
        }
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    T& operator()(int index) { return *items_.at(static_cast<size_t>(index - lower_)); }
    const T& operator()(int index) const { return *items_.at(static_cast<size_t>(index - lower_)); }
    int LBound() const { return lower_; }
    int UBound() const { return lower_ + static_cast<int>(items_.size()) - 1; }
    int Count() const { return static_cast<int>(items_.size()); }

    Event<int, int, int, double, double> MouseDown, MouseMove, MouseUp;  // Index, Button, Shift, X, Y
    Event<int> Click, DblClick, Paint, Change;                           // Index
    Event<int, int&> KeyPress;                                           // Index, KeyAscii

private:
    // An element has a handler for an event exactly while its array has one.
    void wire(T& c, int i) {
        c.MouseDown.Forward(MouseDown, [this, i](int b, int s, double x, double y) { MouseDown(i, b, s, x, y); });
        c.MouseMove.Forward(MouseMove, [this, i](int b, int s, double x, double y) { MouseMove(i, b, s, x, y); });
        c.MouseUp.Forward(MouseUp, [this, i](int b, int s, double x, double y) { MouseUp(i, b, s, x, y); });
        c.Click.Forward(Click, [this, i] { Click(i); });
        c.DblClick.Forward(DblClick, [this, i] { DblClick(i); });
        c.KeyPress.Forward(KeyPress, [this, i](int& k) { KeyPress(i, k); });
        if constexpr (requires { c.Paint; }) c.Paint.Forward(Paint, [this, i] { Paint(i); });
        if constexpr (requires { c.Change; }) c.Change.Forward(Change, [this, i] { Change(i); });
    }
    int lower_;
    std::vector<std::unique_ptr<T>> items_;
};
