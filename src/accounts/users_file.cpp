#include "accounts/users_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <set>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "core/backup.h"
#include "core/data_file.h"
#include "core/file_layer.h"
#include "core/user_files.h"

namespace vendriks {

namespace {

const char* const kVersionText = "108";
const char* const kNullText = "NULL";
const char* const kNoFileKeyText = "0";
const char* const kFreePasswordText = "****";
const char* const kTrueText = "true";
const char* const kFalseText = "false";

constexpr long long kFieldWidth = 26;
constexpr long long kReservedWidth = kMaxFieldWidth;

// Header fields.
constexpr long long kVersionOffset = 0;
constexpr long long kLastFileKeyOffset = 26;
constexpr long long kLastLoginNameOffset = 52;
constexpr long long kHeaderSize = 78;

// Record fields, from the start of the record.
constexpr long long kNameOffset = 0;
constexpr long long kFileKeyOffset = 26;
constexpr long long kPasswordOffset = 52;
constexpr long long kSavePasswordOffset = 78;
constexpr long long kRecordSize = 364;

// Text cut to what a field of this width holds, then zero bytes to its end.
std::string FieldBytes(std::string_view text, long long width) {
    std::string bytes(text.substr(0, text.find('\0')));
    bytes.resize(static_cast<std::size_t>(width - 1), '\0');
    bytes.push_back('\0');
    return bytes;
}

std::string FreeRecordBytes() {
    return FieldBytes(kNullText, kFieldWidth) + FieldBytes(kNoFileKeyText, kFieldWidth) +
           FieldBytes(kFreePasswordText, kFieldWidth) + FieldBytes(kFalseText, kFieldWidth) +
           FieldBytes(kNullText, kReservedWidth);
}

std::string NewFileBytes() {
    return FieldBytes(kVersionText, kFieldWidth) + FieldBytes(kNoFileKeyText, kFieldWidth) +
           FieldBytes(kNullText, kFieldWidth) + FreeRecordBytes();
}

long long RecordStart(std::size_t record) {
    return kHeaderSize + kRecordSize * static_cast<long long>(record);
}

// The users file opened for one operation through the file layer. Its bytes
// are read once when it is opened; reads and writes address whole fields
// inside the file as it was then. The first failure is kept with the
// system's reason for it.
class OpenUsersFile {
public:
    enum class Mode { Read, Update };

    OpenUsersFile(FileLayer& layer, const std::filesystem::path& path, Mode mode) : layer_(layer) {
        FileProblem problem = FileProblem::kNone;
        errno = 0;
        fd_ = layer_.Open(path, mode == Mode::Read ? O_RDONLY : O_RDWR, &problem);
        if (fd_ < 0) {
            failure_ = SaveResult{problem == FileProblem::kNone ? FileProblem::kFailed : problem, errno};
            return;
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            Fail();
            return;
        }
        // Held in memory whole, so one larger than any users file may be is
        // refused before anything is read.
        if (static_cast<std::uint64_t>(st.st_size) > kMaxDataFileBytes) {
            failure_ = SaveResult{FileProblem::kTooLarge, 0};
            return;
        }
        bytes_.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes_.size()) {
            const long n = layer_.ReadAt(fd_, bytes_.data() + done, bytes_.size() - done, static_cast<long long>(done));
            if (n < 0) {
                Fail();
                return;
            }
            if (n == 0) break;  // cut shorter since: only what was read counts
            done += static_cast<std::size_t>(n);
        }
        bytes_.resize(done);
        readable_ = true;
    }

    ~OpenUsersFile() {
        if (fd_ >= 0) layer_.Close(fd_);
    }
    OpenUsersFile(const OpenUsersFile&) = delete;
    OpenUsersFile& operator=(const OpenUsersFile&) = delete;

    // Opened and read.
    bool IsOpen() const { return readable_; }
    // The first failure since the file was opened.
    const SaveResult& Failure() const { return failure_; }

