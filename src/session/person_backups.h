#pragma once

// The dated copies of the logged-in person's files, as the session makes and
// reads them: the day's copy before the first change of each day, a copy of
// the moment before a restore, and the files of a copy for the restore. The
// copies of the last days are kept; older ones go when the day's copy is
// made, so nothing looks at the copies until a change is made.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/backup_folder.h"
#include "core/clock.h"
#include "core/data_file.h"
#include "core/user_files.h"

namespace vendriks {

class PersonBackups {
public:
    explicit PersonBackups(const Clock& clock) : clock_(clock) {}

    // Starts over for the person who logs in: no file is looked at.
    void Reset() { triedOn_.reset(); }

    // Before a change of the files: the day's copy, unless this login tried
    // it today already or the folder holds it; then the days no longer kept
    // go. bills: how many bills the files hold. The failure when the copy
    // could not be made; the change goes on all the same, and the copy is
    // not tried again that day.
    std::optional<FileFailure> BeforeChange(const UserFiles& files, std::size_t bills);

    // Before a restore: the files as they are now, kept as a copy of today
    // (the day's own one when there is none yet). The failure when no copy
    // could be made.
    std::optional<FileFailure> BeforeRestore(const UserFiles& files, std::size_t bills);

    // Every copy, the newest first.
    std::vector<BackupCopy> List(const UserFiles& files) const;

    // The files of a copy that a restore puts back; each none when the copy
    // holds no such file.
    struct Restored {
        std::optional<std::string> bills;
        std::optional<std::string> history;
        std::optional<std::string> info;
        std::optional<std::string> schedule;
    };
    std::optional<FileFailure> Read(const UserFiles& files, const std::string& copyName, Restored& restored) const;

private:
    BackupFolder::KeepResult Keep(const BackupFolder& folder, const UserFiles& files, std::size_t bills,
                                  const Date& today) const;

    const Clock& clock_;
    // The day the day's copy was last looked for in this login.
    std::optional<Date> triedOn_;
};

}  // namespace vendriks
