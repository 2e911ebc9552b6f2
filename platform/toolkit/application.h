// The application object: one per process, created first by the program and by GUI tests.
#pragma once

#include <functional>
#include <memory>
#include <string>

class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int exec();  // runs the event loop until EndProgram(), and returns its status
    static Application* instance();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether a window can be opened, asked before the application object is made: Qt ends the
// process when it finds no display. On X the display is connected to (the connection's look at
// the screen then chooses the scale); another platform Qt was told to use is taken on trust.
enum class NoDisplay { None, NotSet, Unreachable };
struct DisplayCheck {
    NoDisplay problem = NoDisplay::None;
    std::string name;  // the display that could not be reached
};
DisplayCheck CheckDisplay();

// Leaves the event loop; the program then ends with `status`. Before the loop has started (start-up
// decides the program must not run) exec() then returns at once.
void EndProgram(int status = 0);

// Runs `f` from the event loop once the event being handled now is done (at once when there is
// no application). What it throws is reported as a handler's exception is.
void RunSoon(std::function<void()> f);

// An exception that escapes an event handler stops at the toolkit, which reports it on
// stderr, naming the event, and then passes the same report to this hook, when one is set
// (the GUI tests' main makes the running test fail). Returns the hook it replaces.
using HandlerErrorHook = std::function<void(const std::string& report)>;
HandlerErrorHook SetHandlerErrorHook(HandlerErrorHook hook);
