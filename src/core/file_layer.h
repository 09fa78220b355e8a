#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/data_file.h"

namespace vendriks {

// The file system operations the program's writes are made of: those of a
// whole-file save, and the reads and writes in place of the users file. The
// program uses the real file system; tests put a layer in between that fails
// any one of them, to show that no failure can cost the old file. A failed
// operation leaves the system's reason in errno.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Opens an existing data file with these open(2) flags as OpenDataFile
    // does (never through a link, never anything but a regular file); a
    // handle, or -1 with the reason in problem.
    virtual int Open(const std::filesystem::path& path, int flags, FileProblem* problem) = 0;
    // Reads up to size bytes at offset; how many (0 at the end), or -1.
    virtual long ReadAt(int handle, char* data, std::size_t size, long long offset) = 0;
    // Writes some of the bytes at offset; how many, or -1 on an error.
    virtual long WriteAt(int handle, const char* data, std::size_t size, long long offset) = 0;
    // Cuts the file back to length bytes.
    virtual bool Truncate(int handle, long long length) = 0;

    // Creates a new file for writing as CreateExclusive does, failing when the
    // name exists. Returns a handle, or -1.
    virtual int CreateNew(const std::filesystem::path& path, const std::optional<FileAccess>& like) = 0;
    // Writes some of the bytes; returns how many, or -1 on an error.
    virtual long Write(int handle, const char* data, std::size_t size) = 0;
    // Flushes the file's contents to the disk.
    virtual bool Sync(int handle) = 0;
    virtual bool Close(int handle) = 0;
    // Replaces to with from in one step.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Flushes a directory's entries, so that a rename in it lasts.
    virtual bool SyncDirectory(const std::filesystem::path& dir) = 0;
    virtual bool Remove(const std::filesystem::path& path) = 0;
    // Gives the file at existing a second name, newName, which must not exist.
    virtual bool Link(const std::filesystem::path& existing, const std::filesystem::path& newName) = 0;
};

// The real file system.
FileLayer& SystemFileLayer();

// How a save went: true when every step succeeded.
struct SaveResult {
    FileProblem problem = FileProblem::kNone;
    // The system's error number of a failed step, 0 when it gave none.
    int error = 0;
    explicit operator bool() const { return problem == FileProblem::kNone; }
};

// Replaces the file at target with bytes so that, whatever fails and
// wherever the program stops, the file holds either its old contents or the
// new ones in full: the bytes go to a new file beside it, are flushed to the
// disk, renamed over the target, and the directory is flushed. On a failure
// the new file is removed again.
//
// A target that is a link or not a regular file is refused, and so is one
// whose permissions do not let the person write it; either is left as it is.
//
// The new file is named after the target with ".tmp-", the process id and a
// count added. Only a crash in the middle of a save can leave one behind
// (RemoveLeftoverTemporaries clears them). It gets exactly the permissions of
// the file it replaces, and its owner and group where the process may give
// them, so that a save changes nothing about who may use the file.
SaveResult SaveFileAtomically(FileLayer& layer, const std::filesystem::path& target,
                              std::string_view bytes);

// The first half of SaveFileAtomically: the bytes go to a new file beside
// target, with the access target has, flushed to the disk and closed; target
// itself is not touched. temporary names the new file, which the caller
// renames over target or removes. Refused as SaveFileAtomically refuses.
SaveResult WriteReplacement(FileLayer& layer, const std::filesystem::path& target, std::string_view bytes,
                            std::filesystem::path& temporary);

// Writes all of bytes at offset, as many calls as it takes. False on a
// failure, with the system's reason in errno.
bool WriteAllAt(FileLayer& layer, int handle, std::string_view bytes, std::uint64_t offset);

// Reads size bytes at offset, fewer only at the end of the file (got says
// how many). False on a failure.
bool ReadFully(FileLayer& layer, int handle, char* data, std::size_t size, std::uint64_t offset, std::size_t& got);

// The folder a data file's name stands in: "." for a bare name.
std::filesystem::path DirectoryOf(const std::filesystem::path& file);

// Whether new files can be made in the folder dir: a failure with the
// system's reason (a folder made read-only, a read-only mount) when not.
SaveResult CheckFolderWritable(const std::filesystem::path& dir);

// Why SaveFileAtomically would refuse to replace target (a link, not a
// regular file, read-only, the system's refusal); none when it may.
SaveResult ProblemReplacing(const std::filesystem::path& target);

// The name of the file whose temporary file name is, when name is one that
// SaveFileAtomically makes: that name, ".tmp-", digits, "-" and digits.
std::optional<std::string> TemporaryNameTarget(const std::string& name);

}  // namespace vendriks
