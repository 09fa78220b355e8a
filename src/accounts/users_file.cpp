#include "accounts/users_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "core/backup.h"
#include "core/data_file.h"
#include "core/file_layer.h"
#include "core/user_files.h"

namespace vendriks {

const char* const kUsersFileNameText = "Vendriks.usr";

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

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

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

// The users file opened for one operation. Reads and writes address whole
// fields inside the file as it was when opened.
class OpenUsersFile {
public:
    enum class Mode { Read, Update };

    static std::optional<OpenUsersFile> Open(const std::filesystem::path& path, Mode mode) {
        FilePtr file(mode == Mode::Read ? OpenDataStream(path, O_RDONLY, "rb") : OpenDataStream(path, O_RDWR, "r+b"));
        if (!file) return std::nullopt;
        if (std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
        const long length = std::ftell(file.get());
        if (length < 0) return std::nullopt;
        return OpenUsersFile(std::move(file), length);
    }

    long long Length() const { return length_; }

    // A whole header whose version is "108".
    bool IsRecognised() {
        if (length_ < kHeaderSize) return false;
        const std::optional<std::string> version = ReadField(kVersionOffset, kFieldWidth);
        return version && *version == kVersionText;
    }

    std::size_t RecordCount() const {
        if (length_ < kHeaderSize) return 0;
        return static_cast<std::size_t>((length_ - kHeaderSize) / kRecordSize);
    }

    // The field's text up to its first zero byte; at most width - 1 bytes, as
    // the last byte of a field always ends its text. Nothing when the field
    // does not lie wholly inside the file or cannot be read.
    std::optional<std::string> ReadField(long long position, long long width) {
        if (position < 0 || width <= 0 || position > length_ - width) return std::nullopt;
        if (std::fseek(file_.get(), static_cast<long>(position), SEEK_SET) != 0) return std::nullopt;
        std::string bytes(static_cast<std::size_t>(width), '\0');
        if (std::fread(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) return std::nullopt;
        bytes.resize(std::min(bytes.find('\0'), bytes.size() - 1));
        return bytes;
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
        const long long size = static_cast<long long>(bytes.size());
        if (position < 0 || position > length_) return false;
        if (position + size > length_) return Grow(position, bytes);
        if (std::fseek(file_.get(), static_cast<long>(position), SEEK_SET) != 0) return false;
        return std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
    }

    std::optional<std::string> ReadRecordField(std::size_t record, long long offset) {
        if (record >= RecordCount()) return std::nullopt;
        return ReadField(RecordStart(record) + offset, kFieldWidth);
    }

    bool WriteRecordField(std::size_t record, long long offset, std::string_view text) {
        if (record >= RecordCount()) return false;
        return WriteField(RecordStart(record) + offset, text, kFieldWidth);
    }

    // The first whole record whose name is this text.
    std::optional<std::size_t> FindRecord(const std::string& name) {
        const std::size_t count = RecordCount();
        for (std::size_t r = 0; r < count; ++r) {
            const std::optional<std::string> field = ReadRecordField(r, kNameOffset);
            if (!field) return std::nullopt;
            if (*field == name) return r;
        }
        return std::nullopt;
    }

    // Closes the file; false when buffered writes could not be completed.
    bool Close() { return file_ && std::fclose(file_.release()) == 0; }

private:
    OpenUsersFile(FilePtr file, long long length) : file_(std::move(file)), length_(length) {}

    // Written past the stream's buffer, so that a failure shows at once and
    // no buffered byte is written after the file was cut back.
    bool Grow(long long position, const std::string& bytes) {
        if (std::fflush(file_.get()) != 0) return false;
        const int fd = ::fileno(file_.get());
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(position) + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // The file may not have grown at all; cutting back is then
                // harmless.
                while (::ftruncate(fd, static_cast<off_t>(length_)) != 0 && errno == EINTR) {
                }
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        length_ = position + static_cast<long long>(bytes.size());
        return true;
    }

    FilePtr file_;
    long long length_ = 0;
};

using Mode = OpenUsersFile::Mode;

std::optional<OpenUsersFile> OpenRecognised(const std::filesystem::path& path, Mode mode) {
    std::optional<OpenUsersFile> file = OpenUsersFile::Open(path, mode);
    if (!file || !file->IsRecognised()) return std::nullopt;
    return file;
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

UsersFile::UsersFile(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::filesystem::path UsersFile::Path() const {
    return dataDir_ / kUsersFileNameText;
}

std::optional<std::string> UsersFile::ReadField(long long position, long long width) const {
    std::optional<OpenUsersFile> file = OpenUsersFile::Open(Path(), Mode::Read);
    if (!file) return std::nullopt;
    return file->ReadField(position, width);
}

bool UsersFile::WriteField(long long position, std::string_view text, long long width) {
    std::optional<OpenUsersFile> file = OpenUsersFile::Open(Path(), Mode::Update);
    if (!file) return false;
    const bool written = file->WriteField(position, text, width);
    return file->Close() && written;
}

LoginNames UsersFile::ReadUserNames() {
    const std::filesystem::path path = Path();
    LoginNames result;
    // A link or anything but a regular file is left alone: not read, not
    // replaced.
    result.problem = ProblemAt(path);
    if (result.problem != FileProblem::kNone) return result;
    std::optional<OpenUsersFile> file = OpenUsersFile::Open(path, Mode::Read);
    if (!file || !file->IsRecognised()) {
        file.reset();
        if (StateOf(path) != PathState::Free) {
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(path, ec);
            // Bytes we could not take in are never replaced without a copy.
            if ((ec || size > 0) && !KeepBackupCopy(path)) {
                result.problem = FileProblem::kNoBackup;
                return result;
            }
        }
        result.problem = SaveFileAtomically(SystemFileLayer(), Path(), NewFileBytes()).problem;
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
        std::optional<std::string> name = file->ReadRecordField(r, kNameOffset);
        if (!name) break;
        add(std::move(*name));
    }
    return result;
}

bool UsersFile::CreateUsersFile() {
    return static_cast<bool>(SaveFileAtomically(SystemFileLayer(), Path(), NewFileBytes()));
}

std::optional<std::size_t> UsersFile::FindUserRecord(std::string_view name) const {
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Read);
    if (!file) return std::nullopt;
    return file->FindRecord(FitUserFieldText(name));
}

bool UsersFile::IsNewUser(std::string_view name) const {
    return !FindUserRecord(name);
}

bool UsersFile::SetLastLoginName(std::string_view name) {
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Update);
    if (!file) return false;
    const bool written = file->WriteField(kLastLoginNameOffset, FitUserFieldText(name), kFieldWidth);
    return file->Close() && written;
}

bool UsersFile::ClaimFreeRecord(std::string_view name) {
    const std::string fitted = FitUserFieldText(name);
    if (fitted.empty() || fitted == kNullText) return false;
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Update);
    if (!file || file->FindRecord(fitted)) return false;
    const std::optional<std::size_t> free = file->FindRecord(kNullText);
    if (!free) return false;
    const bool written = file->WriteRecordField(*free, kNameOffset, fitted);
    return file->Close() && written;
}

std::optional<std::string> UsersFile::AssignFileKey(std::string_view name) {
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Update);
    if (!file) return std::nullopt;
    const std::optional<std::size_t> record = file->FindRecord(FitUserFieldText(name));
    const std::optional<std::string> lastKey = file->ReadField(kLastFileKeyOffset, kFieldWidth);
    if (!record || !lastKey) return std::nullopt;

