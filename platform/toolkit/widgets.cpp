// The controls other than picture boxes: text boxes, labels, list boxes, scroll bars, option
// and command buttons, shapes and timers, each on one Qt widget.
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/toolkit_p.h"

namespace toolkit_detail {
namespace {

// The pair is replaced before the lone CR, so "a\r\nb\rc" becomes "a\nb\nc". In the other order
// each CR LF would turn into two line breaks.
QString ShownText(const std::string& s) {  // the game separates lines with CR LF
    QString q = QString::fromStdString(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QChar('\r'), QChar('\n'));
    return q;
}

// The rows of a list box: its own items, each turned into text only when the view paints it,
// so a folder of thousands of files costs no widget item per file and no text it does not show.
class ListModel : public QAbstractListModel {
public:
    // The box is borrowed, not owned: every row count and text is read through this pointer, so
    // the box has to outlive the model.
    ListModel(QObject* parent, const ListBox* box) : QAbstractListModel(parent), box_(box) {}
    // A valid parent has no rows, which tells the view that this is a flat list and not a tree.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : box_->ListCount(); }
    QVariant data(const QModelIndex& i, int role) const override {
        // The row is checked against the present count because an index may have been made before
        // the list became shorter.
        if (role != Qt::DisplayRole || !i.isValid() || i.row() >= box_->ListCount()) return {};
        return QString::fromStdString(Access::shownText(*box_, i.row()));
    }
    // The items live in the box and need no copying here. The reset makes the view drop its
    // indexes, the current row and the selection, so the caller has to set the row again
    // afterwards.
    void reload() {  // the items were replaced
        beginResetModel();
        endResetModel();
    }

private:
    const ListBox* box_;
};

// The view of a list box. The selection exists twice, here and in the box: user input goes to the
// box through Access, and the box writes its own state back with `syncing` raised, so that its
// writes are not taken for clicks.
class ListWidget : public QListView {
public:
    ListWidget(QWidget* parent, ListBox* box) : QListView(parent), model_(new ListModel(this, box)), box_(box) {
        setModel(model_);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With equal rows the view measures one and reuses its size. Otherwise it would ask for
        // the text of every item to lay them out, and the model's saving would be lost.
        setUniformItemSizes(true);
        // This has to follow setModel, which gives the view the selection model connected here.
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current, const QModelIndex&) {
                    // An invalid index means that the current row was dropped, which is no click.
                    if (syncing || !current.isValid()) return;
                    // The flag is set before the box is told, because the Click handler may
                    // destroy this widget.
                    changedInPress_ = true;
                    Access::indexFromWidget(*box_, current.row());
                });
    }
    bool syncing = false;
    void reload() { model_->reload(); }
    int currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    // A negative row leaves no item current. The highlight is a separate matter, which is why
    // callers in the box also call clearSelection.
    void setCurrentRow(int row) {
        if (row < 0)
            setCurrentIndex(QModelIndex());
        else
            setCurrentIndex(model_->index(row));
    }

protected:
    // A press on the item already selected is a click too.
    void mousePressEvent(QMouseEvent* e) override {
        // The base class may move the current row, and then the connection above has already
        // raised Click. With row 2 current, a press on row 5 clicks once that way and stops at the
        // flag; a second press on row 5 changes nothing, so the click is raised at the end of this
        // method.
        changedInPress_ = false;
        QPointer<ListWidget> alive(this);
        QListView::mousePressEvent(e);
        // `alive` is tested first, since the flag is a member of a widget that a handler may just
        // have destroyed.
        if (!alive || changedInPress_ || e->button() != Qt::LeftButton) return;
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid() && i.row() == currentRow()) Access::indexFromWidget(*box_, i.row());
    }
    // Activation comes after the base class has handled the event, and only if the widget survived
    // that. A double click below the last item has no valid index and activates nothing.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QPointer<ListWidget> alive(this);
        QListView::mouseDoubleClickEvent(e);
        if (!alive || e->button() != Qt::LeftButton) return;
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid()) Access::itemActivated(*box_, i.row());
    }
    // Taking the focus does not select an item, as Qt would.
    void focusInEvent(QFocusEvent* e) override {
        // Qt may make a row current when the view takes the focus. That happens here with
        // `syncing` raised, so no Click results, and the box's own index is then put back. The
        // former flag is restored rather than cleared, in case the focus arrived during an update
        // by the box.
        const bool was = syncing;
        syncing = true;
        QListView::focusInEvent(e);
        const int want = box_->ListIndex();
        if (currentRow() != want) setCurrentRow(want);
        syncing = was;
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Enter on a current row is consumed here, and the widget is not touched after the
        // handler, which may have destroyed it. Without a current row the key takes Qt's normal
        // path.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0) {
            Access::itemActivated(*box_, currentRow());
            return;
        }
        QListView::keyPressEvent(e);
    }

