// The controls a window carries: picture boxes (drawing surfaces on screen), text boxes,
// labels, list boxes, scroll bars, option and command buttons, rectangle shapes and timers.
//
//     PictureBox Pic_Trabajo{*this};            // a child of the form
//     PictureBox Pic_Muestra{Pic_Trabajo};      // a child of the board, moves with it
//     Pic_Trabajo.AutoRedraw = false;           // not persistent: repainted through Paint
//     Pic_Trabajo.Paint = [this] { BitBlt(Pic_Trabajo, 0, 0, w, h, Pic_Imagen, 0, 0, SRCCOPY); };
//     ScrollBar BarraHor{*this, SCROLL_HORIZONTAL};
//     BarraHor.Change = [this] { Pic_Trabajo.SetLeft(-BarraHor.Value()); };
//     Timer Timer1{*this};  Timer1.SetInterval(1000);  Timer1.Tick = [this] { Timer1_Timer(); };
//
// Colours are the game's 0x00BBGGRR; fonts are the game's names, mapped in one place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/raster/surface.h"
#include "platform/toolkit/control.h"

class Form;

constexpr int CONTROL_BORDER_NONE = 0;
constexpr int CONTROL_BORDER_FIXED_SINGLE = 1;  // a sunken frame two pixels wide

// A drawing surface on screen (or hidden). Its buffer is what it shows; drawing on a shown
// one reaches the screen at the latest at the next Refresh, pacing pause or return to the
// event loop. Width and Height are the outer size of the control; ScaleWidth and ScaleHeight
// the inner size, which is the size of the surface (the outer size less the border).
//
// AutoRedraw false (not persistent): it raises Paint, from the event loop, whenever
// something uncovers part of it (a control over it or inside it moved, resized or hidden, a
// window over it closed, the window shown, the box itself shown, moved or resized), so that
// the owner redraws it. Drawing is never lost either way: the buffer keeps it.
class PictureBox : public Control, public Surface {
    struct Props {
        int border = CONTROL_BORDER_NONE;
        bool autoSize = false;
    } props_;

public:
    explicit PictureBox(Control& container);
    // A box inside another box (without this, braces would pick the deleted copy).
    explicit PictureBox(PictureBox& container) : PictureBox(static_cast<Control&>(container)) {}
    ~PictureBox() override;

    int Width() const { return Control::Width(); }
    int Height() const { return Control::Height(); }
    int ScaleWidth() const { return Surface::Width(); }
    int ScaleHeight() const { return Surface::Height(); }

    int BorderStyle() const { return props_.border; }
    void SetBorderStyle(int style);
    bool& AutoSize = props_.autoSize;  // SetPicture then sizes the control to the picture

    // Draws the picture at (0, 0); with AutoSize (or autoSize) the box takes its size.
    void SetPicture(const Picture& p);
    void SetPicture(const Picture& p, bool autoSize);
    void SetPicture(std::shared_ptr<const Picture> p, bool autoSize);  // shares the pixels
    // Sizes the surface (the inner area) and the control with it.
    void Resize(int width, int height);

    Event<> Paint;

protected:
    int borderWidth() const override;
    void createNative() override;
    void applyNative() override;
    void geometryChanged() override;

private:
    friend struct toolkit_detail::Access;
    void fitControlToSurface();
};

constexpr int ALIGN_LEFT = 0;
constexpr int ALIGN_RIGHT = 1;
constexpr int ALIGN_CENTER = 2;

// Colours and font of the controls that show text: the record of every text control.
struct TextLook {
    Color backColor = RGB(255, 255, 255);
    Color foreColor = 0;
    Font font;
    int alignment = ALIGN_LEFT;
    int border = CONTROL_BORDER_FIXED_SINGLE;
};

// A control that shows text in a TextLook. Setting a colour or the font puts the whole
// control on its widget again; Unload puts back the look of the design.
class TextControl : public Control {
public:
    Color BackColor() const { return look_.backColor; }
    void SetBackColor(Color c);
    Color ForeColor() const { return look_.foreColor; }
    void SetForeColor(Color c);
    const Font& GetFont() const { return look_.font; }
    void SetFont(const Font& f);

protected:
    explicit TextControl(Control& container) : Control(&container) { keepDesign(look_); }
    TextLook look_;
};

