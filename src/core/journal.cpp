/*
 * Records, writes and reads back a journal of file changes, and uses it to put files back as they
 * were. WriteJournal turns a Journal into text lines and raw range bytes sealed by a check sum
 * line; ReadJournal accepts bytes only when that seal matches and every field parses and stays in
 * bounds. RecoverJournal reads a journal from disk, checks that each entry names one of the
 * allowed files, rolls each file back through the FileLayer, and only then removes the journal and
 * the kept copies. RecoverLeftoverJournals runs that recovery for each journal file in a data
 * folder that reads and parses whole.
 */
#include "core/journal.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "core/backup.h"
#include "core/user_files.h"

namespace vendriks {

// Added to a replaced file's name to name the copy of its old contents; KeptCopyOf builds it, and
// RollBackReplaced renames it back.
const char* const kKeptSuffix = ".journal-before";

namespace {

// The journal is text lines around the raw bytes of its ranges:
//   VENDRIKS JOURNAL 1
//   <entries>
//   per entry: <kind> <existed> <length> <ranges> <name>
//              per range: <offset> <size>, then size bytes
//   END <check sum of everything before "END", 16 hex digits>
const char* const kMagicLine = "VENDRIKS JOURNAL 1";
const char* const kEndWord = "END ";
constexpr char kLineEnd = '\n';
// The sum is always written as exactly this many digits, so the END line has a fixed length
// (kJournalEndLength).
constexpr std::size_t kSumDigits = 16;
constexpr int kHexBase = 16;

std::uint64_t CheckSum(std::string_view bytes) {
    // FNV-1a over 64-bit words, then the bytes left over: enough to tell a
    // journal cut short or torn, and quick on a large one.
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    constexpr int kFold = 29;
    std::uint64_t sum = kOffsetBasis;
    std::size_t at = 0;
    // Words are copied in host byte order, so the same bytes give a different sum on a machine of
    // the other byte order.
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        sum = (sum ^ word) * kPrime;
        sum ^= sum >> kFold;
    }
    for (; at < bytes.size(); ++at) {
        sum = (sum ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    }
    return sum;
}

std::string Hex(std::uint64_t value) {
    std::string text(kSumDigits, '0');
    // Fills the digits from the right and leaves the zero padding in front: 255 gives
    // "00000000000000ff".
    for (std::size_t i = kSumDigits; i-- > 0; value /= kHexBase) {
        text[i] = "0123456789abcdef"[value % kHexBase];
    }
    return text;
}

void AppendNumber(std::string& out, std::uint64_t value) {
    // 24 characters hold the 20 digits of the largest 64-bit value with room to spare, so to_chars
    // cannot run out.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// A name must be one entry inside the journal's folder, so that dir / name in RollBack can never
// reach outside it.
bool IsBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Reads the journal's text from the front of its bytes.
class JournalReader {
public:
    explicit JournalReader(std::string_view bytes) : rest_(bytes) {}

    // Gives the line without its newline; with no newline left it fails and takes nothing.
    bool Line(std::string_view& line) {
        const std::size_t end = rest_.find(kLineEnd);
        if (end == std::string_view::npos) return false;
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return true;
    }
    // Takes exactly size raw bytes, which may hold newlines; fails without taking any when fewer
    // are left.
    bool Bytes(std::uint64_t size, std::string& bytes) {
        if (size > rest_.size()) return false;
        bytes.assign(rest_.substr(0, static_cast<std::size_t>(size)));
        rest_.remove_prefix(static_cast<std::size_t>(size));
        return true;
    }
    std::size_t Left() const { return rest_.size(); }

private:
    std::string_view rest_;
};

// Takes a number and the blank after it (none after the last) from line.
bool TakeNumber(std::string_view& line, std::uint64_t& value, bool last = false) {
    // from_chars reads decimal digits only, so a sign, a blank first or an empty field fails.
    // Example: "12 3 name" gives 12 and leaves "3 name".
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || end == line.data()) return false;
    line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    if (last) return line.empty();
    if (line.empty() || line.front() != ' ') return false;
    line.remove_prefix(1);
    return true;
}

bool ReadEntry(JournalReader& in, JournalEntry& entry) {
    std::string_view line;
    // An entry line starts with its kind's one character and a blank.
    if (!in.Line(line) || line.size() < 2 || line[1] != ' ') return false;
    if (line[0] != static_cast<char>(JournalEntry::Kind::kInPlace) &&
        line[0] != static_cast<char>(JournalEntry::Kind::kReplaced)) {
        return false;
    }
    entry.kind = static_cast<JournalEntry::Kind>(line[0]);
    line.remove_prefix(2);
    std::uint64_t existed = 0;
    std::uint64_t ranges = 0;
    // existed must be 0 or 1; the name is whatever the line holds after the three numbers.
    if (!TakeNumber(line, existed) || existed > 1 || !TakeNumber(line, entry.length) || !TakeNumber(line, ranges)) {
        return false;
    }
    entry.existed = existed == 1;
    if (!IsBareName(line)) return false;
    entry.name = std::string(line);
    // Every range takes a line at least: more than the bytes left is a lie.
    if (ranges > in.Left()) return false;
    for (std::uint64_t r = 0; r < ranges; ++r) {
        JournalRange range;
        std::uint64_t size = 0;
        if (!in.Line(line) || !TakeNumber(line, range.offset) || !TakeNumber(line, size, true)) return false;
        // Each range must lie within the file's old length; the subtraction avoids an overflowing
        // sum. With length 100, offset 90 and size 20, 20 > 10 refuses the journal.
        if (range.offset > entry.length || size > entry.length - range.offset) return false;
        if (!in.Bytes(size, range.before)) return false;
        entry.ranges.push_back(std::move(range));
    }
    return true;
}

// Reads a journal through the layer in 1 MiB chunks; failure tells the path, the problem and the
// system's error number.
bool ReadWholeFile(FileLayer& layer, const std::filesystem::path& path, std::string& bytes, FileFailure& failure) {
    failure.path = path;
    FileProblem problem = FileProblem::kNone;
    const int handle = layer.Open(path, O_RDONLY, &problem);
    if (handle < 0) {
        failure.problem = problem == FileProblem::kNone ? FileProblem::kFailed : problem;
        // An error number is kept only for a system failure; a refused name (a link, not a regular
        // file) gives 0.
        failure.error = failure.problem == FileProblem::kFailed ? errno : 0;
        return false;
    }
    constexpr std::size_t kChunk = 1 << 20;
    bytes.clear();
    // A journal larger than any is refused before it is read.
    struct stat st {};
    // A size that cannot be looked up does not refuse the file; the check in the loop still caps
    // what is read.
    bool ok = ::fstat(handle, &st) != 0 || static_cast<std::uint64_t>(st.st_size) <= kMaxJournalBytes;
    if (!ok) failure.error = EFBIG;
    while (ok) {
        // Checked before each chunk, so a file that grows while it is read is still cut off, after
        // at most one chunk past the limit.
        if (bytes.size() > kMaxJournalBytes) {
            ok = false;
            failure.error = EFBIG;
            break;
        }
        const std::size_t at = bytes.size();
        bytes.resize(at + kChunk);
        const long got = layer.ReadAt(handle, bytes.data() + at, kChunk, static_cast<long long>(at));
        if (got < 0) {
            ok = false;
            failure.error = errno;
            break;
        }
        // Shrinks the buffer back to what was really read; a read of 0 marks the end.
        bytes.resize(at + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    layer.Close(handle);
    if (!ok) failure.problem = FileProblem::kFailed;
    return ok;
}

// Takes errno as it stands, so callers clear it first and a layer that sets none reports 0.
FileFailure Failed(const std::filesystem::path& path) { return FileFailure{path, FileProblem::kFailed, errno}; }

std::optional<FileFailure> RollBackInPlace(FileLayer& layer, const std::filesystem::path& path,
                                           const JournalEntry& entry) {
    errno = 0;
    // A file that did not exist before the change is removed; one already gone counts as put back.
    if (!entry.existed) {
        if (!layer.Remove(path) && errno != ENOENT) return Failed(path);
        return std::nullopt;
    }
    FileProblem problem = FileProblem::kNone;
    // O_CREAT makes the file again when the change removed it, so its old ranges can be written
    // back.
    const int handle = layer.Open(path, O_RDWR | O_CREAT, &problem);
    if (handle < 0) return FileFailure{path, problem == FileProblem::kNone ? FileProblem::kFailed : problem, errno};
    bool ok = true;
    for (const JournalRange& range : entry.ranges) {
        ok = ok && WriteAllAt(layer, handle, range.before, range.offset);
    }
    // Truncating to the old length drops what the change added past the end; the sync makes the
    // old contents last before the journal goes.
    ok = ok && layer.Truncate(handle, static_cast<long long>(entry.length)) && layer.Sync(handle);
    std::optional<FileFailure> failure;
    if (!ok) failure = Failed(path);
    // A failed close is told only when no earlier step failed, so the first cause is kept.
    if (!layer.Close(handle) && !failure) failure = Failed(path);
    return failure;
}

std::optional<FileFailure> RollBackReplaced(FileLayer& layer, const std::filesystem::path& path) {
    errno = 0;
    const std::filesystem::path kept = KeptCopyOf(path);
    // Renaming the kept copy over the file puts the old contents back in one step.
    if (layer.Rename(kept, path)) return std::nullopt;
    // No copy kept: the file was not replaced yet (the copy is made first
    // and renamed back only here), so it holds its old contents.
    if (errno == ENOENT) return std::nullopt;
    return Failed(path);
}

}  // namespace

// Header line, entry count line, then per entry its line and for each range an offset and size
// line followed by the raw old bytes; the whole is sealed by SealJournal.
std::string WriteJournal(const Journal& journal) {
    std::string out = kMagicLine;
    out += kLineEnd;
    AppendNumber(out, journal.entries.size());
    out += kLineEnd;
    for (const JournalEntry& entry : journal.entries) {
        out += static_cast<char>(entry.kind);
        out += ' ';
        out += entry.existed ? '1' : '0';
        out += ' ';
        AppendNumber(out, entry.length);
        out += ' ';
        AppendNumber(out, entry.ranges.size());
        out += ' ';
        out += entry.name;
        out += kLineEnd;
        for (const JournalRange& range : entry.ranges) {
            AppendNumber(out, range.offset);
            out += ' ';
            AppendNumber(out, range.before.size());
            out += kLineEnd;
            out += range.before;
        }
    }
    return SealJournal(out);
}

// "END ", the 16 sum digits and the newline: 21 bytes.
const std::size_t kJournalEndLength = std::char_traits<char>::length(kEndWord) + kSumDigits + 1;

std::string SealJournal(std::string_view body) {
    std::string sealed(body);
    sealed += kEndWord;
    sealed += Hex(CheckSum(body));
    sealed += kLineEnd;
    return sealed;
}

std::optional<Journal> ReadJournal(std::string_view bytes) {
    // The END line is taken from the very end, so a journal cut short or torn anywhere fails the
    // compare and is refused.
    if (bytes.size() < kJournalEndLength) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kJournalEndLength);
    std::string end(kEndWord);
    end += Hex(CheckSum(body));
    end += kLineEnd;
    if (bytes.substr(body.size()) != end) return std::nullopt;

    JournalReader in(body);
    std::string_view line;
    std::uint64_t count = 0;
    if (!in.Line(line) || line != kMagicLine || !in.Line(line) || !TakeNumber(line, count, true)) {
        return std::nullopt;
    }
    // Each entry takes a line at least, so a count above the bytes left cannot be true and would
    // only drive a long loop.
    if (count > in.Left()) return std::nullopt;
    Journal journal;
    for (std::uint64_t i = 0; i < count; ++i) {
        JournalEntry entry;
        if (!ReadEntry(in, entry)) return std::nullopt;
        journal.entries.push_back(std::move(entry));
    }
    // Bytes left after the last entry mean the count does not match the body, and the journal is
    // refused.
    if (in.Left() != 0) return std::nullopt;
    return journal;
}

std::filesystem::path KeptCopyOf(const std::filesystem::path& file) {
    std::filesystem::path kept = file;
    kept += kKeptSuffix;
    return kept;
}

std::optional<FileFailure> RollBack(FileLayer& layer, const std::filesystem::path& dir, const Journal& journal) {
    // Every file is put back even when one fails, so that one stubborn file
    // does not keep the others changed; the first failure is told.
    std::optional<FileFailure> first;
    for (const JournalEntry& entry : journal.entries) {
        // Names were checked by IsBareName when read, so each path stays inside dir.
        const std::filesystem::path path = dir / entry.name;
        std::optional<FileFailure> failure;
        if (entry.kind == JournalEntry::Kind::kInPlace) {
            failure = RollBackInPlace(layer, path, entry);
        } else if (entry.existed) {
            failure = RollBackReplaced(layer, path);
        } else if (!layer.Remove(path) && errno != ENOENT) {
            failure = Failed(path);
        }
        if (failure && !first) first = failure;
    }
    errno = 0;
    // Flushes the folder so renames and removals of the rollback last; an empty dir means the
    // current folder.
    if (!layer.SyncDirectory(dir.empty() ? std::filesystem::path(".") : dir) && !first) first = Failed(dir);
    return first;
}

RecoveryResult RecoverJournal(FileLayer& layer, const std::filesystem::path& journalPath,
                              const std::vector<std::string>& allowedNames) {
    RecoveryResult result;
    const FileProblem atName = ProblemAt(journalPath);
    std::error_code ec;
    const std::filesystem::path dir = DirectoryOf(journalPath);
    // ProblemAt gives kNone for a missing name too, so the status check tells a missing journal
    // from a regular file.
    if (atName == FileProblem::kNone && !std::filesystem::exists(std::filesystem::symlink_status(journalPath, ec))) {
        // No journal: copies kept by a change that stopped before its
        // journal was written are all that may be left.
        for (const std::string& name : allowedNames) {
            const std::filesystem::path kept = KeptCopyOf(dir / name);
            std::error_code keptError;
            const auto status = std::filesystem::symlink_status(kept, keptError);
            // Only regular files are removed; anything else at a kept copy's name is left alone.
            if (std::filesystem::is_regular_file(status)) layer.Remove(kept);
        }
        return result;
    }
    std::string bytes;
    std::optional<Journal> journal;
    if (atName != FileProblem::kNone) {
        // A link, FIFO or folder at the journal's name is no journal of ours.
        result.recovery = Recovery::kDamaged;
        result.failure = FileFailure{journalPath, atName, 0};
        return result;
    }
    if (!ReadWholeFile(layer, journalPath, bytes, result.failure)) {
        result.recovery = Recovery::kFailed;
        return result;
    }
    journal = ReadJournal(bytes);
    bool allowed = journal.has_value();
    if (journal) {
        for (const JournalEntry& entry : journal->entries) {
            bool known = false;
            // Every entry must name one of allowedNames, or the whole journal is refused and no
            // file is touched.
            for (const std::string& name : allowedNames) known = known || name == entry.name;
            allowed = allowed && known;
        }
    }
    if (!allowed) {
        // Cut short while it was written, so no file had been touched yet; or
        // not ours. Either way the files stay as they are.
        result.recovery = Recovery::kDamaged;
        result.failure = FileFailure{journalPath, FileProblem::kFailed, 0};
        // The journal is removed only when a backup copy of it was kept, so its bytes are never
        // lost.
        if (KeepBackupCopy(journalPath)) layer.Remove(journalPath);
        return result;
    }
    // On a failed rollback the journal stays, so the next recovery tries again.
    if (const std::optional<FileFailure> failure = RollBack(layer, dir, *journal)) {
        result.recovery = Recovery::kFailed;
        result.failure = *failure;
        return result;
    }
    errno = 0;
    // The journal goes and the folder is flushed before the kept copies are removed; a crash in
    // between leaves kept copies with no journal, which the missing-journal branch clears.
    if (!layer.Remove(journalPath) || !layer.SyncDirectory(dir)) {
        result.recovery = Recovery::kFailed;
        result.failure = Failed(journalPath);
        return result;
    }
    for (const JournalEntry& entry : journal->entries) {
        if (entry.kind == JournalEntry::Kind::kReplaced) layer.Remove(KeptCopyOf(dir / entry.name));
    }
    result.recovery = Recovery::kRolledBack;
    return result;
}

int RecoverLeftoverJournals(FileLayer& layer, const std::filesystem::path& dataDir) {
    int recovered = 0;
    std::error_code ec;
    // A folder that cannot be listed, or a listing error partway, ends the scan without a message.
    for (std::filesystem::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<std::string> key = JournalFileKey(it->path().filename().string());
        if (!key || ProblemAt(it->path()) != FileProblem::kNone) continue;
        const UserFiles files{dataDir, *key};
        std::string bytes;
        FileFailure failure;
        // A journal that cannot be read or does not parse is skipped here and left as it is,
        // rather than moved aside by RecoverJournal.
        if (!ReadWholeFile(layer, it->path(), bytes, failure) || !ReadJournal(bytes)) continue;
        // Only journals really rolled back are counted; the allowed names are those UserFiles
        // gives for the journal's key.
        if (RecoverJournal(layer, it->path(), files.ChangeableNames()).recovery == Recovery::kRolledBack) ++recovered;
    }
    return recovered;
}

}  // namespace vendriks