private:
    ListModel* model_;
    ListBox* box_;
    bool changedInPress_ = false;
};

// Keeps no copy of the look: each paint reads it from the shape. The layers go from back to front,
// background, fill and then border, so a solid fill hides the background.
class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, Shape* s) : QWidget(parent), shape_(s) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Shape::Look& k = shape_->GetLook();
        QRect r = rect();
        // The square takes the shorter side and is centred on the longer one: in an area of 100 by
        // 60 it is 60 wide and starts at x = 20.
        if (k.kind == SHAPE_SQUARE) {
            const int side = std::min(r.width(), r.height());
            r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
        }
        QPainter p(this);
        if (k.opaque) p.fillRect(r, QtColor(k.backColor));
        if (k.fillStyle == FILLSTYLE_SOLID) p.fillRect(r, QtColor(k.fillColor));
        if (k.borderVisible && k.borderWidth > 0) {
            // The border lies inside the area, one ring per pixel of width.
            p.setPen(QtColor(k.borderColor));
            // A rectangle drawn with a one-pixel pen covers one pixel more than its size, hence
            // the extra -1. The second condition stops the rings where they meet: in 10 by 4
            // pixels a width of 5 draws only rings 0 and 1.
            for (int i = 0; i < k.borderWidth && 2 * i < std::min(r.width(), r.height()); ++i)
                p.drawRect(r.adjusted(i, i, -i - 1, -i - 1));
        }
    }

private:
    Shape* shape_;
};

}  // namespace

// Border and alignment are also part of the look, but they are set by each control's applyNative
// because every widget class has its own calls for them.
void ApplyLook(QWidget* w, const TextLook& look) {
    SetWidgetColours(w, look.backColor, look.foreColor);
    w->setFont(QtFont(look.font));
}

// Runs after Qt has already toggled the button. Unchecked at this point therefore means that the
// user clicked the option that was selected.
void Access::optionFromWidget(OptionButton& o) {
    auto* rb = static_cast<QRadioButton*>(WidgetOf(o));
    if (!rb) return;
    if (!rb->isChecked()) {  // a click on the selected option leaves it selected
        QSignalBlocker block(rb);
        rb->setChecked(true);
        return;
    }
    // SetValue clears the other options and calls Click, so the whole call is guarded against
    // exceptions reaching Qt's signal code.
    Guarded("Click", &o, [&] { o.SetValue(true); });
}

}  // namespace toolkit_detail

using namespace toolkit_detail;

// ---- TextControl

void TextControl::SetBackColor(Color c) { assignProperty(look_.backColor, c); }
void TextControl::SetForeColor(Color c) { assignProperty(look_.foreColor, c); }
void TextControl::SetFont(const Font& f) { assignProperty(look_.font, f); }

// ---- TextBox

TextBox::TextBox(Control& container) : TextControl(container) { keepDesign(props_); }
// The native part is released here and not left to the base class, because the widget's
// connections use members of this class, which are gone by the time the base destructor runs. The
// other controls do the same.
TextBox::~TextBox() { native_.reset(); }

// The choice between the two widget classes is made only here; applyNative finds out which one it
// has by casting.
void TextBox::createNative() {
    if (props_.multiLine) {
        auto* w = new QPlainTextEdit(ContainerWidget(*this));
        w->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        w->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        w->document()->setDocumentMargin(1);
        QObject::connect(w, &QPlainTextEdit::textChanged, w, [this, w] {
            // The editor separates lines with LF while the property holds CR LF, so "a\nb" is
            // stored as "a\r\nb". ShownText does the reverse.
            QString t = w->toPlainText();
            t.replace(QChar('\n'), QStringLiteral("\r\n"));
            Access::textFromWidget(*this, t.toStdString());
        });
        AdoptWidget(*this, w, w->viewport());
    } else {
        auto* w = new QLineEdit(ContainerWidget(*this));
        QObject::connect(w, &QLineEdit::textChanged, w,
                         [this](const QString& t) { Access::textFromWidget(*this, t.toStdString()); });
        AdoptWidget(*this, w);
    }
    applyNative();
}

