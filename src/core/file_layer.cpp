#include "core/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace vendriks {
namespace {

const char* const kTemporaryInfix = ".tmp-";
// A name can be taken only by a file a crashed process left behind; a few
// further tries get past such leftovers.
constexpr int kTemporaryNameTries = 8;
// A file that did not exist before: read and write for all, as the umask
// allows.
constexpr std::filesystem::perms kNewFilePerms =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::group_write |
    std::filesystem::perms::others_read | std::filesystem::perms::others_write;

class PosixFileLayer : public FileLayer {
public:
    int CreateNew(const std::filesystem::path& path, std::filesystem::perms perms) override {
        const mode_t mode = static_cast<mode_t>(perms & std::filesystem::perms::all);
        int fd;
        do {
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        } while (fd < 0 && errno == EINTR);
        return fd;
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
};

std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned long> count{0};
    std::filesystem::path name = target;
    name += kTemporaryInfix + std::to_string(static_cast<long>(::getpid())) + "-" +
            std::to_string(++count);
    return name;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& target) {
    const std::filesystem::path dir = target.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

std::filesystem::perms PermsFor(const std::filesystem::path& target) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(target, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return kNewFilePerms;
    return status.permissions();
}

bool WriteAll(FileLayer& layer, int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const long n = layer.Write(handle, bytes.data(), bytes.size());
        // Nothing written at all would loop forever; count it as a failure.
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

bool SaveFileAtomically(FileLayer& layer, const std::filesystem::path& target,
                        std::string_view bytes) {
    const std::filesystem::perms perms = PermsFor(target);
    std::filesystem::path temporary;
    int handle = -1;
    for (int i = 0; i < kTemporaryNameTries && handle < 0; ++i) {
        temporary = TemporaryName(target);
        handle = layer.CreateNew(temporary, perms);
        std::error_code ec;
        if (handle < 0 && !std::filesystem::exists(temporary, ec)) return false;
    }
    if (handle < 0) return false;

    const bool written = WriteAll(layer, handle, bytes) && layer.Sync(handle);
    const bool closed = layer.Close(handle);
    if (!written || !closed || !layer.Rename(temporary, target)) {
        layer.Remove(temporary);
        return false;
    }
    // The new contents are in place; a failure here only means the rename
    // may not yet be on the disk.
    return layer.SyncDirectory(DirectoryOf(target));
}

}  // namespace vendriks
