#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The one rule for every data file: the program uses a data file only when
// its name is a regular file itself. A symbolic link, folder, FIFO, device or
// socket at a data file's name is refused and left alone: it is not read
// (a FIFO or device would block or do harm), not saved over, not backed up.

namespace vendriks {

// Why a data file was left alone or could not be saved.
enum class FileProblem {
    kNone,
    kLink,        // the name is a symbolic link
    kNotRegular,  // a folder, FIFO, device or socket stands at the name
    kReadOnly,    // the file's permissions do not let the person write it
    kNoBackup,    // the file could not be read in full and no copy of it could be kept
    kFailed,      // the file system failed: a full disk, an I/O error, no permission
    kTooLarge,    // the file holds more than kMaxDataFileBytes, more than Vendriks reads
    kUnreadable,  // the file is there but could not be read: no permission, an I/O error
};

// The largest data file that is read whole (the users file, a bill data file,
// a schedule file): 64 MiB, some fifty times the bills anyone keeps, and
// small enough to hold in memory several times over. A larger file is
// refused with its size and left as it is.
constexpr std::uint64_t kMaxDataFileBytes = std::uint64_t{64} << 20;

// New files are made for their owner alone (0600), whatever the umask; a file
// that exists keeps its permissions.

// The reason in plain words, to follow the file's name in a message.
const char* FileProblemReason(FileProblem problem);
// The same, followed by the system's own words when it gave an error number
// ("it could not be written: No space left on device").
std::string DescribeFileProblem(FileProblem problem, int error);
// The system's own words alone where it gave an error number ("Read-only
// file system"), the reason in plain words where it gave none.
std::string SystemReason(FileProblem problem, int error);
// The reason a file is refused or failed, told of the file at path: for a
// file too large, its size and the limit ("it holds 4,294,967,296 bytes,
// more than the 67,108,864 bytes Vendriks reads"); otherwise as
// DescribeFileProblem.
std::string DescribeFileProblemAt(const std::filesystem::path& path, FileProblem problem, int error);

// The size of the file at path when it holds more than limit bytes; none
// for a smaller, missing or unreadable one.
std::optional<std::uint64_t> OversizeOf(const std::filesystem::path& path,
                                        std::uint64_t limit = kMaxDataFileBytes);

// A data file that could not be written, and why.
struct FileFailure {
    std::filesystem::path path;
    FileProblem problem = FileProblem::kFailed;
    int error = 0;  // the system's error number, 0 when it gave none
};

// After a write to some of files failed: the first of them that cannot be
// opened for writing now, with the reason; the first file, for a reason
// unknown, when all of them open.
FileFailure FindUnwritableFile(const std::vector<std::filesystem::path>& files);

// The problem of whatever stands at path, the name itself looked at and never
// a link's target: none for a regular file or a missing one.
FileProblem ProblemAt(const std::filesystem::path& path);

// Opens a data file with these open(2) flags (O_CREAT creates a missing one),
// never through a symbolic link and never anything but a regular file, and
// without blocking. -1 on failure, with problem told when it is given.
int OpenDataFile(const std::filesystem::path& path, int flags, FileProblem* problem = nullptr);

// The same as a stdio stream of mode; null on failure.
std::FILE* OpenDataStream(const std::filesystem::path& path, int flags, const char* mode,
                          FileProblem* problem = nullptr);

// Who may use a file: its permission bits, its owner and its group.
struct FileAccess {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// The access of an open file; none when it cannot be found.
std::optional<FileAccess> AccessOf(int fd);

// Creates a file exclusively, never through a link, and returns a handle for
// writing, or -1. With like, the file takes like's owner and group where the
// process may give them, and exactly like's permissions; it starts narrower
// and never lets in more people than like does: the group's permissions are
// dropped when the group cannot be kept. Without like, the new file is its
// owner's alone (0600).
int CreateExclusive(const std::filesystem::path& path, const std::optional<FileAccess>& like);

}  // namespace vendriks
