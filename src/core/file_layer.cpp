#include "core/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace vendriks {
namespace {

const char* const kTemporaryInfix = ".tmp-";
// A name can be taken only by a file a crashed process left behind; a few
// further tries get past such leftovers.
constexpr int kTemporaryNameTries = 8;

class PosixFileLayer : public FileLayer {
public:
    int Open(const std::filesystem::path& path, int flags, FileProblem* problem) override {
        return OpenDataFile(path, flags, problem);
    }

    long ReadAt(int handle, char* data, std::size_t size, long long offset) override {
        ssize_t n;
        do {
            n = ::pread(handle, data, size, static_cast<off_t>(offset));
        } while (n < 0 && errno == EINTR);
        return static_cast<long>(n);
    }

    long WriteAt(int handle, const char* data, std::size_t size, long long offset) override {
        ssize_t n;
        do {
            n = ::pwrite(handle, data, size, static_cast<off_t>(offset));
        } while (n < 0 && errno == EINTR);
        return static_cast<long>(n);
    }

    bool Truncate(int handle, long long length) override {
        int result;
        do {
            result = ::ftruncate(handle, static_cast<off_t>(length));
        } while (result != 0 && errno == EINTR);
        return result == 0;
    }

    int CreateNew(const std::filesystem::path& path, const std::optional<FileAccess>& like) override {
        return CreateExclusive(path, like);
    }

    long Write(int handle, const char* data, std::size_t size) override {
        ssize_t n;
        do {
            n = ::write(handle, data, size);
        } while (n < 0 && errno == EINTR);
        return static_cast<long>(n);
    }

    bool Sync(int handle) override { return ::fsync(handle) == 0; }

    // A close interrupted by a signal has still released the descriptor on
    // Linux, so it is never retried.
    bool Close(int handle) override { return ::close(handle) == 0; }

    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }

    bool SyncDirectory(const std::filesystem::path& dir) override {
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool synced = ::fsync(fd) == 0;
        const bool closed = ::close(fd) == 0;
        return synced && closed;
    }

    bool Remove(const std::filesystem::path& path) override {
        return ::unlink(path.c_str()) == 0;
    }

    bool Link(const std::filesystem::path& existing, const std::filesystem::path& newName) override {
        return ::link(existing.c_str(), newName.c_str()) == 0;
    }
};

std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned long> count{0};
    std::filesystem::path name = target;
    name += kTemporaryInfix + std::to_string(static_cast<long>(::getpid())) + "-" +
            std::to_string(++count);
    return name;
}

bool InGroup(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// A file is written only when its own permission bits let the person write
// it, whoever the process runs as: a file made read-only stays as it is. The
// system may refuse even so (a read-only mount), with its own reason.
SaveResult MayWrite(const std::filesystem::path& path, const struct stat& st) {
    const mode_t bit = st.st_uid == ::geteuid() ? S_IWUSR : (InGroup(st.st_gid) ? S_IWGRP : S_IWOTH);
    if ((st.st_mode & bit) == 0) return SaveResult{FileProblem::kReadOnly, 0};
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return SaveResult{FileProblem::kFailed, errno};
    return SaveResult{};
}

// The access the new file takes over: none for a target that is missing.
// Fails with the problem of a target that may not be replaced.
SaveResult AccessToKeep(const std::filesystem::path& target, std::optional<FileAccess>& like) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        return errno == ENOENT ? SaveResult{} : SaveResult{FileProblem::kFailed, errno};
    }
    const FileProblem problem = ProblemAt(target);
    if (problem != FileProblem::kNone) return SaveResult{problem, 0};
    const SaveResult writable = MayWrite(target, st);
    if (!writable) return writable;
    like = FileAccess{st.st_mode, st.st_uid, st.st_gid};
    return SaveResult{};
}

bool WriteAll(FileLayer& layer, int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const long n = layer.Write(handle, bytes.data(), bytes.size());
        // Nothing written at all would loop forever; count it as a failure,
        // for want of room.
        if (n == 0) errno = ENOSPC;
        if (n <= 0 || static_cast<std::size_t>(n) > bytes.size()) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

FileLayer& SystemFileLayer() {
    static PosixFileLayer layer;
    return layer;
}

bool WriteAllAt(FileLayer& layer, int handle, std::string_view bytes, std::uint64_t offset) {
    while (!bytes.empty()) {
        const long n = layer.WriteAt(handle, bytes.data(), bytes.size(), static_cast<long long>(offset));
        // Nothing written at all would loop forever; count it as a failure,
        // for want of room.
        if (n == 0) errno = ENOSPC;
        if (n <= 0 || static_cast<std::size_t>(n) > bytes.size()) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool ReadFully(FileLayer& layer, int handle, char* data, std::size_t size, std::uint64_t offset, std::size_t& got) {
    got = 0;
    while (got < size) {
        const long n = layer.ReadAt(handle, data + got, size - got, static_cast<long long>(offset + got));
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

SaveResult WriteReplacement(FileLayer& layer, const std::filesystem::path& target, std::string_view bytes,
                            std::filesystem::path& temporary) {
    // A failed step leaves its reason in errno; a layer that fails without
    // one leaves 0.
    errno = 0;
    const auto failed = [] { return SaveResult{FileProblem::kFailed, errno}; };
    std::optional<FileAccess> like;
    const SaveResult access = AccessToKeep(target, like);
    if (!access) return access;
    int handle = -1;
    for (int i = 0; i < kTemporaryNameTries && handle < 0; ++i) {
        temporary = TemporaryName(target);
        handle = layer.CreateNew(temporary, like);
        if (handle < 0) {
            const SaveResult result = failed();
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(temporary, ec))) return result;
        }
    }
    if (handle < 0) return failed();

    const bool written = WriteAll(layer, handle, bytes) && layer.Sync(handle);
    SaveResult result = written ? SaveResult{} : failed();
    const bool closed = layer.Close(handle);
    if (written && !closed) result = failed();
    if (!result) layer.Remove(temporary);
    return result;
}

SaveResult SaveFileAtomically(FileLayer& layer, const std::filesystem::path& target,
                              std::string_view bytes) {
    std::filesystem::path temporary;
    const SaveResult written = WriteReplacement(layer, target, bytes, temporary);
    if (!written) return written;
    errno = 0;
    if (!layer.Rename(temporary, target)) {
        const SaveResult result{FileProblem::kFailed, errno};
        layer.Remove(temporary);
        return result;
    }
    // The new contents are in place; a failure here only means the rename
    // may not yet be on the disk.
    errno = 0;
    return layer.SyncDirectory(DirectoryOf(target)) ? SaveResult{} : SaveResult{FileProblem::kFailed, errno};
}

SaveResult CheckFolderWritable(const std::filesystem::path& dir) {
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return SaveResult{};
    return SaveResult{FileProblem::kFailed, errno};
}

SaveResult ProblemReplacing(const std::filesystem::path& target) {
    std::optional<FileAccess> like;
    return AccessToKeep(target, like);
}

std::optional<std::string> TemporaryNameTarget(const std::string& name) {
    const std::size_t infix = name.rfind(kTemporaryInfix);
    if (infix == std::string::npos || infix == 0) return std::nullopt;
    const std::string tail = name.substr(infix + std::char_traits<char>::length(kTemporaryInfix));
    const std::size_t dash = tail.find('-');
    const auto digits = [](const std::string& text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string::npos || !digits(tail.substr(0, dash)) || !digits(tail.substr(dash + 1))) {
        return std::nullopt;
    }
    return name.substr(0, infix);
}

}  // namespace vendriks