void TextBox::applyNative() {
    Control::applyNative();
    QWidget* w = WidgetOf(*this);
    if (!w) return;
    // Without the block, setting the text would come back through textFromWidget. A stored "a\nb"
    // would return as "a\r\nb", differ from the property, and so rewrite it and raise Change.
    QSignalBlocker block(w);
    ApplyLook(w, look_);
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        const QString t = ShownText(props_.text);
        // Setting the text moves the cursor and drops the undo history, so it is left alone when
        // only a colour, the font or the lock has changed.
        if (e->toPlainText() != t) e->setPlainText(t);
        e->setReadOnly(props_.locked);
        e->setFrameShape(look_.border ? QFrame::StyledPanel : QFrame::NoFrame);
    } else if (auto* l = qobject_cast<QLineEdit*>(w)) {
        const QString t = QString::fromStdString(props_.text);
        if (l->text() != t) l->setText(t);
        l->setReadOnly(props_.locked);
        l->setFrame(look_.border != 0);
    }
}

// The widget's signals are blocked in applyNative, so Change is called here, once, whether or not
// a widget exists. Assigning the text already held raises nothing.
void TextBox::SetText(const std::string& text) {
    if (text == props_.text) return;
    props_.text = text;
    applyNative();
    Change();
}

// The way in for typing. The widget already shows the text, so only the property is updated,
// before Change runs and may read it.
void TextBox::textFromWidget(const std::string& text) {
    if (text == props_.text) return;
    props_.text = text;
    Guarded("Change", this, [&] { Change(); });
}

void TextBox::SetLocked(bool locked) { assignProperty(props_.locked, locked); }
void TextBox::SetBorderStyle(int style) { assignProperty(look_.border, style); }

// ---- Label

Label::Label(Control& container) : TextControl(container) {
    keepDesign(props_);
    // These replace the defaults of the look that the label shares with the other text controls.
    look_.backColor = RGB(0xC0, 0xC0, 0xC0);
    look_.border = CONTROL_BORDER_NONE;
}
Label::~Label() { native_.reset(); }

void Label::createNative() {
    auto* w = new QLabel(ContainerWidget(*this));
    w->setWordWrap(true);
    AdoptWidget(*this, w);
    applyNative();
}