// A text box. Change is raised whenever the text changes, by the player or by SetText.
// MultiLine must be chosen before the window loads; multi-line text wraps long lines and
// takes "\r\n" or "\n" between lines.
class TextBox : public TextControl {
    struct Props {
        std::string text;
        bool locked = false;
        bool multiLine = false;
    } props_;

public:
    explicit TextBox(Control& container);
    ~TextBox() override;

    const std::string& Text() const { return props_.text; }
    void SetText(const std::string& text);
    bool Locked() const { return props_.locked; }
    void SetLocked(bool locked);  // read-only
    bool& MultiLine = props_.multiLine;
    int BorderStyle() const { return look_.border; }
    void SetBorderStyle(int style);

    Event<> Change;

protected:
    void createNative() override;
    void applyNative() override;
    bool textPointer() const override { return true; }
    bool clicksFromMouse() const override { return false; }
    bool handlesDoubleClick() const override { return true; }  // a double click selects a word

private:
    friend struct toolkit_detail::Access;
    void textFromWidget(const std::string& text);
};

// A label: a caption in its colours and font, aligned in its box.
class Label : public TextControl {
public:
    explicit Label(Control& container);
    ~Label() override;

    const std::string& Caption() const { return props_.caption; }
    void SetCaption(const std::string& caption);
    int Alignment() const { return look_.alignment; }
    void SetAlignment(int alignment);
    int BorderStyle() const { return look_.border; }
    void SetBorderStyle(int style);
    bool BackStyleOpaque() const { return props_.opaque; }
    void SetBackStyleOpaque(bool opaque);

protected:
    void createNative() override;
    void applyNative() override;

private:
    struct Props {
        std::string caption;
        bool opaque = true;
    } props_;
};

// A list of texts, sorted or in the order added. ListIndex -1 is no selection. Setting
// ListIndex from code to an item raises Click, as a click on an item by the player does
// (also when that item already was the selected one); Clear and RemoveItem raise nothing.
class ListBox : public TextControl {
public:
    explicit ListBox(Control& container);
    ~ListBox() override;

    // Sorted lists keep their items in ascending order, letter case ignored; an item equal
    // to others goes after them. Set before adding items.
    bool Sorted() const { return list_.sorted; }
    void SetSorted(bool sorted);

    void AddItem(const std::string& item, int index = -1);  // index ignored when sorted
    void RemoveItem(int index);
    void Clear();
    std::string List(int index) const;  // "" outside the list
    int ListCount() const { return static_cast<int>(list_.items.size()); }
    int ListIndex() const { return list_.index; }
    void SetListIndex(int index);  // outside 0..ListCount-1: no selection, no Click
    std::string Text() const { return List(list_.index); }

protected:
    void createNative() override;
    void applyNative() override;
    bool clicksFromMouse() const override { return false; }
    // Items shown for item i (folder lists indent theirs).
    virtual std::string shownText(int i) const { return list_.items[static_cast<size_t>(i)]; }
    void setItems(std::vector<std::string> items, int index);  // replaces all, no events
    virtual void itemActivated(int index) { (void)index; }     // double click or Enter

private:
    friend struct toolkit_detail::Access;
    void indexFromWidget(int index);  // the player selected an item
    void showItems();                 // the widget shows the items and the selection anew
    struct ListProps {
        std::vector<std::string> items;
        int index = -1;
        bool sorted = false;
    } list_;
};

constexpr int SCROLL_HORIZONTAL = 0;
constexpr int SCROLL_VERTICAL = 1;

// A scroll bar: Value from Min to Max. Change is raised whenever Value changes: by the
// player (arrows, track, the thumb when released) or from code, including a lower Max or a
// higher Min pulling Value in.
class ScrollBar : public Control {
public:
    ScrollBar(Control& container, int orientation);
    ~ScrollBar() override;

    int Value() const { return props_.value; }
    void SetValue(int value);  // clamped to Min..Max
    int Min() const { return props_.min; }
    void SetMin(int min);
    int Max() const { return props_.max; }
    void SetMax(int max);
    int SmallChange() const { return props_.small; }
    void SetSmallChange(int step);
    int LargeChange() const { return props_.large; }
    void SetLargeChange(int step);
    int Orientation() const { return orientation_; }

