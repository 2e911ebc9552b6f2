// Windows: full screen, lifecycle, modal loops, key preview, the event pump.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/testing.h"

namespace {

// A window that records its lifecycle and key events.
class Recorder : public Form {
public:
    std::vector<std::string> log;
    std::function<void()> onActivate;
    std::function<void(int&)> onKey;

protected:
    void Form_Load() override { log.push_back("Load"); }
    void Form_Activate() override {
        log.push_back("Activate");
        if (onActivate) onActivate();
    }
    void Form_Unload() override { log.push_back("Unload"); }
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
    EXPECT_EQ(r.right, Screen.WidthPixels());
    EXPECT_EQ(r.bottom, Screen.HeightPixels());
    EXPECT_EQ(w.Width(), Screen.WidthPixels());
    EXPECT_EQ(w.Height(), Screen.HeightPixels());

    const Picture shown = tktest::Grab(w);
    ASSERT_EQ(shown.width, Screen.WidthPixels());
    ASSERT_EQ(shown.height, Screen.HeightPixels());
    EXPECT_EQ(tktest::PixelOf(shown, 0, 0), RGB(0xFF, 0x80, 0x00));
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
    EXPECT_EQ(button.Width(), 0);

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

    w.Show();
    w.Line(1, 1, 100, 1, RGB(255, 255, 255));
    w.KeyPreview = true;
    title.SetText("SALIR DE TESELORA");
    list.AddItem("dos");
    list.SetListIndex(1);
    bar.SetValue(40);
    yes.PSet(3, 3, RGB(0, 0x80, 0));
    w.Unload();

    EXPECT_EQ(w.Point(50, 1), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(w.KeyPreview);
    EXPECT_EQ(title.Text(), "TESELORA");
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
    EXPECT_EQ(w.Left(), (Screen.WidthPixels() - 400) / 2);  // 120 on 640 x 480
    EXPECT_EQ(w.Top(), (Screen.HeightPixels() - 151) / 2);  // 164
    EXPECT_EQ(Screen.Width(), Screen.WidthPixels() * 15);
    EXPECT_EQ(Screen.Height(), Screen.HeightPixels() * 15);
    EXPECT_EQ(Screen.TwipsPerPixelX(), 15);
}

// A modal window runs its own loop; the main window's timer keeps ticking in it, and the
// caller goes on only when the window is unloaded.
TEST(Form, ModalWindowKeepsTheTimerTicking) {
    Recorder main;
    Timer timer(main);
    timer.SetInterval(10);
    int ticks = 0;
    timer.Tick = [&] { ++ticks; };
    main.Show();

    Recorder dialog;
    dialog.Move(100, 100, 100, 100);
    int ticksWhileOpen = 0;
    dialog.onActivate = [&] {
        tktest::After(120, [&] {
            ticksWhileOpen = ticks;
            dialog.Unload();
        });
    };
    const int before = ticks;
    dialog.Show(SHOW_MODAL);
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_GE(ticksWhileOpen - before, 3);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"Load", "Activate", "Unload"}));

    main.Unload();
    const int stopped = ticks;
    tktest::Wait(40);
    EXPECT_EQ(ticks, stopped) << "a timer stops with its window";
}

TEST(Form, ModalShowReturnsWhenHidden) {
    Recorder dialog;
    dialog.Move(0, 0, 50, 50);
    tktest::After(10, [&] { dialog.Hide(); });
    dialog.Show(SHOW_MODAL);
    EXPECT_TRUE(dialog.Loaded());
    EXPECT_FALSE(tktest::IsOnScreen(dialog));
    dialog.Unload();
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
        viewport.SetFocus();
        while (!stop && frames < 100000) {
            ++frames;
            if (frames == 20) tktest::After(0, [&] { tktest::Key(splash, 'x'); });
            DoEvents();
        }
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
        if (depth == 1) {
            tktest::After(0, [&] {
                tktest::Release(box, 5, 5);
                tktest::Press(box, 6, 6);
            });
            const int from = ticks;
            for (int i = 0; i < 400 && (presses < 2 || ticks < from + 2); ++i) {
                DoEvents();
                tktest::Wait(1);
            }
            ticksInside = ticks - from;
        }
        --depth;
    };
    w.Show();
    tktest::Press(box, 5, 5);
    tktest::Release(box, 6, 6);
    w.Unload();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(deepest, 2);
    EXPECT_EQ(depth, 0);
    EXPECT_GE(ticksInside, 2);
}

TEST(Form, ExceptionsStopAtTheHandler) {
    Recorder w;
    w.Move(0, 0, 100, 100);
    PictureBox box(w);
    box.Move(0, 0, 50, 50);
    box.MouseDown = [](int, int, double, double) { throw std::runtime_error("in a handler"); };
    int ups = 0;
    box.MouseUp = [&](int, int, double, double) { ++ups; };
    w.Show();
    tktest::Click(box, 5, 5);
    EXPECT_EQ(ups, 1);
    w.Unload();
}

// Key preview: the window sees the key first and may swallow or change it.
TEST(Form, KeyPreviewOrder) {
    struct Case {
        const char* what;
        bool preview;
        int formSets;  // what the window's handler sets the key to; -1 leaves it
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"without preview", false, -1, {"ControlKey 97"}},
        {"with preview", true, -1, {"FormKey 97", "ControlKey 97"}},
        {"swallowed by the window", true, 0, {"FormKey 97"}},
        {"changed by the window", true, 'b', {"FormKey 97", "ControlKey 98"}},
    };
    for (const Case& c : cases) {
        Recorder w;
        w.KeyPreview = c.preview;
        PictureBox focus(w);
        focus.Move(-20, -20, 10, 10);  // out of sight, as the message box's focus box
        focus.KeyPress = [&](int& k) { w.log.push_back("ControlKey " + std::to_string(k)); };
        w.onKey = [&](int& k) {
            if (c.formSets >= 0) k = c.formSets;
        };
        w.Show();
        focus.SetFocus();
        tktest::WaitExposed(w);
        w.log.clear();
        tktest::Key(w, 'a');
        EXPECT_EQ(w.log, c.expected) << c.what;
        w.Unload();
    }
}

TEST(Form, WindowWithoutFocusedControlGetsTheKey) {
    Recorder w;
    w.Show();
    tktest::WaitExposed(w);
    w.log.clear();
    tktest::Key(w, 27);
    EXPECT_EQ(w.log, std::vector<std::string>{"FormKey 27"});
    w.Unload();
}

TEST(Form, HeadlessWindowsRunTheirEventsWithoutWidgets) {
    // Before the first Show a window has no widget yet; properties work all the same.
    Recorder w;
    PictureBox box(w);
    box.Move(1, 2, 30, 40);
    EXPECT_EQ(box.ScaleWidth(), 30);
    box.PSet(3, 3, RGB(1, 2, 3));
    EXPECT_EQ(box.Point(3, 3), RGB(1, 2, 3));
    EXPECT_FALSE(tktest::IsOnScreen(box));
}

}  // namespace
