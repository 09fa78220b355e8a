#pragma once

// The modeless windows that one window owns, at most one of each kind. The
// registry opens them, brings an open one to the front and closes them; it
// hears of a window's end from Qt, so no window tells its owner it closed.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

namespace vendriks::fw {

class Dialog;

class OwnedWindows : public QObject {
    Q_OBJECT
public:
    // changed hears of every window that opened or ended, with its kind.
    explicit OwnedWindows(std::function<void(int kind)> changed, QObject* parent = nullptr);

    // Brings the open window of the kind to the front, or makes one with
    // make and creates it. A window that could not be made is not kept.
    void Open(int kind, const std::function<Dialog*()>& make);
    // The open window of the kind; nullptr when none is open.
    Dialog* Window(int kind) const;
    bool IsOpen(int kind) const { return Window(kind) != nullptr; }
    // Closes the open window of the kind, as its own closing would.
    void Close(int kind);

private:
    void Ended(int kind, const Dialog* window);

    std::function<void(int)> changed_;
    std::map<int, QPointer<Dialog>> windows_;
};

}  // namespace vendriks::fw
