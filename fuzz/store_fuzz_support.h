#pragma once

// Shared by the two store fuzz targets: the fuzz bytes become a store file in
// the working directory, and every check that fails aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_layer.h"
#include "core/transaction.h"
#include "core/user_files.h"

namespace vendriks::fuzz {

inline const UserFiles& Files() {
    static const UserFiles files{std::filesystem::current_path(), "1"};
    return files;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) std::abort();
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) std::abort();
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

inline std::uintmax_t Size(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) std::abort();
    return size;
}

inline void Check(bool condition) {
    if (!condition) std::abort();
}

// The real file system, but a flush to the disk returns at once: what is
// fuzzed is what a transaction writes, not whether the disk keeps it, and
// thousands of inputs a second need no fsync each.
class UnsyncedFileLayer : public FileLayer {
public:
    int Open(const std::filesystem::path& path, int flags, FileProblem* problem) override {
        return real_.Open(path, flags, problem);
    }
    long ReadAt(int handle, char* data, std::size_t size, long long offset) override {
        return real_.ReadAt(handle, data, size, offset);
    }
    long WriteAt(int handle, const char* data, std::size_t size, long long offset) override {
        return real_.WriteAt(handle, data, size, offset);
    }
    bool Truncate(int handle, long long length) override { return real_.Truncate(handle, length); }
    int CreateNew(const std::filesystem::path& path, const std::optional<FileAccess>& like) override {
        return real_.CreateNew(path, like);
    }
    long Write(int handle, const char* data, std::size_t size) override { return real_.Write(handle, data, size); }
    bool Sync(int) override { return true; }
    bool Close(int handle) override { return real_.Close(handle); }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return real_.Rename(from, to);
    }
    bool SyncDirectory(const std::filesystem::path&) override { return true; }
    bool Remove(const std::filesystem::path& path) override { return real_.Remove(path); }
    bool Link(const std::filesystem::path& existing, const std::filesystem::path& newName) override {
        return real_.Link(existing, newName);
    }

private:
    FileLayer& real_ = SystemFileLayer();
};

// A change of the stores as a command makes it: in a transaction of its
// own, committed at once. True when change took its part and the commit
// landed it; either way no journal is left behind.
template <typename Change>
bool Committed(Change change) {
    static UnsyncedFileLayer layer;
    bool landed = false;
    {
        Transaction transaction(layer, Files().JournalPath());
        landed = change(transaction) && !transaction.Commit();
    }
    std::error_code ec;
    Check(!std::filesystem::exists(Files().JournalPath(), ec) && !ec);
    return landed;
}

// A payment over a cut-short record keeps a backup copy; one input must not
// leave copies behind for the next.
inline void RemoveBackups() {
    for (const auto& path : {Files().HistoryPath(), Files().InfoPath()}) {
        for (int n = 1; n <= 3; ++n) {
            std::filesystem::path backup = path;
            backup += ".backup-" + std::to_string(n);
            std::error_code ec;
            std::filesystem::remove(backup, ec);
        }
    }
}

// A bill name taken from the input, so that the fuzzer can aim at names of
// its own: the bytes after the first '[' up to the next ']' or zero.
inline std::string NameFromInput(std::string_view bytes) {
    const std::size_t open = bytes.find('[');
    if (open == std::string_view::npos) return "Rent";
    const std::size_t close = bytes.find_first_of(std::string_view("]\0", 2), open + 1);
    return std::string(bytes.substr(open + 1, close == std::string_view::npos ? 30 : close - open - 1));
}

}  // namespace vendriks::fuzz
