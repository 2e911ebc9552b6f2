// The controls: lists, scroll bars, option buttons, text boxes, timers, pointers, fonts,
// context help.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/raster/region.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/help.h"
#include "platform/toolkit/testing.h"
#include "platform/toolkit/text.h"

namespace {

// A form of known size at the origin, so the tests can work out by hand which point of the window
// falls on which control.
struct Window : Form {
    Window() { Move(0, 0, 640, 480); }
};

// Each test gets a fixture, and so a window, of its own. The controls are locals of the test body:
// they are destroyed before TearDown unloads the window they sit on.
class ControlsTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too. Screen is shared by the tests, so an hourglass left on it
    // would carry over into the next one.
    void TearDown() override {
        w.Unload();
        Screen.SetMousePointer(POINTER_DEFAULT);
    }
    // Waits for the window to be exposed, because the clicks and grabs that follow need it on
    // screen. A test may make its controls and connect its handlers first.
    void show() {
        w.Show();
        tktest::WaitExposed(w);
    }
    Window w;
};

std::vector<std::string> Items(const ListBox& l) {
    std::vector<std::string> v;
    for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
    return v;
}

// ---- arrays, enabling, stacking

TEST_F(ControlsTest, ArrayEventsCarryTheIndex) {
    PictureBox bar(w);
    bar.Move(0, 0, 200, 100);
    // Both bounds are included: 1 to 3 makes three boxes, and there is no index 0.
    ControlArray<PictureBox> buttons(bar, 1, 3);
    // A step of 58 leaves two pixels between boxes 56 wide: they start at 3, 61 and 119, and the
    // last ends inside the bar's 200.
    for (int i = 1; i <= 3; ++i) buttons(i).Move(3 + 58 * (i - 1), 3, 56, 56);
    EXPECT_EQ(buttons.LBound(), 1);
    EXPECT_EQ(buttons.UBound(), 3);
    std::vector<std::string> got;
    // The array's handler gets the index ahead of the usual arguments. The unnamed third one is
    // not recorded.
    buttons.MouseDown = [&](int index, int button, int, double x, double y) {
        got.push_back("down " + std::to_string(index) + " " + std::to_string(button) + " " +
                      std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    };
    buttons.Click = [&](int index) { got.push_back("click " + std::to_string(index)); };
    show();
    tktest::Click(buttons(2), 10, 20);
    // A right press and release raises MouseDown with button 2 but no Click, so this pair adds a
    // single entry.
    tktest::Press(buttons(3), 1, 2, BUTTON_RIGHT);
    tktest::Release(buttons(3), 1, 2, BUTTON_RIGHT);
    // Positions are relative to the box clicked: 10,20 and not 71,23 within the bar. The
    // parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(got, (std::vector<std::string>{"down 2 1 10,20", "click 2", "down 3 2 1,2"}));

    // One container per index, as panels that each hold their own controls.
    ControlArray<PictureBox> panels(w, 0, 1);
    // The function names the container for each index, so option 1 lands on panel 1. It refers to
    // `panels`, which therefore has to be declared first and outlive it.
    ControlArray<OptionButton> options(0, 1, [&](int i) -> Control& { return panels(i); });
    EXPECT_EQ(options(1).Container(), &panels(1));
}

TEST_F(ControlsTest, DisabledControlIgnoresTheMouse) {
    PictureBox box(w);
    box.Move(10, 10, 50, 50);
    int downs = 0, moves = 0;
    box.MouseDown = [&](int, int, double, double) { ++downs; };
    box.MouseMove = [&](int, int, double, double) { ++moves; };
    int windowDowns = 0;
    w.MouseDown = [&](int, int, double, double) { ++windowDowns; };
    show();
    box.SetEnabled(false);
    tktest::MoveTo(box, 5, 5);
    tktest::Click(box, 5, 5);
    // Both counters can only go up, so a sum of 0 means that neither handler ran.
    EXPECT_EQ(downs + moves, 0);
    EXPECT_EQ(windowDowns, 0) << "nor does the press go to the container";
    box.SetEnabled(true);
    tktest::Click(box, 5, 5);
    // Also proves the handler was connected, without which the zeros above would mean nothing.
    EXPECT_EQ(downs, 1);
}

TEST_F(ControlsTest, ZOrderDecidesWhoIsClicked) {
    PictureBox a(w), b(w);
    a.Move(0, 0, 100, 100);
    b.Move(50, 50, 100, 100);  // created later: in front
    std::string last;
    a.MouseDown = [&](int, int, double, double) { last = "a"; };
    b.MouseDown = [&](int, int, double, double) { last = "b"; };
    show();
    // The boxes overlap from 50 to 99 both ways, so this point lies in both and the stacking order
    // alone decides.
    tktest::ClickAt(w, 75, 75);
    EXPECT_EQ(last, "b");
    // 0 brings a control to the front and 1, further down, sends it to the back.
    a.ZOrder(0);
    tktest::ClickAt(w, 75, 75);
    EXPECT_EQ(last, "a");
    a.ZOrder(1);
    tktest::ClickAt(w, 75, 75);
    EXPECT_EQ(last, "b");
}

TEST_F(ControlsTest, ButtonsLabelsAndShapesOnScreen) {
    PictureBox group(w);
    group.Move(0, 0, 152, 124);
    group.SetBackColor(RGB(0xC0, 0xC0, 0xC0));
    Shape mark(group);
    mark.SetKind(SHAPE_SQUARE);
    mark.SetBorderColor(RGB(0xFF, 0, 0));
    mark.SetBorderWidth(3);
    mark.Move(11, 28, 37, 36);  // the largest square: 36 x 36, centred
    CommandButton button(w);
    button.SetCaption("Prueba");
    button.Move(200, 10, 90, 23);
    int clicks = 0;
    button.Click = [&] { ++clicks; };
    Label label(w);
    label.SetCaption("Mostrar modelo");
    label.SetBackColor(RGB(0xC0, 0xC0, 0xC0));
    label.SetForeColor(RGB(0, 0, 0xFF));
    label.SetAlignment(ALIGN_CENTER);
    label.Move(300, 10, 159, 18);
    int groupDowns = 0;
    group.MouseDown = [&](int, int, double, double) { ++groupDowns; };
    show();

    const Picture shown = tktest::Grab(w);
    // The group sits at the window's origin, so these are its coordinates too. The 36-pixel square
    // covers 11 to 46 across and 28 to 63 down. Its border takes columns 11 to 13 and rows 28 to
    // 30, the inside begins at 14,31, and column 47 stays grey.
    EXPECT_EQ(tktest::PixelOf(shown, 11, 28), RGB(0xFF, 0, 0));
    EXPECT_EQ(tktest::PixelOf(shown, 13, 30), RGB(0xFF, 0, 0)) << "three pixels wide";
    EXPECT_EQ(tktest::PixelOf(shown, 14, 31), RGB(0xC0, 0xC0, 0xC0)) << "not filled";
    EXPECT_EQ(tktest::PixelOf(shown, 46, 63), RGB(0xFF, 0, 0));
    EXPECT_EQ(tktest::PixelOf(shown, 47, 40), RGB(0xC0, 0xC0, 0xC0)) << "the square leaves the extra column";
    // This point is on the border itself, where the shape has drawn something, and the press still
    // reaches the group.
    tktest::ClickAt(w, 12, 29);
    EXPECT_EQ(groupDowns, 1) << "the shape takes no mouse: its container does";

    tktest::Click(button, 45, 11);
    EXPECT_EQ(clicks, 1);
    int blue = 0;
    const Picture text = tktest::GrabControl(label);
    // Counts pixels of exactly the text's colour. The bound below is a low floor, not the exact
    // number, so it does not depend on the shapes of the letters.
    for (uint32_t p : text.pixels) blue += ColorFromPixel(p) == RGB(0, 0, 0xFF);
    EXPECT_GT(blue, 20) << "the caption is drawn in its colour";
}

// What a hidden page holds is made when the page is first shown, in its stacking order: the
// later sibling in front, both taking clicks and showing what was drawn before.
TEST_F(ControlsTest, ControlsOfAHiddenPageAppearWithIt) {
    PictureBox page(w);
    page.Move(0, 0, 200, 100);
    // Hidden before its children are made and before the window is shown, so their places,
    // colours, handlers and order have to be kept until the page appears.
    page.SetVisible(false);
    PictureBox under(page), over(page);
    under.Move(10, 10, 60, 40);
    over.Move(40, 10, 60, 40);
    under.SetBackColor(RGB(255, 0, 0));
    over.SetBackColor(RGB(0, 0, 255));
    std::vector<std::string> got;
    under.Click = [&] { got.push_back("under"); };
    over.Click = [&] { got.push_back("over"); };
    show();
    // The box itself was not hidden: being on a hidden page is enough to keep it off the screen.
    EXPECT_FALSE(tktest::IsOnScreen(over));

    page.SetVisible(true);
    // Lets the page's controls come up before they are asked about and clicked.
    tktest::ProcessEvents();
    ASSERT_TRUE(tktest::IsOnScreen(under));
    ASSERT_TRUE(tktest::IsOnScreen(over));
    // `under` spans columns 10 to 69 and `over` 40 to 99, so x = 20 meets the first alone and x =
    // 50 meets both.
    tktest::ClickAt(w, 20, 20);
    tktest::ClickAt(w, 50, 20);  // where both lie
    EXPECT_EQ(got, (std::vector<std::string>{"under", "over"}));
    const Picture seen = tktest::GrabControl(page);
    // Rows are stored one after another, so the pixel at x, y is at y * width + x. These are the
    // two points clicked above.
    EXPECT_EQ(ColorFromPixel(seen.pixels[20 * seen.width + 20]), RGB(255, 0, 0));
    EXPECT_EQ(ColorFromPixel(seen.pixels[20 * seen.width + 50]), RGB(0, 0, 255));
}

// ---- ListBox

TEST_F(ControlsTest, ListKeepsItsOrder) {
    struct Case {
        bool sorted;
        std::vector<std::string> added, expected;
    };
    // In the second row "A" goes in before "a", and as equals they stay in that order. In the
    // third the names tie without case and the last digit decides. In the last a leading space
    // sorts before a digit, which puts " 9 x  9" ahead of "10 x 10".
    const std::vector<Case> cases{
        {false, {"b", "A", "c", "a"}, {"b", "A", "c", "a"}},
        {true, {"b", "A", "c", "a"}, {"A", "a", "b", "c"}},  // case ignored; equals go after
        {true, {"PEPE     090.000   2", "ana      050.000   1", "Ana      050.000   3"},
         {"ana      050.000   1", "Ana      050.000   3", "PEPE     090.000   2"}},
        {true, {" 9 x  9", "10 x 10", " 3 x  3"}, {" 3 x  3", " 9 x  9", "10 x 10"}},
    };
    for (const Case& c : cases) {
        ListBox l(w);
        // Set while the list is empty, so each AddItem has to find the place of its own item.
        l.SetSorted(c.sorted);
        for (const auto& s : c.added) l.AddItem(s);
        EXPECT_EQ(Items(l), c.expected);
    }
}

TEST_F(ControlsTest, SettingListIndexRaisesClickAsAClickDoes) {
    ListBox l(w);
    l.Move(10, 10, 150, 120);
    for (const char* s : {"uno", "dos", "tres"}) l.AddItem(s);
    std::vector<int> clicks;
    // Reads the index inside the handler, so the new selection must already be in place when Click
    // is raised.
    l.Click = [&] { clicks.push_back(l.ListIndex()); };
    show();

    l.SetListIndex(1);
    l.SetListIndex(1);  // the same item again: the handling runs again
    l.SetListIndex(7);  // outside: nothing selected, no Click
    // Three calls, two Clicks: index 7 is past the last item, 2, and clears the selection
    // silently.
    EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(l.Text(), "");

    clicks.clear();
    l.SetListIndex(0);
    l.AddItem("cero", 0);  // inserted before the selection: it stays on its item
    EXPECT_EQ(l.ListIndex(), 1);
    EXPECT_EQ(l.Text(), "uno");
    // Takes "cero" out again, so the selection moves back from 1 to 0 and is still on "uno".
    l.RemoveItem(0);
    EXPECT_EQ(l.ListIndex(), 0);
    l.Clear();
    EXPECT_EQ(l.ListIndex(), -1);
    // The braces make a list of one element whose value is 0, not an empty list.
    EXPECT_EQ(clicks, std::vector<int>{0}) << "only SetListIndex clicked";
}

TEST_F(ControlsTest, ClickingItemsRaisesClickAndDblClick) {
    ListBox l(w);
    l.Move(10, 10, 150, 120);
    for (const char* s : {"uno", "dos", "tres"}) l.AddItem(s);
    std::vector<std::string> got;
    l.Click = [&] { got.push_back("Click " + l.Text()); };
    l.DblClick = [&] { got.push_back("DblClick " + l.Text()); };
    show();

    tktest::Click(l, 20, 5);  // the first row
    tktest::Click(l, 20, 5);  // the same row again
    tktest::DoubleClick(l, 20, 5);
    // The two single clicks give one Click each. The double click gives one more for its first
    // press and then DblClick, with no further Click for the second press.
    EXPECT_EQ(got, (std::vector<std::string>{"Click uno", "Click uno", "Click uno", "DblClick uno"}));
    EXPECT_EQ(l.ListIndex(), 0);

    got.clear();
    // Near the bottom of a list 120 high, well past its three rows. Such a click raises nothing.
    tktest::Click(l, 20, 110);  // below the items
    EXPECT_TRUE(got.empty());
}

// A long list draws only the rows in view: the view follows the selection and the items as
// they are replaced.
TEST_F(ControlsTest, LongListShowsTheSelectionAndFollowsItsItems) {
    ListBox l(w);
    l.Move(10, 10, 150, 120);
    char nombre[16];
    for (int i = 0; i < 2000; ++i) {
        std::snprintf(nombre, sizeof nombre, "fila%04d", i);
        l.AddItem(nombre);
    }
    std::vector<std::string> got;
    l.Click = [&] { got.push_back(l.Text()); };
    show();

    l.SetListIndex(1999);
    // SetListIndex raised a Click of its own. It is dropped here so that the mouse's is the only
    // one counted.
    got.clear();
    tktest::Click(l, 20, 5);  // the top row in view, a few above the last
    // An ASSERT, because got[0] is read below and must exist.
    ASSERT_EQ(got.size(), 1u);
    // A range, since which item is on top depends on how many rows fit in the view. Above 1989
    // shows that the view followed the selection to the end.
    EXPECT_GE(l.ListIndex(), 1990);
    EXPECT_LT(l.ListIndex(), 1999);
    EXPECT_EQ(got[0], l.List(l.ListIndex()));

    // The view was at the far end of 2000 items. With one item left it has to come back to the
    // top, or the click at y = 5 would miss it.
    l.Clear();
    l.AddItem("sola");
    tktest::ProcessEvents();  // the view lays out its new rows, as before the player's next click
    got.clear();
    tktest::Click(l, 20, 5);
    tktest::Click(l, 20, 60);  // below the only row
    EXPECT_EQ(got, std::vector<std::string>{"sola"});
}

// ---- ScrollBar

TEST_F(ControlsTest, ScrollBarValueStaysInRangeAndRaisesChange) {
    struct Case {
        const char* what;
        std::function<void(ScrollBar&)> act;
        int value, changes;
    };
    // Each row starts from 50 in the range 0 to 376. Values outside are brought to the nearest
    // limit: 500 gives 376 and -5 gives 0. Moving a limit raises Change only if it moves the
    // value: a max of 10 pulls 50 down to 10, while a max of 1000 leaves it alone.
    const std::vector<Case> cases{
        {"value set", [](ScrollBar& b) { b.SetValue(30); }, 30, 1},
        {"same value", [](ScrollBar& b) { b.SetValue(50); }, 50, 0},
        {"beyond max", [](ScrollBar& b) { b.SetValue(500); }, 376, 1},
        {"below min", [](ScrollBar& b) { b.SetValue(-5); }, 0, 1},
        {"lower max pulls the value down", [](ScrollBar& b) { b.SetMax(10); }, 10, 1},
        {"max to 0", [](ScrollBar& b) { b.SetMax(0); }, 0, 1},
        {"higher max keeps it", [](ScrollBar& b) { b.SetMax(1000); }, 50, 0},
        {"higher min pushes it up", [](ScrollBar& b) { b.SetMin(60); }, 60, 1},
    };
    for (const Case& c : cases) {
        ScrollBar b(w, SCROLL_HORIZONTAL);
        b.SetMax(376);
        b.SetValue(50);
        int changes = 0;
        // Connected after the starting value is set, so the setup is not counted.
        b.Change = [&] { ++changes; };
        c.act(b);
        EXPECT_EQ(b.Value(), c.value) << c.what;
        EXPECT_EQ(changes, c.changes) << c.what;
    }
}

TEST_F(ControlsTest, PlayerMovesTheScrollBar) {
    ScrollBar b(w, SCROLL_HORIZONTAL);
    b.Move(0, 460, 620, 20);
    b.SetMax(376);
    b.SetSmallChange(1);
    b.SetLargeChange(37);
    std::vector<int> values;
    b.Change = [&] { values.push_back(b.Value()); };
    show();

    tktest::Click(b, 612, 10);  // the right arrow
    // The thumb is still near the left end, the value being 1 of 376, so x = 500 falls on the
    // track to its right.
    tktest::Click(b, 500, 10);  // the track right of the thumb
    // The arrow adds the small change, 0 + 1 = 1, and the track the large one, 1 + 37 = 38. Each
    // click raises a single Change.
    EXPECT_EQ(values, (std::vector<int>{1, 38}));
}

// ---- OptionButton

TEST_F(ControlsTest, OptionsOfOneContainerExcludeEachOther) {
    PictureBox panel1(w), panel2(w);
    panel1.Move(0, 0, 171, 90);
    panel2.Move(200, 0, 171, 90);
    OptionButton siempre(panel1), derecho(panel1), other(panel2);
    siempre.Move(68, 34, 92, 18);
    derecho.Move(68, 58, 93, 18);
    other.Move(68, 34, 92, 18);
    std::vector<std::string> clicks;
    siempre.Click = [&] { clicks.push_back("siempre"); };
    derecho.Click = [&] { clicks.push_back("derecho"); };
    show();

    EXPECT_FALSE(siempre.Value());
    EXPECT_FALSE(derecho.Value()) << "none needs to be selected";
    siempre.SetValue(true);
    // `other` has no Click handler, so it does not appear in the list checked at the end.
    other.SetValue(true);
    // Selecting one option clears the other of its container, and the cleared one raises no Click.
    derecho.SetValue(true);  // the second selection wins
    EXPECT_FALSE(siempre.Value());
    EXPECT_TRUE(derecho.Value());
    EXPECT_TRUE(other.Value()) << "another container's option is left alone";

    tktest::Click(siempre, 6, 9);
    EXPECT_TRUE(siempre.Value());
    EXPECT_FALSE(derecho.Value());
    tktest::Click(siempre, 6, 9);  // clicking the selected option keeps it selected
    EXPECT_TRUE(siempre.Value());
    // Selecting raises Click whether code or the mouse does it. The second click on `siempre`
    // changes nothing and adds no entry.
    EXPECT_EQ(clicks, (std::vector<std::string>{"siempre", "derecho", "siempre"}));
}

// ---- TextBox

TEST_F(ControlsTest, TextBoxRaisesChangeForCodeAndTyping) {
    TextBox t(w);
    t.Move(419, 293, 89, 19);
    int changes = 0;
    t.Change = [&] { ++changes; };
    show();
    t.SetText("ANA");
    t.SetText("ANA");
    // The second SetText gave the same text, so it raised no Change.
    EXPECT_EQ(changes, 1);

    // Typing is sent to the window, not to the box, so the box must have the focus first, and the
    // events are processed to let it take effect.
    t.SetFocus();
    tktest::ProcessEvents();
    tktest::TypeText(w, "B");
    // The letter goes in after the text set by code, not before it or in its place.
    EXPECT_EQ(t.Text(), "ANAB");
    EXPECT_EQ(changes, 2);

    t.SetLocked(true);
    tktest::TypeText(w, "C");
    EXPECT_EQ(t.Text(), "ANAB") << "a read-only box takes no typing";
}

TEST_F(ControlsTest, MultiLineTextKeepsItsLineBreaks) {
    TextBox t(w);
    t.MultiLine = true;
    // Locked before the text is set: the lock stops the player's typing, not SetText.
    t.SetLocked(true);
    t.SetBorderStyle(CONTROL_BORDER_NONE);
    t.Move(20, 50, 365, 19);
    t.SetText("uno\r\ndos");
    show();
    // The text comes back with its \r\n pair, not with a bare \n.
    EXPECT_EQ(t.Text(), "uno\r\ndos");
    EXPECT_TRUE(tktest::IsOnScreen(t));
}

// ---- Timer

TEST_F(ControlsTest, TimerTicksOnlyWhenEnabledWithAnInterval) {
    Timer t(w);
    int ticks = 0;
    t.Tick = [&] { ++ticks; };
    show();
    tktest::Wait(30);
    EXPECT_EQ(ticks, 0) << "no interval";
    t.SetInterval(5);
    // No events are processed between setting the interval and disabling, so no tick can slip in
    // before the wait.
    t.SetEnabled(false);
    tktest::Wait(30);
    EXPECT_EQ(ticks, 0) << "disabled";
    t.SetEnabled(true);
    // Three ticks show that the timer repeats and does not fire just once. No exact number is
    // asked, as that would depend on the machine's speed.
    EXPECT_TRUE(tktest::WaitUntil([&] { return ticks >= 3; }));
}

// ---- the window icon

TEST_F(ControlsTest, EveryWindowShowsTheIconDrawnAtEachSize) {
    show();
    Window dialog;
    dialog.Show();
    tktest::WaitExposed(dialog);
    const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    // Comparing the vectors checks the order as well, so a size missing, added or out of place
    // fails.
    EXPECT_EQ(tktest::WindowIconSizes(w), sizes);
    EXPECT_EQ(tktest::WindowIconSizes(dialog), sizes) << "a second window carries the same icon";
    // TearDown unloads `w` alone, so this window is unloaded here.
    dialog.Unload();
}

// ---- pointers

TEST_F(ControlsTest, EachControlShowsItsOwnPointer) {
    PictureBox board(w);
    board.Move(0, 0, 300, 300);
    PictureBox model(board);
    model.Move(10, 10, 50, 50);
    TextBox text(w);
    text.Move(400, 0, 50, 20);
    show();

    struct Case {
        int pointer;
        const char* cursor;
        int shown;
    };
    const std::vector<Case> cases{
        {POINTER_HOURGLASS, "", POINTER_HOURGLASS},
        {POINTER_NODROP, "", POINTER_NODROP},
        {POINTER_SIZEALL, "", POINTER_SIZEALL},
        {POINTER_CUSTOM, "ManoRoja", POINTER_CUSTOM},
        {POINTER_CUSTOM, "NoSuchCursor", POINTER_DEFAULT},  // a missing cursor is the arrow
        {POINTER_DEFAULT, "", POINTER_DEFAULT},
    };
    for (const Case& c : cases) {
        board.SetMousePointer(c.pointer);
        // Set in every round, even to "", so that the name from the round before does not linger.
        board.SetCursorResource(c.cursor);
        EXPECT_EQ(tktest::ShownPointer(board), c.shown) << c.pointer << " " << c.cursor;
        EXPECT_EQ(tktest::ShownPointer(model), POINTER_DEFAULT) << "a child does not take its container's pointer";
    }
    board.SetMousePointer(POINTER_CUSTOM);
    board.SetCursorResource("MANOINDICE");  // names are matched without regard to case
    // Neither expected value is 0, so a call that left these untouched would fail.
    int x = 0, y = 0;
    tktest::CursorHotSpot(board, x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(tktest::ShownPointer(text), POINTER_DEFAULT);
}

TEST_F(ControlsTest, ScreenPointerIsOneState) {
    Screen.SetMousePointer(POINTER_HOURGLASS);
    Screen.SetMousePointer(POINTER_HOURGLASS);
    EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_HOURGLASS);
    EXPECT_EQ(Screen.MousePointer(), POINTER_HOURGLASS);
    Screen.SetMousePointer(POINTER_DEFAULT);
    EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_DEFAULT) << "one default undoes any number of hourglasses";
    // One default more than needed: it must leave the pointer as it is, with no count to go below
    // zero.
    Screen.SetMousePointer(POINTER_DEFAULT);
    EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_DEFAULT);
}

