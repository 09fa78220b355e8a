// The string table: every text the program shows or uses by identifier.
// Texts are kept exactly as the program has always shown them, spelling
// included; the core's own constants are referred to, never repeated.

#include <map>
#include <string>

#include "bills/money.h"
#include "bills/status_words.h"
#include "core/user_files.h"
#include "framework/templates.h"
#include "res/resource_ids.h"
#include "res/support_contact.h"

namespace vendriks::fw {
namespace {

namespace str = res::str;

// A refused file key is a login failure too, so it shares the login's caption.
constexpr const char* kLoginErrorCaptionText = "Vendrik Login error";

// Gathers every text into one map from identifier to text. Several values are not written here but
// taken from constants of the bills, core and support headers, such as kZeroMoneyText,
// kUsersFileNameText and the three status words, so the table and the core always agree.
// kSupportMail and kUsersFileNotGrown are joined from those constants when the map is built. If
// two entries ever shared an id, std::map's list constructor would keep the first and drop the
// later one without any warning.
std::map<int, std::string> BuildStringTable() {
    // Many texts are pieces that are joined around a variable part. For example, a file F refused
    // for reason R reads "Vendriks cannot use the file " + F + ": " + R + ".\nThe file is left as
    // it is.", from kFileRefusedStart, kFileRefusedMiddle and kFileRefusedEnd. So the pieces keep
    // their leading and trailing spaces and punctuation exactly. The endings that follow
    // kSaveFailedStart, the file, ": " and the reason (kSaveFailedLeaving, kSaveFailedStaying,
    // kStoreFailedEnd, kChangeFailedEnd, kStopNotSavedEnd) each begin with a full stop, so each
    // one closes the sentence after the reason.
    return {
        // Password dialogs.
        {str::kPasswordErrorCaption, "PASSWORD ERROR"},
        {str::kOldPasswordWrong, "THE OLD PASSWORD YOU TYPED IS INCORRECT.\nTRY AGAIN"},
        {str::kNewPasswordsDiffer, "THE NEW PASSWORDS YOU TYPED DO NOT MATCH.\nTRY AGAIN"},
        {str::kPasswordWrong, "The Password you typed is incorrect.\nTry again."},
        {str::kPasswordChanged, "Password successfully changed."},
        {str::kChangePasswordPrompt, "Option for changing the current user password."},
        {str::kPasswordChangedCaption, "PASSWORD CHANGED"},

        // Payment history window: the clear-history question is the start,
        // the bill name and the end.
        {str::kClearHistoryQuestionStart,
         "CLEARING THE HISTORY WILL PERMENTLY REMOVE ALL PAYMENT HISTORY FOR "},
        {str::kClearHistoryQuestionEnd, ".\nARE YOU SURE YOU WANT TO PROCEED?"},
        {str::kClearHistoryCaption, "Clear History"},

        // Main window and bill list.
        {str::kAboutMenuItem, "&About Vendriks..."},
        {str::kSelectBill, "PLEASE SELECT A BILL"},
        {str::kSelectCaption, "Select"},
        {str::kNameColumn, "Name"},
        {str::kDateColumn, "Date"},
        {str::kAmountColumn, "Amount"},
        {str::kBalanceColumn, "Balance"},
        {str::kListCaption, "List"},
        {str::kNoBills, "No Bills in list"},
        {str::kLogOutPrompt, "User login"},

        // Money and date text.
        {str::kLongDateFormat, "%A, %B %d, %Y"},
        {str::kShortDateFormat, "%B %d, %Y"},
        {str::kHistoryDateFormat, "%m/%d/%Y"},
        {str::kZeroAmount, kZeroAmountText},
        {str::kZeroMoney, kZeroMoneyText},

        // Support.
        {str::kSupportPage, res::kSupportPageUrl},
        {str::kSupportMail, std::string(res::kMailtoScheme) + " " + res::kSupportMailAddress},

        // Users and login.
        {str::kUsersFileName, kUsersFileNameText},
        {str::kInvalidLoginName, "Invalid login name.\nPlease choose another."},
        {str::kLoginErrorCaption, kLoginErrorCaptionText},
        {str::kBadFileKey,
         "THE USERS FILE HOLDS NO USABLE FILE KEY FOR THIS LOGIN NAME.\n"
         "ITS FILES CANNOT BE OPENED. PLEASE CHOOSE ANOTHER NAME."},
        {str::kBadFileKeyCaption, kLoginErrorCaptionText},

        // Data files left alone, not written, or in use by another copy.
        {str::kFileRefusedStart, "Vendriks cannot use the file "},
        {str::kFileRefusedMiddle, ": "},
        {str::kFileRefusedEnd, ".\nThe file is left as it is."},
        {str::kFileErrorCaption, "Vendriks file error"},
        {str::kSaveFailedStart, "Vendriks could not save the file "},
        {str::kSaveFailedLeaving,
         ".\n\nThe changes since the last save are not saved. Do you want to stay in Vendriks "
         "and try again (after freeing space on the disk, for example)?\n\n"
         "Yes: stay; the list is kept as it is.\nNo: leave without saving."},
        {str::kSaveFailedStaying,
         ".\n\nThe list is kept as it is; save again (File, Save Changes) once the problem is solved."},
        {str::kSaveFailedCaption, "Vendriks save error"},
        {str::kStoreFailedEnd, ".\n\nNothing was changed; the bill is as it was before."},
        {str::kChangeFailedEnd, ".\n\nNothing was changed; the bills and their files are as they were before."},
        {str::kStopNotSavedEnd, ". The settings changed since the last save (the list's column widths) are lost."},
        {str::kScheduleCaption, "Schedule"},
        {str::kPeriodOneMonth, "1 month"},
        {str::kPeriodMonths, "%1 months"},
        {str::kDueDayRefused, "INVALID INPUT FOR DUE DAY: TYPE A WHOLE NUMBER FROM %1 TO %2"},
        {str::kExpectedRefused, "INVALID INPUT FOR EXPECTED AMOUNT: TYPE AN AMOUNT FROM %1 TO %2, OR LEAVE IT EMPTY"},
        {str::kRemindRefused, "INVALID INPUT FOR REMIND: TYPE A WHOLE NUMBER OF DAYS FROM %1 TO %2"},
        {str::kUpcomingBillColumn, "Bill"},
        {str::kUpcomingDueColumn, "Due Date"},
        {str::kUpcomingExpectedColumn, "Expected"},
        {str::kUpcomingStateColumn, "State"},
        {str::kUpcomingOverdue, "overdue"},
        {str::kUpcomingDue, "due"},
        {str::kUpcomingPaid, "paid"},
        {str::kScheduleDamagedStart, "Vendriks could not read all of the schedule file "},
        {str::kScheduleDamagedMiddle, ".\n\nThe schedules it could read are kept. A copy of the file as it was is "},
        {str::kScheduleDamagedEnd, "."},
        {str::kScheduleNotKept,
         "not kept, because it could not be made; no schedule can be changed until the file can be copied"},
        {str::kJournalDamagedStart, "Vendriks found an unfinished change of your files, but its journal "},
        {str::kJournalDamagedEnd,
         " cannot be read.\n\nYour files are left as they are; the journal is kept beside them as a backup."},
        {str::kJournalStuckStart, "Vendriks could not finish putting back the files of an unfinished change: "},
        {str::kJournalStuckEnd,
         ".\n\nNo change can be saved until this is solved; Vendriks tries again at the next start."},
        {str::kUsersFileNotGrown, std::string("The users file ") + kUsersFileNameText + " could not be made longer: "},
        {str::kUsersFileNotGrownEnd, ".\nIt is left as it was; the next login tries again."},
        {str::kFolderNotWritableStart, "Vendriks cannot save anything in the data folder "},
        {str::kFolderNotWritableEnd, ".\n\nYou may look at your bills, but no change you make will be kept."},
        {str::kAlreadyRunning,
         "Vendriks is already running in this data folder.\n"
         "Please use the window that is open. This copy ends without changing any file."},
        {str::kAlreadyRunningCaption, "Vendriks"},

        // Undo and Redo.
        {str::kUndoItem, "&Undo"},
        {str::kRedoItem, "R&edo"},
        {str::kUndoAddBill, "Add"},
        {str::kUndoPay, "Pay"},
        {str::kUndoModifyBalance, "Balance"},
        {str::kUndoResetBalance, "Reset Balance"},
        {str::kUndoRenameBill, "Rename"},
        {str::kUndoDeleteBill, "Delete"},
        {str::kUndoDeleteAll, "Delete All Bills"},
        {str::kUndoClearHistory, "Clear History"},
        {str::kUndoDeletePayments, "Delete Payments"},
        {str::kUndoBillInfo, "Info"},
        {str::kUndoSetSchedule, "Schedule"},
        {str::kUndoRemoveSchedule, "Remove Schedule"},
        {str::kUndoRestoreBackup, "Restore Backup"},

        // The dated copies of a person's files.
        {str::kRestoreCaption, "Restore Backup"},
        {str::kBackupBillsColumn, "Bills"},
        {str::kBackupPaymentsColumn, "Payments"},
        {str::kBackupBeforeRestore, " (before a restore)"},
        {str::kRestoreQuestionStart, "Restore the backup of "},
        {str::kRestoreQuestionEnd,
         "?\n\nIts bills, payments, information and schedules take the place of those you have now. "
         "Your files as they are now are kept as a backup, and Edit, Undo takes the restore back."},
        {str::kNoBackupsStart,
         "There is no backup of your files yet.\n\nVendriks keeps a copy of them before the first change of "
         "each day, for the last "},
        {str::kNoBackupsEnd, " days."},
        {str::kBackupFailedStart, "Vendriks could not keep today's backup of your files: "},
        {str::kBackupFailedEnd,
         ".\n\nYour change was saved all the same. Vendriks tries the backup again at your next login."},

        // Guarded list work.
        {str::kExceptionError, "EXCEPTION ERROR"},
        {str::kErrorCaption, "ERROR"},

        // Adding, renaming and deleting bills.
        {str::kBillNameCaption, "Bill Name"},
        {str::kTypeAName, "PLEASE TYPE A NAME"},
        {str::kInvalidBillName, "INVALID NAME FOR BILL!!"},
        {str::kBillAlreadyInList, "BILL ALREADY IN LIST"},
        {str::kRenameCaption, "Rename"},
        {str::kNameAlreadyExists, "NAME ALREADY EXISTS!! CHOOSE A DIFFERENT NAME"},
        {str::kDeleteAllQuestion, "ARE YOU SURE YOU WANT TO DELETE ALL BILLS FROM THIS LIST?"},
        {str::kDeleteAllCaption, "Delete all"},

        // Payments and balance changes.
        {str::kPayCaption, "Pay"},
        {str::kInvalidAmountPay, "INVALID INPUT FOR AMOUNT"},
        {str::kCantPayZero, "You can't pay $0"},
        {str::kBalanceWarning,
         "WARNING!!\n\n The Balance Column will soon exceed array boundaries.\n"
         " Setting it to Zero minus the payment amount."},
        {str::kBalanceCaption, "Balance"},
        {str::kInvalidAmountBalance, "INVALID INPUT"},
        {str::kCantChangeByZero, "You can't add or subtract $0"},
        {str::kBalanceOutOfRange, "THE NEW BALANCE WOULD BE OUT OF RANGE.\nTHE BALANCE WAS NOT CHANGED."},
        {str::kResetBalanceQuestion, "Reset Balance to $0.00?"},

        // The charts and their pictures.
        {str::kChartMonthHeader, "Month"},
        {str::kChartPaidHeader, "Paid"},
        {str::kChartTotalHeader, "Total"},
        {str::kChartSpanJoin, " to "},
        {str::kSavePictureCaption, "Save Picture"},
        {str::kPictureFilters, "PNG picture (*.png);;SVG drawing (*.svg)"},
        {str::kPictureNotSavedEnd, ".\nThe picture was not saved."},

        // The bill list's row icons in words.
        {str::kStatusPaid, kPaidThisMonthWords},
        {str::kStatusNotPaid, kNotPaidThisMonthWords},
        {str::kStatusNothingPaid, kNothingPaidThisMonthWords},
    };
}

// The table is built on the first call and kept for the rest of the program. C++ runs the
// initialisation of a local static once, even when several threads make the first call together.
// Every later call returns the same map, so a lookup costs one tree search and never rebuilds the
// table.
const std::map<int, std::string>& StringTable() {
    // Placeholders such as %1 and %2, and the date formats, are stored unexpanded. The table only
    // hands them out as they are written.
    static const std::map<int, std::string> table = BuildStringTable();
    return table;
}

}  // namespace

// Returns a copy of the text for id. An id with no entry gives an empty string rather than an
// error. A caller that must tell a missing id from a present one asks HasStringResource instead.
std::string LoadStringResource(int id) {
    const auto& table = StringTable();
    const auto it = table.find(id);
    // find is used rather than operator[]. The map is const and offers no operator[], which on a
    // non-const map would insert an empty entry for an unknown id.
    return it == table.end() ? std::string() : it->second;
}

// Reports only whether the table holds id. For std::map, count is 0 or 1. Unlike
// LoadStringResource, it copies no text.
bool HasStringResource(int id) {
    return StringTable().count(id) != 0;
}

}  // namespace vendriks::fw
