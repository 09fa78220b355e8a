#pragma once

// Every fixed identifier of Vendriks: dialog templates, controls, commands,
// menus, icons and strings. Code and tests use these names, never the numbers.

#include "framework/dialog_results.h"

namespace vendriks::res {

// ---------------------------------------------------------------- dialogs
constexpr int kDlgAbout = 100;
constexpr int kDlgPassword = 129;
constexpr int kDlgChangePassword = 131;
constexpr int kDlgPay = 134;
constexpr int kDlgAddBill = 136;
constexpr int kDlgNewPassword = 137;
constexpr int kDlgDelete = 138;
constexpr int kDlgRename = 140;
constexpr int kDlgSupport = 145;
constexpr int kDlgHistory = 150;
constexpr int kDlgBalance = 151;
constexpr int kDlgMain = 152;
constexpr int kDlgBillInfo = 159;
constexpr int kDlgLogin = 162;
constexpr int kDlgSchedule = 190;
constexpr int kDlgUpcoming = 191;
constexpr int kDlgSpending = 170;
constexpr int kDlgRestoreBackup = 172;

// Push buttons shared by every dialog.
using fw::kIdCancel;
using fw::kIdOk;

// ---------------------------------------------------------------- controls
namespace about {
constexpr int kMakerLabel = 1000;
constexpr int kVersionLabel = 1001;
constexpr int kMailLink = 1081;
}  // namespace about

namespace password {  // dialog 129
constexpr int kPasswordCaption = 1001;
constexpr int kLoginIdCaption = 1003;
constexpr int kPasswordEdit = 1004;
constexpr int kSavePasswordCheck = 1005;
constexpr int kLoginIdLabel = 1010;
}  // namespace password

namespace change_password {  // dialog 131
constexpr int kRetypeCaption = 1001;
constexpr int kNewCaption = 1016;
constexpr int kOldCaption = 1017;
constexpr int kRetypeEdit = 1092;
constexpr int kNewEdit = 1093;
constexpr int kOldEdit = 1095;
}  // namespace change_password

namespace pay {  // dialog 134
constexpr int kBillNameCaption = 1000;
constexpr int kBillNameEdit = 1008;
constexpr int kAmountEdit = 1034;
constexpr int kDateBox = 1035;
}  // namespace pay

namespace schedule {  // dialog 190
constexpr int kBillNameCaption = 1000;
constexpr int kBillNameEdit = 1001;
constexpr int kDueDayEdit = 1002;
constexpr int kPeriodCombo = 1003;
constexpr int kExpectedEdit = 1004;
constexpr int kRemindEdit = 1005;
constexpr int kRemoveButton = 1006;
}  // namespace schedule

namespace upcoming {  // dialog 191
constexpr int kList = 1001;
}  // namespace upcoming

namespace add_bill {  // dialog 136
constexpr int kPrompt = 1000;
constexpr int kNameEdit = 1010;
}  // namespace add_bill

namespace new_password {  // dialog 137
constexpr int kRetypeCaption = 1001;
constexpr int kLoginIdCaption = 1003;
constexpr int kPasswordEdit = 1004;
constexpr int kPasswordCaption = 1005;
constexpr int kRetypeEdit = 1006;
constexpr int kLoginIdLabel = 1010;
}  // namespace new_password

namespace delete_bill {  // dialog 138
constexpr int kQuestion = 1001;
constexpr int kNameEdit = 1011;
}  // namespace delete_bill

namespace rename {  // dialog 140
constexpr int kCaption = 1000;
constexpr int kToCaption = 1001;
constexpr int kOldNameEdit = 1012;
constexpr int kNewNameEdit = 1013;
}  // namespace rename

namespace support {  // dialog 145
constexpr int kCaption = 1000;
constexpr int kMailCaption = 1001;
constexpr int kWebLink = 1078;
constexpr int kMailLink = 1081;
}  // namespace support

namespace history {  // dialog 150
constexpr int kList = 1024;
constexpr int kBillNameLabel = 1033;
constexpr int kTransactionsCaption = 1034;
constexpr int kCountLabel = 1035;
constexpr int kChart = 1036;
}  // namespace history

namespace balance {  // dialog 151
constexpr int kBillNameCaption = 1000;
constexpr int kQuestion = 1001;
constexpr int kAmountEdit = 1009;
constexpr int kIncreaseRadio = 1025;
constexpr int kDecreaseRadio = 1026;
constexpr int kBillNameEdit = 1028;
}  // namespace balance

namespace main_dlg {  // dialog 152
constexpr int kBalanceTotalCaption = 1000;
constexpr int kBillList = 1001;
constexpr int kAddButton = 1002;
constexpr int kPayButton = 1003;
constexpr int kDeleteButton = 1004;
constexpr int kExitButton = 1005;
constexpr int kBillCountLabel = 1006;
constexpr int kDateLabel = 1007;
constexpr int kBalanceButton = 1008;
constexpr int kInfoButton = 1009;
constexpr int kLoginIdLabel = 1010;
constexpr int kTotalPaymentsLabel = 1012;
constexpr int kTotalPaymentsCaption = 1013;
constexpr int kPaidThisMonthCaption = 1014;
constexpr int kBillCountCaption = 1016;
constexpr int kBalanceTotalLabel = 1017;
constexpr int kPaidThisMonthLabel = 1018;
}  // namespace main_dlg

namespace bill_info {  // dialog 159
constexpr int kAccountCaption = 1002;
constexpr int kContactCaption = 1003;
constexpr int kNotesCaption = 1006;
constexpr int kBalanceCaption = 1007;
constexpr int kHistoryCaption = 1008;
constexpr int kHistoryCombo = 1023;
constexpr int kBalanceEdit = 1028;
constexpr int kBillNameLabel = 1033;
constexpr int kAccountEdit = 1038;
constexpr int kContactEdit = 1039;
constexpr int kNotesEdit = 1042;
}  // namespace bill_info

namespace login {  // dialog 162
constexpr int kPrompt = 1001;
constexpr int kNameCombo = 1023;
}  // namespace login

namespace spending {  // dialog 170
constexpr int kYearCaption = 1001;
constexpr int kYearCombo = 1002;
constexpr int kChart = 1003;
constexpr int kTotalCaption = 1004;
constexpr int kTotalLabel = 1005;
constexpr int kAverageCaption = 1006;
constexpr int kAverageLabel = 1007;
}  // namespace spending
namespace restore_backup {  // dialog 172
constexpr int kPrompt = 1001;
constexpr int kList = 1002;
}  // namespace restore_backup

// ---------------------------------------------------------------- commands
namespace cmd {
constexpr int kChangePassword = 5;
constexpr int kAbout = 16;
constexpr int kDeleteAll = 32772;
constexpr int kShowDay = 32773;
constexpr int kAddBill = 32774;
constexpr int kDeleteBill = 32775;
constexpr int kPayBill = 32776;
constexpr int kRenameBill = 32777;
constexpr int kExit = 32778;
constexpr int kSaveChanges = 32779;
constexpr int kSupport = 32781;
constexpr int kPaymentHistory = 32782;
constexpr int kResetBalance = 32783;
constexpr int kModifyBalance = 32784;
constexpr int kBillInfo = 32785;
constexpr int kHelpTopics = 32786;
constexpr int kLogOut = 32787;
constexpr int kSavePassword = 32789;
constexpr int kHistoryExit = 32791;
constexpr int kClearHistory = 32793;
constexpr int kDeleteSelected = 32794;
constexpr int kUndo = 32800;
constexpr int kRedo = 32801;
constexpr int kSchedule = 32820;
constexpr int kUpcomingBills = 32821;
constexpr int kSavePicture = 32810;
constexpr int kSpending = 32811;
constexpr int kSpendingExit = 32812;
constexpr int kRestoreBackup = 32830;
constexpr int kHelpContents = 57667;
constexpr int kHelp = 57670;
// System-menu commands 16 to 31 open the about box.
constexpr int kFirstAboutSysCommand = 16;
constexpr int kLastAboutSysCommand = 31;
}  // namespace cmd

// The keys of Undo and Redo, in the main window and the history window.
namespace keys {
constexpr const char* kUndo = "Ctrl+Z";
constexpr const char* kRedo = "Ctrl+Y";
constexpr const char* kRedoAlso = "Ctrl+Shift+Z";
}  // namespace keys

// ---------------------------------------------------------------- menus
constexpr int kMenuHistory = 144;
constexpr int kMenuMain = 188;
constexpr int kMenuSpending = 171;
constexpr const char* kPopupBill = "POPUPMENU1";    // a bill is selected
constexpr const char* kPopupNoBill = "POPUPMENU2";  // no bill is selected

// ---------------------------------------------------------------- icons
constexpr int kIconPaid = 129;      // green check mark; also row icon 0
constexpr int kIconMain = 130;      // red cross with a green check over it
constexpr int kIconNotPaid = 131;   // red cross; also row icon 1
constexpr int kIconZero = 142;      // open notebook with a pen; also row icon 2
constexpr int kIconBillInfo = 180;  // decoration of the bill information window
constexpr int kIconBalance = 183;   // decoration of the balance dialog
constexpr const char* kSplashBitmap = "SPLASHSCREEN";
// Pictures of the six command buttons of the main window.
constexpr int kIconPayButton = 301;
constexpr int kIconBalanceButton = 302;
constexpr int kIconInfoButton = 303;
constexpr int kIconAddButton = 304;
constexpr int kIconDeleteButton = 305;
constexpr int kIconExitButton = 306;
// The mouse pointer over links and command buttons: a pointing hand.
constexpr int kCursorLink = 310;
constexpr int kCursorLinkHotSpotX = 10;  // the tip of the index finger, in
constexpr int kCursorLinkHotSpotY = 1;   // pixels of the 32 x 32 picture

// ---------------------------------------------------------------- strings
namespace str {
constexpr int kPasswordErrorCaption = 0;
constexpr int kOldPasswordWrong = 1;
constexpr int kNewPasswordsDiffer = 2;
constexpr int kPasswordWrong = 3;
constexpr int kPasswordChanged = 4;
constexpr int kChangePasswordPrompt = 5;
constexpr int kPasswordChangedCaption = 6;
constexpr int kClearHistoryQuestionStart = 7;
constexpr int kAboutMenuItem = 101;
constexpr int kSelectBill = 104;
constexpr int kSupportPage = 106;
constexpr int kNameColumn = 107;
constexpr int kDateColumn = 108;
constexpr int kAmountColumn = 109;
constexpr int kBalanceColumn = 112;
constexpr int kSelectCaption = 113;
constexpr int kLongDateFormat = 118;
constexpr int kShortDateFormat = 119;
constexpr int kZeroAmount = 120;
constexpr int kZeroMoney = 121;
constexpr int kListCaption = 124;
constexpr int kNoBills = 125;
constexpr int kBalanceWarning = 132;
constexpr int kHistoryDateFormat = 134;
// A command's prompt string has the command's id.
constexpr int kLogOutPrompt = 32787;
constexpr int kSupportMail = 32789;
constexpr int kUsersFileName = 32790;
constexpr int kInvalidLoginName = 32797;
constexpr int kLoginErrorCaption = 32798;

// Texts of the system without an identifier of their own.
constexpr int kExceptionError = 200;
constexpr int kErrorCaption = 201;
constexpr int kBillNameCaption = 202;       // "Bill Name"
constexpr int kTypeAName = 203;             // "PLEASE TYPE A NAME"
constexpr int kInvalidBillName = 204;       // "INVALID NAME FOR BILL!!"
constexpr int kBillAlreadyInList = 205;     // "BILL ALREADY IN LIST"
constexpr int kRenameCaption = 206;         // "Rename"
constexpr int kNameAlreadyExists = 207;     // "NAME ALREADY EXISTS!! CHOOSE A DIFFERENT NAME"
constexpr int kDeleteAllQuestion = 208;
constexpr int kDeleteAllCaption = 209;      // "Delete all"
constexpr int kPayCaption = 210;            // "Pay"
constexpr int kInvalidAmountPay = 211;      // "INVALID INPUT FOR AMOUNT"
constexpr int kCantPayZero = 212;           // "You can't pay $0"
constexpr int kBalanceCaption = 213;        // "Balance"
constexpr int kInvalidAmountBalance = 214;  // "INVALID INPUT"
constexpr int kCantChangeByZero = 215;      // "You can't add or subtract $0"
constexpr int kResetBalanceQuestion = 216;  // "Reset Balance to $0.00?"
constexpr int kClearHistoryQuestionEnd = 217;  // ".\nARE YOU SURE YOU WANT TO PROCEED?"
constexpr int kClearHistoryCaption = 218;   // "Clear History"
constexpr int kBadFileKey = 220;            // login name whose file key cannot name a file
constexpr int kBadFileKeyCaption = 221;
constexpr int kBalanceOutOfRange = 222;     // a balance change that leaves the money range
// A data file left alone: start, the file's name, middle, the reason, end.
constexpr int kFileRefusedStart = 223;
constexpr int kFileRefusedMiddle = 224;
constexpr int kFileRefusedEnd = 225;
constexpr int kFileErrorCaption = 226;
// The free record could not be added: start, the system's reason, end.
constexpr int kUsersFileNotGrown = 227;
constexpr int kAlreadyRunning = 228;        // another copy works in the data folder
constexpr int kAlreadyRunningCaption = 229;
// A save that failed: start, the file's name, kFileRefusedMiddle, the reason,
// then what the person may do.
constexpr int kSaveFailedStart = 240;
constexpr int kSaveFailedLeaving = 241;     // on a way out: stay and try again, or leave
constexpr int kSaveFailedStaying = 242;     // Save Changes, Show Day: the list stays
constexpr int kSaveFailedCaption = 243;
constexpr int kStoreFailedEnd = 244;        // a command whose store write failed: nothing changed
constexpr int kUsersFileNotGrownEnd = 245;
// Nothing can be saved in the data folder, told at login: start, the folder,
// kFileRefusedMiddle, the system's reason, end.
constexpr int kFolderNotWritableStart = 246;
constexpr int kFolderNotWritableEnd = 247;
// What a screen reader says for a bill's row icon, in the order of the icons.
constexpr int kStatusPaid = 250;            // "paid this month"
constexpr int kStatusNotPaid = 251;         // "not paid this month"
constexpr int kStatusNothingPaid = 252;     // "nothing paid this month"
// A command whose change a file refused, undone: kSaveFailedStart, the file,
// kFileRefusedMiddle, the reason, then this.
constexpr int kChangeFailedEnd = 253;
// A stop whose save failed, on standard error: kSaveFailedStart, the file,
// kFileRefusedMiddle, the reason, then this.
constexpr int kStopNotSavedEnd = 258;
// An unfinished change found at login: start, the journal, kFileRefusedMiddle,
// the reason, end.
constexpr int kJournalDamagedStart = 254;
constexpr int kJournalDamagedEnd = 255;
constexpr int kJournalStuckStart = 256;
constexpr int kJournalStuckEnd = 257;
// The Undo and Redo items: the item, a blank and what it undoes.
constexpr int kUndoItem = 260;              // "&Undo"
constexpr int kRedoItem = 261;              // "R&edo"
constexpr int kUndoAddBill = 262;           // "Add", then the bill's name
constexpr int kUndoPay = 263;
constexpr int kUndoModifyBalance = 264;
constexpr int kUndoResetBalance = 265;
constexpr int kUndoRenameBill = 266;
constexpr int kUndoDeleteBill = 267;
constexpr int kUndoDeleteAll = 268;         // "Delete All Bills", no name after it
constexpr int kUndoClearHistory = 269;
constexpr int kUndoDeletePayments = 270;
constexpr int kUndoBillInfo = 271;
constexpr int kUndoSetSchedule = 272;
constexpr int kUndoRemoveSchedule = 273;
// The schedule dialog: its caption, the texts of its periods, and its
// refusals, each naming the field and its range (%1 to %2).
constexpr int kScheduleCaption = 300;       // "Schedule"
constexpr int kPeriodOneMonth = 301;        // "1 month"
constexpr int kPeriodMonths = 302;          // "%1 months"
constexpr int kDueDayRefused = 303;
constexpr int kExpectedRefused = 304;
constexpr int kRemindRefused = 305;
// The Upcoming Bills window: column titles, and what each row's icon says.
constexpr int kUpcomingBillColumn = 310;
constexpr int kUpcomingDueColumn = 311;
constexpr int kUpcomingExpectedColumn = 312;
constexpr int kUpcomingStateColumn = 313;
constexpr int kUpcomingOverdue = 314;       // "overdue"
constexpr int kUpcomingDue = 315;           // "due"
constexpr int kUpcomingPaid = 316;          // "paid"
// A schedule file that held more than could be read, told at login: start,
// the file, middle, the copy kept (or kScheduleNotKept), end.
constexpr int kScheduleDamagedStart = 320;
constexpr int kScheduleDamagedMiddle = 321;
constexpr int kScheduleDamagedEnd = 322;
constexpr int kScheduleNotKept = 323;
// The charts of the payment history and spending windows: the headers of
// their tables, the span a history chart covers (first month, this, last
// month), and saving a chart's picture.
constexpr int kChartMonthHeader = 280;      // "Month"
constexpr int kChartPaidHeader = 281;       // "Paid"
constexpr int kChartTotalHeader = 282;      // "Total"
constexpr int kChartSpanJoin = 283;         // " to "
constexpr int kSavePictureCaption = 284;    // "Save Picture"
constexpr int kPictureFilters = 285;        // the file dialog's kinds of file
constexpr int kPictureNotSavedEnd = 286;    // after kSaveFailedStart, the file, the reason
// Restore Backup: the list's columns, the mark of a copy made before a
// restore, the question (start, the copy's date, end), the box shown when
// there is no copy yet (start, the number of days kept, end), and the box
// of a day's copy that could not be made (start, the file, kFileRefusedMiddle,
// the reason, end).
constexpr int kUndoRestoreBackup = 340;
constexpr int kRestoreCaption = 341;
constexpr int kBackupBillsColumn = 342;
constexpr int kBackupPaymentsColumn = 343;
constexpr int kBackupBeforeRestore = 344;
constexpr int kRestoreQuestionStart = 345;
constexpr int kRestoreQuestionEnd = 346;
constexpr int kNoBackupsStart = 347;
constexpr int kNoBackupsEnd = 348;
constexpr int kBackupFailedStart = 349;
constexpr int kBackupFailedEnd = 350;
}  // namespace str

}  // namespace vendriks::res
