#pragma once

#include <QObject>

class QSocketNotifier;

namespace vendriks::fw {

// Turns the ways a desktop program is told to end into Qt signals, delivered
// from the event loop like any other event:
// - a stop signal (SIGTERM, SIGINT, SIGHUP) asks the program to end now;
// - the session manager's request to save (the desktop session is ending)
//   asks it to save at once, without asking anybody; the session may then
//   end it at any moment, or go on when the log-out was cancelled.
//
// The signal handler only writes the signal's number into a pipe, which a
// socket notifier reads in the event loop. A stop signal that is ignored when
// the object is made (nohup starts a program with SIGHUP ignored) is left
// ignored. One object at a time; its end puts back the handlers it replaced.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    explicit SessionEnd(QObject* parent = nullptr);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // The stop signals this object answers.
    static constexpr int kStopSignalCount = 3;
    static const int kStopSignals[kStopSignalCount];

signals:
    // A stop signal came, with its number.
    void StopRequested(int signalNumber);
    // The desktop session asks the program to save its data now.
    void SaveRequested();

private:
    void ReadStopSignals();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vendriks::fw