    long long Length() const { return static_cast<long long>(bytes_.size()); }

    // A whole header whose version is "108".
    bool IsRecognised() const {
        if (Length() < kHeaderSize) return false;
        const std::optional<std::string> version = ReadField(kVersionOffset, kFieldWidth);
        return version && *version == kVersionText;
    }

    std::size_t RecordCount() const {
        if (Length() < kHeaderSize) return 0;
        return static_cast<std::size_t>((Length() - kHeaderSize) / kRecordSize);
    }

    // The field's text up to its first zero byte; at most width - 1 bytes, as
    // the last byte of a field always ends its text. Nothing when the field
    // does not lie wholly inside the file.
    std::optional<std::string> ReadField(long long position, long long width) const {
        if (position < 0 || width <= 0 || position > Length() - width) return std::nullopt;
        const std::string_view field(bytes_.data() + position, static_cast<std::size_t>(width) - 1);
        return std::string(field.substr(0, field.find('\0')));
    }

    // Writes the text, cut to fit, and pads the field with zero bytes.
    bool WriteField(long long position, std::string_view text, long long width) {
        if (width <= 0 || width > kMaxFieldWidth) return false;
        return WriteBytes(position, FieldBytes(text, width));
    }

    // Writes inside the file or right at its end, never leaving a gap. Bytes
    // that make the file longer are written all or nothing: when the disk
    // cannot take them all, the file is cut back to its old length, so no
    // part of a record is left at its end.
    bool WriteBytes(long long position, const std::string& bytes) {
        if (!readable_ || position < 0 || position > Length()) return false;
        written_ = true;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const long n = layer_.WriteAt(fd_, bytes.data() + done, bytes.size() - done,
                                          position + static_cast<long long>(done));
            if (n <= 0 || static_cast<std::size_t>(n) > bytes.size() - done) {
                if (n == 0) errno = ENOSPC;
                Fail();
                // The file may not have grown at all; cutting back is then
                // harmless.
                if (position + static_cast<long long>(bytes.size()) > Length()) layer_.Truncate(fd_, Length());
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        const std::size_t at = static_cast<std::size_t>(position);
        if (at + bytes.size() > bytes_.size()) bytes_.resize(at + bytes.size());
        bytes_.replace(at, bytes.size(), bytes);
        return true;
    }

    std::optional<std::string> ReadRecordField(std::size_t record, long long offset) const {
        if (record >= RecordCount()) return std::nullopt;
        return ReadField(RecordStart(record) + offset, kFieldWidth);
    }

    bool WriteRecordField(std::size_t record, long long offset, std::string_view text) {
        if (record >= RecordCount()) return false;
        return WriteField(RecordStart(record) + offset, text, kFieldWidth);
    }

    // The first whole record whose name is this text.
    std::optional<std::size_t> FindRecord(const std::string& name) const {
        const std::size_t count = RecordCount();
        for (std::size_t r = 0; r < count; ++r) {
            if (ReadRecordField(r, kNameOffset) == name) return r;
        }
        return std::nullopt;
    }

    // Closes the file, its writes flushed to the disk first; true when every
    // write and the close succeeded (written tells whether the operation's
    // own steps all did). The result names the first failure.
    SaveResult Close(bool written = true) {
        const int fd = fd_;
        fd_ = -1;
        if (fd >= 0) {
            if (written_ && !layer_.Sync(fd)) Fail();
            if (!layer_.Close(fd)) Fail();
        }
        if (failure_) return written ? SaveResult{} : kRefused;
        return failure_;
    }

private:
    // A write the operation did not make for a reason of its own (no such
    // name, no free record), the file system having done all it was asked.
    static constexpr SaveResult kRefused{FileProblem::kFailed, 0};

    bool Fail() {
        if (failure_) failure_ = SaveResult{FileProblem::kFailed, errno};
        return false;
    }

    FileLayer& layer_;
    int fd_ = -1;
    std::string bytes_;
    bool readable_ = false;
    bool written_ = false;
    SaveResult failure_;
};

using Mode = OpenUsersFile::Mode;

// A file opened and recognised as a users file.
bool Usable(const OpenUsersFile& file) { return file.IsOpen() && file.IsRecognised(); }

// Why an operation could not work on the file: the system's reason when it
// could not be opened or read, a refusal when it is not a users file.
SaveResult Unusable(const OpenUsersFile& file) {
    return file.IsOpen() ? SaveResult{FileProblem::kFailed, 0} : file.Failure();
}

// The leading decimal digits of a text without leading zeros: "" stands for 0.
std::string LeadingNumber(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    std::size_t start = 0;
    while (start < end && text[start] == '0') ++start;
    return text.substr(start, end - start);
}

// A decimal number (no leading zeros, "" for 0) plus one, done on the text so
// that no stored number is too long for it.
std::string NextNumber(std::string number) {
    for (std::size_t i = number.size(); i-- > 0;) {
        if (number[i] != '9') {
            ++number[i];
            return number;
        }
        number[i] = '0';
    }
    return "1" + number;
}

enum class PathState { Free, Taken, Unknown };

PathState StateOf(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, ec).type();
    if (type == std::filesystem::file_type::not_found) return PathState::Free;
    // A link counts even when it dangles: writing through it would reach
    // some other file.
    return type == std::filesystem::file_type::none ? PathState::Unknown : PathState::Taken;
}

// Free when none of the four files exists; Unknown when the directory does
// not answer, so that no key is handed out blindly.
PathState StateOfUserFiles(const UserFiles& files) {
    PathState result = PathState::Free;
    for (const std::filesystem::path& path :
         {files.SettingsPath(), files.BillsPath(), files.HistoryPath(), files.InfoPath()}) {
        const PathState state = StateOf(path);
        if (state == PathState::Unknown) return state;
        if (state == PathState::Taken) result = state;
    }
    return result;
}

}  // namespace