// Copies the whole look and caption each time. The plain text format makes a caption such as
// "<b>x</b>" appear with its tags as characters, and without an opaque background the container
// shows through the label.
void Label::applyNative() {
    Control::applyNative();
    auto* w = static_cast<QLabel*>(WidgetOf(*this));
    if (!w) return;
    ApplyLook(w, look_);
    w->setText(ShownText(props_.caption));
    w->setTextFormat(Qt::PlainText);
    w->setAutoFillBackground(props_.opaque);
    // Any alignment value other than right or centre counts as left.
    const Qt::Alignment h = look_.alignment == ALIGN_RIGHT    ? Qt::AlignRight
                            : look_.alignment == ALIGN_CENTER ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
    w->setAlignment(h | Qt::AlignTop);
    w->setFrameStyle(look_.border ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

void Label::SetCaption(const std::string& caption) { assignProperty(props_.caption, caption); }
void Label::SetAlignment(int alignment) { assignProperty(look_.alignment, alignment); }
void Label::SetBorderStyle(int style) { assignProperty(look_.border, style); }
void Label::SetBackStyleOpaque(bool opaque) { assignProperty(props_.opaque, opaque); }

// ---- ListBox

ListBox::ListBox(Control& container) : TextControl(container) { keepDesign(list_); }
ListBox::~ListBox() { native_.reset(); }

void ListBox::createNative() {
    auto* w = new ListWidget(ContainerWidget(*this), this);
    AdoptWidget(*this, w, w->viewport());
    applyNative();
}

void ListBox::applyNative() {
    Control::applyNative();
    auto* w = static_cast<ListWidget*>(WidgetOf(*this));
    if (!w) return;
    // A signal blocker on the view would not do here, because row changes are signalled by its
    // selection model, a separate object. The flag is a plain bool, so it is lowered before
    // showItems, which raises and lowers it itself.
    w->syncing = true;
    ApplyLook(w, look_);
    w->setFrameShape(look_.border ? QFrame::StyledPanel : QFrame::NoFrame);
    w->syncing = false;
    showItems();
}

// Called after each change of the items. The reset in reload loses the current row, so the row is
// set again from list_.index, in that order. Without a widget nothing is lost: list_ holds the
// state, and createNative shows it later.
void ListBox::showItems() {
    auto* w = static_cast<ListWidget*>(WidgetOf(*this));
    if (!w) return;
    w->syncing = true;
    w->reload();
    w->setCurrentRow(list_.index);
    if (list_.index < 0) w->clearSelection();
    w->syncing = false;
}

namespace {
// A strict "less than", as the binary search in AddItem needs: "abc" and "ABC" count as equal,
// neither being less.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
}
}  // namespace

// Items already in the list are not reordered. The search in AddItem relies on sorted items, so
// this belongs before the first of them is added.
void ListBox::SetSorted(bool sorted) { list_.sorted = sorted; }

// A sorted list ignores `index` and puts an equal item after those already there: "beta" added to
// "Alpha", "Beta" lands at 2. In an unsorted list an index out of range, such as the default of a
// negative one, appends.
void ListBox::AddItem(const std::string& item, int index) {
    size_t at;
    if (list_.sorted)
        at = static_cast<size_t>(std::upper_bound(list_.items.begin(), list_.items.end(), item, LessIgnoringCase) -
                                 list_.items.begin());
    else if (index < 0 || index > ListCount())
        at = list_.items.size();
    else
        at = static_cast<size_t>(index);
    list_.items.insert(list_.items.begin() + static_cast<long>(at), item);
    // With item 1 selected, an insertion at 1 moves the selection to 2. No selection is -1, which
    // is below every position and stays as it is.
    if (list_.index >= static_cast<int>(at)) ++list_.index;  // the selection stays on its item
    showItems();
}

// An index out of range is ignored. Removing the selected item leaves none selected, and removing
// one above it moves the index up: with 4 selected, removing 2 gives 3. Click is not raised in
// either case.
void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) return;
    list_.items.erase(list_.items.begin() + index);
    if (list_.index == index)
        list_.index = -1;
    else if (list_.index > index)
        --list_.index;
    showItems();
}

void ListBox::Clear() {
    list_.items.clear();
    list_.index = -1;
    showItems();
}

// An index out of range gives an empty string, the same result as an item that is empty.
std::string ListBox::List(int index) const {
    if (index < 0 || index >= ListCount()) return std::string();
    return list_.items[static_cast<size_t>(index)];
}

// A valid index raises Click even if it was selected already. An index out of range removes the
// selection silently.
void ListBox::SetListIndex(int index) {
    if (index < 0 || index >= ListCount()) {
        list_.index = -1;
        showItems();
        return;
    }
    list_.index = index;
    if (auto* w = static_cast<ListWidget*>(WidgetOf(*this))) {
        // With the flag raised the view does not report the new row, so Click is raised once,
        // below, with or without a widget.
        w->syncing = true;
        w->setCurrentRow(index);
        w->syncing = false;
    }
    Click();
}

// The index is stored first so that the handler sees the new selection. It may equal the old one,
// since a press on the selected item also arrives here.
void ListBox::indexFromWidget(int index) {
    list_.index = index;
    Guarded("Click", this, [&] { Click(); });
}

void ListBox::setItems(std::vector<std::string> items, int index) {
    // The comparison has to come before the move, which replaces the old items. The index is then
    // checked against the new count. Click is not raised.
    const bool same = items == list_.items;
    list_.items = std::move(items);
    list_.index = index >= 0 && index < ListCount() ? index : -1;
    auto* w = static_cast<ListWidget*>(WidgetOf(*this));
    if (!same || !w) {
        showItems();
        return;
    }
    // The same items: only the selection changes, and the view keeps its place.
    w->syncing = true;
    w->setCurrentRow(list_.index);
    if (list_.index < 0) w->clearSelection();
    w->syncing = false;
}

// ---- ScrollBar

ScrollBar::ScrollBar(Control& container, int orientation) : Control(&container), orientation_(orientation) {
    keepDesign(props_);
}
ScrollBar::~ScrollBar() { native_.reset(); }

