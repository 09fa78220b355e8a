#include "core/backup.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vendriks {
namespace {

const char* const kBackupSuffix = ".backup-";
// Far more backups than a person would ever leave; bounds the name search.
constexpr int kMaxBackups = 10000;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool ReadAll(const std::filesystem::path& file, std::vector<char>& bytes) {
    FilePtr in(std::fopen(file.string().c_str(), "rb"));
    if (!in) return false;
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (n < sizeof buffer) return std::ferror(in.get()) == 0;
    }
}

}  // namespace

std::optional<std::filesystem::path> KeepBackupCopy(const std::filesystem::path& file) {
    std::vector<char> bytes;
    if (!ReadAll(file, bytes)) return std::nullopt;
    for (int n = 1; n <= kMaxBackups; ++n) {
        std::filesystem::path backup = file;
        backup += kBackupSuffix + std::to_string(n);
        // "x": fails when the name exists, so no earlier backup is replaced.
        FilePtr out(std::fopen(backup.string().c_str(), "wbx"));
        if (!out) {
            std::error_code ec;
            if (std::filesystem::exists(backup, ec)) continue;
            return std::nullopt;
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
        const bool closed = std::fclose(out.release()) == 0;
        if (written && closed) return backup;
        std::error_code ec;
        std::filesystem::remove(backup, ec);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace vendriks