// ---- text

TEST(Fonts, TheGamesFontsMapToInstalledOnes) {
    struct Case {
        Font font;
        const char* family;
        int pixels;
    };
    // Points become pixels at 4/3: 8.25 gives 11, 9.75 gives 13 and 12 gives 16, the three faces
    // there are. 18 points ask for 24 pixels, and the best fit is twice 11, 22. 24 points ask for
    // 32, exactly twice 16. 6 points ask for 8, less than any face has, and get the smallest.
    const std::vector<Case> cases{
        {{"MS Sans Serif", 8.25, true}, "Teselora 13", 11},
        {{"MS Sans Serif", 8.25, false}, "Teselora 13", 11},
        {{"", 8.25, false}, "Teselora 13", 11},
        {{"MS Sans Serif", 9.75, false}, "Teselora 16", 13},
        {{"MS Sans Serif", 12, true}, "Teselora 20", 16},
        // Sizes no window uses: the largest face or whole multiple of one not larger than asked.
        {{"MS Sans Serif", 6, false}, "Teselora 13", 11},
        {{"MS Sans Serif", 10.5, false}, "Teselora 16", 13},
        {{"MS Sans Serif", 18, false}, "Teselora 13", 22},
        {{"MS Sans Serif", 24, true}, "Teselora 20", 32},
        {{"Arial", 9, true}, "Liberation Sans", 12},
    };
    for (const Case& c : cases) {
        const InstalledFont expected{c.family, c.pixels};
        // FontFor is given name and size but not weight, so bold and regular share a face.
        EXPECT_EQ(FontFor(c.font.name, c.font.size), expected) << c.font.name << " " << c.font.size;
        EXPECT_EQ(tktest::ResolvedFontFamily(c.font), c.family) << c.font.name << " is installed";
        EXPECT_EQ(tktest::ResolvedPixelSize(c.font), c.pixels) << c.font.name << " " << c.font.size;
    }
}

