#include "core/transaction.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/journal.h"

namespace vendriks {

// A file written in place: its bytes on the disk with the writes of the
// transaction laid over them.
struct Transaction::InPlaceFile {
    int handle = -1;  // open for reading; -1 when the file is missing
    bool existed = false;
    bool removed = false;
    // Something was written, resized or removed: a missing file is made.
    bool touched = false;
    // Set by Commit when the file is changed, not only read.
    bool changed = false;
    // Set by Commit when the file is replaced whole instead.
    bool replaced = false;
    std::uint64_t diskLength = 0;
    // The bytes on the disk count below this only: a Resize cut the rest.
    std::uint64_t diskKept = 0;
    std::uint64_t length = 0;
    // The bytes written, by offset; no two touch or overlap.
    std::map<std::uint64_t, std::string> writes;
};

namespace {

using Span = Transaction::Span;

// The ranges of a file that the transaction changes, in order, merged.
std::vector<Span> ChangedSpans(const std::map<std::uint64_t, std::string>& writes, std::uint64_t diskKept,
                               std::uint64_t diskLength) {
    std::vector<Span> spans;
    for (const auto& [offset, bytes] : writes) spans.push_back({offset, offset + bytes.size()});
    if (diskKept < diskLength) spans.push_back({diskKept, diskLength});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    std::vector<Span> merged;
    for (const Span& span : spans) {
        if (!merged.empty() && span.begin <= merged.back().end) {
            merged.back().end = std::max(merged.back().end, span.end);
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

FileFailure FailureOf(const std::filesystem::path& file) { return FileFailure{file, FileProblem::kFailed, errno}; }

}  // namespace

Transaction::Transaction(FileLayer& layer, std::filesystem::path journal, Record record)
    : layer_(layer), journal_(std::move(journal)), record_(record) {}

Transaction::~Transaction() {
    for (auto& [path, file] : inPlace_) {
        if (file->handle >= 0) layer_.Close(file->handle);
    }
}

void Transaction::Fail(const std::filesystem::path& file, FileProblem problem, int error) {
    if (!failure_) failure_ = FileFailure{file, problem, error};
}

Transaction::InPlaceFile* Transaction::Touch(const std::filesystem::path& path) {
    if (failure_) return nullptr;
    auto found = inPlace_.find(path);
    if (found != inPlace_.end()) return found->second.get();
    auto file = std::make_unique<InPlaceFile>();
    FileProblem problem = FileProblem::kNone;
    errno = 0;
    file->handle = layer_.Open(path, O_RDONLY, &problem);
    if (file->handle < 0) {
        if (problem != FileProblem::kNone && (problem != FileProblem::kFailed || errno != ENOENT)) {
            Fail(path, problem, problem == FileProblem::kFailed ? errno : 0);
            return nullptr;
        }
    } else {
        std::error_code ec;
        const std::uint64_t length = std::filesystem::file_size(path, ec);
        if (ec) {
            Fail(path, FileProblem::kFailed, ec.value());
            return nullptr;
        }
        file->existed = true;
        file->diskLength = length;
    }
    file->diskKept = file->diskLength;
    file->length = file->diskLength;
    return inPlace_.emplace(path, std::move(file)).first->second.get();
}

bool Transaction::Length(const std::filesystem::path& path, std::uint64_t& length) {
    const InPlaceFile* file = Touch(path);
    if (file == nullptr) return false;
    length = file->length;
    return true;
}

bool Transaction::ReadAt(const std::filesystem::path& path, std::uint64_t offset, char* data, std::size_t size,
                         std::size_t& got) {
    got = 0;
    InPlaceFile* file = Touch(path);
    if (file == nullptr) return false;
    if (offset >= file->length) return true;
    got = static_cast<std::size_t>(std::min<std::uint64_t>(size, file->length - offset));
    const std::uint64_t end = offset + got;
    // The disk's bytes where they still count, zero bytes after them.
    const std::uint64_t diskEnd = std::min(file->diskKept, file->diskLength);
    std::size_t fromDisk = 0;
    if (offset < diskEnd && file->handle >= 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(got, diskEnd - offset));
        errno = 0;
        if (!ReadFully(layer_, file->handle, data, want, offset, fromDisk)) {
            Fail(path, FileProblem::kFailed, errno);
            got = 0;
            return false;
        }
    }
    std::memset(data + fromDisk, 0, got - fromDisk);
    // Then the transaction's own writes over them.
    auto write = file->writes.upper_bound(offset);
    if (write != file->writes.begin()) --write;
    for (; write != file->writes.end() && write->first < end; ++write) {
        const std::uint64_t from = std::max(offset, write->first);
        const std::uint64_t to = std::min<std::uint64_t>(end, write->first + write->second.size());
        if (from >= to) continue;
        std::memcpy(data + (from - offset), write->second.data() + (from - write->first),
                    static_cast<std::size_t>(to - from));
    }
    return true;
}

bool Transaction::WriteAt(const std::filesystem::path& path, std::uint64_t offset, std::string_view bytes) {
    InPlaceFile* file = Touch(path);
    if (file == nullptr) return false;
    file->touched = true;
    if (bytes.empty()) return true;
    file->removed = false;
    std::uint64_t begin = offset;
    std::uint64_t end = offset + bytes.size();
    file->length = std::max(file->length, end);
    // Every write that touches or overlaps this one joins it.
    auto first = file->writes.lower_bound(offset);
    if (first != file->writes.begin()) {
        const auto before = std::prev(first);
        if (before->first + before->second.size() >= offset) first = before;
    }
    auto last = first;
    while (last != file->writes.end() && last->first <= end) {
        begin = std::min(begin, last->first);
        end = std::max<std::uint64_t>(end, last->first + last->second.size());
        ++last;
    }
    if (first == last) {
        file->writes.emplace(offset, std::string(bytes));
        return true;
    }
    std::string joined(static_cast<std::size_t>(end - begin), '\0');
    for (auto write = first; write != last; ++write) {
        std::memcpy(joined.data() + (write->first - begin), write->second.data(), write->second.size());
    }
    std::memcpy(joined.data() + (offset - begin), bytes.data(), bytes.size());
    file->writes.erase(first, last);
    file->writes.emplace(begin, std::move(joined));
    return true;
}

bool Transaction::Resize(const std::filesystem::path& path, std::uint64_t length) {
    InPlaceFile* file = Touch(path);
    if (file == nullptr) return false;
    file->removed = false;
    file->touched = true;
    file->diskKept = std::min(file->diskKept, length);
    file->length = length;
    // Writes past the new end are cut.
    auto write = file->writes.lower_bound(length);
    if (write != file->writes.begin()) {
        const auto before = std::prev(write);
        if (before->first + before->second.size() > length) {
            before->second.resize(static_cast<std::size_t>(length - before->first));
        }
    }
    file->writes.erase(write, file->writes.end());
    return true;
}

bool Transaction::Remove(const std::filesystem::path& path) {
    if (!Resize(path, 0)) return false;
    inPlace_[path]->removed = true;
    return true;
}

void Transaction::Replace(const std::filesystem::path& file, std::string bytes) {
    for (Replacement& replacement : replacements_) {
        if (replacement.file == file) {
            replacement.bytes = std::move(bytes);
            return;
        }
    }
    replacements_.push_back(Replacement{file, std::move(bytes), {}, false});
}

// ---------------------------------------------------------------- commit

std::optional<FileFailure> Transaction::WriteReplacements() {
    for (Replacement& replacement : replacements_) {
        const SaveResult written = WriteReplacement(layer_, replacement.file, replacement.bytes, replacement.temporary);
        if (!written) {
            replacement.temporary.clear();
            return FileFailure{replacement.file, written.problem, written.error};
        }
    }
    return std::nullopt;
}

// A replaced file's old contents stay under a second name until the change
// is on the disk: a link where the file system has them, else a copy.
std::optional<FileFailure> Transaction::KeepOldContents() {
    for (Replacement& replacement : replacements_) {
        std::error_code ec;
        replacement.existed = std::filesystem::exists(std::filesystem::symlink_status(replacement.file, ec));
        if (!replacement.existed) continue;
        const std::filesystem::path kept = KeptCopyOf(replacement.file);
        layer_.Remove(kept);
        errno = 0;
        if (layer_.Link(replacement.file, kept)) continue;
        std::string bytes;
        std::size_t got = 0;
        FileProblem problem = FileProblem::kNone;
        const int in = layer_.Open(replacement.file, O_RDONLY, &problem);
        if (in < 0) return FileFailure{replacement.file, problem, errno};
        // The copy may come back in the file's place: it has the file's access.
        const std::optional<FileAccess> like = AccessOf(in);
        const std::uint64_t length = std::filesystem::file_size(replacement.file, ec);
        bytes.resize(static_cast<std::size_t>(length));
        const bool read = !ec && ReadFully(layer_, in, bytes.data(), bytes.size(), 0, got) && got == bytes.size();
        layer_.Close(in);
        if (!read) return FailureOf(replacement.file);
        const int out = layer_.CreateNew(kept, like);
        if (out < 0) return FailureOf(kept);
        const bool written = WriteAllAt(layer_, out, bytes, 0) && layer_.Sync(out);
        const bool closed = layer_.Close(out);
        if (!written || !closed) return FailureOf(kept);
    }
    return std::nullopt;
}

// The journal is written whole beside its name, then linked to it, which
// never replaces a journal already there: a journal under its name is always
// complete, and never one of a change that is still to be rolled back.
std::optional<FileFailure> Transaction::WriteJournalFile(const std::string& bytes) {
    std::filesystem::path temporary;
    const SaveResult written = WriteReplacement(layer_, journal_, bytes, temporary);
    if (!written) return FileFailure{journal_, written.problem, written.error};
    errno = 0;
    const bool linked = layer_.Link(temporary, journal_);
    const FileFailure failure = FailureOf(journal_);
    layer_.Remove(temporary);
    if (!linked) return failure;
    errno = 0;
    if (!layer_.SyncDirectory(DirectoryOf(journal_))) return FailureOf(journal_);
    return std::nullopt;
}

// The bytes a file gains past its old end need room on the disk, which may
// have none; they are written for every file before any byte already there
// is overwritten, so that a full disk stops the change while putting the
// files back needs no room.
std::optional<FileFailure> Transaction::GrowInPlace(const std::filesystem::path& path, InPlaceFile& file) {
    if (file.removed || file.diskKept < file.diskLength) return std::nullopt;  // rewritten, not grown
    std::optional<FileFailure> failure;
    FileProblem problem = FileProblem::kNone;
    errno = 0;
    const int handle = layer_.Open(path, O_RDWR | O_CREAT, &problem);
    if (handle < 0) return FileFailure{path, problem == FileProblem::kNone ? FileProblem::kFailed : problem, errno};
    bool ok = true;
    for (const auto& [offset, bytes] : file.writes) {
        if (!ok) break;
        if (offset + bytes.size() <= file.diskLength) continue;
        const std::uint64_t from = std::max(offset, file.diskLength);
        ok = WriteAllAt(layer_, handle, std::string_view(bytes).substr(static_cast<std::size_t>(from - offset)), from);
    }
    if (!ok) failure = FailureOf(path);
    if (!layer_.Close(handle) && !failure) failure = FailureOf(path);
    return failure;
}

std::optional<FileFailure> Transaction::ApplyInPlace(const std::filesystem::path& path, InPlaceFile& file) {
    errno = 0;
    if (file.removed) {
        if (file.existed && !layer_.Remove(path)) return FailureOf(path);
        return std::nullopt;
    }
    FileProblem problem = FileProblem::kNone;
    const int handle = layer_.Open(path, O_RDWR | O_CREAT, &problem);
    if (handle < 0) return FileFailure{path, problem == FileProblem::kNone ? FileProblem::kFailed : problem, errno};
    const bool grown = file.diskKept >= file.diskLength;
    bool ok = grown || layer_.Truncate(handle, static_cast<long long>(file.diskKept));
    for (const auto& [offset, bytes] : file.writes) {
        std::string_view part = bytes;
        if (grown) {
            // Past the old end it is written already.
            if (offset >= file.diskLength) continue;
            part = part.substr(0, static_cast<std::size_t>(file.diskLength - offset));
        }
        ok = ok && WriteAllAt(layer_, handle, part, offset);
    }
    ok = ok && layer_.Truncate(handle, static_cast<long long>(file.length)) && layer_.Sync(handle);
    std::optional<FileFailure> failure;
    if (!ok) failure = FailureOf(path);
    if (!layer_.Close(handle) && !failure) failure = FailureOf(path);
    return failure;
}

std::optional<FileFailure> Transaction::RenameReplacements() {
    for (Replacement& replacement : replacements_) {
        errno = 0;
        if (!layer_.Rename(replacement.temporary, replacement.file)) return FailureOf(replacement.file);
        replacement.temporary.clear();
    }
    return std::nullopt;
}

void Transaction::CleanUp() {
    for (Replacement& replacement : replacements_) {
        if (!replacement.temporary.empty()) layer_.Remove(replacement.temporary);
        if (replacement.existed) layer_.Remove(KeptCopyOf(replacement.file));
    }
}

// A file whose old bytes all go (a store emptied) is replaced whole instead
// of written in place: its old contents are kept under a second name, not
// copied into the journal, so that emptying a large store costs little.
std::optional<FileFailure> Transaction::ReplaceRewrittenFiles(std::vector<FileChange>& changes) {
    for (auto& [path, file] : inPlace_) {
        if (!file->existed || file->removed || file->diskKept != 0 || file->diskLength == 0) continue;
        ChangedRange range;
        range.before.resize(static_cast<std::size_t>(file->diskLength));
        range.after.resize(static_cast<std::size_t>(file->length));
        std::size_t got = 0;
        errno = 0;
        if (!ReadFully(layer_, file->handle, range.before.data(), range.before.size(), 0, got) ||
            got != range.before.size()) {
            return FailureOf(path);
        }
        if (!ReadAt(path, 0, range.after.data(), range.after.size(), got)) return failure_;
        replacements_.push_back(Replacement{path, range.after, {}, false});
        changes.push_back(FileChange{path, true, true, file->diskLength, file->length, {}});
        changes.back().ranges.push_back(std::move(range));
        file->replaced = true;
    }
    return std::nullopt;
}

std::optional<FileFailure> Transaction::Commit() {
    if (failure_) return failure_;
    std::vector<FileChange> replacedChanges;
    std::optional<FileFailure> failure;
    if (record_ == Record::kChanges) failure = ReplaceRewrittenFiles(replacedChanges);
    if (failure) return failure;
    // Nothing is touched until the new contents are ready beside the files
    // and the journal can put every file back.
    failure = WriteReplacements();
    if (!failure) failure = KeepOldContents();
    if (failure) {
        CleanUp();
        return failure;
    }
    Journal journal;
    std::vector<std::vector<Span>> spans;  // of each journal entry written in place
    for (auto& [path, file] : inPlace_) {
        if (file->replaced) continue;
        if (!file->removed && file->writes.empty() && file->length == file->diskLength &&
            file->diskKept >= file->diskLength && (file->existed || !file->touched)) {
            continue;  // only read, or left as it was
        }
        JournalEntry entry{JournalEntry::Kind::kInPlace, path.filename().string(), file->existed, file->diskLength, {}};
        spans.push_back(ChangedSpans(file->writes, file->diskKept, file->diskLength));
        for (const Span& span : spans.back()) {
            if (span.begin >= file->diskLength || file->handle < 0) continue;
            JournalRange range{span.begin, std::string(static_cast<std::size_t>(std::min(span.end, file->diskLength) -
                                                                                 span.begin),
                                                       '\0')};
            std::size_t got = 0;
            errno = 0;
            if (!ReadFully(layer_, file->handle, range.before.data(), range.before.size(), span.begin, got) ||
                got != range.before.size()) {
                failure = FailureOf(path);
                break;
            }
            entry.ranges.push_back(std::move(range));
        }
        if (failure) break;
        file->changed = true;
        journal.entries.push_back(std::move(entry));
    }
    for (const Replacement& replacement : replacements_) {
        journal.entries.push_back(
            JournalEntry{JournalEntry::Kind::kReplaced, replacement.file.filename().string(), replacement.existed, 0, {}});
    }
    if (!failure && journal.entries.empty()) return std::nullopt;  // nothing changed
    if (!failure) failure = WriteJournalFile(WriteJournal(journal));
    if (failure) {
        CleanUp();
        return failure;
    }

    for (auto& [path, file] : inPlace_) {
        if (!failure && file->changed) failure = GrowInPlace(path, *file);
    }
    for (auto& [path, file] : inPlace_) {
        if (!failure && file->changed) failure = ApplyInPlace(path, *file);
    }
    if (!failure) failure = RenameReplacements();
    errno = 0;
    if (!failure && !layer_.SyncDirectory(DirectoryOf(journal_))) failure = FailureOf(DirectoryOf(journal_));
    // The change counts as made once the journal is gone.
    errno = 0;
    if (!failure && !(layer_.Remove(journal_) && layer_.SyncDirectory(DirectoryOf(journal_)))) {
        failure = FailureOf(journal_);
    }
    if (failure) {
        // Everything goes back as it was; should that fail too, the journal
        // stays and the next start finishes putting the files back.
        if (!RollBack(layer_, DirectoryOf(journal_), journal)) {
            layer_.Remove(journal_);
            CleanUp();
        }
        return failure;
    }
    CleanUp();
    if (record_ == Record::kChanges) RecordChanges(journal, spans, replacedChanges);
    return std::nullopt;
}

// What the committed change did, for Undo and Redo: the old bytes move over
// from the journal, the new ones from the writes where a range is exactly
// one write, so that a large change is not copied again.
void Transaction::RecordChanges(Journal& journal, const std::vector<std::vector<Span>>& spans,
                                std::vector<FileChange>& replacedChanges) {
    changes_.clear();
    std::size_t entry = 0;
    for (auto& [path, file] : inPlace_) {
        if (!file->changed) continue;
        std::vector<JournalRange>& befores = journal.entries[entry].ranges;
        std::size_t before = 0;
        FileChange change{path, file->existed, !file->removed, file->diskLength, file->removed ? 0 : file->length, {}};
        for (const Span& span : spans[entry]) {
            ChangedRange range;
            range.offset = span.begin;
            if (before < befores.size() && befores[before].offset == span.begin) {
                range.before = std::move(befores[before++].before);
            }
            const auto write = file->writes.find(span.begin);
            if (!file->removed && write != file->writes.end() && write->first + write->second.size() == span.end) {
                range.after = std::move(write->second);
            } else if (!file->removed && span.begin < file->length) {
                range.after.resize(static_cast<std::size_t>(std::min(span.end, file->length) - span.begin));
                std::size_t got = 0;
                ReadAt(path, span.begin, range.after.data(), range.after.size(), got);
            }
            change.ranges.push_back(std::move(range));
        }
        changes_.push_back(std::move(change));
        ++entry;
    }
    for (FileChange& change : replacedChanges) changes_.push_back(std::move(change));
}

bool PutBack(Transaction& transaction, const std::vector<FileChange>& changes, bool before) {
    for (const FileChange& change : changes) {
        const bool exists = before ? change.existedBefore : change.existsAfter;
        if (!exists) {
            if (!transaction.Remove(change.file)) return false;
            continue;
        }
        if (!transaction.Resize(change.file, before ? change.lengthBefore : change.lengthAfter)) return false;
        for (const ChangedRange& range : change.ranges) {
            if (!transaction.WriteAt(change.file, range.offset, before ? range.before : range.after)) return false;
        }
    }
    return true;
}

}  // namespace vendriks
