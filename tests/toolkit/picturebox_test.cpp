// Picture boxes on screen: drawing reaching the screen, repaint events of non-persistent
// boxes, boxes larger than the window at negative places, mouse capture.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/raster/paint.h"
#include "platform/raster/raster.h"
#include "platform/system/pacing.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/testing.h"

namespace {

constexpr Color kGrey = RGB(0xC0, 0xC0, 0xC0);
constexpr Color kRed = RGB(0xFF, 0, 0);
constexpr Color kBlue = RGB(0, 0, 0xFF);

struct Window : Form {
    Window() {
        Move(0, 0, 640, 480);
        SetBackColor(kGrey);
    }
};

class PictureBoxTest : public ::testing::Test {
protected:
    void TearDown() override { w.Unload(); }
    void show() {
        w.Show();
        tktest::WaitExposed(w);
    }
    Window w;
};

enum class ShowBy { EventLoop, Refresh, PacingPause };

class DrawingReachesTheScreen : public PictureBoxTest, public ::testing::WithParamInterface<ShowBy> {};

TEST_P(DrawingReachesTheScreen, AtTheLatestByEachWay) {
    PictureBox box(w);
    box.Move(10, 20, 100, 50);
    box.SetBackColor(RGB(255, 255, 255));
    show();

    box.Line(0, 0, 30, 20, kRed, LineBox::BF);
    EXPECT_NE(tktest::PixelOf(tktest::Grab(w), 15, 25), kRed) << "nothing paints before one of the three";
    switch (GetParam()) {
        case ShowBy::EventLoop: tktest::ProcessEvents(); break;
        case ShowBy::Refresh: box.Refresh(); break;
        case ShowBy::PacingPause: PacingFlush(); break;
    }
    const Picture shown = tktest::Grab(w);
    EXPECT_EQ(tktest::PixelOf(shown, 10, 20), kRed);
    EXPECT_EQ(tktest::PixelOf(shown, 40, 40), kRed);
    EXPECT_EQ(tktest::PixelOf(shown, 41, 41), RGB(255, 255, 255));
    EXPECT_EQ(tktest::PixelOf(shown, 9, 20), kGrey);
}

INSTANTIATE_TEST_SUITE_P(Ways, DrawingReachesTheScreen,
                         ::testing::Values(ShowBy::EventLoop, ShowBy::Refresh, ShowBy::PacingPause));

// Drawing that comes faster than any screen refreshes (240 times a second at the most) is
// painted at most once a display frame, and its last state reaches the screen with nothing
// else happening: the end of the frame sends it.
TEST_F(PictureBoxTest, DrawingFasterThanTheScreenPaintsOnceAFrame) {
    PictureBox box(w);
    box.Move(10, 20, 100, 50);
    box.SetBackColor(RGB(255, 255, 255));
    show();
    const int before = tktest::SurfacePaints();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) {
        box.Line(0, 0, 30, 20, i % 2 == 0 ? kBlue : kRed, LineBox::BF);
        DoEvents();  // as a drag handles one mouse report after another
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LE(tktest::SurfacePaints() - before, static_cast<int>(ms * 240 / 1000) + 2) << "in " << ms << " ms";
    EXPECT_TRUE(tktest::WaitUntil([&] { return tktest::PixelOf(tktest::Grab(w), 15, 25) == kRed; }));
}

// A paint asked for before the frame's pace held back further drawing does not take that
// drawing with it: what it did not cover still reaches the screen at the end of the frame.
TEST_F(PictureBoxTest, DrawingHeldBackIsNotLostToAnEarlierPaint) {
    PictureBox box(w);
    box.Move(10, 20, 100, 50);
    box.SetBackColor(RGB(255, 255, 255));
    show();
    Window elsewhere;
    PictureBox other(elsewhere);
    other.Move(0, 0, 20, 20);
    elsewhere.Show();
    tktest::WaitExposed(elsewhere);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // more than a frame without paints
    box.Line(0, 0, 10, 10, kRed, LineBox::BF);  // asked for at once
    other.Line(0, 0, 5, 5, kBlue, LineBox::BF);
    other.Refresh();  // a paint in the other window: what follows within the frame waits for its end
    box.Line(60, 30, 70, 40, kBlue, LineBox::BF);
    DoEvents();  // paints the first request only
    EXPECT_TRUE(tktest::WaitUntil([&] { return tktest::PixelOf(tktest::Grab(w), 75, 55) == kBlue; }));
    EXPECT_EQ(tktest::PixelOf(tktest::Grab(w), 15, 25), kRed);
    elsewhere.Unload();
}

// Drawing over a box larger than its window, much of it outside, is painted where it shows,
// and then the painting stops: nothing is asked for again and again for the hidden part.
TEST_F(PictureBoxTest, DrawingBeyondTheWindowIsPaintedOnce) {
    PictureBox board(w);
    board.Move(-100, -50, 1200, 900);
    board.SetBackColor(RGB(255, 255, 255));
    show();
    board.Line(0, 0, 1199, 899, kRed, LineBox::BF);
    auto paintsAfter = [](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) DoEvents();
        return tktest::SurfacePaints();
    };
    // Painted where it shows; the frames after that paint nothing more.
    EXPECT_TRUE(tktest::WaitUntil([&] { return tktest::PixelOf(tktest::Grab(w), 300, 200) == kRed; }));
    const int settled = paintsAfter(100);  // several frames
    EXPECT_EQ(paintsAfter(100), settled);
}

