// Windows: full screen, lifecycle, modal loops, key preview, the event pump.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/toolkit/application.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/testing.h"

namespace {

// A window that records its lifecycle and key events.
class Recorder : public Form {
public:
    std::vector<std::string> log;
    std::function<void()> onActivate;
    std::function<void(int&)> onKeyDown;
    std::function<void(int&)> onKey;
    std::function<void()> onLoad;
    std::function<void()> onCloseRequest;
    std::function<void()> onResize;

protected:
    void Form_Load() override {
        log.push_back("Load");
        if (onLoad) onLoad();
    }
    void Form_CloseRequest() override {
        log.push_back("CloseRequest");
        if (onCloseRequest) onCloseRequest();
    }
    void Form_Resize() override {
        log.push_back("Resize " + std::to_string(Width()) + "x" + std::to_string(Height()) + " surface " +
                      std::to_string(Surface::Width()) + "x" + std::to_string(Surface::Height()));
        if (onResize) onResize();
    }
    void Form_Activate() override {
        log.push_back("Activate");
        if (onActivate) onActivate();
    }
    void Form_Unload() override { log.push_back("Unload"); }
    void Form_Minimized(bool minimized) override { log.push_back(minimized ? "Minimized" : "Restored"); }
    void Form_KeyDown(int& code, int shift) override {
        log.push_back("KeyDown " + std::to_string(code) + " " + std::to_string(shift));
        if (onKeyDown) onKeyDown(code);
    }
    void Form_KeyPress(int& k) override {
        log.push_back("FormKey " + std::to_string(k));
        if (onKey) onKey(k);
    }
};

TEST(Form, MaximisedBorderlessWindowCoversTheScreen) {
    Recorder w;
    w.SetBorderStyle(BORDER_NONE);
    w.SetWindowState(WINDOWSTATE_MAXIMIZED);
    w.SetBackColor(RGB(0xFF, 0x80, 0x00));
    w.Show();
    tktest::WaitExposed(w);

    const RectI r = tktest::ScreenRect(w);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    // The right and bottom edges are exclusive: on a 640 x 480 screen they are 640 and 480, while
    // the last pixel is at 639, 479.
    EXPECT_EQ(r.right, Screen.WidthPixels());
    EXPECT_EQ(r.bottom, Screen.HeightPixels());
    EXPECT_EQ(w.Width(), Screen.WidthPixels());
    EXPECT_EQ(w.Height(), Screen.HeightPixels());

    const Picture shown = tktest::Grab(w);
    ASSERT_EQ(shown.width, Screen.WidthPixels());
    ASSERT_EQ(shown.height, Screen.HeightPixels());
    EXPECT_EQ(tktest::PixelOf(shown, 0, 0), RGB(0xFF, 0x80, 0x00));
    // The corner opposite the origin shows that the colour reaches the far edges, which a window
    // of the right size but partly painted would fail.
    EXPECT_EQ(tktest::PixelOf(shown, shown.width - 1, shown.height - 1), RGB(0xFF, 0x80, 0x00));
    w.Unload();
}

TEST(Form, LoadShowUnloadAndLoadAgain) {
    Recorder w;
    PictureBox button(w);
    button.SetVisible(false);  // as designed: hidden at first
    w.Load();
    w.Load();
    EXPECT_EQ(w.log, std::vector<std::string>{"Load"}) << "Load runs once per loading";
    // From here on the changes come after Load, so they belong to this loading and not to the
    // design that Unload restores.
    button.SetVisible(true);
    button.Move(5, 5, 56, 56);
    w.Show();
    EXPECT_TRUE(w.Loaded());
    tktest::ProcessEvents();
    EXPECT_EQ(w.log, (std::vector<std::string>{"Load", "Activate"}));
    EXPECT_TRUE(tktest::IsOnScreen(w));

    w.Unload();
    EXPECT_FALSE(w.Loaded());
    EXPECT_FALSE(tktest::IsOnScreen(w));
    EXPECT_FALSE(button.Visible()) << "unloading puts the controls back as designed";
    // The Move came after Load, so the designed width is still the zero of a control that was not
    // yet placed.
    EXPECT_EQ(button.Width(), 0);

    // Show loads an unloaded window by itself, which is why the log gains a second Load without a
    // call to it here.
    w.Show();
    tktest::WaitExposed(w);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Load", "Activate", "Unload", "Load", "Activate"}));
    w.Unload();
}

TEST(Form, UnloadPutsBackWhatTheConstructorSet) {
    Recorder w;
    w.SetBackColor(RGB(0xC0, 0xC0, 0xC0));
    TextBox title(w);
    title.SetText("TESELORA");
    ListBox list(w);
    list.AddItem("uno");
    ScrollBar bar(w, SCROLL_VERTICAL);
    bar.SetMax(100);
    PictureBox yes(w);
    yes.Move(0, 0, 56, 56);
    yes.SetBackColor(RGB(0xC0, 0xC0, 0xC0));

    // The border between the two halves: this Show loads the window, so what was set above counts
    // as the design, and what is changed below must be gone after Unload.
    w.Show();
    w.Line(1, 1, 100, 1, RGB(255, 255, 255));
    w.KeyPreview = true;
    title.SetText("SALIR DE TESELORA");
    list.AddItem("dos");
    list.SetListIndex(1);
    bar.SetValue(40);
    yes.PSet(3, 3, RGB(0, 0x80, 0));
    w.Unload();

    // The white line passed through this point; unloading leaves the back colour there.
    EXPECT_EQ(w.Point(50, 1), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(w.KeyPreview);
    EXPECT_EQ(title.Text(), "TESELORA");
    // Only "uno" was added before loading; "dos" and the selection go.
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(yes.Point(3, 3), RGB(0xC0, 0xC0, 0xC0));
}

TEST(Form, SurfaceOfTheWindowIsDrawnBelowItsControls) {
    Recorder w;
    w.Move(20, 30, 200, 100);
    w.SetBackColor(RGB(0xC0, 0xC0, 0xC0));
    PictureBox box(w);
    box.Move(50, 0, 20, 20);
    box.SetBackColor(RGB(0, 0, 0xFF));
    w.Show();
    tktest::WaitExposed(w);
    w.Line(0, 10, 199, 10, RGB(255, 255, 255));  // the line runs under the box
    tktest::ProcessEvents();
    const Picture shown = tktest::Grab(w);
    EXPECT_EQ(tktest::PixelOf(shown, 10, 10), RGB(255, 255, 255));
    // The box covers x from 50 to 69 and y from 0 to 19, so this point lies on the line's path and
    // must still show the box's blue.
    EXPECT_EQ(tktest::PixelOf(shown, 55, 10), RGB(0, 0, 0xFF));
    const RectI r = tktest::ScreenRect(w);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 30);
    w.Unload();
}

TEST(Form, CentredOnTheScreen) {
    Recorder w;
    w.Move(0, 0, 400, 151);
    w.CentreOnScreen();
    // Positions are whole pixels and an odd remainder is cut: (480 - 151) / 2 is 329 / 2, which
    // gives 164.
    EXPECT_EQ(w.Left(), (Screen.WidthPixels() - 400) / 2);  // 120 on 640 x 480
    EXPECT_EQ(w.Top(), (Screen.HeightPixels() - 151) / 2);  // 164
    // Screen.Width and Screen.Height are in twips, 15 to the pixel: 640 pixels are 9600 twips.
    EXPECT_EQ(Screen.Width(), Screen.WidthPixels() * 15);
    EXPECT_EQ(Screen.Height(), Screen.HeightPixels() * 15);
    EXPECT_EQ(Screen.TwipsPerPixelX(), 15);
}

// On its owner while that is shown, else on the screen; a window larger than its owner keeps
// to the owner's corner on that axis.
TEST(Form, CentredOverItsOwner) {
    Recorder owner;
    owner.Move(100, 50, 500, 400);
    struct Case {
        int width, height;
        bool ownerShown;
        int left, top;
    } cases[] = {
        {400, 151, true, 100 + 50, 50 + 124},
        {501, 151, true, 100, 50 + 124},
        {400, 401, true, 150, 50},
        {400, 151, false, 120, 164},  // the 640 x 480 screen's middle
    };
    for (const Case& c : cases) {
        if (c.ownerShown) {
            owner.Show();
            tktest::WaitExposed(owner);
        } else {
            owner.Unload();
        }
        Recorder w;
        w.Move(0, 0, c.width, c.height);
        w.CentreOver(&owner);
        EXPECT_EQ(w.Left(), c.left) << c.width << "x" << c.height << (c.ownerShown ? " shown" : "");
        EXPECT_EQ(w.Top(), c.top) << c.width << "x" << c.height << (c.ownerShown ? " shown" : "");
    }
    Recorder w;
    w.Move(0, 0, 400, 151);
    w.CentreOver(nullptr);
    EXPECT_EQ(w.Left(), 120);
    EXPECT_EQ(w.Top(), 164);
}

// The window system resizes a window: the window and its surface take the new size, and the
// window hears of it once, from the event loop. Its own moves and sizes, and a move alone,
// raise nothing. Its minimum size is what it asks the window system for.
TEST(Form, ResizedByTheWindowSystem) {
    Recorder w;
    w.Move(0, 0, 300, 200);
    w.SetMinimumSize(120, 90);
    w.Show();
    tktest::WaitExposed(w);
    EXPECT_EQ(tktest::MinimumSizeAsked(w), (std::pair{120, 90}));
    w.log.clear();

    tktest::GiveGeometry(w, 10, 20, 500, 350);
    EXPECT_EQ(w.log, std::vector<std::string>{"Resize 500x350 surface 500x350"});
    EXPECT_EQ(w.Left(), 10);
    EXPECT_EQ(w.Top(), 20);
    EXPECT_EQ(tktest::ScreenRect(w).width(), 500);

    w.log.clear();
    w.Move(0, 0, 320, 240);
    tktest::GiveGeometry(w, 40, 40, 320, 240);  // moved only
    tktest::ProcessEvents();
    EXPECT_EQ(w.log, std::vector<std::string>{});
    EXPECT_EQ(tktest::ScreenRect(w).width(), 320);

    // The handler draws on the new surface, and that shows.
    w.onResize = [&] { w.Line(0, w.Height() - 1, w.Width() - 1, w.Height() - 1, RGB(255, 0, 0)); };
    tktest::GiveGeometry(w, 40, 40, 400, 300);
    EXPECT_EQ(w.log, std::vector<std::string>{"Resize 400x300 surface 400x300"});
    tktest::ProcessEvents();
    EXPECT_EQ(tktest::PixelOf(tktest::Grab(w), 399, 299), RGB(255, 0, 0));
    w.Unload();
}

// A modal window runs its own loop; the main window's timer keeps ticking in it, and the
// caller goes on only when the window is unloaded.
TEST(Form, ModalWindowKeepsTheTimerTicking) {
    Recorder main;
    Timer timer(main);
    timer.SetInterval(10);
    main.Show();

    Recorder dialog;
    dialog.Move(100, 100, 100, 100);
    int ticksWhileOpen = 0;
    timer.Tick = [&] {  // the third tick in the dialog's loop closes it
        // The order of the two conditions matters: ticks outside the dialog's life are not
        // counted. Once the third tick unloads it, Loaded is false and the count stays at exactly
        // three.
        if (dialog.Loaded() && ++ticksWhileOpen == 3) dialog.Unload();
    };
    // Shared with the callback below, which may fire after this test has returned. It holds its
    // own reference to the flag and reads it first, so it touches the dialog only while the modal
    // Show is still running.
    auto open = std::make_shared<bool>(true);
    tktest::After(tktest::kWaitLimitMs, [&dialog, open] {  // a timer that stopped fails the test, not hangs it
        if (!*open) return;
        ADD_FAILURE() << "the timer stopped in the modal loop";
        dialog.Unload();
    });
    dialog.Show(SHOW_MODAL);
    *open = false;
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_EQ(ticksWhileOpen, 3);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"Load", "Activate", "Unload"}));

    main.Unload();
    int ticksAfter = 0;
    // The counter is replaced after the unload, so any tick seen during the wait, which is four
    // intervals long, comes from a timer that outlived its window.
    timer.Tick = [&] { ++ticksAfter; };
    tktest::Wait(40);
    EXPECT_EQ(ticksAfter, 0) << "a timer stops with its window";
}

