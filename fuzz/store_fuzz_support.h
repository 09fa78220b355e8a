#pragma once

// Shared by the two store fuzz targets: the fuzz bytes become a store file in
// the working directory, and every check that fails aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// A change of the stores as a command makes it: in a transaction of its
// own, committed at once. True when change took its part and the commit
// landed it; either way no journal is left behind.
template <typename Change>
bool Committed(Change change) {
    bool landed = false;
    {
        Transaction transaction(SystemFileLayer(), Files().JournalPath());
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