std::string FitUserFieldText(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')).substr(0, kMaxUserFieldText));
}

UsersFile::UsersFile(std::filesystem::path dataDir, FileLayer& layer)
    : dataDir_(std::move(dataDir)), layer_(layer) {}

std::filesystem::path UsersFile::Path() const {
    return dataDir_ / kUsersFileNameText;
}

std::optional<std::string> UsersFile::ReadField(long long position, long long width) const {
    const OpenUsersFile file(layer_, Path(), Mode::Read);
    if (!file.IsOpen()) return std::nullopt;
    return file.ReadField(position, width);
}

SaveResult UsersFile::WriteField(long long position, std::string_view text, long long width) {
    OpenUsersFile file(layer_, Path(), Mode::Update);
    if (!file.IsOpen()) return file.Failure();
    const bool written = file.WriteField(position, text, width);
    return file.Close(written);
}

LoginNames UsersFile::ReadUserNames() {
    const std::filesystem::path path = Path();
    LoginNames result;
    // A link or anything but a regular file is left alone: not read, not
    // replaced.
    result.problem = ProblemAt(path);
    if (result.problem != FileProblem::kNone) return result;
    std::optional<OpenUsersFile> file;
    file.emplace(layer_, path, Mode::Read);
    if (!Usable(*file)) {
        // A file too large to read is no damaged users file to replace.
        if (file->Failure().problem == FileProblem::kTooLarge) {
            result.problem = FileProblem::kTooLarge;
            return result;
        }
        // Why the file could not be read, for the message when it cannot be
        // kept either.
        const int readError = file->IsOpen() ? 0 : file->Failure().error;
        file.reset();
        if (StateOf(path) != PathState::Free) {
            // A file that is there but cannot be read (no permission, an I/O
            // error) cannot be kept either, and is left alone.
            if (readError != 0 && readError != ENOENT) {
                result.problem = FileProblem::kUnreadable;
                result.error = readError;
                return result;
            }
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(path, ec);
            // Bytes we could not take in are never replaced without a copy.
            if ((ec || size > 0) && !KeepBackupCopy(path)) {
                result.problem = FileProblem::kNoBackup;
                result.error = readError != 0 ? readError : errno;
                return result;
            }
        }
        const SaveResult created = CreateUsersFile();
        result.problem = created.problem;
        result.error = created.error;
        return result;
    }

    std::unordered_set<std::string> listed;
    const auto add = [&](std::string name) {
        if (name.empty() || name == kNullText || !listed.insert(name).second) return false;
        result.names.push_back(std::move(name));
        return true;
    };
    if (std::optional<std::string> last = file->ReadField(kLastLoginNameOffset, kFieldWidth)) {
        result.firstPreselected = add(std::move(*last));
    }
    const std::size_t count = file->RecordCount();
    for (std::size_t r = 0; r < count; ++r) {
        add(*file->ReadRecordField(r, kNameOffset));
    }
    return result;
}

