#pragma once

// The rollback journal of a person's files. Before a command changes any of
// the files, the journal holds, on the disk, what is needed to put every one
// of them back as it was: the old bytes of each range about to be written in
// place with the file's old length, and for a file replaced whole the name
// of a copy of its old contents. Once the change is on the disk the journal
// is removed; a journal found at the next start means the change did not
// finish, and it is rolled back before anything reads the files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_file.h"
#include "core/file_layer.h"

namespace vendriks {

// What the journal keeps of one range of a file written in place.
struct JournalRange {
    std::uint64_t offset = 0;
    std::string before;  // the bytes the range held
};

// One file of the change.
struct JournalEntry {
    enum class Kind : char { kInPlace = 'I', kReplaced = 'R' };
    Kind kind = Kind::kInPlace;
    std::string name;  // a bare file name in the data folder
    bool existed = false;
    // kInPlace: the length the file had; the ranges lie below it.
    std::uint64_t length = 0;
    std::vector<JournalRange> ranges;
};

struct Journal {
    std::vector<JournalEntry> entries;
};

// The journal's bytes, ending in a check sum of all before it.
std::string WriteJournal(const Journal& journal);

// The body with the line that ends every journal: "END " and the check sum
// of the body in 16 hex digits.
std::string SealJournal(std::string_view body);
// How many bytes that line takes.
extern const std::size_t kJournalEndLength;

// The journal the bytes hold; none when they are damaged or cut short (a
// stop while it was being written), or name anything but a bare file name.
std::optional<Journal> ReadJournal(std::string_view bytes);

// The name under which a replaced file's old contents are kept while its
// change is under way: the file's name with kKeptSuffix added.
extern const char* const kKeptSuffix;
std::filesystem::path KeptCopyOf(const std::filesystem::path& file);

// Puts every file of the journal back as it was, in dir: old bytes and
// lengths written back and synced, kept copies renamed back, files that did
// not exist removed. The first failure, with its file; none when all went.
std::optional<FileFailure> RollBack(FileLayer& layer, const std::filesystem::path& dir, const Journal& journal);

enum class Recovery {
    kNone,        // no journal: the files are as the last command left them
    kRolledBack,  // a change cut short was undone
    kDamaged,     // the journal could not be read; the files were left alone
    kFailed,      // rolling back failed; the journal stays for the next try
};

struct RecoveryResult {
    Recovery recovery = Recovery::kNone;
    // kDamaged and kFailed: the file and why.
    FileFailure failure;
};

// Recovers the journal at journalPath, if there is one: rolls the change
// back, then removes the journal and the copies it kept. A damaged journal
// (cut short, not a regular file, a name outside allowedNames) changes no
// file; it is moved aside as a backup so that the next start does not find
// it again. Call before anything reads the files.
RecoveryResult RecoverJournal(FileLayer& layer, const std::filesystem::path& journalPath,
                              const std::vector<std::string>& allowedNames);

// Rolls back, at the program's start, every person's change that a stop cut
// short, so that no file of anyone's is left half changed whoever logs in
// next: each journal of dataDir ("usr" + key + ".journal") that reads whole
// is rolled back. A damaged one is left for its person's login, which tells
// of it. Call only while no other copy of the program works in the folder.
// Returns how many were rolled back.
int RecoverLeftoverJournals(FileLayer& layer, const std::filesystem::path& dataDir);

// The largest journal that is read; a larger one counts as damaged.
constexpr std::uint64_t kMaxJournalBytes = std::uint64_t{1} << 31;

}  // namespace vendriks
