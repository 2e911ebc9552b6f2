#include "platform/toolkit/application.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/system/scale.h"
#include "platform/toolkit/toolkit_p.h"
#include "platform/toolkit/x11.h"

namespace {

// Whether Qt will open on X: only there is the screen looked at before Qt starts.
bool WillRunOnX() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return std::strncmp(platform, "xcb", 3) == 0;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return !(session && std::strcmp(session, "wayland") == 0);
}

// The X screen, looked at once before Qt starts: by the display check and by the scale.
const std::optional<toolkit_detail::XScreenLook>& XScreenBeforeQt() {
    static const std::optional<toolkit_detail::XScreenLook> look = toolkit_detail::LookAtXScreen();
    return look;
}

// The game draws at a whole number of screen pixels per game pixel. Qt reads its scale once,
// when the application object is made, so it is chosen before: on X from the screen's size
// and the desktop's Xft.dpi. Elsewhere Qt's own factor from the desktop is rounded down.
void ChooseScaleBeforeQt() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    const char* asked = std::getenv("TESELORA_ESCALA");
    const ScaleRequest request = ParseScaleRequest(asked);
    if (request.ignored)
        std::fprintf(stderr, "teselora: TESELORA_ESCALA=%s no es un número entero desde 1: no se tiene en cuenta\n", asked);
    if (!WillRunOnX()) return;
    const std::optional<toolkit_detail::XScreenLook>& screen = XScreenBeforeQt();
    if (!screen) return;
    const int scale =
        ChooseScale(screen->width, screen->height, DesktopScaleFromResources(screen->resources), request.scale);
    // Qt then takes no factor of its own from the desktop (a screen factor of 1 would not stop
    // it), and multiplies every screen by exactly this one.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
}

// While the application object is made, a fatal message (Qt found no display it could use) ends
// the program in one line with status 1, where Qt would abort with a core dump.
QtMessageHandler handlerBeforeQt = nullptr;
void FatalWithoutCore(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (handlerBeforeQt)
            handlerBeforeQt(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        return;
    }
    std::fprintf(stderr, "teselora: no se puede abrir la pantalla: %s\n", qPrintable(message.section(u'\n', 0, 0)));
    std::fflush(stderr);
    std::_Exit(1);
}

int& AfterChoosingScale(int& argc) {
    ChooseScaleBeforeQt();
    handlerBeforeQt = qInstallMessageHandler(FatalWithoutCore);
    return argc;
}

}  // namespace

DisplayCheck CheckDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool onX = WillRunOnX();
    if (platform && *platform && !onX && std::strncmp(platform, "wayland", 7) != 0) return {};  // offscreen, vnc...
    const char* display = std::getenv(onX ? "DISPLAY" : "WAYLAND_DISPLAY");
    if (!onX && !(display && *display)) display = std::getenv("DISPLAY");  // Qt falls back to X
    if (!display || !*display) return {NoDisplay::NotSet, ""};
    if (onX && !XScreenBeforeQt()) return {NoDisplay::Unreachable, display};
    return {};
}

struct Application::Impl {
    explicit Impl(int& argc, char** argv) : app(AfterChoosingScale(argc), argv) {
        qInstallMessageHandler(handlerBeforeQt);
    }
    QApplication app;
};

namespace {
Application* current = nullptr;
bool ended = false;  // EndProgram was called: exec returns at once
int endStatus = 0;
}  // namespace

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {
    current = this;
    // Every top-level window without an icon of its own shows the application's: the nine
    // pieces drawn at each size the window manager may ask for.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/pictures/teselora-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    toolkit_detail::InstallToolkit();
}

Application::~Application() {
    toolkit_detail::ShutDownToolkit();
    current = nullptr;
}

// QApplication::exit before the loop runs is forgotten when the loop starts.
int Application::exec() { return ended ? endStatus : QApplication::exec(); }

Application* Application::instance() { return current; }

void EndProgram(int status) {
    ended = true;
    endStatus = status;
    QApplication::exit(status);
}

void RunSoon(std::function<void()> f) {
    if (!toolkit_detail::HaveApplication()) {
        toolkit_detail::Guarded("RunSoon", nullptr, f);
        return;
    }
    QTimer::singleShot(0, qApp, [f = std::move(f)] { toolkit_detail::Guarded("RunSoon", nullptr, f); });
}