// At a whole-number scale a box paints what it paints at scale 1, each pixel as a block of its
// colour: the whole box, or only parts of it, with the processor's vectors and without.
class AtAWholeScale : public PictureBoxTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {
    void TearDown() override {
        raster_detail::AllowAvx2(true);
        PictureBoxTest::TearDown();
    }
};

TEST_P(AtAWholeScale, EachPixelIsABlockOfItsColour) {
    const auto [n, vectors] = GetParam();
    raster_detail::AllowAvx2(vectors);
    constexpr Color kMarker = RGB(0x12, 0x34, 0x56);
    PictureBox box(w);
    box.Move(13, 7, 101, 53);
    box.SetBackColor(RGB(255, 255, 255));
    for (int y = 0; y < 53; ++y) {
        for (int x = 0; x < 101; ++x) box.PSet(x, y, RGB(2 * x, 4 * y, (x * 7 + y * 3) & 0xFF));
    }
    show();
    struct Case {
        const char* what;
        std::vector<RectI> parts;
    };
    const Case cases[] = {{"whole", {}},
                          {"two parts", {{3, 2, 30, 9}, {61, 30, 100, 53}}},
                          {"odd pixels", {{0, 0, 1, 1}, {7, 11, 8, 50}, {99, 51, 101, 53}}}};
    for (const Case& c : cases) {
        const Picture one = tktest::RenderAtScale(box, 1, kMarker, c.parts);
        const Picture shown = tktest::RenderAtScale(box, n, kMarker, c.parts);
        ASSERT_EQ(shown.width, 101 * n);
        ASSERT_EQ(shown.height, 53 * n);
        const int px = c.parts.empty() ? 50 : c.parts[0].left, py = c.parts.empty() ? 20 : c.parts[0].top;
        EXPECT_EQ(tktest::PixelOf(one, px, py), box.Point(px, py)) << c.what << ": what scale 1 paints";
        int wrong = 0;
        for (int sy = 0; sy < shown.height && wrong < 5; ++sy) {
            for (int sx = 0; sx < shown.width && wrong < 5; ++sx) {
                const Color want = tktest::PixelOf(one, sx / n, sy / n), got = tktest::PixelOf(shown, sx, sy);
                if (got == want) continue;
                ADD_FAILURE() << c.what << ", scale " << n << ": screen (" << sx << ", " << sy << ") is " << std::hex
                              << got << ", not " << want;
                ++wrong;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, AtAWholeScale, ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Bool()));

TEST_F(PictureBoxTest, BorderedBoxDrawsInsideItsFrame) {
    PictureBox box(w);
    box.SetBorderStyle(CONTROL_BORDER_FIXED_SINGLE);
    box.Move(100, 100, 60, 23);
    EXPECT_EQ(box.Width(), 60);
    EXPECT_EQ(box.ScaleWidth(), 56);
    EXPECT_EQ(box.ScaleHeight(), 19);
    show();
    box.PSet(0, 0, kBlue);
    box.PSet(55, 18, kBlue);
    tktest::ProcessEvents();
    const Picture shown = tktest::Grab(w);
    EXPECT_EQ(tktest::PixelOf(shown, 102, 102), kBlue);
    EXPECT_EQ(tktest::PixelOf(shown, 157, 120), kBlue);
    EXPECT_EQ(tktest::PixelOf(shown, 100, 100), RGB(0x80, 0x80, 0x80)) << "the frame's outer top-left";
}

TEST_F(PictureBoxTest, AutoSizeTakesThePictureSizeWithTheBorder) {
    PictureBox box(w);
    box.SetBorderStyle(CONTROL_BORDER_FIXED_SINGLE);
    box.AutoSize = true;
    Picture p;
    p.width = 62;
    p.height = 39;
    p.pixels.assign(62 * 39, 0xFF00FF00u);
    box.SetPicture(p);
    EXPECT_EQ(box.ScaleWidth(), 62);
    EXPECT_EQ(box.ScaleHeight(), 39);
    EXPECT_EQ(box.Width(), 66);
    EXPECT_EQ(box.Height(), 43);
}

// A board larger than the window, placed at negative coordinates, as the scroll bars put it.
TEST_F(PictureBoxTest, BoardLargerThanTheWindowAtNegativePlaces) {
    PictureBox board(w);
    board.Move(-100, -50, 1000, 800);
    board.SetBackColor(RGB(255, 255, 255));
    std::vector<std::pair<double, double>> downs;
    board.MouseDown = [&](int, int, double x, double y) { downs.push_back({x, y}); };
    show();
    board.PSet(150, 100, kRed);
    tktest::ProcessEvents();
    EXPECT_EQ(tktest::PixelOf(tktest::Grab(w), 50, 50), kRed);

    tktest::ClickAt(w, 10, 10);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].first, 110);
    EXPECT_EQ(downs[0].second, 60);
}

