#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data_file.h"

namespace vendriks {

// The bare name of the users file, which lists the people and their keys.
inline constexpr const char* kUsersFileNameText = "Vendriks.usr";
// The bare name of the lock that one copy of the program holds in its data
// folder while it runs there.
inline constexpr const char* kLockFileNameText = "Vendriks.lock";

// The files of one person, named by the file key that the users file
// keeps for the login name, all in the data directory.
struct UserFiles {
    std::filesystem::path dataDir;
    std::string fileKey;

    std::filesystem::path SettingsPath() const;  // "usr" + key + ".ini"
    std::filesystem::path BillsPath() const;     // "usr" + key + ".dat"
    std::filesystem::path HistoryPath() const;   // "history" + key + ".dat"
    std::filesystem::path InfoPath() const;      // "info" + key + ".dat"
    // Made only when the person sets a first schedule.
    std::filesystem::path SchedulePath() const;  // "schedule" + key + ".txt"
    // The rollback journal of a change of these files under way.
    std::filesystem::path JournalPath() const;   // "usr" + key + ".journal"
    // The bare names of the files a change may touch.
    std::vector<std::string> ChangeableNames() const;
};

// True when key is one or more decimal digits and nothing else: only such a
// key may name a file.
bool IsValidFileKey(const std::string& key);

// The first of the person's four files that the program must leave alone (a
// link or not a regular file, or a bill data file larger than
// kMaxDataFileBytes), with the reason; none when each is a regular file of a
// size that is read, or missing.
struct RefusedFile {
    std::filesystem::path file;
    FileProblem problem = FileProblem::kNone;
};
std::optional<RefusedFile> FindRefusedFile(const UserFiles& files);

// The file key whose journal is named name ("usr" + key + ".journal"); none
// for any other name.
std::optional<std::string> JournalFileKey(const std::string& name);

// Removes the temporary files that a save cut short by a crash left beside
// the users file, a settings file or a bill data file. Only regular files of
// exactly that name pattern are removed; call it only while no other copy of
// the program works in the folder. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& dataDir);

}  // namespace vendriks
