// The help window, the help pop-up and the context-help mode.
#include "platform/toolkit/help.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/toolkit/text.h"
#include "platform/toolkit/toolkit_p.h"

namespace toolkit_detail {
namespace {

// Keeps help topics as titles and texts by number and shows them in a window with a contents list
// or in a small pop-up near the mouse pointer. ShowHelp makes the window once and refills it at
// each call; ShowHelpPopup makes a new pop-up each time. Context help is an event filter on the
// whole application: EnterContextHelp installs it, and the next mouse press is turned into a help
// number for the handler or, without one, the pop-up. All of this is shared state of the process,
// and ShutDownHelp deletes the widgets and the filter.
std::map<int, std::pair<std::string, std::string>>& Topics() {
    static std::map<int, std::pair<std::string, std::string>> topics;
    return topics;
}

// An unknown topic gives an empty title and text, so it shows as a blank page. The lookup uses
// find because operator[] would add the missing topic.
std::pair<std::string, std::string> TopicOf(int topic) {
    auto it = Topics().find(topic);
    return it == Topics().end() ? std::pair<std::string, std::string>() : it->second;
}

QFont HelpFont(bool bold, double size) {
    Font f;
    f.name = "MS Sans Serif";
    f.size = size;
    f.bold = bold;
    return QtFont(f);
}

std::vector<int>& Contents() {
    static std::vector<int> contents;
    return contents;
}

// Used until SetHelpWindowCaptions replaces them. They are read when help is shown, so a window
// already open keeps its close button text until the next ShowHelp.
struct HelpCaptions {
    std::string window = "Help";
    std::string close = "Close";
};
HelpCaptions& Captions() {
    static HelpCaptions captions;
    return captions;
}

// A window of its own with the contents, the topic and a close button; Esc closes it.
class HelpWindowWidget : public QWidget {
public:
    HelpWindowWidget() : QWidget(nullptr, Qt::Window) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape)
            hide();
        else
            QWidget::keyPressEvent(e);
    }
};

// The plain pointers are children of the window and die with it, so test window, which then turns
// null by itself, before using them.
struct HelpWindow {
    QPointer<QWidget> window;
    QLabel* title = nullptr;
    QListWidget* contents = nullptr;
    QTextBrowser* text = nullptr;
    QPushButton* close = nullptr;
    std::vector<int> rows;  // the topic of each row of the contents
};
HelpWindow helpWindow;

// The window must exist already. A topic outside the contents still shows its text, with no row
// selected; with rows 10, 20, 30, topic 20 selects row 1 and topic 50 gives -1.
void ShowTopicInWindow(int topic) {
    const auto [title, text] = TopicOf(topic);
    helpWindow.window->setWindowTitle(QString::fromStdString(Captions().window));
    helpWindow.title->setText(QString::fromStdString(title));
    helpWindow.text->setPlainText(QString::fromStdString(text));
    const auto row = std::find(helpWindow.rows.begin(), helpWindow.rows.end(), topic);
    // Without this, setCurrentRow would raise currentRowChanged, whose handler calls this function
    // again.
    const QSignalBlocker quiet(helpWindow.contents);
    helpWindow.contents->setCurrentRow(row == helpWindow.rows.end() ? -1 : static_cast<int>(row - helpWindow.rows.begin()));
}

