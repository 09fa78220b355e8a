#include "import/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace vendriks {
namespace {

// The name the lock gives when this process's program cannot be found.
const char* const kFallbackProgramName = "vendriks";
const char* const kOwnProgram = "/proc/self/exe";
const char* const kProcessFolder = "/proc";
const char* const kProgramLink = "exe";
constexpr std::size_t kMaxLockBytes = 4096;
constexpr std::size_t kHostNameBytes = 256;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
// What stands on each line of the lock file.
enum LockLine { kPidLine, kProgramLine, kHostLine, kLockLines };

std::string ProgramNameOf(const std::filesystem::path& link) {
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(link, ec);
    return ec ? std::string() : target.filename().string();
}

std::string HostName() {
    char name[kHostNameBytes] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::vector<std::string> LinesOf(int fd) {
    std::string bytes(kMaxLockBytes, '\0');
    const ssize_t got = read(fd, bytes.data(), bytes.size());
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Whether the process the lock names is gone, judged as the program judges
// it: a lock it cannot read, or held on another host, is not stale.
bool NamesAGoneProcess(const std::vector<std::string>& lines) {
    if (lines.size() < kLockLines) return false;
    const std::string& host = lines[kHostLine];
    if (!host.empty() && host != HostName()) return false;
    char* end = nullptr;
    errno = 0;
    const long long pid = std::strtoll(lines[kPidLine].c_str(), &end, 10);
    if (errno != 0 || end == lines[kPidLine].c_str() || *end != '\0' || pid <= 0 ||
        pid != static_cast<pid_t>(pid)) {
        return false;
    }
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    // A number taken again by another program.
    const std::string running =
        ProgramNameOf(std::filesystem::path(kProcessFolder) / std::to_string(pid) / kProgramLink);
    return !running.empty() && running != std::filesystem::path(lines[kProgramLine]).filename().string();
}

// Removes the lock file at path when it is stale; true when it is gone.
bool RemoveStaleLock(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT;
    // A lock its holder still has locked is never stale.
    bool gone = false;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && NamesAGoneProcess(LinesOf(fd))) gone = unlink(path.c_str()) == 0;
    close(fd);
    return gone;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& dataDir) : path_(dataDir / kLockFileNameText) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
        if (fd_ >= 0) break;
        if (errno != EEXIST) {
            error_ = errno;
            return;
        }
        if (!RemoveStaleLock(path_)) {
            state_ = State::kHeld;
            return;
        }
    }
    if (fd_ < 0) {
        state_ = State::kHeld;
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Another process opened the new file first and holds it.
        close(fd_);
        fd_ = -1;
        state_ = State::kHeld;
        return;
    }
    std::string program = ProgramNameOf(kOwnProgram);
    if (program.empty()) program = kFallbackProgramName;
    const std::string content = std::to_string(getpid()) + "\n" + program + "\n" + HostName() + "\n";
    fchmod(fd_, kOwnerOnly);
    if (write(fd_, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
        error_ = errno != 0 ? errno : EIO;
        unlink(path_.c_str());
        close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::kTaken;
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    unlink(path_.c_str());
    close(fd_);
}

}  // namespace vendriks
