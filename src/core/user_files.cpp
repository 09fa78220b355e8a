/*
 * Builds the paths of one person's files from the data directory and a file key, and recognises
 * those names again. JournalFileKey takes a journal's name back to its key, and IsSavedFileName
 * matches the name a temporary file stands for against every pattern, so that
 * RemoveLeftoverTemporaries removes only temporaries of the program's own files. FindRefusedFile
 * checks the person's files before anything reads them. Every name check goes through
 * IsValidFileKey, so only an all-digit key is ever accepted.
 */
#include "core/user_files.h"

#include <string_view>

#include "core/file_layer.h"

namespace vendriks {
namespace {
// The settings, bill data and journal names share this prefix and differ only in their suffix, so
// the suffix alone tells them apart.
const char* const kSettingsPrefix = "usr";
const char* const kSettingsSuffix = ".ini";
const char* const kBillsPrefix = "usr";
const char* const kBillsSuffix = ".dat";
const char* const kHistoryPrefix = "history";
const char* const kHistorySuffix = ".dat";
const char* const kInfoPrefix = "info";
const char* const kInfoSuffix = ".dat";
const char* const kSchedulePrefix = "schedule";
const char* const kScheduleSuffix = ".txt";
const char* const kJournalSuffix = ".journal";
}  // namespace

std::filesystem::path UserFiles::SettingsPath() const {
    return dataDir / (kSettingsPrefix + fileKey + kSettingsSuffix);
}
std::filesystem::path UserFiles::BillsPath() const {
    return dataDir / (kBillsPrefix + fileKey + kBillsSuffix);
}
std::filesystem::path UserFiles::HistoryPath() const {
    return dataDir / (kHistoryPrefix + fileKey + kHistorySuffix);
}
std::filesystem::path UserFiles::InfoPath() const {
    return dataDir / (kInfoPrefix + fileKey + kInfoSuffix);
}

std::filesystem::path UserFiles::SchedulePath() const {
    return dataDir / (kSchedulePrefix + fileKey + kScheduleSuffix);
}

std::filesystem::path UserFiles::JournalPath() const {
    return dataDir / (kSettingsPrefix + fileKey + kJournalSuffix);
}

// Example: "usr12.journal" is 13 bytes, more than the 3 + 8 of prefix and suffix, so the key is
// the 2 bytes from offset 3, "12". A name of exactly "usr.journal" fails the size test, and
// "usr1a.journal" fails IsValidFileKey.
std::optional<std::string> JournalFileKey(const std::string& name) {
    const std::string_view prefix = kSettingsPrefix;
    const std::string_view suffix = kJournalSuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    std::string key = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (!IsValidFileKey(key)) return std::nullopt;
    return key;
}

// Five names, the schedule file among them even while it does not exist; the journal is not one of
// them.
std::vector<std::string> UserFiles::ChangeableNames() const {
    std::vector<std::string> names;
    for (const auto& path : {SettingsPath(), BillsPath(), HistoryPath(), InfoPath(), SchedulePath()}) {
        names.push_back(path.filename().string());
    }
    return names;
}

namespace {

// A name the program saves whole, and so may leave a temporary file of:
// the users file, and each file of a person that a change may replace, the
// journal among them.
bool IsSavedFileName(const std::string& name) {
    if (name == kUsersFileNameText) return true;
    struct Pattern {
        std::string_view prefix;
        std::string_view suffix;
    };
    // The users file fits none of these patterns, so it is matched by its full name above.
    static const Pattern kPatterns[] = {
        {kSettingsPrefix, kSettingsSuffix}, {kBillsPrefix, kBillsSuffix}, {kSettingsPrefix, kJournalSuffix},
        {kHistoryPrefix, kHistorySuffix},   {kInfoPrefix, kInfoSuffix},     {kSchedulePrefix, kScheduleSuffix},
    };
    for (const Pattern& pattern : kPatterns) {
        // Requiring more bytes than prefix plus suffix keeps the key between them at one byte or
        // more and keeps both substrings in range.
        const std::size_t ends = pattern.prefix.size() + pattern.suffix.size();
        if (name.size() > ends && name.compare(0, pattern.prefix.size(), pattern.prefix) == 0 &&
            name.compare(name.size() - pattern.suffix.size(), pattern.suffix.size(), pattern.suffix) == 0 &&
            IsValidFileKey(name.substr(pattern.prefix.size(), name.size() - ends))) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Checks the four files in order and reports the first link or non-regular file, so such a problem
// on any file is reported before an oversized bill data file. The schedule file is not checked
// here.
std::optional<RefusedFile> FindRefusedFile(const UserFiles& files) {
    for (const std::filesystem::path& path :
         {files.SettingsPath(), files.BillsPath(), files.HistoryPath(), files.InfoPath()}) {
        const FileProblem problem = ProblemAt(path);
        if (problem == FileProblem::kLink || problem == FileProblem::kNotRegular) {
            return RefusedFile{path, problem};
        }
    }
    // The bill data file is read whole, so one larger than that may be is
    // refused before anything reads it.
    if (OversizeOf(files.BillsPath())) return RefusedFile{files.BillsPath(), FileProblem::kTooLarge};
    return std::nullopt;
}

int RemoveLeftoverTemporaries(const std::filesystem::path& dataDir) {
    int removed = 0;
    std::error_code ec;
    // The walk stops at the first error, so a missing or unreadable directory removes nothing and
    // returns 0.
    for (std::filesystem::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<std::string> target = TemporaryNameTarget(name);
        std::error_code statError;
        // is_regular_file follows links, so the separate is_symlink test keeps a link to a regular
        // file from being removed. A stat error makes is_regular_file false, and the entry is
        // skipped.
        if (!target || !IsSavedFileName(*target) || !it->is_regular_file(statError) || it->is_symlink(statError)) {
            continue;
        }
        std::error_code removeError;
        // A removal that fails is neither counted nor reported.
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

// Leading zeros are allowed: "007" is a valid key, while "", "1a" and "-1" are not.
bool IsValidFileKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace vendriks
