#include "framework/owned_windows.h"

#include <QDialog>
#include <utility>

#include "framework/dialog.h"

namespace vendriks::fw {

OwnedWindows::OwnedWindows(std::function<void(int kind)> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {}

Dialog* OwnedWindows::Window(int kind) const {
    const auto found = windows_.find(kind);
    return found != windows_.end() ? found->second.data() : nullptr;
}

void OwnedWindows::Open(int kind, const std::function<Dialog*()>& make) {
    if (Dialog* open = Window(kind)) {
        open->Activate();
        return;
    }
    Dialog* window = make();
    // A window ends when it finishes (its own close) or when it goes away.
    connect(window, &QDialog::finished, this, [this, kind, window] { Ended(kind, window); });
    connect(window, &QObject::destroyed, this, [this, kind, window] { Ended(kind, window); });
    windows_[kind] = window;
    if (!window->Create()) {
        Ended(kind, window);
        return;
    }
    changed_(kind);
}

void OwnedWindows::Close(int kind) {
    if (Dialog* open = Window(kind)) {
        open->DestroyWindow();
    }
}

// Only the window that stands in the slot ends it: a window closed long ago
// may still be on its way out when the next one of its kind is open.
void OwnedWindows::Ended(int kind, const Dialog* window) {
    const auto found = windows_.find(kind);
    if (found == windows_.end() || (!found->second.isNull() && found->second.data() != window)) {
        return;
    }
    windows_.erase(found);
    changed_(kind);
}

}  // namespace vendriks::fw