TEST(Form, ModalShowReturnsWhenHidden) {
    Recorder dialog;
    dialog.Move(0, 0, 50, 50);
    // Has to be scheduled before the modal Show, which does not return until something inside its
    // loop hides or unloads the dialog.
    tktest::After(10, [&] { dialog.Hide(); });
    dialog.Show(SHOW_MODAL);
    EXPECT_TRUE(dialog.Loaded());
    EXPECT_FALSE(tktest::IsOnScreen(dialog));
    // Hiding ended the modal loop but left the window loaded, so it still has to be unloaded here.
    dialog.Unload();
}

// The window manager's close button: the window hears it from the event loop and decides.
TEST(Form, CloseRequestReachesTheWindowWhichStaysOpen) {
    Recorder w;
    w.Move(0, 0, 80, 60);
    w.Show();
    tktest::WaitExposed(w);
    // Drops Load and Activate, so that the comparison sees only what the close request causes.
    w.log.clear();
    tktest::RequestClose(w);
    EXPECT_EQ(w.log, std::vector<std::string>{"CloseRequest"});
    EXPECT_TRUE(tktest::IsOnScreen(w));
    // The first request was merely logged and the window stayed; now the handler itself unloads
    // it, since closing is left to the window.
    w.onCloseRequest = [&] { w.Unload(); };
    tktest::RequestClose(w);
    EXPECT_FALSE(w.Loaded());
}