void MakeHelpWindow() {
    auto* w = new HelpWindowWidget;
    SetWidgetColours(w, RGB(0xC0, 0xC0, 0xC0), 0);
    w->setAutoFillBackground(true);
    auto* layout = new QGridLayout(w);
    helpWindow.title = new QLabel(w);
    helpWindow.title->setFont(HelpFont(true, 12));
    SetWidgetColours(helpWindow.title, RGB(0xC0, 0xC0, 0xC0), RGB(0, 0, 0x80));
    helpWindow.contents = new QListWidget(w);
    helpWindow.contents->setFont(HelpFont(false, 8.25));
    helpWindow.contents->setFixedWidth(210);
    helpWindow.text = new QTextBrowser(w);
    helpWindow.text->setFont(HelpFont(false, 9.75));
    for (QWidget* page : {static_cast<QWidget*>(helpWindow.contents), static_cast<QWidget*>(helpWindow.text)})
        SetWidgetColours(page, RGB(0xFF, 0xFF, 0xFF), 0);
    helpWindow.close = new QPushButton(w);
    helpWindow.close->setFont(HelpFont(true, 8.25));
    layout->addWidget(helpWindow.title, 0, 0, 1, 2);
    layout->addWidget(helpWindow.contents, 1, 0);
    layout->addWidget(helpWindow.text, 1, 1);
    layout->addWidget(helpWindow.close, 2, 1, Qt::AlignRight);
    // The row is -1 when nothing is selected, hence the range check.
    QObject::connect(helpWindow.contents, &QListWidget::currentRowChanged, [](int row) {
        if (row >= 0 && row < static_cast<int>(helpWindow.rows.size())) ShowTopicInWindow(helpWindow.rows[static_cast<size_t>(row)]);
    });
    // Closing only hides the window, so the next ShowHelp uses the same one again.
    QObject::connect(helpWindow.close, &QPushButton::clicked, w, &QWidget::hide);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // At most 720 x 520, and 40 pixels less than the screen each way. A 640 x 480 screen gives 600
    // x 440, placed at (19, 19).
    const QSize size(std::min(720, screen.width() - 40), std::min(520, screen.height() - 40));
    w->setGeometry(QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
    helpWindow.window = w;
}

// Any press or key on it closes it. Closing hides the object without deleting it; the next
// ShowHelpPopup or ShutDownHelp does that. Wrapped text and the width limit make long topics grow
// downwards.
class Popup : public QFrame {
public:
    Popup() : QFrame(nullptr, Qt::Popup) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        auto* layout = new QVBoxLayout(this);
        title = new QLabel(this);
        title->setFont(HelpFont(true, 8.25));
        text = new QLabel(this);
        text->setFont(HelpFont(false, 8.25));
        text->setWordWrap(true);
        layout->addWidget(title);
        layout->addWidget(text);
        SetWidgetColours(this, RGB(0xFF, 0xFF, 0xE1), 0);
        setAutoFillBackground(true);
        setMaximumWidth(360);
    }
    QLabel* title;
    QLabel* text;

protected:
    void mousePressEvent(QMouseEvent*) override { close(); }
    void keyPressEvent(QKeyEvent*) override { close(); }
};
QPointer<Popup> popup;

// While the mode is on, presses are taken before any widget sees them.
class ContextHelpFilter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                if (!o->isWidgetType()) return false;  // the window itself; its widget follows
                // The topic has been picked but the button is not up yet: further presses are
                // swallowed too.
                if (!active) return true;
                // The mode ends before the handler runs, so the handler may call EnterContextHelp
                // to start it again. The filter stays installed until the release, which the
                // widget must not get without its press.
                active = false;
                awaitingRelease = true;
                ApplyOverride();
                const int topic = TopicAt(static_cast<QWidget*>(o));
                // A copy, because the handler may replace itself through SetContextHelpHandler
                // while it is running.
                auto h = handler;
                Guarded("context help", nullptr, [&] { h ? h(topic) : ShowHelpPopup(topic); });
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (!o->isWidgetType()) return false;
                if (awaitingRelease) {
                    awaitingRelease = false;
                    // The handler may have turned the mode on again, and then the filter has to
                    // stay.
                    if (!active) qApp->removeEventFilter(this);
                }
                return true;
            case QEvent::MouseMove:
                return false;
            case QEvent::KeyPress:
                if (active && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                    LeaveContextHelp();
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

    // Climbs from the widget to the nearest one that belongs to a control, then through that
    // control's containers to the first nonzero help number. A control with 0 inside a container
    // with 120 answers 120; 0 means none was found.
    static int TopicAt(QWidget* w) {
        for (; w; w = w->parentWidget()) {
            void* p = w->property("tkControl").value<void*>();
            if (!p) continue;
            for (Control* c = static_cast<Control*>(p); c; c = Access::container(*c))
                if (c->WhatsThisHelpID != 0) return c->WhatsThisHelpID;
            return 0;
        }
        return 0;
    }

    bool active = false;
    bool awaitingRelease = false;
    std::function<void(int)> handler;
};
ContextHelpFilter* contextHelp = nullptr;

ContextHelpFilter& Mode() {
    if (!contextHelp) contextHelp = new ContextHelpFilter;
    return *contextHelp;
}

}  // namespace

// Reads the pointer directly, so that asking does not create the filter.
bool ContextHelpActive() { return contextHelp && contextHelp->active; }

QListWidget* HelpContentsList() {
    return helpWindow.window && helpWindow.window->isVisible() ? helpWindow.contents : nullptr;
}

