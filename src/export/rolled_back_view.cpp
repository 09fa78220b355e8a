/*
 * Builds a private, rolled-back copy of the person's changeable files in a fresh temporary folder
 * and points Files() at it. With no journal, Files() stays on the person's own folder; on any
 * failure it also stays there, and Problem() holds the reason. The journal is read and parsed
 * first, then the folder is made and each file is copied from the version the rollback starts
 * from. Last, the entries changed in place are rolled back on the copy. The copy lives as long as
 * the object, because the destructor removes it, even after a failure part way through.
 */
#include "export/rolled_back_view.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/data_file.h"
#include "core/file_layer.h"
#include "core/journal.h"
#include "export/export_texts.h"

namespace vendriks {
namespace {

const char* const kCopyPattern = "vendriks-export-XXXXXX";

std::optional<std::string> ReadJournalFile(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The size is checked before anything is read, so a journal above kMaxJournalBytes is refused
    // without being loaded.
    if (ec || size > kMaxJournalBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const JournalEntry* EntryNamed(const Journal& journal, const std::string& name) {
    for (const JournalEntry& entry : journal.entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

}  // namespace

RolledBackView::RolledBackView(const UserFiles& files) : view_(files) {
    const std::filesystem::path journalPath = files.JournalPath();
    std::error_code ec;
    // symlink_status makes a journal that is a dangling link count as present; a status that
    // cannot be read returns here as if there were no journal.
    if (!std::filesystem::exists(std::filesystem::symlink_status(journalPath, ec))) return;
    const std::string journalName = journalPath.filename().string();
    if (ProblemAt(journalPath) != FileProblem::kNone) {
        problem_ = journalName + export_texts::kJournalUnread;
        return;
    }
    const std::optional<std::string> bytes = ReadJournalFile(journalPath);
    const std::optional<Journal> journal = bytes ? ReadJournal(*bytes) : std::nullopt;
    if (!journal) {
        problem_ = journalName + export_texts::kJournalUnread;
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path(ec) / kCopyPattern).string();
    // mkdtemp replaces the trailing XXXXXX of pattern in place, so pattern then holds the new
    // folder's path.
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        problem_ = journalName + export_texts::kJournalUnread;
        return;
    }
    copy_ = pattern;
    // Each file as the rollback starts from it: a file replaced whole is
    // its kept copy where there is one, and a file that did not exist is
    // left out; only regular files are copied, never through a link.
    Journal inPlace;
    for (const std::string& name : files.ChangeableNames()) {
        std::filesystem::path source = files.dataDir / name;
        const JournalEntry* entry = EntryNamed(*journal, name);
        // A file replaced whole is settled by which version gets copied, so its entry is never
        // handed to RollBack; only in-place entries go into inPlace.
        if (entry != nullptr && entry->kind == JournalEntry::Kind::kReplaced) {
            if (!entry->existed) continue;
            const std::filesystem::path kept = KeptCopyOf(source);
            if (std::filesystem::exists(std::filesystem::symlink_status(kept, ec))) source = kept;
        } else if (entry != nullptr) {
            inPlace.entries.push_back(*entry);
        }
        if (ProblemAt(source) != FileProblem::kNone || !std::filesystem::exists(source, ec)) continue;
        std::filesystem::copy_file(source, copy_ / name, ec);
        if (ec) {
            problem_ = journalName + export_texts::kJournalUnread;
            return;
        }
    }
    // A result that tests true counts as a failure, and the person's own files are then read.
    if (RollBack(SystemFileLayer(), copy_, inPlace)) {
        problem_ = journalName + export_texts::kJournalUnread;
        return;
    }
    // Switched only after every step has succeeded, so a failure anywhere leaves view_ on the
    // person's own folder.
    view_.dataDir = copy_;
}

RolledBackView::~RolledBackView() {
    if (!copy_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(copy_, ec);
    }
}

}  // namespace vendriks
