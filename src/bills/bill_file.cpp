#include "bills/bill_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "bills/bill_date.h"
#include "bills/money.h"
#include "core/backup.h"
#include "core/text_stream.h"

namespace vendriks {
namespace {

constexpr int kFirstBalanceVersion = 102;
constexpr int kLastBalanceVersion = 108;
// The longest name the reader takes from a line.
constexpr std::size_t kNameLimit = 29;
// The most characters skipped to get past the version line or the rest of a
// bill's last line.
constexpr std::size_t kLineSkipLimit = 30;
constexpr std::string_view kLineEnd = "\r\n";
// What a part the writer cannot find in a row's text is written as, so that
// every bill keeps its eight lines.
constexpr std::string_view kMissingNumber = "0";
constexpr std::string_view kMinus = "-";

// The values of one bill as they stand in the file.
struct StoredBill {
    std::string name;
    int amountDollars = 0;
    int amountCents = 0;
    int month = 0;
    int day = 0;
    int year = 0;
    int balanceDollars = 0;
    int balanceCents = 0;
};

// A name ends at a NUL byte, and a CR that is not part of a line end is
// dropped, so that neither ever becomes part of a name.
std::string CleanName(const std::string& line) {
    std::string name;
    for (char c : line) {
        if (c == '\0') break;
        if (c != '\r') name += c;
    }
    return name;
}

bool ReadValues(TextStream& in, bool withBalance, StoredBill& bill) {
    return in.ReadInt(bill.amountDollars) && in.ReadInt(bill.amountCents) &&
           in.ReadInt(bill.month) && in.ReadInt(bill.day) && in.ReadInt(bill.year) &&
           (!withBalance || (in.ReadInt(bill.balanceDollars) && in.ReadInt(bill.balanceCents)));
}

// The calendar date days after 1 January 1970 (before it when negative); the
// inverse of DaysFromCivil, exact for the proleptic Gregorian calendar.
Date CivilFromDays(long long days) {
    constexpr long long kYearsPerEra = 400;
    constexpr long long kDaysPerEra = 146097;
    days += 719468;                            // counted from 1 March of year 0
    const long long era = (days >= 0 ? days : days - (kDaysPerEra - 1)) / kDaysPerEra;
    const long long dayOfEra = days - era * kDaysPerEra;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 for March
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * kYearsPerEra + (month <= 2 ? 1 : 0));
    return Date{year, month, day};
}

// The date a stored day, month and year stand for, carried over the way the
// calendar carries them: a month beyond 12 into the next year, a day beyond
// the end of its month into the next month (September 31 is October 1), a day
// 0 back to the last day of the month before. None when that date falls
// outside the years a date text holds in its four year digits.
std::optional<Date> CarriedDate(const StoredBill& bill) {
    constexpr long long kMonthsPerYear = 12;
    constexpr int kFirstTextYear = 0;
    constexpr int kLastTextYear = 9999;
    static const long long kFirstDay = DaysFromCivil(Date{kFirstTextYear, 1, 1});
    static const long long kLastDay = DaysFromCivil(Date{kLastTextYear, 12, 31});
    const long long monthIndex = static_cast<long long>(bill.month) - 1;
    const long long yearCarry =
        (monthIndex >= 0 ? monthIndex : monthIndex - (kMonthsPerYear - 1)) / kMonthsPerYear;
    const long long year = bill.year + yearCarry;
    if (year < INT_MIN || year > INT_MAX) return std::nullopt;
    const int month = static_cast<int>(monthIndex - yearCarry * kMonthsPerYear + 1);
    const long long days = DaysFromCivil(Date{static_cast<int>(year), month, 1}) + bill.day - 1;
    if (days < kFirstDay || days > kLastDay) return std::nullopt;
    return CivilFromDays(days);
}

// A bill whose amount cents carry a sign has no amount text the writer can
// take apart again ("$5.0-5"): saved, it would make every bill after it
// unreadable.
bool CanShow(const StoredBill& bill, const std::optional<Date>& date) {
    return date && bill.amountCents >= 0;
}

// Cents beyond two digits lose their further digits when saved, and a date
// that had to be carried over is saved as the date it became.
bool SavesBackUnchanged(const StoredBill& bill, const Date& date, bool withBalance) {
    constexpr int kMaxCents = 99;
    if (bill.amountCents > kMaxCents) return false;
    if (withBalance && (bill.balanceCents < -kMaxCents || bill.balanceCents > kMaxCents)) {
        return false;
    }
    return date == Date{bill.year, bill.month, bill.day};
}

Bill MakeRow(const StoredBill& stored, const Date& date, bool withBalance, const Date& today,
             int showDay) {
    Bill bill;
    bill.name = stored.name;
    bill.status = StatusFor(stored.month, stored.year, stored.amountDollars, stored.amountCents, today);
    bill.date = FormatBillDate(date, showDay == 1);
    // A signed amount is shown, and saved back, as it stands.
    bill.amount = ComposeMoney(stored.amountDollars, stored.amountCents, false);
    if (withBalance) {
        // A minus on either line makes the balance negative; only this way
        // does a balance under one dollar keep its sign.
        const long long dollars = stored.balanceDollars;
        const long long cents = stored.balanceCents;
        bill.balance = ComposeMoney(std::llabs(dollars), std::llabs(cents), dollars < 0 || cents < 0);
    } else {
        bill.balance = kZeroMoneyText;
    }
    return bill;
}

// Reads the bills after the version has been found; appends them to bills
// when given. True when every bill in the file was loaded, each as the
// next save will store it.
bool ReadBillStream(TextStream& in, const FileVersion& version, std::vector<Bill>* bills,
                    const Date& today, int showDay) {
    const bool withBalance = HasBalanceLines(version);
    if (withBalance) in.Ignore(kLineSkipLimit, '\n');
    bool everyBill = true;
    while (in.Good()) {
        StoredBill stored;
        const std::string line = in.ReadLine(kNameLimit);
        stored.name = CleanName(line);
        // A name that loses bytes here would be saved shorter.
        if (stored.name != line) everyBill = false;
        if (!ReadValues(in, withBalance, stored)) {
            // Running out of lines between bills is the normal end; anything
            // else means bills are left unread.
            return everyBill && stored.name.empty() && in.OnlySpaceLeft();
        }
        if (stored.name.empty()) continue;
        in.Ignore(kLineSkipLimit, '\n');
        const std::optional<Date> date = CarriedDate(stored);
        if (!CanShow(stored, date)) {
            // Left out, but the bills after it still load.
            everyBill = false;
            continue;
        }
        // A bill that the next save would store changed counts like one left
        // out, so that the file as it stands is kept first.
        if (!SavesBackUnchanged(stored, *date, withBalance)) everyBill = false;
        if (bills) bills->push_back(MakeRow(stored, *date, withBalance, today, showDay));
    }
    return everyBill;
}

FileVersion ReadVersion(TextStream& in) {
    int value = 0;
    if (!in.ReadInt(value)) return std::nullopt;
    return value;
}

LoadBillsResult ReadBillFile(std::FILE* file, std::vector<Bill>* bills, const Date& today, int showDay) {
    LoadBillsResult result;
    {
        TextStream probe(file);
        result.fileVersion = ReadVersion(probe);
    }
    std::rewind(file);
    TextStream in(file);
    result.readToEnd = ReadBillStream(in, result.fileVersion, bills, today, showDay) &&
                       std::ferror(file) == 0;
    return result;
}

// The parts of a row's texts are found by position, the way they were always
// taken apart.
struct MoneyParts {
    std::string_view dollars;
    std::string_view cents;
};

// Dollars after the first character, up to the point; two cents after it.
MoneyParts PartsOf(std::string_view money) {
    constexpr std::size_t kCentsDigits = 2;
    if (money.empty()) return {};
    const std::size_t point = money.find('.', 1);
    if (point == std::string_view::npos) return {money.substr(1), {}};
    return {money.substr(1, point - 1), money.substr(point + 1, kCentsDigits)};
}

// The day without a leading zero, from the two day digits 8 and 7 characters
// before the end.
std::string_view DayOf(std::string_view date) {
    constexpr std::size_t kDayFromEnd = 8;
    if (date.size() < kDayFromEnd) return {};
    const std::size_t at = date.size() - kDayFromEnd;
    return date[at] == '0' ? date.substr(at + 1, 1) : date.substr(at, 2);
}

std::string_view YearOf(std::string_view date) {
    constexpr std::size_t kYearLength = 4;
    if (date.size() < kYearLength) return date;
    return date.substr(date.size() - kYearLength);
}

// A negative balance under one dollar has "-0" for dollars; the minus goes on
// the cents line too, or the sign would be lost.
bool IsNegativeUnderOneDollar(std::string_view balance) {
    return balance.substr(0, 3) == "$-0";
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Puts the lines of the file into memory that already holds room for all of
// them (see MostBytesOf), so that no piece has to look for room.
class LineWriter {
public:
    LineWriter(char* at, char* end) : at_(at), end_(end) {}
    char* End() const { return at_; }

    void PutLine(std::string_view text) {
        PutText(text);
        Copy(kLineEnd);
    }

    // A number line; a part the texts do not hold is written as
    // kMissingNumber, without the sign, so that every bill keeps its lines.
    void PutNumberLine(std::string_view part, std::string_view sign = {}) {
        char* const start = at_;
        Copy(sign);
        PutText(part);
        if (at_ == start + sign.size()) {
            at_ = start;
            Copy(kMissingNumber);
        }
        Copy(kLineEnd);
    }

    void PutNumberLine(int number) {
        at_ = std::to_chars(at_, end_, number).ptr;
        Copy(kLineEnd);
    }

private:
    void Copy(std::string_view bytes) {
        if (bytes.empty()) return;  // a part not found has no data to copy from
        std::memcpy(at_, bytes.data(), bytes.size());
        at_ += bytes.size();
    }

    // A line end inside a row's text would shift every later line of the
    // file, so none is copied. Every character is stored and only the others
    // are kept: no branch per character, which is faster for texts this short
    // than finding line ends first and copying what lies between them.
    void PutText(std::string_view text) {
        for (char c : text) {
            *at_ = c;
            at_ += IsLineEnd(c) ? 0 : 1;
        }
    }

    char* at_;
    char* const end_;
};

void PutBillLines(LineWriter& out, const Bill& bill) {
    const MoneyParts amount = PartsOf(bill.amount);
    const MoneyParts balance = PartsOf(bill.balance);
    out.PutLine(bill.name);
    out.PutNumberLine(amount.dollars);
    out.PutNumberLine(amount.cents);
    out.PutNumberLine(BillDateMonth(bill.date));
    out.PutNumberLine(DayOf(bill.date));
    out.PutNumberLine(YearOf(bill.date));
    out.PutNumberLine(balance.dollars);
    out.PutNumberLine(balance.cents, IsNegativeUnderOneDollar(bill.balance) ? kMinus : "");
}

// No fewer bytes than PutBillLines writes for bill. The dollars and cents of
// a money text are parts of it that do not overlap, and so are the day and
// the year of a date text, six characters at most; a number line adds at
// most one character to its part (kMissingNumber or kMinus), and the
// month, which is not copied from the text, has at most two digits.
std::size_t MostBytesOf(const Bill& bill) {
    constexpr std::size_t kBillLines = 8;
    constexpr std::size_t kNumberLines = kBillLines - 1;
    constexpr std::size_t kMostAddedToAPart = 1;
    constexpr std::size_t kMostMonthDigits = 2;
    constexpr std::size_t kMostDayAndYearChars = 6;
    return bill.name.size() + bill.amount.size() + bill.balance.size() +
           std::min(bill.date.size(), kMostDayAndYearChars) + kMostMonthDigits +
           kNumberLines * kMostAddedToAPart + kBillLines * kLineEnd.size();
}

// What tells one version of a file from another: a save renames a new file
// into place, so the file number changes with every save; any write in
// place changes the size or the times.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The bill data files this process wrote, or read to their end, as they
// were then. A file that is still exactly that version reads to its end
// without being read again, which keeps a save after every command cheap.
std::map<std::string, FileStamp>& FilesKnownWhole() {
    static std::map<std::string, FileStamp> files;
    return files;
}

void RememberWhole(const std::filesystem::path& path, bool whole) {
    const std::optional<FileStamp> stamp = whole ? StampOf(path) : std::nullopt;
    if (stamp) {
        FilesKnownWhole()[path.string()] = *stamp;
    } else {
        FilesKnownWhole().erase(path.string());
    }
}

bool KnownWhole(const std::filesystem::path& path) {
    const auto found = FilesKnownWhole().find(path.string());
    return found != FilesKnownWhole().end() && StampOf(path) == found->second;
}

}  // namespace

bool HasBalanceLines(const FileVersion& version) {
    return version && *version >= kFirstBalanceVersion && *version <= kLastBalanceVersion;
}

FileVersion ReadFileVersion(const std::filesystem::path& path) {
    FilePtr file = OpenCreatingForReading(path);
    if (!file) return std::nullopt;
    TextStream in(file.get());
    return ReadVersion(in);
}

LoadBillsResult LoadBills(const UserFiles& files, BillTable& table, const Date& today,
                          int showDay) {
    FilePtr file = OpenCreatingForReading(files.BillsPath());
    if (!file) return LoadBillsResult{};
    // The rows reach the table, and so the list, as one change.
    std::vector<Bill> bills;
    const LoadBillsResult result = ReadBillFile(file.get(), &bills, today, showDay);
    RememberWhole(files.BillsPath(), result.readToEnd);
    table.AppendBills(std::move(bills));
    return result;
}

LoadBillsResult ReadBills(std::string_view bytes, BillTable& table, const Date& today,
                          int showDay) {
    LoadBillsResult result;
    {
        TextStream probe(bytes);
        result.fileVersion = ReadVersion(probe);
    }
    TextStream in(bytes);
    std::vector<Bill> bills;
    result.readToEnd = ReadBillStream(in, result.fileVersion, &bills, today, showDay);
    table.AppendBills(std::move(bills));
    return result;
}

bool BillFileReadsToEnd(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) return true;
    if (KnownWhole(path)) return true;
    FilePtr file = OpenForReading(path);
    if (!file) return false;
    return ReadBillFile(file.get(), nullptr, Date{}, 0).readToEnd;
}