// The control pressed receives every move and the release, wherever the pointer goes.
TEST_F(PictureBoxTest, PressedControlKeepsTheMouseUntilRelease) {
    PictureBox a(w), b(w);
    a.Move(10, 10, 50, 50);
    b.Move(200, 200, 50, 50);
    std::vector<std::string> got;
    auto record = [&](const char* who, const char* what) {
        return [&got, who, what](int button, int, double x, double y) {
            got.push_back(std::string(who) + " " + what + " " + std::to_string(button) + " " +
                          std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
        };
    };
    a.MouseDown = record("a", "down");
    a.MouseMove = record("a", "move");
    a.MouseUp = record("a", "up");
    b.MouseDown = record("b", "down");
    b.MouseMove = record("b", "move");
    b.MouseUp = record("b", "up");
    show();

    tktest::MoveTo(a, 5, 5);
    got.clear();
    tktest::Press(a, 5, 5);
    tktest::MoveTo(a, 300, 300);  // over b
    tktest::MoveTo(a, -8, -8);    // outside a, over the window
    tktest::Release(a, -8, -8);
    const std::vector<std::string> expected{"a down 1 5,5", "a move 1 300,300", "a move 1 -8,-8", "a up 1 -8,-8"};
    EXPECT_EQ(got, expected);

    got.clear();
    tktest::MoveTo(b, 5, 5);  // no button: the control under the pointer
    EXPECT_EQ(got, std::vector<std::string>{"b move 0 5,5"});
}

TEST_F(PictureBoxTest, ClickNeedsPressAndReleaseOverTheControl) {
    PictureBox a(w);
    a.Move(10, 10, 50, 50);
    int clicks = 0, doubles = 0;
    a.Click = [&] { ++clicks; };
    a.DblClick = [&] { ++doubles; };
    show();
    tktest::Click(a, 5, 5);
    EXPECT_EQ(clicks, 1);
    tktest::Press(a, 5, 5);
    tktest::Release(a, 100, 100);
    EXPECT_EQ(clicks, 1) << "released elsewhere";
    tktest::Click(a, 5, 5, BUTTON_RIGHT);
    EXPECT_EQ(clicks, 1) << "the right button gives no Click";
    tktest::DoubleClick(a, 5, 5);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubles, 1);

    a.MouseUp = [&](int, int, double, double) { w.Unload(); };
    tktest::Click(a, 5, 5);
    EXPECT_EQ(clicks, 2) << "no Click once MouseUp has unloaded the window";
}