// Minimised and shown again by the desktop, the window hears of each change once; the program's
// own Hide and Show of a window on the screen say nothing.
TEST(Form, MinimisedAndRestoredOnce) {
    Recorder w;
    w.Move(0, 0, 80, 60);
    w.Show();
    tktest::WaitExposed(w);
    w.log.clear();
    tktest::Minimize(w);
    tktest::Minimize(w);
    EXPECT_EQ(w.log, std::vector<std::string>{"Minimized"});
    tktest::Unminimize(w);
    tktest::Unminimize(w);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Minimized", "Restored"}));
    w.log.clear();
    w.Hide();
    w.Show();
    tktest::WaitExposed(w);
    EXPECT_EQ(w.log, std::vector<std::string>{"Activate"});
    w.Unload();
}

TEST(Form, AnyModalWindowWhileAModalShowRuns) {
    EXPECT_FALSE(AnyModalWindow());
    Recorder owner, dialog;
    owner.Show();  // a window shown without modality does not count
    EXPECT_FALSE(AnyModalWindow());
    dialog.Move(0, 0, 50, 50);
    bool during = false;
    tktest::After(10, [&] {
        // Sampled from inside the dialog's loop, the only time at which the answer should be true;
        // it is checked after Show returns.
        during = AnyModalWindow();
        dialog.Unload();
    });
    dialog.Show(SHOW_MODAL);
    EXPECT_TRUE(during);
    EXPECT_FALSE(AnyModalWindow());
    owner.Unload();
}