    std::set<std::string> heldKeys;
    const std::size_t count = file->RecordCount();
    for (std::size_t r = 0; r < count; ++r) {
        if (std::optional<std::string> key = file->ReadRecordField(r, kFileKeyOffset)) {
            heldKeys.insert(std::move(*key));
        }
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

    const bool written = (!aboveLast || file->WriteField(kLastFileKeyOffset, key, kFieldWidth)) &&
                         file->WriteRecordField(*record, kFileKeyOffset, key);
    if (!file->Close() || !written) return std::nullopt;
    return key;
}

bool UsersFile::EnsureFreeRecord() {
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Update);
    if (!file) return false;
    const std::size_t count = file->RecordCount();
    if (count > 0 && file->ReadRecordField(count - 1, kNameOffset) == std::string(kNullText)) {
        return true;
    }
    const long long end = RecordStart(count);
    if (file->Length() > end) {
        // A record cut short lies at the end; keep its bytes before the free
        // record takes its place.
        file->Close();
        if (!KeepBackupCopy(Path())) return false;
        file = OpenRecognised(Path(), Mode::Update);
        if (!file || file->RecordCount() != count) return false;
    }
    const bool written = file->WriteBytes(end, FreeRecordBytes());
    return file->Close() && written;
}

std::optional<std::string> UsersFile::GetUserFileKey(std::string_view name) const {
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Read);
    if (!file) return std::nullopt;
    const std::optional<std::size_t> record = file->FindRecord(FitUserFieldText(name));
    if (!record) return std::nullopt;
    std::optional<std::string> key = file->ReadRecordField(*record, kFileKeyOffset);
    if (!key || !IsValidFileKey(*key)) return std::nullopt;
    return key;
}

bool UsersFile::IsPasswordSaved(std::string_view name) const {
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Read);
    if (!file) return false;
    const std::optional<std::size_t> record = file->FindRecord(FitUserFieldText(name));
    if (!record) return false;
    const std::optional<std::string> saved = file->ReadRecordField(*record, kSavePasswordOffset);
    return saved && *saved != kFalseText;
}

bool UsersFile::SetSavePassword(std::string_view name, bool on) {
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Update);
    if (!file) return false;
    const std::optional<std::size_t> record = file->FindRecord(FitUserFieldText(name));
    if (!record) return false;
    const bool written =
        file->WriteRecordField(*record, kSavePasswordOffset, on ? kTrueText : kFalseText);
    return file->Close() && written;
}

bool UsersFile::SetFreeRecordPassword(std::string_view password) {
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Update);
    if (!file) return false;
    const std::optional<std::size_t> free = file->FindRecord(kNullText);
    if (!free) return false;
    const bool written =
        file->WriteRecordField(*free, kPasswordOffset, FitUserFieldText(password));
    return file->Close() && written;
}

std::optional<std::string> UsersFile::GetPassword(std::string_view name) const {
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Read);
    if (!file) return std::nullopt;
    const std::optional<std::size_t> record = file->FindRecord(FitUserFieldText(name));
    if (!record) return std::nullopt;
    return file->ReadRecordField(*record, kPasswordOffset);
}

bool UsersFile::SetPassword(std::string_view name, std::string_view password) {
    std::optional<OpenUsersFile> file = OpenRecognised(Path(), Mode::Update);
    if (!file) return false;
    const std::optional<std::size_t> record = file->FindRecord(FitUserFieldText(name));
    if (!record) return false;
    const bool written =
        file->WriteRecordField(*record, kPasswordOffset, FitUserFieldText(password));
    return file->Close() && written;
}

}  // namespace vendriks
