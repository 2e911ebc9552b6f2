// The application object: one per process, created first by the program and by GUI tests.
#pragma once

#include <memory>

class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int exec();  // runs the event loop until EndProgram()
    static Application* instance();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

void EndProgram();  // leaves the event loop; the program then ends
