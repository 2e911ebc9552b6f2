// The design state of every control kind: each property set after the window loaded goes
// back, on Unload, to what the constructor set, and the next Load starts from that again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/filelists.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/testing.h"
#include "tests/support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

// Checks that unloading a window returns its controls to the state they were built with. One typed
// test runs for each control kind and relies on a matching Kind specialization that makes the
// control, changes its properties and reads them back as named text. The state is recorded before
// the first load, then compared after each of two rounds of showing, changing and unloading.
// Before an unload the test also demands that each recorded property differs from its start, so
// Change and Observe must be kept in step. The file list kinds also depend on a shared temporary
// folder, which serves as the home folder while a test runs.
struct Window : Form {
    Window() { Move(0, 0, 640, 480); }
};

// Every property of a control by name, as text, in the order its kind lists them.
class Props {
public:
    template <class T>
    Props& operator()(const char* name, const T& value) {
        std::ostringstream s;
        s << value;
        items_.emplace_back(name, s.str());
        return *this;
    }
    // Chosen over the template for a Font, which is turned into a single text such as "Arial
    // 12.000000 bold". A change of name, size or weight therefore shows up as a difference.
    Props& operator()(const char* name, const Font& f) {
        return (*this)(name, f.name + " " + std::to_string(f.size) + (f.bold ? " bold" : ""));
    }
    const std::vector<std::pair<std::string, std::string>>& items() const { return items_; }

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

// A folder for the file lists and a home folder that is a drive of its own: a.bmp, b.txt, sub/.
struct ListedFolder {
    // The two files have different endings so that a pattern can tell them apart, and the folder
    // inside gives the directory list something to show.
    ListedFolder() {
        folder.write("a.bmp", "x");
        folder.write("b.txt", "x");
        fs::create_directory(folder / "sub");
    }
    TempFolder folder;
};

const TempFolder& TestFolder() {
    // Created on the first call and kept until the program ends, so every kind sees the same path
    // and the files are written once.
    static const ListedFolder listed;
    return listed.folder;
}

// What every control has.
void ChangeCommon(Control& c) {
    // These values have to differ from what any kind has by design, such as the picture box's 1,
    // 2, 30, 20, because the test rejects a property that looks unchanged.
    c.Move(7, 8, 61, 43);
    c.SetVisible(false);
    c.SetEnabled(false);
    c.SetMousePointer(POINTER_CUSTOM);
    c.SetCursorResource("ManoIndice");
    c.WhatsThisHelpID = 12;
}
// Reads the same properties that ChangeCommon sets, and serves the window as well. A property
// added here needs a matching change, or the test reports it as not changed.
Props ObserveCommon(const Control& c) {
    Props p;
    p("Left", c.Left())("Top", c.Top())("Width", c.Width())("Height", c.Height())("Visible", c.Visible());
    p("Enabled", c.Enabled())("MousePointer", c.MousePointer())("CursorResource", c.CursorResource());
    p("WhatsThisHelpID", c.WhatsThisHelpID);
    return p;
}

// The drawing state of windows and picture boxes, and what is drawn.
void ChangeSurface(Surface& s) {
    // Setting the background clears the surface, so it comes before the point that is drawn
    // further down.
    s.SetBackColor(RGB(1, 2, 3));
    s.ForeColor = RGB(4, 5, 6);
    s.FillColor = RGB(7, 8, 9);
    s.FillStyle = FILLSTYLE_SOLID;
    s.DrawMode = 7;
    s.DrawWidth = 3;
    s.font = Font{"Arial", 12, true};
    s.AutoRedraw = false;
    Picture p;
    // A picture of a single pixel is enough, since only the width of the current picture is
    // observed.
    p.width = p.height = 1;
    p.pixels = {0xFF0D0E0Fu};
    s.SetPicture(p, false);  // clears first, as SetBackColor does: the drawing comes after
    s.PSet(2, 2, RGB(10, 11, 12));
    s.CurrentX = 5;
}
void ObserveSurface(Props& p, const Surface& s) {
    p("BackColor", s.BackColor())("ForeColor", s.ForeColor)("FillColor", s.FillColor)("FillStyle", s.FillStyle);
    p("DrawMode", s.DrawMode)("DrawWidth", s.DrawWidth)("Font", s.font)("AutoRedraw", s.AutoRedraw);
    // The pixel stands for everything drawn and the width for the picture, so unloading must undo
    // the drawing itself and not only the properties.
    p("pixel 2, 2", s.Point(2, 2))("Picture", s.CurrentPicture().width)("CurrentX", s.CurrentX);
}

// Colours and font of the text controls.
void ChangeLook(TextControl& c) {
    // For the controls that have both colours and a font. The command button is not handled here,
    // as its kind observes only the font.
    c.SetBackColor(RGB(20, 21, 22));
    c.SetForeColor(RGB(23, 24, 25));
    c.SetFont(Font{"Arial", 14, true});
}
void ObserveLook(Props& p, const TextControl& c) {
    p("BackColor", c.BackColor())("ForeColor", c.ForeColor())("Font", c.GetFont());
}

// For each kind: how it is made with its design, how every property is changed, and what
// it shows of them.
template <class T>
struct Kind;

// The general template is declared without a body, so a kind added to the type list without its
// own specialization fails to compile instead of going untested.
template <>
struct Kind<PictureBox> {
    static constexpr const char* name = "PictureBox";
    // What is set here, before the window is ever loaded, is the design that each unload must
    // bring back. Here that includes a position and size.
    static std::unique_ptr<PictureBox> Make(Form& w) {
        auto c = std::make_unique<PictureBox>(w);
        c->Move(1, 2, 30, 20);
        return c;
    }
    static void Change(PictureBox& c) {
        ChangeCommon(c);
        c.SetBorderStyle(CONTROL_BORDER_FIXED_SINGLE);
        c.AutoSize = true;
        ChangeSurface(c);
    }
    static Props Observe(const PictureBox& c) {
        Props p = ObserveCommon(c);
        // ScaleWidth is not set directly in Change. It must differ because the box becomes wider,
        // from 30 to 61, and must return with the old size.
        p("BorderStyle", c.BorderStyle())("AutoSize", c.AutoSize)("ScaleWidth", c.ScaleWidth());
        ObserveSurface(p, c);
        return p;
    }
};

template <>
struct Kind<TextBox> {
    static constexpr const char* name = "TextBox";
    static std::unique_ptr<TextBox> Make(Form& w) {
        auto c = std::make_unique<TextBox>(w);
        // Starting with some text shows that unloading restores the designed text and does not
        // merely empty the box.
        c->SetText("uno");
        return c;
    }
    static void Change(TextBox& c) {
        ChangeCommon(c);
        ChangeLook(c);
        c.SetText("dos");
        c.SetLocked(true);
        // A plain field and not a setter, changed while the box is on screen. It has to go back to
        // its designed value just like the properties that have setters.
        c.MultiLine = true;
        c.SetBorderStyle(CONTROL_BORDER_NONE);
    }
    static Props Observe(const TextBox& c) {
        Props p = ObserveCommon(c);
        ObserveLook(p, c);
        p("Text", c.Text())("Locked", c.Locked())("MultiLine", c.MultiLine)("BorderStyle", c.BorderStyle());
        return p;
    }
};

template <>
struct Kind<Label> {
    static constexpr const char* name = "Label";
    static std::unique_ptr<Label> Make(Form& w) {
        auto c = std::make_unique<Label>(w);
        c->SetCaption("uno");
        return c;
    }
    static void Change(Label& c) {
        ChangeCommon(c);
        ChangeLook(c);
        c.SetCaption("dos");
        c.SetAlignment(ALIGN_CENTER);
        c.SetBorderStyle(CONTROL_BORDER_FIXED_SINGLE);
        // A label must start out opaque for this to count as a change, since the test demands a
        // difference for each property.
        c.SetBackStyleOpaque(false);
    }
    static Props Observe(const Label& c) {
        Props p = ObserveCommon(c);
        ObserveLook(p, c);
        p("Caption", c.Caption())("Alignment", c.Alignment())("BorderStyle", c.BorderStyle());
        p("BackStyleOpaque", c.BackStyleOpaque());
        return p;
    }
};

// Joins the rows with a semicolon after each, so that content and order become a single value:
// "uno;" is one row. The directory and file lists are passed here too.
std::string Entries(const ListBox& l) {
    std::string s;
    for (int i = 0; i < l.ListCount(); ++i) s += l.List(i) + ";";
    return s;
}

template <>
struct Kind<ListBox> {
    static constexpr const char* name = "ListBox";
    static std::unique_ptr<ListBox> Make(Form& w) {
        auto c = std::make_unique<ListBox>(w);
        c->AddItem("uno");
        return c;
    }
    static void Change(ListBox& c) {
        ChangeCommon(c);
        ChangeLook(c);
        // Sorting is switched on before the second item goes in, so "dos" lands ahead of "uno" and
        // the list reads "dos;uno;". Index 1 is then "uno". Unloading has to undo the order, the
        // added row and the selection together.
        c.SetSorted(true);
        c.AddItem("dos");
        c.SetListIndex(1);
    }
    static Props Observe(const ListBox& c) {
        Props p = ObserveCommon(c);
        ObserveLook(p, c);
        p("Sorted", c.Sorted())("List", Entries(c))("ListIndex", c.ListIndex());
        return p;
    }
};

template <>
struct Kind<ScrollBar> {
    static constexpr const char* name = "ScrollBar";
    static std::unique_ptr<ScrollBar> Make(Form& w) { return std::make_unique<ScrollBar>(w, SCROLL_VERTICAL); }
    static void Change(ScrollBar& c) {
        ChangeCommon(c);
        // The limits are set before the value, because a value is held within the range in force.
        // 20 lies inside 5 to 50 and is therefore kept as given.
        c.SetMin(5);
        c.SetMax(50);
        c.SetValue(20);
        c.SetSmallChange(3);
        c.SetLargeChange(9);
    }
    static Props Observe(const ScrollBar& c) {
        Props p = ObserveCommon(c);
        p("Min", c.Min())("Max", c.Max())("Value", c.Value())("SmallChange", c.SmallChange());
        p("LargeChange", c.LargeChange());
        return p;
    }
};

template <>
struct Kind<OptionButton> {
    static constexpr const char* name = "OptionButton";
    static std::unique_ptr<OptionButton> Make(Form& w) {
        auto c = std::make_unique<OptionButton>(w);
        c->SetCaption("uno");
        return c;
    }
    static void Change(OptionButton& c) {
        ChangeCommon(c);
        ChangeLook(c);
        c.SetCaption("dos");
        // It is the only option in its window, so selecting it cannot disturb another one, and
        // unloading must leave it unselected again.
        c.SetValue(true);
    }
    static Props Observe(const OptionButton& c) {
        Props p = ObserveCommon(c);
        ObserveLook(p, c);
        p("Caption", c.Caption())("Value", c.Value());
        return p;
    }
};

template <>
struct Kind<CommandButton> {
    static constexpr const char* name = "CommandButton";
    static std::unique_ptr<CommandButton> Make(Form& w) {
        auto c = std::make_unique<CommandButton>(w);
        c->SetCaption("Aceptar");
        return c;
    }
    // Only the caption and the font are changed beyond the common properties, matching what
    // Observe reads for this kind.
    static void Change(CommandButton& c) {
        ChangeCommon(c);
        c.SetCaption("Cancelar");
        c.SetFont(Font{"Arial", 14, true});
    }
    static Props Observe(const CommandButton& c) {
        Props p = ObserveCommon(c);
        p("Caption", c.Caption())("Font", c.GetFont());
        return p;
    }
};

template <>
struct Kind<Shape> {
    static constexpr const char* name = "Shape";
    // Nothing is set after construction, so the design consists of the shape's own defaults, and
    // each value in Change has to differ from them.
    static std::unique_ptr<Shape> Make(Form& w) { return std::make_unique<Shape>(w); }
    static void Change(Shape& c) {
        ChangeCommon(c);
        c.SetKind(SHAPE_SQUARE);
        c.SetBorderColor(RGB(1, 1, 1));
        c.SetBorderWidth(3);
        c.SetBorderVisible(false);
        c.SetFillColor(RGB(2, 2, 2));
        c.SetFillStyle(FILLSTYLE_SOLID);
        c.SetBackColor(RGB(3, 3, 3));
        c.SetBackStyleOpaque(true);
    }
    static Props Observe(const Shape& c) {
        Props p = ObserveCommon(c);
        p("Kind", c.Kind())("BorderColor", c.BorderColor())("BorderWidth", c.BorderWidth());
        p("BorderVisible", c.BorderVisible())("FillColor", c.FillColor())("FillStyle", c.FillStyle());
        p("BackColor", c.BackColor())("BackStyleOpaque", c.BackStyleOpaque());
        return p;
    }
};

template <>
struct Kind<DriveListBox> {
    static constexpr const char* name = "DriveListBox";
    static std::unique_ptr<DriveListBox> Make(Form& w) { return std::make_unique<DriveListBox>(w); }
    static void Change(DriveListBox& c) {
        ChangeCommon(c);
        ChangeLook(c);
        // A result of 0 means the drive was accepted. This depends on SetUp having made the test
        // folder the home folder. A failed assertion leaves only this function, so the test itself
        // checks for fatal failures after the call.
        ASSERT_EQ(c.SetDrive(TestFolder().path()), 0);  // the home folder is a drive
    }
    static Props Observe(const DriveListBox& c) {
        Props p = ObserveCommon(c);
        ObserveLook(p, c);
        p("Drive", c.Drive());
        return p;
    }
};

template <>
struct Kind<DirListBox> {
    static constexpr const char* name = "DirListBox";
    static std::unique_ptr<DirListBox> Make(Form& w) { return std::make_unique<DirListBox>(w); }
    static void Change(DirListBox& c) {
        ChangeCommon(c);
        ChangeLook(c);
        ASSERT_EQ(c.SetPath(TestFolder().path()), 0);
    }
    static Props Observe(const DirListBox& c) {
        Props p = ObserveCommon(c);
        ObserveLook(p, c);
        // The path and the rows are recorded separately: going back to the designed folder must
        // also bring back the rows that belong to it.
        p("Path", c.Path())("List", Entries(c));
        return p;
    }
};

template <>
struct Kind<FileListBox> {
    static constexpr const char* name = "FileListBox";
    static std::unique_ptr<FileListBox> Make(Form& w) { return std::make_unique<FileListBox>(w); }
    static void Change(FileListBox& c) {
        ChangeCommon(c);
        ChangeLook(c);
        ASSERT_EQ(c.SetPath(TestFolder().path()), 0);
        c.SetPattern("*.bmp");
        // The file name comes last because it refers to a row of the list, which the path and the
        // pattern determine. With "*.bmp" only a.bmp remains, and b.txt drops out.
        ASSERT_EQ(c.SetFileName("a.bmp"), 0);
    }
    static Props Observe(const FileListBox& c) {
        Props p = ObserveCommon(c);
        ObserveLook(p, c);
        p("Path", c.Path())("Pattern", c.Pattern())("FileName", c.FileName())("List", Entries(c));
        return p;
    }
};

// The window is the control here: the test shows it and changes it while it is shown.
template <>
struct Kind<Form> {
    static constexpr const char* name = "Form";
    // The window passed in goes unused, because this kind is itself the window to be loaded. The
    // size given here replaces the 640 x 480 from the constructor and so becomes the design.
    static std::unique_ptr<Form> Make(Form&) {
        auto c = std::make_unique<Window>();
        c->Move(10, 20, 200, 100);
        c->SetBackColor(RGB(0xC0, 0xC0, 0xC0));
        return c;
    }
    // The common changes are not applied, since they would hide the window. Visible already
    // differs from the design simply because the window is shown, and hiding it would make the two
    // look equal.
    static void Change(Form& c) {
        ChangeSurface(c);
        c.SetEnabled(false);
        c.SetMousePointer(POINTER_HOURGLASS);
        c.SetCursorResource("ManoIndice");
        c.WhatsThisHelpID = 12;
        c.SetCaption("TESELORA");
        c.SetBorderStyle(BORDER_FIXED_SINGLE);
        c.SetWindowState(WINDOWSTATE_MAXIMIZED);  // the window takes the screen: Left to Height change
        c.KeyPreview = true;
    }
    static Props Observe(const Form& c) {
        Props p = ObserveCommon(c);
        p("Caption", c.Caption())("BorderStyle", c.BorderStyle())("WindowState", c.WindowState());
        p("KeyPreview", c.KeyPreview);
        ObserveSurface(p, c);
        return p;
    }
};

template <>
struct Kind<Timer> {
    static constexpr const char* name = "Timer";
    static std::unique_ptr<Timer> Make(Form& w) { return std::make_unique<Timer>(w); }
    // A timer has no place on screen, so neither the common changes nor the common observations
    // apply. It starts enabled, which is why switching it off counts as a change.
    static void Change(Timer& t) {
        t.SetInterval(1000);
        t.SetEnabled(false);
    }
    static Props Observe(const Timer& t) { return Props()("Interval", t.Interval())("Enabled", t.Enabled()); }
};

// Gives the window that has to be shown and unloaded for a control: its container in general. The
// plain overload below wins when the control is a Form, which is then its own window.
template <class T>
Form& WindowOf(T&, Form& w) {
    return w;
}
Form& WindowOf(Form& f, Form&) { return f; }

template <class T>
class DesignState : public ::testing::Test {
protected:
    // The home folder is a drive, so that the drive list has one to go to.
    void SetUp() override {
        if (const char* h = std::getenv("HOME")) home_ = h;
        // Done before the test body creates any control, so the drive list is built, changed and
        // unloaded under the same home folder.
        setenv("HOME", TestFolder().path().c_str(), 1);
    }
    void TearDown() override { setenv("HOME", home_.c_str(), 1); }
    std::string home_;
};

// Puts the kind's name in the test name in place of a number, so a failure reads
// DesignState/ListBox and not DesignState/3.
struct KindNames {
    template <class T>
    static std::string GetName(int) {
        return Kind<T>::name;
    }
};

using Kinds = ::testing::Types<PictureBox, TextBox, Label, ListBox, ScrollBar, OptionButton, CommandButton, Shape,
                               DriveListBox, DirListBox, FileListBox, Form, Timer>;
TYPED_TEST_SUITE(DesignState, Kinds, KindNames);

TYPED_TEST(DesignState, UnloadFindsTheStartingStateAgain) {
    using K = Kind<TypeParam>;
    // Declared before the control so that it is destroyed after it. For the Form kind it is never
    // shown.
    Window container;
    auto c = K::Make(container);
    Form& window = WindowOf(*c, container);
    // Taken before the first load, so it holds what construction and Make have set and nothing
    // that showing the window may have altered.
    const auto design = K::Observe(*c).items();

    // The second round shows that a window can be loaded, changed and unloaded again from the
    // restored state, and not just that the first unload looks right.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("Load " + std::to_string(round));
        window.Show();
        tktest::WaitExposed(window);
        K::Change(*c);
        // An assertion that fails inside Change returns from that function alone. Without this
        // check the test would go on with a control that was only partly changed.
        if (::testing::Test::HasFatalFailure()) return;
        const auto changed = K::Observe(*c).items();
        // Both lists must be of the same length, since the loop reads them side by side by index.
        ASSERT_EQ(changed.size(), design.size());
        // Guards the test itself: a property that Change leaves alone would match the design after
        // unloading whether or not it is restored. It stays a non-fatal check so that one run
        // names every property that was missed.
        for (size_t i = 0; i < design.size(); ++i)
            EXPECT_NE(changed[i].second, design[i].second) << design[i].first << " is not changed by the test";
        window.Unload();
        // The control object lives on after its window is unloaded, so its properties are read
        // directly at this point, before the next Show could set anything.
        EXPECT_EQ(K::Observe(*c).items(), design);
    }
}

}  // namespace
