#include "platform/toolkit/application.h"

#include <QApplication>
#include <QTimer>

#include "platform/toolkit/toolkit_p.h"

struct Application::Impl {
    explicit Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

namespace {
Application* current = nullptr;
bool ended = false;  // EndProgram was called: exec returns at once
int endStatus = 0;
}  // namespace

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {
    current = this;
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
