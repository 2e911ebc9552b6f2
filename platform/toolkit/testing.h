// Driving real windows from tests: synthesized mouse and key input that goes the way the
// window system's input goes (the control under the pointer gets the press and keeps the
// mouse until the release), the pixels a window shows, the pointer a control shows, and the
// event loop. For GUI tests only; the application object must exist.
//
//     tktest::Press(board, 10, 10);              // in the control's inner pixels
//     tktest::MoveTo(board, 700, 20);            // still the board's, wherever it goes
//     tktest::Release(board, 700, 20);
//     tktest::Key(window, 27);                   // Esc to the window's focused control
//     tktest::PressKey(window, KEY_SHIFT);       // a key that types nothing
//     Picture shown = tktest::Grab(window);
//     tktest::After(50, [&] { window.Unload(); });  // runs inside a modal Show
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster/surface.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"

namespace tktest {

// The waits below give up after this long. It bounds only a test that fails, so it lies far
// above any real wait, also on a loaded machine under the sanitizers.
constexpr int kWaitLimitMs = 20000;

// Runs pending events (posted events, timers that are due, repaints) until none is left.
void ProcessEvents();
// Waits until the window system has put a shown window on screen; on a real display that
// takes a round trip after Show.
bool WaitExposed(Form& window);
// Runs the event loop for `ms` milliseconds. Only for showing that nothing happens meanwhile:
// a test that needs something to happen waits for it.
void Wait(int ms);
// Runs the event loop until `done` holds; whether it came to hold.
bool WaitUntil(const std::function<bool()>& done, int limitMs = kWaitLimitMs);
// Runs `f` from the event loop after `ms` milliseconds, also inside modal loops.
void After(int ms, std::function<void()> f);
// Runs `f` from the event loop as soon as `ready` holds (asked every few milliseconds), also
// inside modal loops: `tktest::When([&] { return tktest::IsModal(box); }, ...)`.
void When(std::function<bool()> ready, std::function<void()> f);

// Mouse input at a point of a window (its pixels). Buttons 1 left, 2 right, 4 middle;
// shift 1 shift, 2 control, 4 alt. The point may lie anywhere inside the window; a press
// decides which control receives everything up to the release.
void PressAt(Form& window, double x, double y, int button = BUTTON_LEFT, int shift = 0);
void MoveAt(Form& window, double x, double y);  // with the buttons held
void ReleaseAt(Form& window, double x, double y, int button = BUTTON_LEFT, int shift = 0);
void ClickAt(Form& window, double x, double y, int button = BUTTON_LEFT);
void DoubleClickAt(Form& window, double x, double y);

// The same at a point given in a control's inner pixels (it may lie outside the control).
void Press(Control& c, double x, double y, int button = BUTTON_LEFT, int shift = 0);
void MoveTo(Control& c, double x, double y);
void Release(Control& c, double x, double y, int button = BUTTON_LEFT, int shift = 0);
void Click(Control& c, double x, double y, int button = BUTTON_LEFT);
void DoubleClick(Control& c, double x, double y);
// A click, then at once a second press at the same place, held (a double click's second
// press, as when a piece is grabbed again right after a click): move and release next.
void ClickAndPressAgain(Control& c, double x, double y);

// A key to the window's focused control (the window itself when none has the focus):
// a character code as KeyPress carries it (8, 9, 13 and 27 are those keys).
void Key(Form& window, int keyAscii);
void TypeText(Form& window, const std::string& latin1);
// Any key by its key code (KEY_SHIFT, KEY_LEFT, KEY_F1 + 4, 'A' ...), pressed and released;
// with a shift state, the shift keys go down first, as a player presses them.
void PressKey(Form& window, int keyCode, int shift = 0);
// The close request a window manager sends when its close button or Alt+F4 is pressed.
void RequestClose(Form& window);
// A shown window given a new place and size by the window system, as a window manager or a
// tiling layout does (out of full screen first), which the window follows; events processed.
void GiveGeometry(Form& window, int left, int top, int width, int height);
// The smallest inner size the window asks the window system for (0 x 0: none).
std::pair<int, int> MinimumSizeAsked(const Form& window);
// The window minimised, and shown again as it was, as the desktop's buttons do.
void Minimize(Form& window);
void Unminimize(Form& window);
// A click on row `row` of the help window's contents, as the player chooses a topic there.
void ChooseHelpTopic(int row);

// The pixels the window system shows now for a window or a control (empty when not
// shown). Nothing is repainted for it: run ProcessEvents first to let pending paints happen.
Picture Grab(Form& window);
Picture GrabControl(Control& c);
// A control painted by its own paint handler at `scale` screen pixels per pixel, as on a
// screen of that scale, into a picture of its size times scale that starts `backdrop`: the
// whole control, or only the parts named (control coordinates), as when those were uncovered.
Picture RenderAtScale(Control& c, int scale, Color backdrop, const std::vector<RectI>& parts = {});
Color PixelOf(const Picture& p, int x, int y);  // -1 outside

// How many times a window or a picture box has been painted since the process started.
int SurfacePaints();

// Where a window or control is on the screen and whether it is shown there.
RectI ScreenRect(const Control& c);
bool IsOnScreen(const Control& c);
bool HasFocus(const Control& c);
bool IsModal(const Form& window);

// The pointer a control's widget shows (POINTER_DEFAULT, _HOURGLASS, _NODROP, _SIZEALL,
// _CUSTOM; -1 for another shape) and the screen-wide one shown over every window
// (POINTER_DEFAULT when there is none).
int ShownPointer(const Control& c);
int ShownScreenPointer();
// The hot spot of a control's custom cursor, for checking the resource cursors.
void CursorHotSpot(const Control& c, int& x, int& y);
// The sizes of the icon a window shows, each one counted only where its picture is there at
// exactly that size; empty when the window has no widget or no icon.
std::vector<int> WindowIconSizes(const Form& window);

// Writes a picture file in a format the game reads through the toolkit ("png", "jpg", "gif"),
// for tests that need pictures other than BMP. False when it cannot be written.
bool WriteImageFile(const Picture& p, const std::string& path, const char* format);

// Puts encoded data on the clipboard as another program would offer it: each a MIME type
// ("image/png") and its bytes.
void PutOnClipboard(const std::vector<std::pair<std::string, std::string>>& formats);

// The family and pixel size the text of a font is really drawn with.
std::string ResolvedFontFamily(const Font& f);
int ResolvedPixelSize(const Font& f);
// The characters of a UTF-8 text that the font resolved for f has no glyph for, in order,
// each once (a box would stand for them on screen).
std::string MissingCharacters(const Font& f, const std::string& utf8);
// Text drawn and measured by Qt's font machinery also in our own faces, which surfaces draw
// without it, to compare the two; and whether our faces are in Qt's font database yet.
void PrintWithQt(Surface& s, double x, double y, const std::string& utf8);  // in ForeColor
double QtTextWidth(const Font& f, const std::string& utf8);
double QtLineHeight(const Font& f);
bool OwnFacesInFontDatabase();
// The lines a text box shows its text in, as its layout breaks them (a multi-line box wraps
// long lines at its width), each without its line end; empty while it has no widget.
std::vector<std::string> ShownLines(const TextBox& box);

}  // namespace tktest
