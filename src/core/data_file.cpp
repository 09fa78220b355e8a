/*
 * Opens, creates and describes data files, refusing links and anything but regular files.
 * OpenDataFile is the path most callers take: an lstat, an open with O_NOFOLLOW and O_NONBLOCK, an
 * fstat of what was opened, then a switch back to blocking mode; OpenDataStream and
 * FindUnwritableFile build on it. A FileProblem names what went wrong, and the describing
 * functions turn it and an errno value into text. CreateExclusive makes a new file that takes over
 * an earlier file's access, read with AccessOf.
 */
#include "core/data_file.h"

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vendriks {
namespace {

const char* const kLinkReason = "it is a symbolic link, which Vendriks does not follow";
const char* const kNotRegularReason = "it is not a regular file (a folder, pipe or device)";
const char* const kReadOnlyReason = "it is read-only";
const char* const kNoBackupReason = "it could not be read in full and no backup copy of it could be made";
const char* const kFailedReason = "it could not be written";
const char* const kUnreadableReason = "it could not be read";
const char* const kSizeStart = "it holds ";
const char* const kLimitStart = "it holds more than the ";
const char* const kSizeMiddle = " bytes, more than the ";
const char* const kSizeEnd = " bytes Vendriks reads";
// Digits are grouped by three with this mark, as people read large numbers.
constexpr char kThousandsMark = ',';
constexpr std::size_t kGroupDigits = 3;
// Between a reason and the system's own words for it.
const char* const kSystemReasonSeparator = ": ";

// A file that did not exist before is its owner's alone, whatever the umask:
// the users file holds passwords, the others a person's money.
constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

// Only a regular file passes; a link is told apart from the other kinds so its message can name
// it.
FileProblem ProblemOfMode(mode_t mode) {
    if (S_ISLNK(mode)) return FileProblem::kLink;
    return S_ISREG(mode) ? FileProblem::kNone : FileProblem::kNotRegular;
}

// Walks back from the right end in steps of three: for 1234567 a mark goes in before index 4, then
// before index 1, giving 1,234,567; three digits or fewer are left alone.
std::string GroupedNumber(std::uint64_t value) {
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > kGroupDigits; at -= kGroupDigits) {
        digits.insert(at - kGroupDigits, 1, kThousandsMark);
    }
    return digits;
}

void Tell(FileProblem* problem, FileProblem value) {
    if (problem) *problem = value;
}

// Repeats the open only while a signal interrupts it; any other failure comes back with errno as
// open left it.
int RetryOpen(const std::filesystem::path& path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Gives the new file like's owner and group as far as the process may, then
// like's permissions, without the group's when another group has the file.
bool TakeAccess(int fd, const FileAccess& like) {
    mode_t mode = like.mode & kPermissionBits;
    // Owner and group are tried together, then the group alone (an owner of -1 leaves the owner as
    // it is). When both are refused, fstat shows the group the file ended with, and the group bits
    // are dropped if it is not like's group.
    if (::fchown(fd, like.owner, like.group) != 0 && ::fchown(fd, static_cast<uid_t>(-1), like.group) != 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return false;
        if (st.st_gid != like.group) mode &= ~static_cast<mode_t>(S_IRWXG);
    }
    return ::fchmod(fd, mode) == 0;
}

}  // namespace

// kNone gives an empty string, and kFailed falls out of the switch to the written-failure reason.
// The too-large text is built once, on first use, and stays valid because the string is static.
const char* FileProblemReason(FileProblem problem) {
    switch (problem) {
        case FileProblem::kNone: return "";
        case FileProblem::kLink: return kLinkReason;
        case FileProblem::kNotRegular: return kNotRegularReason;
        case FileProblem::kReadOnly: return kReadOnlyReason;
        case FileProblem::kNoBackup: return kNoBackupReason;
        case FileProblem::kUnreadable: return kUnreadableReason;
        case FileProblem::kTooLarge: {
            static const std::string kTooLargeReason = kLimitStart + GroupedNumber(kMaxDataFileBytes) + kSizeEnd;
            return kTooLargeReason.c_str();
        }
        case FileProblem::kFailed: break;
    }
    return kFailedReason;
}

std::string DescribeFileProblem(FileProblem problem, int error) {
    std::string text = FileProblemReason(problem);
    // The system's words are added only for a real problem with a nonzero error, so a problem
    // reported with error 0 reads as its reason alone.
    if (problem != FileProblem::kNone && error != 0) {
        text += kSystemReasonSeparator;
        text += std::strerror(error);
    }
    return text;
}

std::string SystemReason(FileProblem problem, int error) {
    return error != 0 ? std::string(std::strerror(error)) : std::string(FileProblemReason(problem));
}

std::string DescribeFileProblemAt(const std::filesystem::path& path, FileProblem problem, int error) {
    // The file's actual size is quoted only when OversizeOf still reports one; otherwise the
    // general description is used.
    if (problem == FileProblem::kTooLarge) {
        if (const std::optional<std::uint64_t> size = OversizeOf(path)) {
            return kSizeStart + GroupedNumber(*size) + kSizeMiddle + GroupedNumber(kMaxDataFileBytes) + kSizeEnd;
        }
    }
    return DescribeFileProblem(problem, error);
}

std::optional<std::uint64_t> OversizeOf(const std::filesystem::path& path, std::uint64_t limit) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size <= limit) return std::nullopt;
    return size;
}