SaveResult UsersFile::CreateUsersFile() {
    return SaveFileAtomically(layer_, Path(), NewFileBytes());
}

SaveResult UsersFile::ReadProblem() const {
    const OpenUsersFile file(layer_, Path(), Mode::Read);
    return Usable(file) ? SaveResult{} : Unusable(file);
}

std::optional<std::size_t> UsersFile::FindUserRecord(std::string_view name) const {
    const OpenUsersFile file(layer_, Path(), Mode::Read);
    if (!Usable(file)) return std::nullopt;
    return file.FindRecord(FitUserFieldText(name));
}

bool UsersFile::IsNewUser(std::string_view name) const {
    return !FindUserRecord(name);
}

SaveResult UsersFile::SetLastLoginName(std::string_view name) {
    OpenUsersFile file(layer_, Path(), Mode::Update);
    if (!Usable(file)) return Unusable(file);
    const bool written = file.WriteField(kLastLoginNameOffset, FitUserFieldText(name), kFieldWidth);
    return file.Close(written);
}

SaveResult UsersFile::ClaimFreeRecord(std::string_view name) {
    const std::string fitted = FitUserFieldText(name);
    if (fitted.empty() || fitted == kNullText) return SaveResult{FileProblem::kFailed, 0};
    OpenUsersFile file(layer_, Path(), Mode::Update);
    if (!Usable(file)) return Unusable(file);
    const std::optional<std::size_t> free = file.FindRecord(kNullText);
    const bool written = !file.FindRecord(fitted) && free && file.WriteRecordField(*free, kNameOffset, fitted);
    return file.Close(written);
}

std::optional<std::string> UsersFile::AssignFileKey(std::string_view name) {
    OpenUsersFile file(layer_, Path(), Mode::Update);
    if (!Usable(file)) return std::nullopt;
    const std::optional<std::size_t> record = file.FindRecord(FitUserFieldText(name));
    const std::optional<std::string> lastKey = file.ReadField(kLastFileKeyOffset, kFieldWidth);
    if (!record || !lastKey) return std::nullopt;

    std::set<std::string> heldKeys;
    const std::size_t count = file.RecordCount();
    for (std::size_t r = 0; r < count; ++r) {
        heldKeys.insert(*file.ReadRecordField(r, kFileKeyOffset));
    }
    // Keys above the last one first; when they no longer fit their field
    // (a cut key would name the wrong files), the first free key from 1, and
    // the last key handed out stays the largest.
    bool aboveLast = true;
    std::string key = NextNumber(LeadingNumber(*lastKey));
    for (;; key = NextNumber(key)) {
        if (key.size() > kMaxUserFieldText) {
            if (!aboveLast) return std::nullopt;
            aboveLast = false;
            key = NextNumber("");
        }
        if (heldKeys.count(key) > 0) continue;
        const PathState state = StateOfUserFiles(UserFiles{dataDir_, key});
        if (state == PathState::Unknown) return std::nullopt;
        if (state == PathState::Free) break;
    }

    const bool written = (!aboveLast || file.WriteField(kLastFileKeyOffset, key, kFieldWidth)) &&
                         file.WriteRecordField(*record, kFileKeyOffset, key);
    if (!file.Close(written)) return std::nullopt;
    return key;
}

