#pragma once

// What a person's computer puts in the program's way: a umask, a disk that
// cannot take more bytes, and things other than a regular file at a data
// file's name.

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vendriks::test {

// The process's umask for the life of the object.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

// No file may grow beyond bytes for the life of the object, as on a full
// disk: a write past the limit writes what fits and then fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = SIG_DFL;
};

// A folder in which nothing can be saved, for the life of the object, its
// files still there to read: a read-only mount of the folder over itself
// where the process may mount (root, whom permissions do not stop), its
// write permission taken away otherwise. Made() is false when neither was
// possible.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& dir) : dir_(dir) {
        if (::geteuid() != 0) {
            mode_ = ::chmod(dir_.c_str(), 0555) == 0;
            return;
        }
        if (::mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
        mounted_ = true;
        if (::mount(nullptr, dir_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            ::umount(dir_.c_str());
            mounted_ = false;
        }
    }
    ~ReadOnlyFolder() {
        if (mounted_) ::umount(dir_.c_str());
        if (mode_) ::chmod(dir_.c_str(), 0700);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Made() const { return mounted_ || mode_; }

private:
    std::filesystem::path dir_;
    bool mounted_ = false;
    bool mode_ = false;
};

// The permission bits of a file (not following a link).
inline mode_t ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return static_cast<mode_t>(-1);
    return st.st_mode & 0777;
}

// What in the folder is not its owner's alone, with its mode: a folder
// inside it must be 0700, a file 0600, all the way down; empty when all is.
inline std::vector<std::string> NotPrivate(const std::filesystem::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const mode_t wanted = entry.is_directory() ? 0700 : 0600;
        if (ModeOf(entry.path()) != wanted) {
            found.push_back(entry.path().lexically_relative(dir).string() + " " + std::to_string(ModeOf(entry.path())));
        }
    }
    return found;
}

inline void SetMode(const std::filesystem::path& path, mode_t mode) { ::chmod(path.c_str(), mode); }

// What stands at a data file's name instead of a regular file.
enum class Intruder { kLinkToFile, kDanglingLink, kFifo, kDirectory };

inline const char* NameOf(Intruder intruder) {
    switch (intruder) {
        case Intruder::kLinkToFile: return "link to another file";
        case Intruder::kDanglingLink: return "dangling link";
        case Intruder::kFifo: return "FIFO";
        case Intruder::kDirectory: break;
    }
    return "directory";
}

// Puts the intruder at path. A link points at other, which holds otherBytes
// and can be read by its owner alone, as another person's private file.
inline void PlantIntruder(Intruder intruder, const std::filesystem::path& path,
                          const std::filesystem::path& other, const std::string& otherBytes) {
    switch (intruder) {
        case Intruder::kLinkToFile: {
            std::FILE* file = std::fopen(other.c_str(), "wb");
            if (file) {
                std::fwrite(otherBytes.data(), 1, otherBytes.size(), file);
                std::fclose(file);
            }
            ::chmod(other.c_str(), 0600);
            std::filesystem::create_symlink(other, path);
            break;
        }
        case Intruder::kDanglingLink: std::filesystem::create_symlink(other, path); break;
        case Intruder::kFifo: ::mkfifo(path.c_str(), 0644); break;
        case Intruder::kDirectory: std::filesystem::create_directory(path); break;
    }
}

constexpr Intruder kIntruders[] = {Intruder::kLinkToFile, Intruder::kDanglingLink, Intruder::kFifo,
                                   Intruder::kDirectory};

}  // namespace vendriks::test
