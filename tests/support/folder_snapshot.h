#pragma once

// What a data folder holds, to tell whether a command changed anything.

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/scratch_dir.h"

namespace vendriks::test {

// Each file's bytes, permissions and time of change, by name.
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        struct stat info {};
        lstat(entry.path().c_str(), &info);
        files[entry.path().filename().string()] = std::to_string(info.st_mode) + " " +
                                                  std::to_string(info.st_mtim.tv_sec) + "." +
                                                  std::to_string(info.st_mtim.tv_nsec) + " " +
                                                  ScratchDir::Read(entry.path());
    }
    return files;
}

}  // namespace vendriks::test
