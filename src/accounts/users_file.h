#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_file.h"
#include "core/field_limits.h"
#include "core/file_layer.h"
#include "core/user_files.h"

namespace vendriks {

// The widest field of the file: the reserved part of a user record.
constexpr long long kMaxFieldWidth = 260;

// A name or password as the users file keeps it: cut at the first zero byte
// and at kMaxUserFieldText characters. Every operation below applies this to
// the names and passwords it is given, when writing and when comparing, so a
// longer name behaves exactly as its first 25 characters.
std::string FitUserFieldText(std::string_view text);

// What the login list shows.
struct LoginNames {
    // The last login name first (when there is one), then every other name in
    // file order; each name once, none empty or "NULL". Not sorted.
    std::vector<std::string> names;
    // True when names[0] is the last login name and should stand selected.
    bool firstPreselected = false;
    // Why the users file could not be used: a link or not a regular file
    // (left alone), or one that could not be kept or made anew.
    FileProblem problem = FileProblem::kNone;
    // The system's error number behind the problem, 0 when it gave none.
    int error = 0;
};

// The one file of login names, file keys and passwords shared by everyone:
// a 78-byte header ("108", the last file key handed out, the last login name)
// and 364-byte user records of zero-padded text fields, the last of which is
// the free record (name "NULL") that the next new user takes over.
//
// Every operation opens the file by its bare name in the data directory
// through the file layer, works and closes it again; nothing is kept between
// calls. An operation that writes flushes its writes to the disk before it
// ends, and tells how it went: true when the write was made, otherwise the
// problem with the system's reason (error 0 when the operation refused, for a
// name that has no record, say). A link or anything
// but a regular file at that name is never opened (OpenDataFile). Only whole
// records count: a record cut short by the end of the file is not a record,
// and no read or write goes past a field or the end of the file. Apart from
// the field primitives, ReadUserNames and CreateUsersFile, the operations
// work only on a file they recognise (a whole header whose version is "108");
// on any other file they change nothing and report failure. No operation but
// ReadUserNames and CreateUsersFile creates the file.
class UsersFile {
public:
    // Reads and writes go through layer.
    explicit UsersFile(std::filesystem::path dataDir, FileLayer& layer = SystemFileLayer());

    std::filesystem::path Path() const;

    // The text of the field of this width at this byte position: its bytes up
    // to the first zero byte, at most width - 1 of them. Nothing when the
    // field does not lie wholly inside the file. Reads any file.
    std::optional<std::string> ReadField(long long position, long long width) const;

    // Writes text into the field, cut to fit and padded with zero bytes to its
    // width (at most kMaxFieldWidth). The field starts inside the file or
    // right at its end, never leaving a gap; the file grows when it must.
    SaveResult WriteField(long long position, std::string_view text, long long width);

    // Reads the names for the login list. A missing or empty file, or one that
    // is not recognised, is replaced by a new file and the list is empty; a
    // file with bytes in it is first kept beside it with KeepBackupCopy, and is
    // left alone when no backup could be made. A link or anything but a
    // regular file is neither read nor replaced, and neither is a file larger
    // than kMaxDataFileBytes. The list is empty whenever the result tells a
    // problem.
    LoginNames ReadUserNames();

    // Writes a new file of 442 bytes: the header "108", "0", "NULL" and one
    // free record. The old file is replaced only once the new one is whole.
    SaveResult CreateUsersFile();

    // Why the file cannot be read as a users file: the system's reason, a
    // link or no regular file, a file too large, or a refusal (error 0) for
    // one that is not recognised; none when it can.
    SaveResult ReadProblem() const;

    // The index of the first record with this name, counting from 0.
    std::optional<std::size_t> FindUserRecord(std::string_view name) const;

    // True when no record has this name.
    bool IsNewUser(std::string_view name) const;

    SaveResult SetLastLoginName(std::string_view name);

    // Writes name into the free record. Refused for an empty name, "NULL" and
    // a name that already has a record, and when there is no free record.
    SaveResult ClaimFreeRecord(std::string_view name);

    // Hands the named record the next file key above the last one handed out
    // and returns it; when that key would no longer fit its field, the first
    // free key from 1 instead, leaving the last key as it is. A key is skipped while another record holds it or any
    // of its four per-user files already exists in the data directory, so a
    // new user never takes over someone else's files. Nothing is written when
    // the name has no record.
    std::optional<std::string> AssignFileKey(std::string_view name);

    // Appends a free record unless the last whole record already is one; a
    // record that cannot be written in full (a full disk) leaves the file at
    // its old length, and false is returned. A
    // record cut short at the end is overwritten by the new free record (so
    // that records stay in step), after its bytes were kept with
    // KeepBackupCopy.
    SaveResult EnsureFreeRecord();

    // The record's file key, only when it is one or more decimal digits and so
    // may name a file; nothing for a missing record or any other key.
    std::optional<std::string> GetUserFileKey(std::string_view name) const;

    // False only when the record's savePassword is exactly "false", and when
    // the name has no record (so that a password is asked for).
    bool IsPasswordSaved(std::string_view name) const;

    // Writes "true" or "false" into the record's savePassword.
    SaveResult SetSavePassword(std::string_view name, bool on);

    // Puts the coming new user's password into the free record.
    SaveResult SetFreeRecordPassword(std::string_view password);

    std::optional<std::string> GetPassword(std::string_view name) const;
    SaveResult SetPassword(std::string_view name, std::string_view password);

private:
    // Writes text into the field at offset of the record with this name.
    SaveResult WriteRecordFieldOf(const std::string& name, long long offset, std::string_view text);

    std::filesystem::path dataDir_;
    FileLayer& layer_;
};

}  // namespace vendriks