SaveResult UsersFile::EnsureFreeRecord() {
    std::optional<OpenUsersFile> file;
    // Opened for reading first: a file that needs nothing is not opened for
    // writing, so that a read-only data folder makes no failure of it.
    file.emplace(layer_, Path(), Mode::Read);
    if (!Usable(*file)) return Unusable(*file);
    const std::size_t count = file->RecordCount();
    if (count > 0 && file->ReadRecordField(count - 1, kNameOffset) == std::string(kNullText)) {
        return SaveResult{};
    }
    const long long end = RecordStart(count);
    const bool cutShort = file->Length() > end;
    file.reset();
    if (cutShort) {
        // A record cut short lies at the end; keep its bytes before the free
        // record takes its place.
        errno = 0;
        if (!KeepBackupCopy(Path())) return SaveResult{FileProblem::kNoBackup, errno};
    }
    file.emplace(layer_, Path(), Mode::Update);
    if (!Usable(*file)) return Unusable(*file);
    if (file->RecordCount() != count) return SaveResult{FileProblem::kFailed, 0};  // changed in between
    const bool written = file->WriteBytes(end, FreeRecordBytes());
    return file->Close(written);
}

std::optional<std::string> UsersFile::GetUserFileKey(std::string_view name) const {
    const OpenUsersFile file(layer_, Path(), Mode::Read);
    if (!Usable(file)) return std::nullopt;
    const std::optional<std::size_t> record = file.FindRecord(FitUserFieldText(name));
    if (!record) return std::nullopt;
    std::optional<std::string> key = file.ReadRecordField(*record, kFileKeyOffset);
    if (!key || !IsValidFileKey(*key)) return std::nullopt;
    return key;
}

bool UsersFile::IsPasswordSaved(std::string_view name) const {
    const OpenUsersFile file(layer_, Path(), Mode::Read);
    if (!Usable(file)) return false;
    const std::optional<std::size_t> record = file.FindRecord(FitUserFieldText(name));
    if (!record) return false;
    const std::optional<std::string> saved = file.ReadRecordField(*record, kSavePasswordOffset);
    return saved && *saved != kFalseText;
}

SaveResult UsersFile::SetSavePassword(std::string_view name, bool on) {
    return WriteRecordFieldOf(FitUserFieldText(name), kSavePasswordOffset, on ? kTrueText : kFalseText);
}

SaveResult UsersFile::SetFreeRecordPassword(std::string_view password) {
    return WriteRecordFieldOf(kNullText, kPasswordOffset, FitUserFieldText(password));
}

std::optional<std::string> UsersFile::GetPassword(std::string_view name) const {
    const OpenUsersFile file(layer_, Path(), Mode::Read);
    if (!Usable(file)) return std::nullopt;
    const std::optional<std::size_t> record = file.FindRecord(FitUserFieldText(name));
    if (!record) return std::nullopt;
    return file.ReadRecordField(*record, kPasswordOffset);
}

SaveResult UsersFile::SetPassword(std::string_view name, std::string_view password) {
    return WriteRecordFieldOf(FitUserFieldText(name), kPasswordOffset, FitUserFieldText(password));
}

SaveResult UsersFile::WriteRecordFieldOf(const std::string& name, long long offset, std::string_view text) {
    OpenUsersFile file(layer_, Path(), Mode::Update);
    if (!Usable(file)) return Unusable(file);
    const std::optional<std::size_t> record = file.FindRecord(name);
    const bool written = record && file.WriteRecordField(*record, offset, text);
    return file.Close(written);
}

}  // namespace vendriks
