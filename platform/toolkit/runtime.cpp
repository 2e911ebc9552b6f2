// The toolkit's life in the process: what the application object installs at start (the text
// renderer, the pacing flush) and takes down before Qt goes; the report of what a handler threw.
#include <cxxabi.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/system/memory.h"
#include "platform/system/pacing.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/toolkit_p.h"

namespace {

HandlerErrorHook& Hook() {
    static HandlerErrorHook hook;
    return hook;
}

std::string ClassName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : t.name();
}

// "the MouseDown handler of a PictureBox in window mensajes", "the Form_Load handler of window careta".
std::string HandlerName(const char* event, const Control* where) {
    std::string s = std::string("the ") + event + " handler";
    if (!where) return s;
    const Control& control = *where;
    const Form& window = where->ParentForm();
    if (&control == &window) return s + " of window " + ClassName(typeid(window));
    return s + " of a " + ClassName(typeid(control)) + " in window " + ClassName(typeid(window));
}

}  // namespace

HandlerErrorHook SetHandlerErrorHook(HandlerErrorHook hook) {
    HandlerErrorHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

namespace toolkit_detail {

void ReportHandlerError(const char* event, const Control* where, const char* what) noexcept {
    try {
        const std::string report = "an exception escaped " + HandlerName(event, where) + ": " +
                                   (what ? what : "(not a std::exception)");
        std::fprintf(stderr, "teselora: %s\n", report.c_str());
        if (Hook()) Hook()(report);
    } catch (...) {
        std::fprintf(stderr, "teselora: an exception escaped the %s handler\n", event);
    }
}

void InstallToolkit() {
    KeepLargeBlocksApart();  // the game's surfaces of megabytes come and go with each puzzle
    InstallTextRenderer();
    SetPacingFlush(&FlushPendingRepaints);
}

// Windows may outlive the application object (global windows): their widgets go now, while
// Qt is still there; the windows themselves stay usable without widgets.
void ShutDownToolkit() {
    ShutDownHelp();
    ShutDownTermination();
    for (Form* f : Forms()) {
        for (Timer* t : Access::timers(*f)) Access::dropTimer(*t);
        Access::dropNatives(*f);
    }
    ClearPaints();
    ClearPointers();
    StopFramePacing();
    SetPacingFlush(nullptr);
    RemoveTextRenderer();
}

}  // namespace toolkit_detail