std::string WriteBills(const BillTable& table) {
    constexpr std::size_t kMostIntChars = std::numeric_limits<int>::digits10 + 2;  // every digit and a sign
    std::size_t most = kMostIntChars + kLineEnd.size();
    for (const Bill& bill : table.Bills()) most += MostBytesOf(bill);
    // Room for every line at once; what the lines do not fill is cut off.
    std::string out(most, '\0');
    LineWriter writer(out.data(), out.data() + out.size());
    writer.PutNumberLine(kCurrentFileVersion);
    for (const Bill& bill : table.Bills()) PutBillLines(writer, bill);
    out.resize(static_cast<std::size_t>(writer.End() - out.data()));
    return out;
}

SaveBillsResult PrepareBillsReplacement(const UserFiles& files) {
    SaveBillsResult result;
    const std::filesystem::path path = files.BillsPath();
    const SaveResult replaceable = ProblemReplacing(path);
    if (!replaceable) {
        result.problem = replaceable.problem;
        result.error = replaceable.error;
        return result;
    }
    if (!BillFileReadsToEnd(path)) {
        result.backup = KeepBackupCopy(path);
        if (!result.backup) {
            result.problem = FileProblem::kNoBackup;
            return result;
        }
    }
    result.saved = true;
    return result;
}

void NoteBillsWritten(const UserFiles& files) { RememberWhole(files.BillsPath(), true); }

SaveBillsResult SaveBills(const UserFiles& files, const BillTable& table, FileLayer& layer) {
    SaveBillsResult result = PrepareBillsReplacement(files);
    if (!result.saved) return result;
    const std::filesystem::path path = files.BillsPath();
    const SaveResult saved = SaveFileAtomically(layer, path, WriteBills(table));
    result.problem = saved.problem;
    result.error = saved.error;
    result.saved = result.problem == FileProblem::kNone;
    RememberWhole(path, result.saved);
    return result;
}

}  // namespace vendriks