TEST(Fonts, TextWidthIsDeterministicAndGrowsWithTheText) {
    // Surfaces of different sizes, to show that the width of a text does not depend on where it is
    // measured.
    Surface a(100, 30), b(50, 20);
    for (Surface* s : {&a, &b}) s->font = Font{"MS Sans Serif", 8.25, true};
    const double w = a.TextWidth("Mostrar modelo");
    EXPECT_GT(w, 40);
    EXPECT_EQ(w, b.TextWidth("Mostrar modelo"));
    EXPECT_EQ(w, static_cast<int>(w)) << "whole pixels";
    EXPECT_LT(a.TextWidth("Mostrar"), w);
    // Trailing spaces count towards the width.
    EXPECT_GT(a.TextWidth("Mostrar modelo   "), w);
    Surface regular(10, 10);
    regular.font = Font{"MS Sans Serif", 8.25, false};
    // Bold is wider than regular even though both resolve to the same family and pixel size.
    EXPECT_LT(regular.TextWidth("Mostrar modelo"), w);
    EXPECT_GT(a.TextHeight("X"), 10);
    Surface arial(10, 10);
    arial.font = Font{"Arial", 9, true};
    EXPECT_GT(arial.TextWidth("Mostrar modelo"), 0);
}

TEST(Fonts, PrintDrawsInTheForeColourInsideTheClip) {
    Surface s(120, 30);
    // The count of other colours below needs this: whatever the text does not cover has to be
    // exactly white.
    s.SetBackColor(RGB(255, 255, 255));
    s.ForeColor = RGB(0, 0, 0xFF);
    s.font = Font{"MS Sans Serif", 8.25, true};
    Region clip;
    // Keeps the leftmost 30 of 120 columns. Ten capital Ms starting at x = 2 run well past that,
    // so there is text to cut off.
    clip.setRect(0, 0, 30, 30);
    s.SelectClipRgn(&clip);
    s.CurrentX = 2;
    s.CurrentY = 3;
    s.Print("MMMMMMMMMM");
    int inside = 0, outside = 0, other = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            const Color c = s.Point(x, y);
            // Blue at column 30 or beyond is text that escaped the clip. Any shade between blue
            // and white goes to `other`.
            if (c == RGB(0, 0, 0xFF)) (x < 30 ? inside : outside)++;
            else if (c != RGB(255, 255, 255)) ++other;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(other, 0) << "no antialiasing: the text has exactly its colour";
}

