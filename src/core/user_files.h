#pragma once

#include <filesystem>
#include <string>

namespace vendriks {

// The four files of one person, named by the file key that the users file
// keeps for the login name, all in the data directory.
struct UserFiles {
    std::filesystem::path dataDir;
    std::string fileKey;

    std::filesystem::path SettingsPath() const;  // "usr" + key + ".ini"
    std::filesystem::path BillsPath() const;     // "usr" + key + ".dat"
    std::filesystem::path HistoryPath() const;   // "history" + key + ".dat"
    std::filesystem::path InfoPath() const;      // "info" + key + ".dat"
};

// True when key is one or more decimal digits and nothing else: only such a
// key may name a file.
bool IsValidFileKey(const std::string& key);

}  // namespace vendriks
