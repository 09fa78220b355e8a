#pragma once

// The dated copies of one person's files: backups/<file key>/<YYYY-MM-DD>/
// in the data folder, one folder per copy. The day's first copy is named by
// its date alone; a later copy of the same day adds "-2", "-3" and so on.
// The folders are their owner's alone (0700) and so is every file in them
// (0600); no link is ever followed, neither on the way in nor inside. A copy
// is written into a folder of its own first and takes its dated name only
// when all of it is on the disk, so a copy cut short by a stop or a full
// disk never shows as one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/data_file.h"

namespace vendriks {

// The folder of every person's copies, in the data folder.
inline constexpr const char* kBackupsFolderName = "backups";
// The copies of this many days, today's among them, are kept.
constexpr int kBackupDaysKept = 14;

// One of the person's files to copy: the file, whose bare name it keeps in
// the copy. A file that is missing is left out of the copy.
using BackupSources = std::vector<std::filesystem::path>;

// What a copy held, as the list of copies tells it.
struct BackupCounts {
    std::uint64_t bills = 0;
    std::uint64_t payments = 0;

    friend bool operator==(const BackupCounts& a, const BackupCounts& b) {
        return a.bills == b.bills && a.payments == b.payments;
    }
};

// One copy: the name of its folder, the day it was made, its number among
// the copies of that day (1 for the first) and what it held; no counts when
// its note of them cannot be read.
struct BackupCopy {
    std::string name;
    Date day;
    int number = 1;
    std::optional<BackupCounts> counts;
};

// The day and number a copy's folder name stands for; none for any other
// name.
std::optional<BackupCopy> ParseBackupName(const std::string& name);

// The note of a copy's counts: "bills=" and the number, "payments=" and the
// number, each line ended by CR LF; reading takes nothing else.
std::string WriteBackupCounts(const BackupCounts& counts);
std::optional<BackupCounts> ReadBackupCounts(std::string_view note);

class BackupFolder {
public:
    BackupFolder(const std::filesystem::path& dataDir, const std::string& fileKey);

    // backups/<file key> in the data folder.
    const std::filesystem::path& Path() const { return path_; }

    // Whether the day's first copy is there: one look at one name.
    bool HasCopyOf(const Date& day) const;

    // Makes a copy of files dated day, with a note of counts: the day's
    // first when there is none, else the next number. The copy's folder
    // name when it is whole on the disk; the failure, with the file or
    // folder and the system's reason, when it could not be made, and then
    // nothing of it is left.
    struct KeepResult {
        std::optional<std::string> name;
        FileFailure failure;
    };
    KeepResult Keep(const Date& day, const BackupSources& files, const BackupCounts& counts) const;

    // Removes the copies of the days before the last kBackupDaysKept, today's
    // among them, and what a copy cut short left behind. Looks at this
    // person's copies alone.
    void Prune(const Date& today) const;

    // Every copy, the newest first.
    std::vector<BackupCopy> List() const;

    // The bytes of the file fileName in the copy copyName: false when the
    // copy cannot be read, with the failure; bytes is none when the copy
    // holds no such file.
    bool Read(const std::string& copyName, const std::string& fileName, std::optional<std::string>& bytes,
              FileFailure& failure) const;

private:
    std::filesystem::path dataDir_;
    std::string fileKey_;
    std::filesystem::path path_;
};

}  // namespace vendriks
