// Termination requests: SIGTERM and SIGHUP reach the program's handler from the event loop,
// also inside a modal window, never from inside the signal handler.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/toolkit/form.h"
#include "platform/toolkit/termination.h"
#include "platform/toolkit/testing.h"

namespace {

void WaitFor(const int& calls, int n) {
    tktest::WaitUntil([&] { return calls >= n; });
}

TEST(Termination, SignalsReachTheHandlerFromTheEventLoop) {
    int calls = 0;
    SetTerminationHandler([&] { ++calls; });
    raise(SIGTERM);
    EXPECT_EQ(calls, 0) << "ran inside the signal handler";
    WaitFor(calls, 1);
    EXPECT_EQ(calls, 1);
    raise(SIGHUP);
    WaitFor(calls, 2);
    EXPECT_EQ(calls, 2);

    // While a modal window waits for the player.
    Form dialog;
    dialog.Move(0, 0, 40, 40);
    tktest::After(0, [] { raise(SIGTERM); });
    tktest::After(20, [&] {
        WaitFor(calls, 3);
        dialog.Unload();
    });
    dialog.Show(SHOW_MODAL);
    EXPECT_EQ(calls, 3);

    // Without a handler the signals have their default action again.
    SetTerminationHandler(nullptr);
    struct sigaction now = {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