FileFailure FindUnwritableFile(const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& path : files) {
        errno = 0;
        FileProblem problem = FileProblem::kNone;
        // Each file is opened read-write, made if missing, and closed again at once; the first
        // that fails is returned, with errno kept only for kFailed.
        const int fd = OpenDataFile(path, O_RDWR | O_CREAT, &problem);
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        if (problem == FileProblem::kNone) problem = FileProblem::kFailed;
        return FileFailure{path, problem, problem == FileProblem::kFailed ? error : 0};
    }
    // When every file opens, the result is kFailed with error 0, naming the first file, or an
    // empty path for an empty list.
    return FileFailure{files.empty() ? std::filesystem::path() : files.front(), FileProblem::kFailed, 0};
}

FileProblem ProblemAt(const std::filesystem::path& path) {
    struct stat st {};
    // A missing file is no problem here, since the open that follows may create it; any other
    // lstat failure is.
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? FileProblem::kNone : FileProblem::kFailed;
    }
    return ProblemOfMode(st.st_mode);
}

int OpenDataFile(const std::filesystem::path& path, int flags, FileProblem* problem) {
    // Looked at first, so that nothing but a regular file is ever opened; the
    // open itself refuses a link and does not wait on a FIFO put in between.
    const FileProblem before = ProblemAt(path);
    if (before != FileProblem::kNone) {
        Tell(problem, before);
        return -1;
    }
    const int fd = RetryOpen(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kNewFileMode);
    if (fd < 0) {
        // ELOOP comes from O_NOFOLLOW meeting a link that took the name after the lstat.
        Tell(problem, errno == ELOOP ? FileProblem::kLink : FileProblem::kFailed);
        return -1;
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    const FileProblem found = statted ? ProblemOfMode(st.st_mode) : FileProblem::kFailed;
    // The fstat repeats the check on what was really opened, in case the path changed after the
    // lstat; O_NONBLOCK is then cleared so reads and writes block as usual. On any failure the
    // descriptor is closed, so the caller never holds one.
    const int fileFlags = found == FileProblem::kNone ? ::fcntl(fd, F_GETFL) : -1;
    if (found != FileProblem::kNone || fileFlags < 0 || ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        Tell(problem, found == FileProblem::kNone ? FileProblem::kFailed : found);
        return -1;
    }
    Tell(problem, FileProblem::kNone);
    return fd;
}

std::FILE* OpenDataStream(const std::filesystem::path& path, int flags, const char* mode,
                          FileProblem* problem) {
    const int fd = OpenDataFile(path, flags, problem);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) {
        ::close(fd);
        Tell(problem, FileProblem::kFailed);
    }
    return file;
}

std::optional<FileAccess> AccessOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return FileAccess{st.st_mode & kPermissionBits, st.st_uid, st.st_gid};
}

int CreateExclusive(const std::filesystem::path& path, const std::optional<FileAccess>& like) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    // Without a model the file is its owner's alone; O_EXCL makes the call fail when anything, a
    // link included, already has the name.
    if (!like) return RetryOpen(path, flags, kNewFileMode);
    // Only the owner's permissions until the rest are settled.
    const int fd = RetryOpen(path, flags, like->mode & S_IRWXU);
    if (fd < 0) return fd;
    // When the access cannot be set, the new file is closed and removed, so no file with the wrong
    // access is left behind.
    if (!TakeAccess(fd, *like)) {
        ::close(fd);
        ::unlink(path.c_str());
        return -1;
    }
    return fd;
}

}  // namespace vendriks
