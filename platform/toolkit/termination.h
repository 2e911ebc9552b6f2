// Requests from outside to end the program: the termination signals SIGTERM and SIGHUP, and
// the end of the desktop session. The handler runs from the event loop (inside modal windows
// and event pumping too, not during busy pauses), never inside the signal handler. Until a
// handler is set the signals keep their default action, which ends the process at once.
#pragma once

#include <functional>

void SetTerminationHandler(std::function<void()> handler);  // nullptr: the default action again

// Ends the process at once, without unwinding what is running: for after the program has
// saved what it must on such a request.
[[noreturn]] void EndProgramNow();
