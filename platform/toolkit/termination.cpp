// Termination signals reach the event loop through a pipe: the signal handler only writes a
// byte to it (all that is safe there), and a socket notifier on the other end runs the handler.
#include "platform/toolkit/termination.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "platform/toolkit/toolkit_p.h"

namespace toolkit_detail {
namespace {

int fds[2] = {-1, -1};
std::function<void()> handler;
QSocketNotifier* notifier = nullptr;
QMetaObject::Connection sessionEnd;

extern "C" void OnTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(fds[1], &byte, 1);
    errno = saved;
}

void RunHandler() {
    auto h = handler;  // the handler may replace itself
    if (h) Guarded("termination", nullptr, h);
}

void Drain() {
    char bytes[64];
    while (read(fds[0], bytes, sizeof bytes) > 0) {
    }
    RunHandler();
}

void SetSignals(void (*action)(int)) {
    struct sigaction sa = {};
    sa.sa_handler = action;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

}  // namespace

void ShutDownTermination() {
    SetSignals(SIG_DFL);
    handler = nullptr;
    QObject::disconnect(sessionEnd);
    delete notifier;
    notifier = nullptr;
}

}  // namespace toolkit_detail

using namespace toolkit_detail;

void SetTerminationHandler(std::function<void()> h) {
    handler = std::move(h);
    if (!handler || !HaveApplication()) {
        ShutDownTermination();
        return;
    }
    if (fds[0] < 0 && pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;  // no pipe: the default action stays
    if (!notifier) {
        notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read);
        QObject::connect(notifier, &QSocketNotifier::activated, [] { Drain(); });
    }
#if QT_CONFIG(sessionmanager)
    if (!sessionEnd) {
        sessionEnd = QObject::connect(qApp, &QGuiApplication::commitDataRequest, [](QSessionManager&) { RunHandler(); });
    }
#endif
    SetSignals(OnTerminationSignal);
}

void EndProgramNow() { std::_Exit(0); }
