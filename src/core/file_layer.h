#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vendriks {

// The file system operations a whole-file save is made of. The program uses
// the real file system; tests put a layer in between that fails any one of
// them, to show that no failure can cost the old file.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Creates a new file for writing with the permissions given (narrowed by
    // the umask), failing when the name exists. Returns a handle, or -1.
    virtual int CreateNew(const std::filesystem::path& path, std::filesystem::perms perms) = 0;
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
};

// The real file system.
FileLayer& SystemFileLayer();

// Replaces the file at target with bytes so that, whatever fails and
// wherever the program stops, the file holds either its old contents or the
// new ones in full: the bytes go to a new file beside it, are flushed to the
// disk, renamed over the target, and the directory is flushed. On a failure
// the new file is removed again. True when every step succeeded.
//
// The new file is named after the target with ".tmp-", the process id and a
// count added. Only a crash in the middle of a save can leave one behind. It
// gets the permissions of the file it replaces, so a file a person made
// private stays private.
bool SaveFileAtomically(FileLayer& layer, const std::filesystem::path& target,
                        std::string_view bytes);

}  // namespace vendriks