// The splash's pattern: Activate runs a DoEvents loop until a key stops it, then unloads.
TEST(Form, ActivateLoopWithDoEventsEndsOnAKey) {
    Recorder splash;
    splash.SetWindowState(WINDOWSTATE_MAXIMIZED);
    PictureBox viewport(splash);
    viewport.Move(10, 10, 100, 100);
    bool stop = false;
    int frames = 0;
    viewport.KeyPress = [&](int&) { stop = true; };
    splash.onActivate = [&] {
        // The key is sent to the window and reaches the viewport's KeyPress only because the
        // viewport has the focus.
        viewport.SetFocus();
        // The frame limit turns a key that does not arrive into a failed check instead of an
        // endless loop.
        while (!stop && frames < 100000) {
            ++frames;
            // Queued rather than sent directly, so that the key is delivered from within a
            // DoEvents of this loop, as a real one would be.
            if (frames == 20) tktest::After(0, [&] { tktest::Key(splash, 'x'); });
            DoEvents();
        }
        // Unloading inside Activate is also what lets the modal Show below return.
        splash.Unload();
    };
    splash.Show(SHOW_MODAL);
    EXPECT_TRUE(stop);
    EXPECT_LT(frames, 100000);
    EXPECT_FALSE(splash.Loaded());
}

// Handlers may be entered again from a DoEvents inside themselves: a press handler that
// pumps events receives the next press while it still runs, and timers tick meanwhile.
TEST(Form, DoEventsReentersHandlers) {
    Recorder w;
    w.Move(0, 0, 200, 200);
    PictureBox box(w);
    box.Move(0, 0, 100, 100);
    Timer timer(w);
    timer.SetInterval(5);
    int ticks = 0;
    timer.Tick = [&] { ++ticks; };
    int depth = 0, deepest = 0, presses = 0, ticksInside = 0;
    box.MouseDown = [&](int, int, double, double) {
        ++presses;
        ++depth;
        deepest = std::max(deepest, depth);
        // Only the outer press queues another and waits. The inner one runs at depth 2, skips this
        // block and returns, so the nesting ends there: depth goes 1, 2, 1, 0.
        if (depth == 1) {
            tktest::After(0, [&] {
                tktest::Release(box, 5, 5);
                tktest::Press(box, 6, 6);
            });
            // Ticks from before the press are left out; the loop needs two new ones as well as the
            // second press, or else it runs to its deadline.
            const int from = ticks;
            const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(tktest::kWaitLimitMs);
            while ((presses < 2 || ticks < from + 2) && std::chrono::steady_clock::now() < limit) DoEvents();
            ticksInside = ticks - from;
        }
        --depth;
    };
    w.Show();
    tktest::Press(box, 5, 5);
    // Releases the second press, made at 6, 6 inside the handler; the first was already released
    // there.
    tktest::Release(box, 6, 6);
    w.Unload();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(deepest, 2);
    EXPECT_EQ(depth, 0);
    EXPECT_GE(ticksInside, 2);
}