void ScrollBar::createNative() {
    auto* w = new QScrollBar(orientation_ == SCROLL_VERTICAL ? Qt::Vertical : Qt::Horizontal, ContainerWidget(*this));
    w->setTracking(false);  // dragging the thumb changes the value when it is released
    w->setFocusPolicy(Qt::NoFocus);
    // The value is stored and announced through valueFromWidget; nothing is written back to the
    // widget, which already has it.
    QObject::connect(w, &QScrollBar::valueChanged, w, [this](int v) { Access::valueFromWidget(*this, v); });
    AdoptWidget(*this, w);
    applyNative();
}

void ScrollBar::applyNative() {
    Control::applyNative();
    auto* w = static_cast<QScrollBar*>(WidgetOf(*this));
    if (!w) return;
    // Setting the range can move the thumb by itself: going from 0..10 to 20..30 forces it to 20.
    // Unblocked, that passing value would be reported as a change made by the user.
    QSignalBlocker block(w);
    // The ends may come in either order: a min of 10 and a max of 0 give the range 0 to 10.
    w->setRange(std::min(props_.min, props_.max), std::max(props_.min, props_.max));
    w->setSingleStep(props_.small);
    w->setPageStep(props_.large);
    w->setValue(props_.value);
}

// The value is clamped before it is compared, so in a range of 0 to 10 that stands at 10, asking
// for 15 raises no Change.
void ScrollBar::SetValue(int value) {
    const int v = std::clamp(value, std::min(props_.min, props_.max), std::max(props_.min, props_.max));
    if (v == props_.value) return;
    props_.value = v;
    applyNative();
    Change();
}

// The value follows the new range at once, and Change tells of it only if it moved. With 0..10 and
// value 3, a min of 5 gives 5. Moving both ends to 20..30 takes two steps: the min of 20 makes the
// range 10..20 and the value 10, then the max of 30 makes the value 20, with a Change each time.
void ScrollBar::SetMin(int min) {
    props_.min = min;
    const int old = props_.value;
    props_.value = std::clamp(props_.value, std::min(props_.min, props_.max), std::max(props_.min, props_.max));
    applyNative();
    if (props_.value != old) Change();
}

void ScrollBar::SetMax(int max) {
    props_.max = max;
    const int old = props_.value;
    props_.value = std::clamp(props_.value, std::min(props_.min, props_.max), std::max(props_.min, props_.max));
    applyNative();
    if (props_.value != old) Change();
}

// Zero and negative steps become 1.
void ScrollBar::SetSmallChange(int step) { assignProperty(props_.small, std::max(1, step)); }
void ScrollBar::SetLargeChange(int step) { assignProperty(props_.large, std::max(1, step)); }

void ScrollBar::valueFromWidget(int value) {
    if (value == props_.value) return;
    props_.value = value;
    Guarded("Change", this, [&] { Change(); });
}

// ---- OptionButton

OptionButton::OptionButton(Control& container) : TextControl(container) {
    keepDesign(props_);
    look_.backColor = RGB(0xC0, 0xC0, 0xC0);
    look_.border = CONTROL_BORDER_NONE;
}
OptionButton::~OptionButton() { native_.reset(); }

void OptionButton::createNative() {
    auto* w = new QRadioButton(ContainerWidget(*this));
    w->setAutoExclusive(false);  // the toolkit excludes, so that none may be selected
    w->setAutoFillBackground(true);
    // The signal is clicked and not toggled, so that setChecked calls made by the toolkit do not
    // arrive here as user input.
    QObject::connect(w, &QRadioButton::clicked, w, [this] { Access::optionFromWidget(*this); });
    AdoptWidget(*this, w);
    applyNative();
}

void OptionButton::applyNative() {
    Control::applyNative();
    auto* w = static_cast<QRadioButton*>(WidgetOf(*this));
    if (!w) return;
    QSignalBlocker block(w);
    ApplyLook(w, look_);
    w->setText(QString::fromStdString(props_.caption));
    w->setChecked(props_.value);
}

// The group is the option buttons directly inside the same container. The others are cleared field
// by field, without a Click of their own, and this button's Click comes last, when just one is
// selected. Setting false can leave the group with none selected and raises nothing.
void OptionButton::SetValue(bool value) {
    if (value == props_.value) return;
    props_.value = value;
    if (value && Container()) {
        for (Control* sibling : Access::children(*Container())) {
            auto* o = dynamic_cast<OptionButton*>(sibling);
            if (o && o != this && o->props_.value) {
                o->props_.value = false;
                o->applyNative();
            }
        }
    }
    applyNative();
    if (value) Click();
}

