#pragma once

#include <filesystem>
#include <optional>

namespace vendriks {

// Keeps a copy of a file's present bytes beside it, before the program
// replaces a file it could not fully read. The copy is named after the file
// with ".backup-N" added, N the first number from 1 whose name is free, and
// is created exclusively, so an earlier backup is never overwritten. The
// copy has the permissions, owner and group of the file it keeps, never
// wider, from the moment it is made. A link or anything but a regular file is
// not copied, just as it is never saved over.
// Returns the backup's path, or nothing when the file could not be copied.
std::optional<std::filesystem::path> KeepBackupCopy(const std::filesystem::path& file);

}  // namespace vendriks
