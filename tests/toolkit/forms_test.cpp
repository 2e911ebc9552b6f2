// Windows: full screen, lifecycle, modal loops, key preview, the event pump.
#include <gtest/gtest.h>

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
    tktest::ProcessEvents();

    const RectI r = tktest::ScreenRect(w);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, Screen.WidthPixels());
    EXPECT_EQ(r.bottom, Screen.HeightPixels());
    EXPECT_EQ(w.Width(), 640);
    EXPECT_EQ(w.Height(), 480);

    const Picture shown = tktest::Grab(w);
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 480);
    EXPECT_EQ(tktest::PixelOf(shown, 0, 0), RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(tktest::PixelOf(shown, 639, 479), RGB(0xFF, 0x80, 0x00));
    w.Unload();
}

}  // namespace
