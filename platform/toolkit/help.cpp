// The help window, the help pop-up and the context-help mode.
#include "platform/toolkit/help.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>
#include <map>
#include <utility>

#include "platform/toolkit/text.h"
#include "platform/toolkit/toolkit_p.h"

namespace toolkit_detail {
namespace {

std::map<int, std::pair<std::string, std::string>>& Topics() {
    static std::map<int, std::pair<std::string, std::string>> topics;
    return topics;
}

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

struct HelpWindow {
    QPointer<QWidget> window;
    QLabel* title = nullptr;
    QTextBrowser* text = nullptr;
};
HelpWindow helpWindow;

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
                if (!active) return true;
                active = false;
                awaitingRelease = true;
                ApplyOverride();
                const int topic = TopicAt(static_cast<QWidget*>(o));
                auto h = handler;
                Guarded("context help", nullptr, [&] { h ? h(topic) : ShowHelpPopup(topic); });
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (!o->isWidgetType()) return false;
                if (awaitingRelease) {
                    awaitingRelease = false;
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

bool ContextHelpActive() { return contextHelp && contextHelp->active; }

void ShutDownHelp() {
    CloseHelp();
    delete helpWindow.window.data();
    helpWindow = HelpWindow();
    delete popup.data();
    if (contextHelp && HaveApplication()) qApp->removeEventFilter(contextHelp);
    delete contextHelp;
    contextHelp = nullptr;
}

}  // namespace toolkit_detail

using namespace toolkit_detail;

void SetHelpTopic(int topic, const std::string& title, const std::string& text) {
    Topics()[topic] = {title, text};
}

void ClearHelpTopics() { Topics().clear(); }

void ShowHelp(int topic) {
    if (!HaveApplication()) return;
    if (!helpWindow.window) {
        auto* w = new QWidget(nullptr, Qt::Window);
        auto* layout = new QVBoxLayout(w);
        helpWindow.title = new QLabel(w);
        helpWindow.title->setFont(HelpFont(true, 12));
        helpWindow.text = new QTextBrowser(w);
        helpWindow.text->setFont(HelpFont(false, 9.75));
        layout->addWidget(helpWindow.title);
        layout->addWidget(helpWindow.text);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize size(std::min(520, screen.width()), std::min(400, screen.height()));
        w->setGeometry(QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
        helpWindow.window = w;
    }
    const auto [title, text] = TopicOf(topic);
    helpWindow.window->setWindowTitle(QString::fromStdString(title));
    helpWindow.title->setText(QString::fromStdString(title));
    helpWindow.text->setPlainText(QString::fromStdString(text));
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
    popup->adjustSize();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint at = QCursor::pos() + QPoint(8, 8);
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
    if (!m.active && !m.awaitingRelease) qApp->installEventFilter(&m);
    m.active = true;
    ApplyOverride();
}

void LeaveContextHelp() {
    if (!contextHelp || !contextHelp->active) return;
    contextHelp->active = false;
    if (!contextHelp->awaitingRelease && HaveApplication()) qApp->removeEventFilter(contextHelp);
    ApplyOverride();
}

bool InContextHelp() { return ContextHelpActive(); }

void SetContextHelpHandler(std::function<void(int helpId)> handler) { Mode().handler = std::move(handler); }

std::string ShownHelpTitle() {
    return helpWindow.window && helpWindow.window->isVisible() ? helpWindow.title->text().toStdString() : std::string();
}
std::string ShownHelpText() {
    return helpWindow.window && helpWindow.window->isVisible() ? helpWindow.text->toPlainText().toStdString()
                                                               : std::string();
}
std::string ShownHelpPopupTitle() {
    return popup && popup->isVisible() ? popup->title->text().toStdString() : std::string();
}
std::string ShownHelpPopupText() {
    return popup && popup->isVisible() ? popup->text->text().toStdString() : std::string();
}
