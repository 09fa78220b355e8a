#include "core/backup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/data_file.h"

namespace vendriks {
namespace {

const char* const kBackupSuffix = ".backup-";
// Far more backups than a person would ever leave; bounds the name search.
constexpr int kMaxBackups = 10000;
constexpr std::size_t kReadBlock = 65536;

// Closes a handle when it goes out of scope.
class Handle {
public:
    explicit Handle(int fd) : fd_(fd) {}
    ~Handle() {
        if (fd_ >= 0) ::close(fd_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the rest of in to out a block at a time, so that a file of any
// size is kept in a fixed amount of memory.
bool CopyAll(int in, int out) {
    std::vector<char> buffer(kReadBlock);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) return false;
    }
}

}  // namespace

std::optional<std::filesystem::path> KeepBackupCopy(const std::filesystem::path& file) {
    // Read the way a save would replace it: never through a link, never
    // anything but a regular file.
    Handle in(OpenDataFile(file, O_RDONLY));
    if (in.Get() < 0) return std::nullopt;
    const std::optional<FileAccess> access = AccessOf(in.Get());
    if (!access) return std::nullopt;

    for (int n = 1; n <= kMaxBackups; ++n) {
        std::filesystem::path backup = file;
        backup += kBackupSuffix + std::to_string(n);
        // Exclusive, so no earlier backup is replaced, and no wider than the
        // file it keeps from the start.
        Handle out(CreateExclusive(backup, access));
        if (out.Get() < 0) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        const bool written = CopyAll(in.Get(), out.Get()) && ::fsync(out.Get()) == 0;
        if (out.Close() && written) return backup;
        // The reason of the failed step outlasts the removal.
        const int error = errno;
        ::unlink(backup.c_str());
        errno = error;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace vendriks