// What a handler throws stops there and is reported, on stderr and to the hook (which in
// these tests otherwise fails the running test), naming the event and where it was raised.
TEST(Form, ExceptionsStopAtTheHandlerAndAreReported) {
    struct Case {
        const char* what;
        std::function<void(Recorder&, PictureBox&)> arrange;
        std::function<void(Recorder&, PictureBox&)> act;
        std::string report;
    };
    const std::vector<Case> cases{
        {"a control's mouse handler",
         [](Recorder&, PictureBox& box) {
             box.MouseDown = [](int, int, double, double) { throw std::runtime_error("in a handler"); };
         },
         [](Recorder& w, PictureBox& box) {
             w.Show();
             tktest::Click(box, 5, 5);
         },
         "an exception escaped the MouseDown handler of a PictureBox in window (anonymous namespace)::Recorder: "
         "in a handler"},
        {"a window's load, throwing what is no std::exception",
         [](Recorder& w, PictureBox&) { w.onLoad = [] { throw 7; }; },
         [](Recorder& w, PictureBox&) { w.Show(); },
         "an exception escaped the Form_Load handler of window (anonymous namespace)::Recorder: "
         "(not a std::exception)"},
    };
    for (const Case& c : cases) {
        Recorder w;
        w.Move(0, 0, 100, 100);
        PictureBox box(w);
        box.Move(0, 0, 50, 50);
        int ups = 0;
        box.MouseUp = [&](int, int, double, double) { ++ups; };
        c.arrange(w, box);
        std::vector<std::string> reports;
        // The call hands back the hook that was in force. It is kept to be put back below, since
        // the new one writes to a local of this loop pass.
        HandlerErrorHook failing = SetHandlerErrorHook([&](const std::string& r) { reports.push_back(r); });
        testing::internal::CaptureStderr();
        c.act(w, box);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reports, std::vector<std::string>{c.report}) << c.what;
        EXPECT_NE(err.find(c.report), std::string::npos) << c.what << ": stderr has " << err;
        EXPECT_TRUE(w.Loaded()) << c.what << ": the window goes on";
        // The first case has already clicked the box once, so the count starts afresh for the
        // click that follows.
        ups = 0;
        // In the first case this click makes MouseDown throw again. Its stderr text is caught and
        // dropped, and the collecting hook stays until after the click so that the repeated report
        // does not fail the test.
        testing::internal::CaptureStderr();
        tktest::Click(box, 5, 5);
        testing::internal::GetCapturedStderr();
        SetHandlerErrorHook(std::move(failing));
        EXPECT_EQ(ups, 1) << c.what << ": the window still answers";
        w.Unload();
    }
}

