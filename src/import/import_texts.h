/*
 * Each constant is a fixed text or a fragment that is glued to a value, which is why some of them
 * start with a space or a comma. main.cpp shows the pattern: a file name, then kFileUnread, then
 * the system's reason. The summary pieces are joined the same way. Counts go after kBillsAdded and
 * the pieces that follow it, and a bill's name goes before kWouldAddPayments, giving "Rent: would
 * add payments: 3, would skip duplicates: 1". Whatever reaches standard error is prefixed with
 * kProgramName and passed through terminal escaping.
 */
#pragma once

// The texts the import command writes on standard error and standard output.

namespace vendriks::import_texts {

// Say puts this name and ": " before every message on standard error.
inline constexpr const char* kProgramName = "vendriks-import";
// After an argument error this goes to standard error. For help it goes to standard output, ahead
// of kHelp.
inline constexpr const char* kUsage =
    "usage: vendriks-import [--data FOLDER] [--format csv|json] [--dry-run] NAME FILE\n";
// This is printed only when help is asked for, and the run then returns kImportSucceeded without
// reading any file.
inline constexpr const char* kHelp =
    "Adds to one person's bills what FILE holds: the CSV or JSON that\n"
    "vendriks-export writes, or a spreadsheet's CSV of payments whose header\n"
    "names the columns bill, date and amount. FILE - reads standard input.\n"
    "Bills missing in the list are added; payments already in the history (the\n"
    "same bill, date and amount) are skipped; information and schedules are\n"
    "taken for bills that have none. All of it lands in one change, or nothing\n"
    "does. --dry-run tells what would change and writes nothing.\n"
    "The format is told by the file's name (.json) unless --format gives it.\n"
    "The password is asked for as vendriks-export asks for it.\n"
    "See vendriks-import(1).\n";

// Said of the arguments.
inline constexpr const char* kUnknownOption = "unknown option ";
// The trailing space leaves room for the option that lacks its value.
inline constexpr const char* kMissingValue = "a value must follow ";
inline constexpr const char* kBadFormat = "the format is csv or json, not ";
inline constexpr const char* kNoName = "no login name given";
inline constexpr const char* kNoFile = "no file to import given";
inline constexpr const char* kTooManyArguments = "only a login name and a file may be given";

// Said of the run.
inline constexpr const char* kFileUnread = " could not be read: ";
inline constexpr const char* kFileTooLarge = "the file is larger than an import takes";
// This is opened by kProgramRuns and closed by kProgramRunsEnd, with the folder's path between
// them.
inline constexpr const char* kProgramRuns = "Vendriks is running in the data folder ";
inline constexpr const char* kProgramRunsEnd = "; leave it, then import again";
inline constexpr const char* kNoLock = "the data folder could not be locked: ";
// The leading space means a file name is expected in front of it.
inline constexpr const char* kJournalStuck =
    " holds a change that was cut short and could not be rolled back: nothing was imported";
inline constexpr const char* kJournalDamaged =
    " held a change that was cut short and could not be read; it was kept aside and the files were left as "
    "they stood";
// This prefixes a reason, so the user knows the all-or-nothing change left every file untouched.
inline constexpr const char* kNotImported = "nothing was imported: ";

// The summary.
inline constexpr const char* kBillsAdded = "bills added: ";
// Each of these summary fragments starts with ", " so they can be chained after kBillsAdded and
// its count.
inline constexpr const char* kPaymentsAdded = ", payments added: ";
inline constexpr const char* kDuplicatesSkipped = ", duplicates skipped: ";
inline constexpr const char* kInfoAdded = ", information added: ";
inline constexpr const char* kSchedulesAdded = ", schedules added: ";
inline constexpr const char* kDryRunSummary = "dry run, nothing written: ";
// PlanImport follows this with the bill's name converted to UTF-8.
inline constexpr const char* kWouldAddBill = "would add the bill ";
// PlanImport uses this as the name, this text, the count of payments added, kWouldSkip, then the
// count skipped.
inline constexpr const char* kWouldAddPayments = ": would add payments: ";
inline constexpr const char* kWouldSkip = ", would skip duplicates: ";
inline constexpr const char* kWouldAddInfo = ": would add the information";
inline constexpr const char* kWouldAddSchedule = ": would add the schedule";

// Said of a line of the file.
inline constexpr const char* kLine = "line ";
inline constexpr const char* kBillNumber = "bill ";
inline constexpr const char* kAfterPlace = ": ";
inline constexpr const char* kNotUtf8 = "the text is not UTF-8";
inline constexpr const char* kNoByteFor = "the text holds a character Vendriks cannot keep";
inline constexpr const char* kNoBillName = "no bill name";
inline constexpr const char* kBadBillName = "the bill list takes no such name: ";
inline constexpr const char* kTextTooLong = " is longer than Vendriks keeps";
inline constexpr const char* kBadDate = "not a date: ";
// This matches ImportedPayment's rule that a payment's cents are above zero. A balance, under
// kBadBalance, may be zero or negative.
inline constexpr const char* kBadAmount = "not an amount paid (a number above 0 with at most two decimals): ";
inline constexpr const char* kBadBalance = "not a balance (a number with at most two decimals): ";
inline constexpr const char* kBadNumber = "not a number: ";
inline constexpr const char* kBadSchedule = "the schedule is not one Vendriks sets";
inline constexpr const char* kBadRecord = "the record is bill, information, schedule or payment, not ";
inline constexpr const char* kQuoteNotClosed = "a quoted field is not closed";
inline constexpr const char* kStrayQuote = "a quote inside a field that is not quoted";
inline constexpr const char* kNoBillColumn = "the header names no bill column";
inline constexpr const char* kNoPaymentColumns = "the header names no date and amount columns";
inline constexpr const char* kEmpty = "the file is empty";
inline constexpr const char* kNotJsonExport = "not an export: an object with a list of bills is expected";
inline constexpr const char* kNotObject = "not an object";
inline constexpr const char* kNotText = " is not a text";
inline constexpr const char* kNotList = " is not a list";

}  // namespace vendriks::import_texts
