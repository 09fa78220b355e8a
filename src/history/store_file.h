#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/transaction.h"

// The plumbing shared by the two record stores: fixed-size text fields and a
// file read in large blocks, with only the changed records written back.

namespace vendriks {

// A text field holds a zero-terminated text, zero-filled to its size.
// The text of a field: its bytes up to the first zero, or to the field's end
// when a damaged field has none.
std::string_view FieldText(const char* field, std::size_t size);

// Fills a field with text: cut at an embedded zero and to size - 1
// characters, so the terminating zero always stays, then zero bytes.
void PutField(char* field, std::size_t size, std::string_view text);

// True when the whole zero-terminated text of the field is exactly text.
bool FieldEquals(const char* field, std::size_t size, std::string_view text);

// One store file, open for the length of one operation: read from the disk,
// or read and written within a transaction, which lands the writes together
// with the rest of its command.
class StoreFile {
public:
    // Read creates a missing file, empty; ReadExisting opens only a file
    // that is there, for a reader that must leave the data folder exactly as
    // it found it; ReadWrite needs a transaction.
    enum class Access { Read, ReadWrite, ReadExisting };

    StoreFile() = default;
    explicit StoreFile(Transaction& change) : change_(&change) {}
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;
    ~StoreFile();

    // Opens the file, never truncating it. False when it cannot be opened
    // with that access.
    bool Open(const std::filesystem::path& path, Access access);
    // False when closing reported an error.
    bool Close();

    bool Length(std::uint64_t& length);
    // Reads up to size bytes; fewer only at the end of the file. False on a
    // failed read.
    bool ReadAt(std::uint64_t offset, char* data, std::size_t size, std::size_t& got);
    // False unless every byte was written.
    bool WriteAt(std::uint64_t offset, const char* data, std::size_t size);

    const std::filesystem::path& Path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    Transaction* change_ = nullptr;
    std::filesystem::path path_;
};

// Bytes read per call when scanning; large blocks keep a scan of a big store
// close to the speed of reading the file once.
constexpr std::size_t kScanBlockBytes = 256 * 1024;

enum class ScanStep { Next, Stop };

// Changed records closer together than this are written back as one run,
// the unchanged ones between them included: a write costs more than the
// bytes it carries.
constexpr std::size_t kRunGapBytes = 4096;

// Calls visit(index, record, changed) for every whole record of recordSize
// bytes in file order; a record cut short by the end of the file is not
// visited. visit may change the record's bytes and set changed; the changed
// records are written back in runs, each from a changed record to the last
// one less than kRunGapBytes after it (the records between hold the bytes
// just read, so they stay as they are), so that a change writes, and its
// transaction keeps, little more than the records it changed. The scan ends
// at the end of the file, at ScanStep::Stop, or at the first failed read or
// write, which returns false.
template <typename Visit>
bool ScanRecords(StoreFile& file, std::size_t recordSize, Visit visit) {
    // A small file gets a buffer just large enough to be read in one call
    // (one record more than it holds, so that call also finds the end).
    std::uint64_t length = 0;
    if (!file.Length(length)) return false;
    const std::uint64_t fileRecords = length / recordSize + 1;
    const std::size_t blockRecords =
        static_cast<std::size_t>(std::min<std::uint64_t>(kScanBlockBytes / recordSize, fileRecords));
    const std::size_t blockBytes = blockRecords * recordSize;
    const std::size_t gapRecords = kRunGapBytes / recordSize;
    std::vector<char> block(blockBytes);
    std::uint64_t offset = 0;
    std::uint64_t index = 0;
    for (;;) {
        std::size_t got = 0;
        if (!file.ReadAt(offset, block.data(), blockBytes, got)) return false;
        const std::size_t whole = got / recordSize;
        // The run under way: from its first changed record to its last.
        std::size_t runFirst = whole;
        std::size_t runLast = 0;
        const auto writeRun = [&] {
            if (runFirst == whole) return true;
            const std::size_t from = runFirst * recordSize;
            runFirst = whole;
            return file.WriteAt(offset + from, block.data() + from, (runLast + 1) * recordSize - from);
        };
        bool stop = false;
        for (std::size_t r = 0; r < whole && !stop; ++r, ++index) {
            bool changed = false;
            stop = visit(index, block.data() + r * recordSize, changed) == ScanStep::Stop;
            if (!changed) continue;
            if (runFirst != whole && r - runLast > gapRecords && !writeRun()) return false;
            if (runFirst == whole) runFirst = r;
            runLast = r;
        }
        if (!writeRun()) return false;
        if (stop || got < blockBytes) return true;
        offset += got;
    }
}

// The number of the record a new one is appended as: the one after the last
// whole record. A fragment cut short at the end of the file is no record, so
// the new one is written over it; a copy of the file is kept first, since
// those bytes are then gone. False when the length cannot be found or the
// copy cannot be made.
bool AppendIndex(StoreFile& file, std::size_t recordSize, std::uint64_t& index);

}  // namespace vendriks
