// Arbitrary bytes as the rollback journal found at login: reading them never
// crashes or reads past the bytes; a journal that reads names bare files and
// keeps its ranges below each file's length; written back, it reads as the
// same journal and writes again to the same bytes; and a change of any one
// byte, or the loss of the last, makes it unreadable.
//
// The bytes are read as they are, and once more with their end line made
// anew to match them, so that changed bytes reach the reading of the
// entries and are not all stopped by the check sum.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/journal.h"

namespace {

using vendriks::Journal;
using vendriks::JournalEntry;
using vendriks::JournalRange;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SameRanges(const JournalRange& a, const JournalRange& b) { return a.offset == b.offset && a.before == b.before; }

bool SameEntries(const JournalEntry& a, const JournalEntry& b) {
    if (a.kind != b.kind || a.name != b.name || a.existed != b.existed || a.length != b.length ||
        a.ranges.size() != b.ranges.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.ranges.size(); ++i) {
        if (!SameRanges(a.ranges[i], b.ranges[i])) return false;
    }
    return true;
}

bool SameJournals(const Journal& a, const Journal& b) {
    if (a.entries.size() != b.entries.size()) return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        if (!SameEntries(a.entries[i], b.entries[i])) return false;
    }
    return true;
}

constexpr std::string_view kEndWord = "END ";

// The bytes with the end line they hold, if any, made anew to match them.
std::string Resealed(std::string_view bytes) {
    const std::size_t end = vendriks::kJournalEndLength;
    if (bytes.size() >= end && bytes.substr(bytes.size() - end, kEndWord.size()) == kEndWord) {
        bytes.remove_suffix(end);
    }
    return vendriks::SealJournal(bytes);
}

bool IsBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

void CheckJournal(std::string_view bytes) {
    const std::optional<Journal> journal = vendriks::ReadJournal(bytes);
    if (!journal) return;

    for (const JournalEntry& entry : journal->entries) {
        Check(IsBareName(entry.name));
        for (const JournalRange& range : entry.ranges) {
            Check(range.offset <= entry.length && range.before.size() <= entry.length - range.offset);
        }
    }

    const std::string written = vendriks::WriteJournal(*journal);
    Check(written.size() >= vendriks::kJournalEndLength);
    const std::size_t bodyLength = written.size() - vendriks::kJournalEndLength;
    Check(written == vendriks::SealJournal(std::string_view(written).substr(0, bodyLength)));
    const std::optional<Journal> again = vendriks::ReadJournal(written);
    Check(again && SameJournals(*journal, *again));
    Check(vendriks::WriteJournal(*again) == written);

    // A stop while the journal was written, or a byte torn on the disk.
    Check(!vendriks::ReadJournal(std::string_view(written).substr(0, written.size() - 1)));
    std::string torn = written;
    torn[bytes.size() % torn.size()] ^= 1;
    Check(!vendriks::ReadJournal(torn));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckJournal(bytes);
    CheckJournal(Resealed(bytes));
    return 0;
}