void OptionButton::SetCaption(const std::string& caption) { assignProperty(props_.caption, caption); }

// ---- CommandButton

CommandButton::CommandButton(Control& container) : Control(&container) { keepDesign(props_); }
CommandButton::~CommandButton() { native_.reset(); }

void CommandButton::createNative() {
    auto* w = new QPushButton(ContainerWidget(*this));
    // Click is the button's only way back to the control, and it is guarded because it is called
    // from Qt's signal code.
    QObject::connect(w, &QPushButton::clicked, w, [this] { Guarded("Click", this, [&] { Click(); }); });
    AdoptWidget(*this, w);
    applyNative();
}

void CommandButton::applyNative() {
    Control::applyNative();
    auto* w = static_cast<QPushButton*>(WidgetOf(*this));
    if (!w) return;
    w->setText(QString::fromStdString(props_.caption));
    w->setFont(QtFont(props_.font));
}

void CommandButton::SetCaption(const std::string& caption) { assignProperty(props_.caption, caption); }
void CommandButton::SetFont(const Font& f) { assignProperty(props_.font, f); }

// ---- Shape

Shape::Shape(Control& container) : Control(&container) { keepDesign(look_); }
Shape::~Shape() { native_.reset(); }

void Shape::createNative() {
    auto* w = new ShapeWidget(ContainerWidget(*this), this);
    AdoptWidget(*this, w);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::applyNative() {
    Control::applyNative();
    // Only schedules a repaint; the paint then reads the new look.
    if (QWidget* w = WidgetOf(*this)) w->update();
}

void Shape::SetKind(int kind) { assignProperty(look_.kind, kind); }
void Shape::SetBorderColor(Color c) { assignProperty(look_.borderColor, c); }
void Shape::SetBorderWidth(int width) { assignProperty(look_.borderWidth, width); }
void Shape::SetBorderVisible(bool visible) { assignProperty(look_.borderVisible, visible); }
void Shape::SetFillColor(Color c) { assignProperty(look_.fillColor, c); }
void Shape::SetFillStyle(int style) { assignProperty(look_.fillStyle, style); }
void Shape::SetBackColor(Color c) { assignProperty(look_.backColor, c); }
void Shape::SetBackStyleOpaque(bool opaque) { assignProperty(look_.opaque, opaque); }

// ---- Timer

struct Timer::Native {
    QTimer timer;
};

// Destroys just the Qt timer. Interval and enabled state stay in the Timer, so a later update can
// create a new one.
void toolkit_detail::Access::dropTimer(Timer& t) { t.native_.reset(); }

// The form keeps a plain pointer to each of its timers. The destructor takes it out again through
// form_, so the form's list must still exist then.
Timer::Timer(Control& container) : form_(&container.ParentForm()) {
    design_.Keep(props_);
    form_->timers_.push_back(this);
}

Timer::~Timer() {
    auto& timers = form_->timers_;
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
    native_.reset();
}

// Any value is stored, but update runs the timer only for one above zero.
void Timer::SetInterval(int ms) {
    props_.interval = ms;
    update();
}

void Timer::SetEnabled(bool enabled) {
    props_.enabled = enabled;
    update();
}

// Brings the Qt timer into line with the properties, and has to be called whenever one of the
// conditions below changes. Once started, the timer ticks repeatedly until it is stopped.
void Timer::update() {
    const bool run = form_->Loaded() && Enabled() && Interval() > 0 && HaveApplication();
    if (!run) {
        // The stopped timer is kept, with its connection, for the next start.
        if (native_) native_->timer.stop();
        return;
    }
    if (!native_) {
        native_ = std::make_unique<Native>();
        // The Qt timer is also the context of the connection, so destroying it ends the ticks. An
        // exception from Tick is reported with the form as its place.
        QObject::connect(&native_->timer, &QTimer::timeout, &native_->timer,
                         [this] { Guarded("Timer Tick", form_, [&] { Tick(); }); });
    }
    // Setting the interval or enabling again starts the count afresh, as a new timer would.
    native_->timer.start(Interval());
}
