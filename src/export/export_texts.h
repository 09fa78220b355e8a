/*
 * Holds every text the export command writes besides the data itself, as compile-time C strings:
 * the program name, the usage and help, and the messages about arguments, the login and the files.
 * Callers build each message by joining pieces, so many texts begin with a space or ": " to follow
 * a file's bare name, and several come in Start and End pairs that go around a name or a count.
 * Declaring them inline constexpr gives every file that includes this header the same single
 * definition.
 */
#pragma once

// The texts the export command writes on standard error and standard output
// besides the data itself.

namespace vendriks::export_texts {

// Put with ": " before every message main's Say writes on standard error.
inline constexpr const char* kProgramName = "vendriks-export";
// Written with fputs as it stands, so it carries its own closing newline; the help follows it
// directly.
inline constexpr const char* kUsage =
    "usage: vendriks-export [--data FOLDER] [--format csv|json|ics] [--what bills|history|all|due] [--bom] NAME\n";
inline constexpr const char* kHelp =
    "Writes one person's bills, payment histories, bill information and\n"
    "schedules to standard output as CSV (the default) or JSON; --what due\n"
    "writes the scheduled bills with their next due date and state today.\n"
    "--bom starts a CSV with the UTF-8 byte-order mark some spreadsheets need.\n"
    "--format ics writes the scheduled bills as an iCalendar file of recurring\n"
    "events with reminders, to import or subscribe to in a calendar program.\n"
    "The data folder defaults to the one the vendriks launcher uses,\n"
    "${XDG_DATA_HOME:-$HOME/.local/share}/vendriks.\n"
    "The password is asked for on the terminal unless the person saved it; when\n"
    "standard input is not a terminal, its first line is taken as the password.\n"
    "Nothing in the data folder is changed. See vendriks-export(1).\n";

// Said of the arguments.
inline constexpr const char* kUnknownOption = "unknown option ";
inline constexpr const char* kMissingValue = "a value must follow ";
inline constexpr const char* kBadFormat = "the format is csv, json or ics, not ";
inline constexpr const char* kBadWhat = "what to export is bills, history, all or due, not ";
inline constexpr const char* kBadCalendarWhat =
    "the calendar holds the scheduled bills: --what is all or due with --format ics, not ";
inline constexpr const char* kBadBom = "--bom goes with --format csv only";
inline constexpr const char* kNoName = "no login name given";
inline constexpr const char* kTooManyNames = "only one login name may be given";
inline constexpr const char* kNoHome = "no data folder: HOME is not set; name one with --data";

// Said of the person and the login.
inline constexpr const char* kNotLoginName = "is not a login name";
inline constexpr const char* kNoSuchPersonStart = "no person has the login name ";
inline constexpr const char* kNoSuchPersonEnd = " in ";
// Joined with the login name it refers to.
inline constexpr const char* kBadFileKey = "the users file holds no usable file key for ";
inline constexpr const char* kPasswordPrompt = "Password for ";
inline constexpr const char* kNoPassword = "no password could be read";
inline constexpr const char* kWrongPassword = "wrong password for ";
inline constexpr const char* kNoDataFolder = "there is no data folder ";
inline constexpr const char* kFolderNotEnteredStart = "the data folder ";
inline constexpr const char* kFolderNotEnteredEnd = " cannot be entered: ";
inline constexpr const char* kNotAFolderEnd = " is not a folder";
// main appends the strerror text of errno after a failed write or flush of standard output.
inline constexpr const char* kNotWritten = "the export could not be written: ";
inline constexpr const char* kOutOfMemory = "there is not enough memory to hold the export of these files";

// Said of the files.
inline constexpr const char* kCouldNotRead = " could not be read: ";
// AddBills puts the bills file's name before it when ReadBills stops before the end; the bills
// read up to that point are still exported.
inline constexpr const char* kBillsSkipped =
    " does not read to its end: the bills Vendriks shows from it were exported, the rest was skipped";
inline constexpr const char* kSchedulesSkipped =
    " does not read to its end: the schedules read from it were exported, the rest was skipped";
inline constexpr const char* kCutShortRecord = " ends in a record cut short, which was skipped";
// Joined around a count after the history file's name: the name, ": ", "3", then kLinesSkippedEnd,
// all in one sentence for the whole store.
inline constexpr const char* kLinesSkippedStart = ": ";
inline constexpr const char* kLinesSkippedEnd = " payment line(s) holding no date and amount were skipped";
// The bill's name goes between this and kBillSkippedEnd, turned into UTF-8 first because messages
// are written as UTF-8.
inline constexpr const char* kBillSkippedStart = ": the bill ";
inline constexpr const char* kBillSkippedEnd = " holds an amount that is no number and was skipped";
// RolledBackView puts the journal's bare name before it on every failure, whether reading, copying
// or rolling back.
inline constexpr const char* kJournalUnread =
    " holds a change that was cut short and could not be read: the files were exported as they stand";

}  // namespace vendriks::export_texts
