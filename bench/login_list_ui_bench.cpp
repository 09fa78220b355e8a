// The login list of a users file of 50,000 people, far beyond normal use:
// the names are read once and the list filled in one go, in linear time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "accounts/users_file.h"
#include "framework/list_controls.h"
#include "framework/text.h"

namespace {

constexpr int kManyPeople = 50000;

std::string Field(const std::string& text, std::size_t width = 26) {
    std::string bytes = text;
    bytes.resize(width, '\0');
    return bytes;
}

// A data folder whose users file holds kManyPeople people, made once: the
// header and 364-byte records of zero-padded fields, the free record last.
// Removed with everything in it when the benchmarks end.
struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& UsersDir() {
    static const ScratchFolder folder{[] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendriks-login-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return std::filesystem::path();
        std::string bytes = Field("108") + Field(std::to_string(kManyPeople)) + Field("PERSON 7");
        for (int i = 1; i <= kManyPeople + 1; ++i) {
            const bool free = i > kManyPeople;
            bytes += Field(free ? "NULL" : "PERSON " + std::to_string(i)) + Field(free ? "0" : std::to_string(i)) +
                     Field(free ? "****" : "pw") + Field("false") + Field("NULL", 260);
        }
        std::ofstream(std::filesystem::path(pattern) / vendriks::kUsersFileNameText, std::ios::binary) << bytes;
        return std::filesystem::path(pattern);
    }()};
    return folder.path;
}

void BM_LoginList_ReadAndFill(benchmark::State& state) {
    const std::filesystem::path& dir = UsersDir();
    if (dir.empty()) state.SkipWithError("no scratch folder");
    vendriks::UsersFile users(dir);
    for (auto _ : state) {
        const vendriks::LoginNames names = users.ReadUserNames();
        vendriks::fw::ComboBox combo(vendriks::fw::ComboBox::Style::Simple, false);
        combo.AddStrings(vendriks::fw::ToQStrings(names.names));
        if (combo.Count() != kManyPeople) state.SkipWithError("names missing");
    }
}
BENCHMARK(BM_LoginList_ReadAndFill)->Unit(benchmark::kMillisecond);

}  // namespace
