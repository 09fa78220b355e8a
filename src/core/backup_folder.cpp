#include "core/backup_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

namespace vendriks {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// The note of what a copy held, beside its files; no person's file has
// this name.
const char* const kCountsFileName = "counts.txt";
const char* const kBillsKey = "bills=";
const char* const kPaymentsKey = "payments=";
const char* const kLineEnd = "\r\n";
// A copy under way, before it takes its dated name.
const char* const kUnfinishedPrefix = ".unfinished-";
constexpr std::size_t kCopyBlock = 256 * 1024;
// The system copies this many blocks in one call.
constexpr std::size_t kCopyBlocksAtOnce = 64;
// "YYYY-MM-DD", then "-N" for a later copy of the day.
constexpr std::size_t kDayNameLength = 10;
constexpr int kMostCopiesADay = 9999;
// The note is a few dozen bytes; a larger one is no note of ours.
constexpr std::size_t kMostCountsBytes = 256;

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now; false when closing reported an error.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

int OpenFolderAt(int at, const std::string& name) {
    return ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Opens the folder name inside at, made for its owner alone when missing;
// a link at the name is refused.
int OpenOrMakeFolderAt(int at, const std::string& name) {
    if (::mkdirat(at, name.c_str(), kFolderMode) == 0) {
        const int fd = OpenFolderAt(at, name);
        // A umask may have taken the owner's own bits away.
        if (fd >= 0 && ::fchmod(fd, kFolderMode) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }
    if (errno != EEXIST) return -1;
    return OpenFolderAt(at, name);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

long ReadSome(int fd, char* data, std::size_t size) {
    ssize_t n;
    do {
        n = ::read(fd, data, size);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

// Copies what is left of in to out. Within one file system the system
// copies the bytes itself, without bringing them through the program (and
// shares them where the file system can); elsewhere they are read and
// written block by block. readFailed tells a failed read from a failed
// write where that can be known.
bool CopyAll(int in, int out, std::vector<char>& block, bool& readFailed) {
    bool copiedAny = false;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, block.size() * kCopyBlocksAtOnce, 0);
        if (n > 0) {
            copiedAny = true;
            continue;
        }
        if (n == 0) return true;
        if (errno == EINTR) continue;
        const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
        if (copiedAny || !unsupported) return false;
        break;
    }
    for (;;) {
        const long n = ReadSome(in, block.data(), block.size());
        if (n < 0) {
            readFailed = true;
            return false;
        }
        if (n == 0) return true;
        if (!WriteAll(out, block.data(), static_cast<std::size_t>(n))) return false;
    }
}

// Makes the file name in folder, its owner's alone, and lets fill write it;
// flushed to the disk and closed. errno tells why when false.
template <typename Fill>
bool WriteNewFile(int folder, const std::string& name, Fill fill) {
    Fd out(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
    if (!out.Valid()) return false;
    if (::fchmod(out.Get(), kFileMode) != 0 || !fill(out.Get()) || ::fsync(out.Get()) != 0) return false;
    return out.Close();
}

std::string DayName(const Date& day) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d", day.year, day.month, day.day);
    return name;
}

std::string CopyName(const Date& day, int number) {
    return number == 1 ? DayName(day) : DayName(day) + "-" + std::to_string(number);
}


// The number after key on a line of its own at the start of text, which
// moves past that line.
std::optional<std::uint64_t> TakeCount(std::string_view& text, std::string_view key) {
    if (text.compare(0, key.size(), key) != 0) return std::nullopt;
    text.remove_prefix(key.size());
    std::uint64_t value = 0;
    std::size_t digits = 0;
    constexpr std::uint64_t kMostBeforeDigit = (UINT64_MAX - 9) / 10;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        if (value > kMostBeforeDigit) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text[digits] - '0');
        ++digits;
    }
    const std::string_view end = kLineEnd;
    if (digits == 0 || text.compare(digits, end.size(), end) != 0) return std::nullopt;
    text.remove_prefix(digits + end.size());
    return value;
}


// The whole of the regular file name inside folder, never through a link;
// false with errno set when it cannot be read, and missing set (and errno
// ENOENT) when there is no such file.
bool ReadFileAt(int folder, const std::string& name, std::string& bytes, std::size_t most = SIZE_MAX) {
    Fd in(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!in.Valid()) return false;
    struct stat st {};
    if (::fstat(in.Get(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return false;
    }
    bytes.clear();
    std::vector<char> block(kCopyBlock);
    for (;;) {
        const long n = ReadSome(in.Get(), block.data(), block.size());
        if (n < 0) return false;
        if (n == 0) return true;
        if (bytes.size() + static_cast<std::size_t>(n) > most) {
            errno = EFBIG;
            return false;
        }
        bytes.append(block.data(), static_cast<std::size_t>(n));
    }
}

// Removes a copy's folder with whatever is in it; links are removed, never
// followed.
void RemoveCopy(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// Whether path is a folder itself, and so is the folder it lies in: no
// link on the way is followed.
bool IsFolderAndParent(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)) &&
           std::filesystem::is_directory(std::filesystem::symlink_status(path.parent_path(), ec));
}

std::string UnfinishedName() {
    static std::atomic<unsigned long> count{0};
    return kUnfinishedPrefix + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(++count);
}

}  // namespace

std::string WriteBackupCounts(const BackupCounts& counts) {
    return kBillsKey + std::to_string(counts.bills) + kLineEnd + kPaymentsKey + std::to_string(counts.payments) +
           kLineEnd;
}

std::optional<BackupCounts> ReadBackupCounts(std::string_view note) {
    const std::optional<std::uint64_t> bills = TakeCount(note, kBillsKey);
    const std::optional<std::uint64_t> payments = bills ? TakeCount(note, kPaymentsKey) : std::nullopt;
    if (!payments || !note.empty()) return std::nullopt;
    return BackupCounts{*bills, *payments};
}

std::optional<BackupCopy> ParseBackupName(const std::string& name) {
    const auto digitsAt = [&](std::size_t from, std::size_t count) {
        return name.size() >= from + count &&
               std::all_of(name.begin() + static_cast<long>(from), name.begin() + static_cast<long>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (name.size() < kDayNameLength || !digitsAt(0, 4) || name[4] != '-' || !digitsAt(5, 2) || name[7] != '-' ||
        !digitsAt(8, 2)) {
        return std::nullopt;
    }
    BackupCopy copy;
    copy.name = name;
    copy.day = Date{std::stoi(name.substr(0, 4)), std::stoi(name.substr(5, 2)), std::stoi(name.substr(8, 2))};
    if (!IsValidDate(copy.day)) return std::nullopt;
    if (name.size() == kDayNameLength) return copy;
    // A later copy of the day: "-" and its number, from 2, without leading zeros.
    const std::size_t numberAt = kDayNameLength + 1;
    const std::size_t numberLength = name.size() - numberAt;
    if (name[kDayNameLength] != '-' || numberLength == 0 || numberLength > 4 || name[numberAt] == '0' ||
        !digitsAt(numberAt, numberLength)) {
        return std::nullopt;
    }
    copy.number = std::stoi(name.substr(numberAt));
    if (copy.number < 2) return std::nullopt;
    return copy;
}

BackupFolder::BackupFolder(const std::filesystem::path& dataDir, const std::string& fileKey)
    : dataDir_(dataDir), fileKey_(fileKey), path_(dataDir / kBackupsFolderName / fileKey) {}

bool BackupFolder::HasCopyOf(const Date& day) const { return IsFolderAndParent(path_ / DayName(day)); }

BackupFolder::KeepResult BackupFolder::Keep(const Date& day, const BackupSources& files,
                                            const BackupCounts& counts) const {
    KeepResult result;
    const auto fail = [&](const std::filesystem::path& path) {
        result.failure = FileFailure{path, FileProblem::kFailed, errno};
        return result;
    };
    errno = 0;
    Fd data(::open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!data.Valid()) return fail(dataDir_);
    Fd all(OpenOrMakeFolderAt(data.Get(), kBackupsFolderName));
    if (!all.Valid()) return fail(dataDir_ / kBackupsFolderName);
    Fd mine(OpenOrMakeFolderAt(all.Get(), fileKey_));
    if (!mine.Valid()) return fail(path_);

    const std::string unfinished = UnfinishedName();
    if (::mkdirat(mine.Get(), unfinished.c_str(), kFolderMode) != 0) return fail(path_ / DayName(day));
    Fd copy(OpenFolderAt(mine.Get(), unfinished));
    if (!copy.Valid() || ::fchmod(copy.Get(), kFolderMode) != 0) {
        const KeepResult failed = fail(path_ / DayName(day));
        RemoveCopy(path_ / unfinished);
        return failed;
    }
    // A failure inside the copy names the folder it was to be.
    const std::filesystem::path target = path_ / DayName(day);
    const auto failCopy = [&](const std::filesystem::path& path) {
        const KeepResult failed = fail(path);
        RemoveCopy(path_ / unfinished);
        return failed;
    };

    std::vector<char> block(kCopyBlock);
    for (const std::filesystem::path& file : files) {
        errno = 0;
        FileProblem problem = FileProblem::kNone;
        Fd in(OpenDataFile(file, O_RDONLY, &problem));
        if (!in.Valid()) {
            if (problem == FileProblem::kFailed && errno == ENOENT) continue;  // the person has none
            const int error = problem == FileProblem::kFailed ? errno : 0;
            const KeepResult failed{std::nullopt, FileFailure{file, problem, error}};
            RemoveCopy(path_ / unfinished);
            return failed;
        }
        bool readFailed = false;
        const bool copied = WriteNewFile(copy.Get(), file.filename().string(),
                                         [&](int out) { return CopyAll(in.Get(), out, block, readFailed); });
        if (!copied) return failCopy(readFailed ? file : target);
    }
    const std::string note = WriteBackupCounts(counts);
    if (!WriteNewFile(copy.Get(), kCountsFileName, [&](int out) { return WriteAll(out, note.data(), note.size()); })) {
        return failCopy(target);
    }
    if (::fsync(copy.Get()) != 0) return failCopy(target);

    // The copy takes its dated name only now, whole; a name taken already
    // is never replaced.
    for (int number = HasCopyOf(day) ? 2 : 1; number <= kMostCopiesADay; ++number) {
        const std::string name = CopyName(day, number);
        int renamed = ::renameat2(mine.Get(), unfinished.c_str(), mine.Get(), name.c_str(), RENAME_NOREPLACE);
        // A file system that cannot refuse a taken name still will not put
        // a folder over a copy, which is never empty.
        if (renamed != 0 && errno == EINVAL) {
            renamed = ::renameat(mine.Get(), unfinished.c_str(), mine.Get(), name.c_str());
        }
        if (renamed == 0) {
            ::fsync(mine.Get());
            result.name = name;
            return result;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) return failCopy(path_ / name);
    }
    errno = EEXIST;
    return failCopy(path_ / CopyName(day, kMostCopiesADay));
}

void BackupFolder::Prune(const Date& today) const {
    if (!IsFolderAndParent(path_)) return;
    const long long oldestKept = DaysFromCivil(today) - (kBackupDaysKept - 1);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<BackupCopy> copy = ParseBackupName(name);
        const bool stale = copy ? DaysFromCivil(copy->day) < oldestKept : name.rfind(kUnfinishedPrefix, 0) == 0;
        if (stale) RemoveCopy(it->path());
    }
}

std::vector<BackupCopy> BackupFolder::List() const {
    std::vector<BackupCopy> copies;
    if (!IsFolderAndParent(path_)) return copies;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        std::optional<BackupCopy> copy = ParseBackupName(it->path().filename().string());
        std::error_code statError;
        if (!copy || !std::filesystem::is_directory(it->symlink_status(statError))) continue;
        Fd folder(::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        std::string note;
        if (folder.Valid() && ReadFileAt(folder.Get(), kCountsFileName, note, kMostCountsBytes)) {
            copy->counts = ReadBackupCounts(note);
        }
        copies.push_back(std::move(*copy));
    }
    std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
        const long long dayA = DaysFromCivil(a.day);
        const long long dayB = DaysFromCivil(b.day);
        return dayA != dayB ? dayA > dayB : a.number > b.number;
    });
    return copies;
}

bool BackupFolder::Read(const std::string& copyName, const std::string& fileName, std::optional<std::string>& bytes,
                        FileFailure& failure) const {
    bytes.reset();
    const std::filesystem::path path = path_ / copyName / fileName;
    errno = 0;
    const auto fail = [&] {
        failure = FileFailure{path, FileProblem::kFailed, errno};
        return false;
    };
    if (!ParseBackupName(copyName) || fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName == "." || fileName == "..") {
        errno = EINVAL;
        return fail();
    }
    // Every folder on the way is opened without following a link.
    Fd data(::open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    Fd all(data.Valid() ? OpenFolderAt(data.Get(), kBackupsFolderName) : -1);
    Fd mine(all.Valid() ? OpenFolderAt(all.Get(), fileKey_) : -1);
    Fd copy(mine.Valid() ? OpenFolderAt(mine.Get(), copyName) : -1);
    if (!copy.Valid()) return fail();
    std::string read;
    try {
        if (!ReadFileAt(copy.Get(), fileName, read)) {
            if (errno == ENOENT) return true;  // the copy holds no such file
            return fail();
        }
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return fail();
    }
    bytes = std::move(read);
    return true;
}

}  // namespace vendriks
