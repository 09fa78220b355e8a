/*
 * Reads and writes the record stores' files. Field helpers treat fixed character arrays as
 * zero-terminated text. A StoreFile built with a transaction passes every call to it and opens
 * nothing on disk; without one it reads through an unbuffered C stream and cannot write.
 * AppendIndex takes the next record number from Length.
 */
#include "history/store_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "core/backup.h"
#include "core/data_file.h"

namespace vendriks {
namespace {

// Binary mode, so the bytes come back exactly as stored.
const char* const kReadMode = "rb";

bool Seek(std::FILE* file, std::uint64_t offset) {
    // fseek takes a long; a larger offset fails instead of wrapping.
    if (offset > static_cast<std::uint64_t>(LONG_MAX)) return false;
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace

// A size-4 field "ab\0\0" gives "ab"; "abcd" with no zero gives all four bytes.
std::string_view FieldText(const char* field, std::size_t size) {
    const void* zero = std::memchr(field, 0, size);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : size;
    return std::string_view(field, length);
}

// size must be at least 1. With size 4, "hello" is stored as "hel\0".
void PutField(char* field, std::size_t size, std::string_view text) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, size - length);
}

bool FieldEquals(const char* field, std::size_t size, std::string_view text) {
    return FieldText(field, size) == text;
}

StoreFile::~StoreFile() { Close(); }

// Any earlier stream is closed first. With a transaction, Open only checks that the length can be
// found, whatever the access.
bool StoreFile::Open(const std::filesystem::path& path, Access access) {
    Close();
    path_ = path;
    if (change_ != nullptr) {
        std::uint64_t length = 0;
        return change_->Length(path, length);
    }
    // A link or anything but a regular file is never opened.
    switch (access) {
    case Access::Read:
        file_ = OpenDataStream(path, O_RDONLY | O_CREAT, kReadMode);
        break;
    case Access::ReadWrite:
        return false;  // writes go through a transaction
    case Access::ReadExisting:
        file_ = OpenDataStream(path, O_RDONLY, kReadMode);
        break;
    }
    if (!file_) return false;
    // Every read and write goes straight to the file: the scans bring their
    // own large buffer, and a short write must show at once, not at close.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return true;
}

bool StoreFile::Close() {
    // Under a transaction, Close reports whether the transaction has failed.
    if (change_ != nullptr) return !change_->Failure();
    if (!file_) return true;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
}

bool StoreFile::Length(std::uint64_t& length) {
    if (change_ != nullptr) return change_->Length(path_, length);
    // This leaves the stream at the end, which does no harm because ReadAt seeks on every call.
    if (!file_ || std::fseek(file_, 0, SEEK_END) != 0) return false;
    const long end = std::ftell(file_);
    if (end < 0) return false;
    length = static_cast<std::uint64_t>(end);
    return true;
}

bool StoreFile::ReadAt(std::uint64_t offset, char* data, std::size_t size, std::size_t& got) {
    got = 0;
    if (change_ != nullptr) return change_->ReadAt(path_, offset, data, size, got);
    if (!file_ || !Seek(file_, offset)) return false;
    got = std::fread(data, 1, size, file_);
    // A short count without a stream error is the end of the file and counts as success.
    return got == size || std::ferror(file_) == 0;
}

bool StoreFile::WriteAt(std::uint64_t offset, const char* data, std::size_t size) {
    // Without a transaction every write fails.
    return change_ != nullptr && change_->WriteAt(path_, offset, std::string_view(data, size));
}

bool AppendIndex(StoreFile& file, std::size_t recordSize, std::uint64_t& index) {
    std::uint64_t length = 0;
    if (!file.Length(length)) return false;
    // With 100-byte records, a length of 250 gives index 2, and the 50-byte fragment is kept in a
    // backup copy before it is overwritten; a length of 300 gives 3 and makes no copy.
    index = length / recordSize;
    if (length % recordSize == 0) return true;
    return KeepBackupCopy(file.Path()).has_value();
}

}  // namespace vendriks