// ---- context help

TEST_F(ControlsTest, ContextHelpTakesTheNextClick) {
    PictureBox group(w);
    group.Move(0, 0, 300, 300);
    group.WhatsThisHelpID = 40;
    PictureBox inner(group), box(w);
    inner.Move(10, 10, 50, 50);
    box.Move(400, 0, 50, 50);
    box.WhatsThisHelpID = 7;
    int downs = 0;
    box.MouseDown = [&](int, int, double, double) { ++downs; };
    std::vector<int> topics;
    // With a handler set, the topic's number comes here. The handler holds a reference to the
    // local `topics`, so it must be removed before the test ends.
    SetContextHelpHandler([&](int id) { topics.push_back(id); });
    show();

    EnterContextHelp();
    EXPECT_TRUE(InContextHelp());
    EXPECT_EQ(tktest::ShownScreenPointer(), 14) << "the help pointer";
    tktest::Click(box, 5, 5);
    // The mode lasts for one click, so the next click on the same box is an ordinary one.
    EXPECT_FALSE(InContextHelp());
    EXPECT_EQ(downs, 0) << "the control did not see the click";
    tktest::Click(box, 5, 5);
    EXPECT_EQ(downs, 1);

    EnterContextHelp();
    tktest::Click(inner, 5, 5);  // no topic of its own: its container's
    // 7 is the box's own topic. 40 comes from the group, found by going up from `inner`, which has
    // none.
    EXPECT_EQ(topics, (std::vector<int>{7, 40}));
    EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_DEFAULT);
    SetContextHelpHandler(nullptr);
}

