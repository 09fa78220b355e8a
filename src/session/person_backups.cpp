/*
 * Keeps and reads the person's dated copies, building a BackupFolder on the data folder and file
 * key at each call instead of holding one. BeforeChange and BeforeRestore both make copies through
 * Keep and share triedOn_: a day's copy is looked for at most once per login, and a restore resets
 * that day to tried. Read fills Restored from one copy, file by file.
 */
#include "session/person_backups.h"

#include "history/history_store.h"

namespace vendriks {

// The sources are the data folder's path of every changeable name; the counts pair the bill count
// with the payments the history holds, 0 when they cannot be counted.
BackupFolder::KeepResult PersonBackups::Keep(const BackupFolder& folder, const UserFiles& files, std::size_t bills,
                                             const Date& today) const {
    BackupSources sources;
    for (const std::string& name : files.ChangeableNames()) sources.push_back(files.dataDir / name);
    // A history that cannot be read fails its copy, which tells why.
    const BackupCounts counts{bills, CountPayments(files.HistoryPath()).value_or(0)};
    return folder.Keep(today, sources, counts);
}

std::optional<FileFailure> PersonBackups::BeforeChange(const UserFiles& files, std::size_t bills) {
    const Date today = clock_.Today();
    if (triedOn_ == today) return std::nullopt;
    // Set before the folder is looked at, so a copy found on disk also ends the looking for that
    // day.
    triedOn_ = today;
    const BackupFolder folder(files.dataDir, files.fileKey);
    if (folder.HasCopyOf(today)) return std::nullopt;
    const BackupFolder::KeepResult kept = Keep(folder, files, bills, today);
    if (!kept.name) return kept.failure;
    // Pruning follows only a day's copy made now.
    folder.Prune(today);
    return std::nullopt;
}

std::optional<FileFailure> PersonBackups::BeforeRestore(const UserFiles& files, std::size_t bills) {
    const Date today = clock_.Today();
    const BackupFolder folder(files.dataDir, files.fileKey);
    // Taken before Keep, which itself makes today's copy exist.
    const bool firstOfDay = !folder.HasCopyOf(today);
    const BackupFolder::KeepResult kept = Keep(folder, files, bills, today);
    if (!kept.name) return kept.failure;
    // Set only once a copy landed, so a failed restore copy leaves BeforeChange free to try later
    // that day.
    triedOn_ = today;
    if (firstOfDay) folder.Prune(today);
    return std::nullopt;
}

std::vector<BackupCopy> PersonBackups::List(const UserFiles& files) const {
    return BackupFolder(files.dataDir, files.fileKey).List();
}

std::optional<FileFailure> PersonBackups::Read(const UserFiles& files, const std::string& copyName,
                                               Restored& restored) const {
    const BackupFolder folder(files.dataDir, files.fileKey);
    // Only each path's file name is used, naming the file inside the copy.
    const std::pair<std::filesystem::path, std::optional<std::string>*> wanted[] = {
        {files.BillsPath(), &restored.bills},
        {files.HistoryPath(), &restored.history},
        {files.InfoPath(), &restored.info},
        {files.SchedulePath(), &restored.schedule},
    };
    for (const auto& [path, bytes] : wanted) {
        FileFailure failure;
        // The first failing read ends the loop; members filled before it stay filled.
        if (!folder.Read(copyName, path.filename().string(), *bytes, failure)) return failure;
    }
    return std::nullopt;
}

}  // namespace vendriks
