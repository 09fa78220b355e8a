#include "framework/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>

namespace vendriks::fw {

namespace {

// The write end of the pipe of the one object, for the handler.
volatile sig_atomic_t gWriteEnd = -1;
// What each stop signal did before, and whether our handler took its place.
struct sigaction gOldActions[SessionEnd::kStopSignalCount];
bool gReplaced[SessionEnd::kStopSignalCount] = {};

bool IsIgnored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// Nothing but a write: it is all a signal handler may safely do here.
extern "C" void OnStopSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (gWriteEnd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(gWriteEnd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

const int SessionEnd::kStopSignals[kStopSignalCount] = {SIGTERM, SIGINT, SIGHUP};

SessionEnd::SessionEnd(QObject* parent) : QObject(parent) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0) {
        gWriteEnd = pipe_[1];
        notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadStopSignals(); });
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        ::sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int i = 0; i < kStopSignalCount; ++i) {
            // A stop signal the program was started with ignored, as nohup
            // starts it with SIGHUP ignored, stays ignored.
            gReplaced[i] = ::sigaction(kStopSignals[i], nullptr, &gOldActions[i]) == 0 &&
                           !IsIgnored(gOldActions[i]) &&
                           ::sigaction(kStopSignals[i], &action, nullptr) == 0;
        }
    }
    // The session's request to save: answered at once, and the log-out is
    // never held up (no interaction is asked for, nothing is cancelled).
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { emit SaveRequested(); },
                Qt::DirectConnection);
    }
}

SessionEnd::~SessionEnd() {
    if (pipe_[1] < 0) {
        return;
    }
    for (int i = 0; i < kStopSignalCount; ++i) {
        if (gReplaced[i]) ::sigaction(kStopSignals[i], &gOldActions[i], nullptr);
        gReplaced[i] = false;
    }
    gWriteEnd = -1;
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void SessionEnd::ReadStopSignals() {
    unsigned char bytes[16];
    ssize_t n;
    int last = 0;
    while ((n = ::read(pipe_[0], bytes, sizeof bytes)) > 0) {
        last = bytes[n - 1];
    }
    if (last != 0) {
        emit StopRequested(last);
    }
}

}  // namespace vendriks::fw