TEST_F(ControlsTest, HelpWindowsShowTheirTopic) {
    SetHelpTopic(3, "Mostrar modelo", "Muestra la imagen a la mitad de su tamaño.");
    PictureBox box(w);
    box.Move(0, 0, 50, 50);
    box.WhatsThisHelpID = 3;
    show();
    ShowHelp(3);
    EXPECT_EQ(ShownHelpTitle(), "Mostrar modelo");
    EXPECT_EQ(ShownHelpText(), "Muestra la imagen a la mitad de su tamaño.");
    EnterContextHelp();
    // No handler is set in this test, so the topic opens in a popup, which has a title apart from
    // the help window's.
    tktest::Click(box, 5, 5);
    EXPECT_EQ(ShownHelpPopupTitle(), "Mostrar modelo");
    CloseHelp();
    // Closing takes down both the window and the popup, and an empty title means that neither is
    // shown.
    EXPECT_EQ(ShownHelpTitle(), "");
    EXPECT_EQ(ShownHelpPopupTitle(), "");
    // Topics are kept outside the window and survive CloseHelp, so they are cleared for the tests
    // that follow.
    ClearHelpTopics();
}

TEST_F(ControlsTest, HelpWindowListsItsContentsForThePlayerToChoose) {
    SetHelpTopic(1, "Cómo se juega", "Arrastre las piezas.");
    SetHelpTopic(2, "El cronómetro", "Mide el tiempo.");
    SetHelpTopic(9, "Breve", "Sólo en la ayuda emergente.");
    SetHelpContents({1, 2});
    show();
    ShowHelp(9);  // a topic the contents do not list still shows
    EXPECT_EQ(ShownHelpTitle(), "Breve");
    EXPECT_EQ(ShownHelpContents(), (std::vector<std::string>{"Cómo se juega", "El cronómetro"}));
    // Takes a position in the contents, counted from 0, not a topic number: 1 is the second entry,
    // topic 2.
    tktest::ChooseHelpTopic(1);
    EXPECT_EQ(ShownHelpTitle(), "El cronómetro");
    EXPECT_EQ(ShownHelpText(), "Mide el tiempo.");
    tktest::ChooseHelpTopic(0);
    EXPECT_EQ(ShownHelpTitle(), "Cómo se juega");
    CloseHelp();
    // The list reported is that of the open window, so it is empty once the window closes, before
    // the topics are cleared.
    EXPECT_TRUE(ShownHelpContents().empty());
    ClearHelpTopics();
}

}  // namespace
