#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>

#include <sys/stat.h>
#include <optional>

#include "core/file_layer.h"

namespace vendriks {

// The real file system with one fault put in: the N-th operation (counting
// from 1) fails without doing anything, as an I/O error would, and says so
// in errno; or, to play a crash, the N-th operation and every one after it do
// nothing; or, to play a full disk, from the N-th operation on every write
// that needs room fails with "No space left on device" (bytes written to a
// new file, or past a file's end), while overwriting bytes a file already
// holds and everything else works, as on a disk that is full. A close that
// fails still lets go of the handle, as on Linux.
class FaultyFileLayer : public FileLayer {
public:
    enum class Fault { kNone, kFailOne, kCrash, kFullDisk };

    FaultyFileLayer(Fault fault = Fault::kNone, int at = 0) : fault_(fault), at_(at) {}

    // Each write takes at most this many bytes, so that a save needs several.
    void SetMaxWrite(std::size_t bytes) { maxWrite_ = bytes; }
    int Operations() const { return count_; }

    // From now on the N-th operation counting from here fails (kFailOne)
    // or the N-th and all after it do nothing (kCrash); kNone: no more faults.
    void FailAt(Fault fault, int at) {
        fault_ = fault;
        at_ = count_ + at;
    }

    int Open(const std::filesystem::path& path, int flags, FileProblem* problem) override {
        if (Allowed()) return real_.Open(path, flags, problem);
        if (problem) *problem = FileProblem::kFailed;
        return -1;
    }
    long ReadAt(int handle, char* data, std::size_t size, long long offset) override {
        return Allowed() ? real_.ReadAt(handle, data, size, offset) : -1;
    }
    long WriteAt(int handle, const char* data, std::size_t size, long long offset) override {
        const bool needsRoom = offset + static_cast<long long>(size) > FileSize(handle);
        return Allowed(needsRoom) ? real_.WriteAt(handle, data, std::min(size, maxWrite_), offset) : -1;
    }
    bool Truncate(int handle, long long length) override { return Allowed() && real_.Truncate(handle, length); }
    int CreateNew(const std::filesystem::path& path, const std::optional<FileAccess>& like) override {
        return Allowed() ? real_.CreateNew(path, like) : -1;
    }
    long Write(int handle, const char* data, std::size_t size) override {
        return Allowed(kNeedsRoom) ? real_.Write(handle, data, std::min(size, maxWrite_)) : -1;
    }
    bool Sync(int handle) override { return Allowed() && real_.Sync(handle); }
    bool Close(int handle) override {
        const bool allowed = Allowed();
        const bool closed = real_.Close(handle);
        return allowed && closed;
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Allowed() && real_.Rename(from, to);
    }
    bool SyncDirectory(const std::filesystem::path& dir) override {
        return Allowed() && real_.SyncDirectory(dir);
    }
    bool Remove(const std::filesystem::path& path) override {
        return Allowed() && real_.Remove(path);
    }
    bool Link(const std::filesystem::path& existing, const std::filesystem::path& newName) override {
        return Allowed() && real_.Link(existing, newName);
    }

private:
    static constexpr bool kNeedsRoom = true;

    static long long FileSize(int handle) {
        struct stat st {};
        return ::fstat(handle, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    }

    bool Allowed(bool needsRoom = false) {
        ++count_;
        bool allowed = true;
        switch (fault_) {
            case Fault::kFailOne: allowed = count_ != at_; break;
            case Fault::kCrash: allowed = count_ < at_; break;
            case Fault::kFullDisk: allowed = count_ < at_ || !needsRoom; break;
            case Fault::kNone: break;
        }
        if (!allowed) errno = fault_ == Fault::kFullDisk ? ENOSPC : EIO;
        return allowed;
    }

    FileLayer& real_ = SystemFileLayer();
    Fault fault_;
    int at_;
    int count_ = 0;
    std::size_t maxWrite_ = static_cast<std::size_t>(-1);
};

}  // namespace vendriks