// Key preview: the window sees every key first, as a key code and, for a character, as that
// character too; it may swallow or change it.
TEST(Form, KeyPreviewOrder) {
    struct Case {
        const char* what;
        bool preview;
        std::function<void(Form&)> press;
        int downSets;  // what the window's Form_KeyDown sets the code to; -1 leaves it
        int formSets;  // what the window's Form_KeyPress sets the key to; -1 leaves it
        std::vector<std::string> expected;
    };
    // This helper types a character, while the one below presses a key by its code with an
    // optional shift state.
    auto key = [](int ascii) { return [ascii](Form& w) { tktest::Key(w, ascii); }; };
    auto code = [](int keyCode, int shift = 0) { return [=](Form& w) { tktest::PressKey(w, keyCode, shift); }; };
    // For 'a' the window gets key code 65, the code of the letter key, and then character 97. A
    // code set to 0 stops both character events, while a character set to 0 stops only the
    // control's. When it is set to 'b', the window's entry still says 97, being logged before the
    // change, and the control hears 98.
    const std::vector<Case> cases{
        {"without preview", false, key('a'), -1, -1, {"ControlKey 97"}},
        {"with preview", true, key('a'), -1, -1, {"KeyDown 65 0", "FormKey 97", "ControlKey 97"}},
        {"swallowed by the window", true, key('a'), -1, 0, {"KeyDown 65 0", "FormKey 97"}},
        {"changed by the window", true, key('a'), -1, 'b', {"KeyDown 65 0", "FormKey 97", "ControlKey 98"}},
        {"swallowed as a key code", true, key('a'), 0, -1, {"KeyDown 65 0"}},
        {"Esc", true, key(27), -1, -1, {"KeyDown 27 0", "FormKey 27", "ControlKey 27"}},
        {"Shift, which types nothing", true, code(KEY_SHIFT), -1, -1, {"KeyDown 16 1"}},
        {"an arrow", true, code(KEY_LEFT), -1, -1, {"KeyDown 37 0"}},
        {"F5", true, code(KEY_F1 + 4), -1, -1, {"KeyDown 116 0"}},
        {"a digit on the keypad", true, code('7'), -1, -1, {"KeyDown 55 0", "FormKey 55", "ControlKey 55"}},
        {"a capital: Shift first", true, code('A', SHIFT_SHIFT), -1, -1,
         {"KeyDown 16 1", "KeyDown 65 1", "FormKey 65", "ControlKey 65"}},
        {"a key code without preview", false, code(KEY_F1 + 4), -1, -1, {}},
    };
    for (const Case& c : cases) {
        Recorder w;
        w.KeyPreview = c.preview;
        PictureBox focus(w);
        focus.Move(-20, -20, 10, 10);  // out of sight, as the message box's focus box
        focus.KeyPress = [&](int& k) { w.log.push_back("ControlKey " + std::to_string(k)); };
        w.onKeyDown = [&](int& k) {
            // Zero is a meaningful value here, the one that swallows the key, so "leave it alone"
            // is marked by a negative number.
            if (c.downSets >= 0) k = c.downSets;
        };
        w.onKey = [&](int& k) {
            if (c.formSets >= 0) k = c.formSets;
        };
        w.Show();
        // The control must hold the focus, or its KeyPress would not be heard and the ControlKey
        // entries would be missing.
        focus.SetFocus();
        tktest::WaitExposed(w);
        w.log.clear();
        c.press(w);
        EXPECT_EQ(w.log, c.expected) << c.what;
        w.Unload();
    }
}

// A window that closes on a key's code hears nothing more of that key.
TEST(Form, WindowClosedByAKeyCodeHearsNoMoreOfIt) {
    Recorder w;
    w.KeyPreview = true;
    PictureBox focus(w);
    focus.KeyPress = [&](int& k) { w.log.push_back("ControlKey " + std::to_string(k)); };
    // Unloads the window from inside its own key handler, while the toolkit is still partway
    // through delivering that key.
    w.onKeyDown = [&](int&) { w.Unload(); };
    w.Show();
    focus.SetFocus();
    tktest::WaitExposed(w);
    w.log.clear();
    tktest::Key(w, 'a');
    // With preview on, 'a' would go on to FormKey 97 and ControlKey 97; after the unload neither
    // may appear.
    EXPECT_EQ(w.log, (std::vector<std::string>{"KeyDown 65 0", "Unload"}));
}

TEST(Form, WindowWithoutFocusedControlGetsTheKey) {
    Recorder w;
    w.Show();
    tktest::WaitExposed(w);
    w.log.clear();
    tktest::Key(w, 27);
    tktest::PressKey(w, KEY_DOWN);
    // KeyPreview was left off, yet the window gets the events because no control has the focus.
    // Esc has a character and arrives twice; the down arrow has none and gives only its key code,
    // 40.
    EXPECT_EQ(w.log, (std::vector<std::string>{"KeyDown 27 0", "FormKey 27", "KeyDown 40 0"}));
    w.Unload();
}

TEST(Form, HeadlessWindowsRunTheirEventsWithoutWidgets) {
    // Before the first Show a window has no widget yet; properties work all the same.
    Recorder w;
    PictureBox box(w);
    box.Move(1, 2, 30, 40);
    EXPECT_EQ(box.ScaleWidth(), 30);
    // Drawing goes to the control's own surface, so the pixel can be read back though nothing has
    // been shown.
    box.PSet(3, 3, RGB(1, 2, 3));
    EXPECT_EQ(box.Point(3, 3), RGB(1, 2, 3));
    EXPECT_FALSE(tktest::IsOnScreen(box));
}

}  // namespace
