#pragma once

#include <filesystem>
#include <optional>

namespace vendriks {

// Keeps a copy of a file's present bytes beside it, before the program
// replaces a file it could not fully read. The copy is named after the file
// with ".backup-N" added, N the first number from 1 whose name is free, and
// is created exclusively, so an earlier backup is never overwritten.
// Returns the backup's path, or nothing when the file could not be copied.
std::optional<std::filesystem::path> KeepBackupCopy(const std::filesystem::path& file);

}  // namespace vendriks