void ShutDownHelp() {
    CloseHelp();
    delete helpWindow.window.data();
    // Clears the child pointers and rows left over from the deleted window, so a later ShowHelp
    // starts from nothing.
    helpWindow = HelpWindow();
    delete popup.data();
    if (contextHelp && HaveApplication()) qApp->removeEventFilter(contextHelp);
    delete contextHelp;
    contextHelp = nullptr;
}

}  // namespace toolkit_detail

using namespace toolkit_detail;

// Replaces a topic of the same number. A page already on screen keeps its old text.
void SetHelpTopic(int topic, const std::string& title, const std::string& text) {
    Topics()[topic] = {title, text};
}

void SetHelpContents(const std::vector<int>& topics) { Contents() = topics; }

void SetHelpWindowCaptions(const std::string& window, const std::string& closeButton) {
    Captions() = HelpCaptions{window, closeButton};
}

void ClearHelpTopics() {
    Topics().clear();
    Contents().clear();
}

void ShowHelp(int topic) {
    if (!HaveApplication()) return;
    if (!helpWindow.window) MakeHelpWindow();
    {
        // Clearing and filling can change the current row, which would show a topic while rows is
        // only partly filled.
        const QSignalBlocker quiet(helpWindow.contents);
        helpWindow.contents->clear();
        helpWindow.rows.clear();
        for (int t : Contents()) {
            helpWindow.contents->addItem(QString::fromStdString(TopicOf(t).first));
            // Added together with its item, so that row i of the list is always rows[i].
            helpWindow.rows.push_back(t);
        }
    }
    helpWindow.close->setText(QString::fromStdString(Captions().close));
    // Comes after the filling, since it looks the topic up in rows.
    ShowTopicInWindow(topic);
    helpWindow.window->show();
    helpWindow.window->raise();
    helpWindow.window->activateWindow();
}

void ShowHelpPopup(int topic) {
    if (!HaveApplication()) return;
    delete popup.data();
    popup = new Popup;
    const auto [title, text] = TopicOf(topic);
    popup->title->setText(QString::fromStdString(title));
    popup->text->setText(QString::fromStdString(text));
    // The size must be settled before the clamping below uses it.
    popup->adjustSize();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint at = QCursor::pos() + QPoint(8, 8);
    // Keeps the pop-up on the screen: on one 640 wide, a pop-up 200 wide wanted at 608 moves to
    // 439. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow, when the pop-up is wider than the screen.
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - popup->width())));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - popup->height())));
    popup->move(at);
    popup->show();
}

void CloseHelp() {
    if (helpWindow.window) helpWindow.window->hide();
    if (popup) popup->close();
}

void EnterContextHelp() {
    if (!HaveApplication()) return;
    ContextHelpFilter& m = Mode();
    // The filter is installed exactly while one of the two flags is set, so a repeated call does
    // not install it again.
    if (!m.active && !m.awaitingRelease) qApp->installEventFilter(&m);
    m.active = true;
    ApplyOverride();
}

void LeaveContextHelp() {
    if (!contextHelp || !contextHelp->active) return;
    contextHelp->active = false;
    // With a release still due, the filter stays and removes itself when that release comes.
    if (!contextHelp->awaitingRelease && HaveApplication()) qApp->removeEventFilter(contextHelp);
    ApplyOverride();
}

bool InContextHelp() { return ContextHelpActive(); }

// May be called before the mode is ever entered; it does not turn it on. An empty handler brings
// back the pop-up.
void SetContextHelpHandler(std::function<void(int helpId)> handler) { Mode().handler = std::move(handler); }

std::string ShownHelpTitle() {
    return helpWindow.window && helpWindow.window->isVisible() ? helpWindow.title->text().toStdString() : std::string();
}
std::string ShownHelpText() {
    return helpWindow.window && helpWindow.window->isVisible() ? helpWindow.text->toPlainText().toStdString()
                                                               : std::string();
}
// Reads the titles from the list on screen, which can differ from Contents() if that was set after
// the last ShowHelp.
std::vector<std::string> ShownHelpContents() {
    std::vector<std::string> titles;
    if (!helpWindow.window || !helpWindow.window->isVisible()) return titles;
    for (int i = 0; i < helpWindow.contents->count(); ++i) titles.push_back(helpWindow.contents->item(i)->text().toStdString());
    return titles;
}

std::string ShownHelpPopupTitle() {
    return popup && popup->isVisible() ? popup->title->text().toStdString() : std::string();
}
std::string ShownHelpPopupText() {
    return popup && popup->isVisible() ? popup->text->text().toStdString() : std::string();
}
