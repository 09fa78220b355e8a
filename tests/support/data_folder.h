#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "core/user_files.h"
#include "tests/support/scratch_dir.h"

namespace vendriks::test {

// A fresh data folder for one test, removed with everything in it
// afterwards, and the files of the person with the given file key in it.
// The person's files are put in place and read back byte for byte.
class DataFolder {
public:
    explicit DataFolder(std::string fileKey) : files_{dir_.Path(), std::move(fileKey)} {}

    // False when no folder could be made; a test asserts this first.
    bool Made() const { return !dir_.Path().empty(); }
    const ScratchDir& Dir() const { return dir_; }
    const UserFiles& Files() const { return files_; }

    // The whole file, "" when it is missing.
    static std::string Read(const std::filesystem::path& file) { return ScratchDir::Read(file); }
    // The bytes as the whole file, made when missing.
    static void Write(const std::filesystem::path& file, std::string_view bytes) { ScratchDir::Write(file, bytes); }

private:
    ScratchDir dir_;
    UserFiles files_;
};

}  // namespace vendriks::test
