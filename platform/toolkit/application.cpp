#include "platform/toolkit/application.h"

#include <QApplication>

struct Application::Impl {
    explicit Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

namespace {
Application* current = nullptr;
}

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) { current = this; }

Application::~Application() { current = nullptr; }

int Application::exec() { return QApplication::exec(); }

Application* Application::instance() { return current; }

void EndProgram() { QApplication::exit(0); }
