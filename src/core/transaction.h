#pragma once

// A change of several data files that lands whole or not at all. The files
// of one command are changed inside a transaction: written in place range by
// range (the record stores), or replaced whole (the bill data and settings
// files). Nothing reaches the disk until Commit, which writes the rollback
// journal first, then the files, syncs them and removes the journal. Reads
// through the transaction see its own writes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_file.h"
#include "core/file_layer.h"
#include "core/journal.h"

namespace vendriks {

// One range of a file changed in place: what it held before and after.
struct ChangedRange {
    std::uint64_t offset = 0;
    std::string before;  // the bytes below the old length
    std::string after;   // the bytes below the new length
};

// What a committed transaction did to one file written in place; enough to
// put the file back byte for byte, or to do the change again.
struct FileChange {
    std::filesystem::path file;
    bool existedBefore = false;
    bool existsAfter = false;
    std::uint64_t lengthBefore = 0;
    std::uint64_t lengthAfter = 0;
    std::vector<ChangedRange> ranges;
};

class Transaction {
public:
    // Whether Commit keeps what it did to the files (TakeChanges), for a
    // command that can be undone.
    enum class Record { kChanges, kNothing };

    // The bytes from begin up to end of a file.
    struct Span {
        std::uint64_t begin = 0;
        std::uint64_t end = 0;
    };

    // journal: where the rollback journal is written during Commit.
    Transaction(FileLayer& layer, std::filesystem::path journal, Record record = Record::kChanges);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // ---- files written in place; a missing file reads as empty and is
    // made (for its owner alone) when something is written to it.
    bool Length(const std::filesystem::path& file, std::uint64_t& length);
    // Reads up to size bytes; fewer only at the end of the file.
    bool ReadAt(const std::filesystem::path& file, std::uint64_t offset, char* data, std::size_t size,
                std::size_t& got);
    bool WriteAt(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes);
    // Cuts the file to length bytes, or lengthens it with zero bytes.
    bool Resize(const std::filesystem::path& file, std::uint64_t length);
    // Removes the file.
    bool Remove(const std::filesystem::path& file);

    // ---- files replaced whole: the file will hold exactly bytes.
    void Replace(const std::filesystem::path& file, std::string bytes);

    // The first read or write that failed, which fails Commit as well.
    const std::optional<FileFailure>& Failure() const { return failure_; }

    // Lands the change. None when every file is on the disk as changed; the
    // failure, with its file and the system's reason, when every file is as
    // it was (or, should even putting them back fail, when the journal is
    // left for the next start to roll back).
    std::optional<FileFailure> Commit();

    // After a Commit that worked, with Record::kChanges: what it did to the
    // files written in place, and to those emptied and so replaced whole.
    std::vector<FileChange> TakeChanges() { return std::move(changes_); }

private:
    struct InPlaceFile;
    struct Replacement {
        std::filesystem::path file;
        std::string bytes;
        std::filesystem::path temporary;
        bool existed = false;
    };

    InPlaceFile* Touch(const std::filesystem::path& file);
    void Fail(const std::filesystem::path& file, FileProblem problem, int error);
    std::optional<FileFailure> ReplaceRewrittenFiles(std::vector<FileChange>& changes);
    std::optional<FileFailure> WriteReplacements();
    std::optional<FileFailure> KeepOldContents();
    std::optional<FileFailure> WriteJournalFile(const std::string& bytes);
    std::optional<FileFailure> GrowInPlace(const std::filesystem::path& path, InPlaceFile& file);
    std::optional<FileFailure> ApplyInPlace(const std::filesystem::path& path, InPlaceFile& file);
    std::optional<FileFailure> RenameReplacements();
    void RecordChanges(Journal& journal, const std::vector<std::vector<Span>>& spans,
                       std::vector<FileChange>& replacedChanges);
    // Removes the new files not renamed into place and the kept copies.
    void CleanUp();

    FileLayer& layer_;
    std::filesystem::path journal_;
    std::map<std::filesystem::path, std::unique_ptr<InPlaceFile>> inPlace_;
    std::vector<Replacement> replacements_;
    Record record_;
    std::optional<FileFailure> failure_;
    std::vector<FileChange> changes_;
};

// Puts the files of changes into the state before (or after) them, inside
// the transaction: what undoing (or doing again) a committed change writes.
bool PutBack(Transaction& transaction, const std::vector<FileChange>& changes, bool before);

}  // namespace vendriks