// A second press soon after a click at the same place is a double click only on a control
// that handles DblClick (an array's element when its array does); anywhere else, as on the
// board and its pieces, it is one more press, which can drag.
TEST_F(PictureBoxTest, QuickSecondPressIsADoubleClickOnlyWhereOneIsHandled) {
    enum class Second { DoubleClick, PressAgainAndDrag };
    struct Case {
        const char* what;
        bool inArray;
        bool handlesDouble;
        Second second;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> first{"down 1 5,5", "up 1 5,5", "click"};
    auto then = [&](std::vector<std::string> rest) {
        std::vector<std::string> all = first;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    const std::vector<std::string> twoPresses = then({"down 1 5,5", "up 1 5,5", "click"});
    const std::vector<std::string> pressAndDrag = then({"down 1 5,5", "move 1 30,20", "up 1 30,20", "click"});
    const std::vector<std::string> doubleClick = then({"double", "up 1 5,5"});
    const std::vector<std::string> doubleAndDrag = then({"double", "move 1 30,20", "up 1 30,20"});
    const std::vector<Case> cases{
        {"a box without DblClick", false, false, Second::DoubleClick, twoPresses},
        {"a box without DblClick, held and dragged", false, false, Second::PressAgainAndDrag, pressAndDrag},
        {"a box with DblClick", false, true, Second::DoubleClick, doubleClick},
        {"a box with DblClick, held and dragged", false, true, Second::PressAgainAndDrag, doubleAndDrag},
        {"an array without DblClick", true, false, Second::PressAgainAndDrag, pressAndDrag},
        {"an array with DblClick", true, true, Second::DoubleClick, doubleClick},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        auto mouse = [&](const char* what) {
            return [&got, what](int b, int, double x, double y) {
                got.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(static_cast<int>(x)) +
                              "," + std::to_string(static_cast<int>(y)));
            };
        };
        PictureBox single(w);
        ControlArray<PictureBox> array(w, 1, 1);
        PictureBox& box = c.inArray ? array(1) : single;
        box.Move(10, 10, 50, 50);
        if (c.inArray) {
            array.MouseDown = [&](int, int b, int s, double x, double y) { mouse("down")(b, s, x, y); };
            array.MouseMove = [&](int, int b, int s, double x, double y) { mouse("move")(b, s, x, y); };
            array.MouseUp = [&](int, int b, int s, double x, double y) { mouse("up")(b, s, x, y); };
            array.Click = [&](int) { got.push_back("click"); };
            if (c.handlesDouble) array.DblClick = [&](int) { got.push_back("double"); };
        } else {
            box.MouseDown = mouse("down");
            box.MouseMove = mouse("move");
            box.MouseUp = mouse("up");
            box.Click = [&] { got.push_back("click"); };
            if (c.handlesDouble) box.DblClick = [&] { got.push_back("double"); };
        }
        show();
        if (c.second == Second::DoubleClick) {
            tktest::DoubleClick(box, 5, 5);
        } else {
            tktest::ClickAndPressAgain(box, 5, 5);
            tktest::MoveTo(box, 30, 20);
            tktest::Release(box, 30, 20);
        }
        std::erase_if(got, [](const std::string& e) { return e.rfind("move 0", 0) == 0; });  // hovering
        EXPECT_EQ(got, c.expected) << c.what;
        w.Unload();
    }
}

// ---- repaint events of non-persistent boxes

class NonPersistentBoard : public PictureBoxTest {
protected:
    void SetUp() override {
        below.Move(0, 0, 640, 480);
        board.Move(0, 0, 600, 400);
        board.AutoRedraw = false;
        board.Paint = [this] { ++paints; };
        model.Move(50, 50, 100, 80);
        panel.Move(300, 0, 62, 39);
        kept.Move(400, 300, 100, 100);
        kept.Paint = [this] { ++keptPaints; };
        show();
        paints = keptPaints = 0;
    }
    int paintsAfter() {
        tktest::ProcessEvents();
        const int n = paints;
        paints = 0;
        return n;
    }
    PictureBox below{w};   // behind the board
    PictureBox board{w};   // the board: not persistent
    PictureBox model{board};  // inside the board
    PictureBox panel{w};   // a sibling over the board
    PictureBox kept{w};    // persistent, gets no Paint
    int paints = 0, keptPaints = 0;
};

TEST_F(NonPersistentBoard, ShowingTheWindowPaintsIt) {
    w.Hide();
    tktest::ProcessEvents();
    paints = 0;
    w.Show();
    EXPECT_EQ(paintsAfter(), 1);
}

TEST_F(NonPersistentBoard, WhatUncoversItRaisesPaint) {
    struct Case {
        const char* what;
        std::function<void()> act;
        int paints;
    };
    const std::vector<Case> cases{
        {"drawing on it", [&] { board.Line(0, 0, 100, 100, kRed); }, 0},
        {"child hidden", [&] { model.SetVisible(false); }, 1},
        {"child shown again", [&] { model.SetVisible(true); }, 0},
        {"child moved", [&] { model.Move(60, 60); }, 1},
        {"child moved to where it is", [&] { model.Move(60, 60); }, 0},
        {"sibling over it moved", [&] { panel.Move(200, 0); }, 1},
        {"sibling over it hidden", [&] { panel.SetVisible(false); }, 1},
        {"box behind it hidden", [&] { below.SetVisible(false); }, 0},
        {"the board itself moved", [&] { board.Move(-10, 0); }, 1},
        {"made persistent, moved, made non-persistent",
         [&] {
             board.AutoRedraw = true;
             board.Move(-20, 0);
             board.AutoRedraw = false;
         },
         1},
        {"moved while persistent", [&] {
             board.AutoRedraw = true;
             board.Move(-30, 0);
             tktest::ProcessEvents();
             board.AutoRedraw = false;
         }, 0},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(paintsAfter(), c.paints) << c.what;
    }
    EXPECT_EQ(keptPaints, 0) << "a persistent box is never asked";
}

TEST_F(NonPersistentBoard, ModalWindowClosingOverItRaisesPaint) {
    Window dialog;
    dialog.Move(100, 100, 200, 150);
    int during = -1;
    tktest::When([&] { return tktest::IsModal(dialog); }, [&] {
        tktest::WaitExposed(dialog);
        during = paints;
        dialog.Unload();
    });
    dialog.Show(SHOW_MODAL);
    EXPECT_EQ(during, 0);
    EXPECT_EQ(paintsAfter(), 1);
}

TEST_F(NonPersistentBoard, WindowClosingElsewhereRaisesNothing) {
    Window other;
    other.Move(620, 460, 20, 20);  // over the window, off the board
    other.Show();
    tktest::WaitExposed(other);
    paints = 0;
    other.Unload();
    EXPECT_EQ(paintsAfter(), 0);
}

}  // namespace
