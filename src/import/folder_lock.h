#pragma once

// The data folder's lock, which one copy of the program holds while it runs
// there, taken by a command that changes a person's files. It is the
// program's own lock file: a file that names the process holding it (its
// number, its program's name and the host, a line each), locked with
// flock(2) for as long as it is held. A lock whose process is gone is
// stale and taken over, as the program takes it over; one held on another
// host is never taken.

#include <filesystem>

#include "core/user_files.h"

namespace vendriks {

class FolderLock {
public:
    enum class State {
        kTaken,    // this process holds the folder
        kHeld,     // another process holds it
        kFailed,   // the lock file could not be made (error tells why)
    };

    // Tries to take the lock of dataDir, taking over a stale one.
    explicit FolderLock(const std::filesystem::path& dataDir);
    // Lets go of the lock, removing the file, when it was taken.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return state_; }
    // The system's error number when the state is kFailed.
    int Error() const { return error_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    State state_ = State::kFailed;
    int error_ = 0;
};

}  // namespace vendriks
