// Windows: a Form is a top-level window without a title bar, carrying its controls as
// members and its handlers as overrides; it is itself a persistent drawing surface, drawn
// below its controls. Also the screen, the event pump and the one user-interface thread's
// rules.
//
//     class mensajes : public Form {
//         void Form_Load() override { Move(x, y, 400, 151); Line(1, 1, 399, 1, RGB(255, 255, 255)); }
//         void Form_KeyDown(int& keyCode, int shift) override { Unload(); }  // any key closes it
//     };
//     mensajes m;  m.KeyPreview = true;  m.Show(SHOW_MODAL);   // returns when unloaded or hidden
//
// Load raises Form_Load once per loading; Show loads first if needed, puts the window on
// screen and then raises Form_Activate from the event loop. A modal Show runs a nested event
// loop (timers keep ticking in it) until the window is hidden or unloaded. Unload raises
// Form_Unload, takes the window off screen and puts the window and every control back to
// the state they had at the first Load (what the constructor set), so that the next Load
// starts afresh; the form's own member variables
// are the game's and stay as they are. Without an application object (headless tests) the
// lifecycle events still run but no window is made and a modal Show returns at once.
//
// Window mouse events are the Control events (MouseDown, ...) of the form in its pixels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/raster/surface.h"
#include "platform/toolkit/control.h"

constexpr int SHOW_MODELESS = 0;
constexpr int SHOW_MODAL = 1;

constexpr int BORDER_NONE = 0;
constexpr int BORDER_FIXED_SINGLE = 1;  // kept for the game; no frame is drawn: the inner area is the window

constexpr int WINDOWSTATE_NORMAL = 0;
constexpr int WINDOWSTATE_MAXIMIZED = 2;  // covers the whole screen

class Timer;
class PictureBox;

class Form : public Control, public Surface {
    struct Props {
        bool keyPreview = false;
        int borderStyle = BORDER_NONE;
        int windowState = WINDOWSTATE_NORMAL;
        int minWidth = 0, minHeight = 0;
        std::string caption;
    } props_;

public:
    Form();
    ~Form() override;

    void Load();
    void Show(int modal = SHOW_MODELESS);
    void Hide();
    void Unload();
    bool Loaded() const { return loaded_; }
    void SetVisible(bool visible) override;  // Show() or Hide()

    // Inner size in pixels: the size of the window and of its surface (320 x 240 at first).
    // The window system may change it (a window manager, a tiling layout, the screen under a
    // maximised window resized); the form then follows and raises Form_Resize.
    int Width() const { return Control::Width(); }
    int Height() const { return Control::Height(); }

    // Appearance, best set before the window is shown.
    int BorderStyle() const { return props_.borderStyle; }
    void SetBorderStyle(int style);
    int WindowState() const { return props_.windowState; }
    // Maximised: the window takes the screen's geometry, and follows the screen when it changes
    // size while the window is full screen.
    void SetWindowState(int state);
    // The smallest inner size the window asks the window system for (its size hints); 0 x 0
    // asks for none. A window system without a manager may still make it smaller.
    void SetMinimumSize(int width, int height);
    int MinimumWidth() const { return props_.minWidth; }
    int MinimumHeight() const { return props_.minHeight; }
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return props_.caption; }
    void CentreOnScreen();  // keeps the size, centres the window on the screen
    // Keeps the size and centres the window on `owner` while that is shown, else on the screen.
    // A window wider or taller than its owner keeps to the owner's left or top edge.
    void CentreOver(const Form* owner);

    // The window's Form_KeyDown and Form_KeyPress see keys before the focused control.
    bool& KeyPreview = props_.keyPreview;

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}
    // Every key pressed (held keys repeat) while the window has the focus with no control
    // focused, or always with KeyPreview: the key code (KEY_...) and the shift state. Set
    // the code to 0 to swallow the key; a character key then raises no KeyPress, and one
    // that closed the window goes no further either.
    virtual void Form_KeyDown(int& keyCode, int shift) { (void)keyCode, (void)shift; }
    // The character keys after Form_KeyDown, as KeyPress carries them.
    virtual void Form_KeyPress(int& keyAscii) { (void)keyAscii; }
    // The window system asks to close the window (the window manager's close, Alt+F4). Raised
    // from the event loop; the window stays open unless the handler unloads it.
    virtual void Form_CloseRequest() {}
    // The window system changed the window's inner size, which Width() and Height() now give.
    // Raised from the event loop, once for changes that come together.
    virtual void Form_Resize() {}
    // The window system took the window off the screen (minimised it, or hid it: true) or put it
    // back (false). Raised once for each change; the program's own Hide puts it back.
    virtual void Form_Minimized(bool minimized) { (void)minimized; }

    void createNative() override;
    void applyNative() override;
    void geometryChanged() override;

private:
    friend struct toolkit_detail::Access;
    friend class Timer;

    static void createWidgets(Control& c);
    void snapshotDesign(Control& c);
    void restoreDesignTree(Control& c);
    void exitModalLoops();

    bool loaded_ = false;
    bool shown_ = false;
    bool activatePending_ = false;
    std::vector<Timer*> timers_;
    std::vector<std::function<void()>> modalExits_;
};

// The screen: sizes in twips and pixels, and the screen-wide pointer, which is one state
// (POINTER_HOURGLASS while a command runs, POINTER_DEFAULT after), not a stack.
class ScreenObject {
public:
    int Width() const;   // twips
    int Height() const;  // twips
    int WidthPixels() const;
    int HeightPixels() const;
    int TwipsPerPixelX() const { return 15; }
    int TwipsPerPixelY() const { return 15; }
    int MousePointer() const;
    void SetMousePointer(int pointer);
};
extern ScreenObject Screen;

// Whether a window is shown modally now (its Show has not returned).
bool AnyModalWindow();

// Runs pending events, timer ticks and repaints, then returns. Handlers may be re-entered
// from inside it; the game's own flags guard against that.
void DoEvents();
