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
}

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {
    current = this;
    toolkit_detail::InstallToolkit();
}

Application::~Application() {
    toolkit_detail::ShutDownToolkit();
    current = nullptr;
}

int Application::exec() { return QApplication::exec(); }

Application* Application::instance() { return current; }

void EndProgram() { QApplication::exit(0); }

void RunSoon(std::function<void()> f) {
    if (!toolkit_detail::HaveApplication()) {
        toolkit_detail::Guarded("RunSoon", nullptr, f);
        return;
    }
    QTimer::singleShot(0, qApp, [f = std::move(f)] { toolkit_detail::Guarded("RunSoon", nullptr, f); });
}