    Event<> Change;

protected:
    void createNative() override;
    void applyNative() override;
    bool clicksFromMouse() const override { return false; }

private:
    friend struct toolkit_detail::Access;
    void valueFromWidget(int value);
    int orientation_;  // fixed at construction
    struct Props {
        int value = 0, min = 0, max = 32767, small = 1, large = 1;
    } props_;
};

// An option button. The option buttons of one container exclude each other; none needs to
// be selected. Click is raised when it becomes selected, by the player or by SetValue(true).
class OptionButton : public TextControl {
public:
    explicit OptionButton(Control& container);
    ~OptionButton() override;

    bool Value() const { return props_.value; }
    void SetValue(bool value);
    const std::string& Caption() const { return props_.caption; }
    void SetCaption(const std::string& caption);

protected:
    void createNative() override;
    void applyNative() override;
    bool clicksFromMouse() const override { return false; }

private:
    friend struct toolkit_detail::Access;
    struct Props {
        std::string caption;
        bool value = false;
    } props_;
};

// A push button with a caption; Click when pressed and released over it (or by the keyboard).
class CommandButton : public Control {
public:
    explicit CommandButton(Control& container);
    ~CommandButton() override;

    const std::string& Caption() const { return props_.caption; }
    void SetCaption(const std::string& caption);
    const Font& GetFont() const { return props_.font; }
    void SetFont(const Font& f);

protected:
    void createNative() override;
    void applyNative() override;
    bool clicksFromMouse() const override { return false; }

private:
    struct Props {
        std::string caption;
        Font font;
    } props_;
};

constexpr int SHAPE_RECTANGLE = 0;
constexpr int SHAPE_SQUARE = 1;  // the largest square centred in the control's area

// A rectangle drawn over its container. It takes no mouse input: the container gets it.
class Shape : public Control {
public:
    explicit Shape(Control& container);
    ~Shape() override;

    int Kind() const { return look_.kind; }
    void SetKind(int kind);
    Color BorderColor() const { return look_.borderColor; }
    void SetBorderColor(Color c);
    int BorderWidth() const { return look_.borderWidth; }
    void SetBorderWidth(int width);  // drawn inside the control's area
    bool BorderVisible() const { return look_.borderVisible; }
    void SetBorderVisible(bool visible);
    Color FillColor() const { return look_.fillColor; }
    void SetFillColor(Color c);
    int FillStyle() const { return look_.fillStyle; }
    void SetFillStyle(int style);  // FILLSTYLE_SOLID or FILLSTYLE_TRANSPARENT
    Color BackColor() const { return look_.backColor; }
    void SetBackColor(Color c);
    bool BackStyleOpaque() const { return look_.opaque; }
    void SetBackStyleOpaque(bool opaque);

    struct Look {
        int kind = SHAPE_RECTANGLE;
        Color borderColor = 0;
        int borderWidth = 1;
        bool borderVisible = true;
        Color fillColor = 0;
        int fillStyle = FILLSTYLE_TRANSPARENT;
        Color backColor = RGB(255, 255, 255);
        bool opaque = false;
    };
    const Look& GetLook() const { return look_; }

protected:
    void createNative() override;
    void applyNative() override;

private:
    Look look_;
};

// A timer of a window: raises Tick every Interval milliseconds while it is enabled and its
// window is loaded (also inside modal windows and DoEvents loops; not during busy pauses).
class Timer {
public:
    explicit Timer(Control& container);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return props_.interval; }
    void SetInterval(int ms);  // 0 stops it
    bool Enabled() const { return props_.enabled; }
    void SetEnabled(bool enabled);

    Event<> Tick;

private:
    friend class Form;
    friend struct toolkit_detail::Access;
    void update();  // starts or stops the native timer to match the properties
    Form* form_;
    struct Props {
        int interval = 0;
        bool enabled = true;
    } props_;
    DesignState design_;  // kept and put back with its window's controls
    struct Native;
    std::unique_ptr<Native> native_;
};
