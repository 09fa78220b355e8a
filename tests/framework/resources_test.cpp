// The resource data: dialog templates, menus, the string table and the
// pictures and help document compiled into the program.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QSvgRenderer>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "accounts/users_file.h"
#include "bills/money.h"
#include "framework/templates.h"
#include "res/resource_ids.h"
#include "res/support_contact.h"

namespace vendriks::fw {
namespace {

namespace r = res;

// Searches linearly and returns the first control with the id, or nullptr. Since several controls
// may carry -1, asking for -1 finds only the first of them.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id) {
            return &control;
        }
    }
    return nullptr;
}

// When either the dialog or the control is absent, returns one shared default-constructed
// template. A missing id then makes the later EXPECTs fail instead of dereferencing null.
const ControlTemplate& ControlOf(int dialogId, int controlId) {
    const DialogTemplate* dialog = FindDialogTemplate(dialogId);
    static const ControlTemplate missing;
    if (dialog == nullptr) {
        return missing;
    }
    const ControlTemplate* control = FindControl(*dialog, controlId);
    return control != nullptr ? *control : missing;
}

// True only when every requested bit is set. Asking for no bits, as a style of 0 in the tables
// does, is always true, so a 0 entry pins no style; with kNameBox, all five of its bits must be
// present.
bool HasStyle(const ControlTemplate& control, std::uint32_t bits) {
    return (control.style & bits) == bits;
}

// ------------------------------------------------------------ dialogs

struct DialogCase {
    int id;
    const char* caption;
    int w, h;
    // Compared exactly, so a dialog may carry no style bit beyond those listed.
    std::uint32_t style;
    // Menu bar resource id; 0 for dialogs that have no menu bar.
    int menuId;
};

// One entry per dialog template. The size check in the test below ties this table's length to
// AllDialogTemplates, so a template added without an entry fails.
const DialogCase kDialogs[] = {
    {r::kDlgAbout, "About Vendriks", 166, 182, kCaption | kSystemMenu, 0},
    {r::kDlgPassword, "Password", 150, 84, kCaption | kSystemMenu, 0},
    {r::kDlgChangePassword, "Change Password", 172, 109, kCaption | kSystemMenu, 0},
    {r::kDlgPay, "Pay", 173, 98, kCaption | kSystemMenu, 0},
    {r::kDlgAddBill, "Add a new bill", 158, 69, kCaption | kSystemMenu, 0},
    {r::kDlgNewPassword, "New Password Setup", 145, 95, kCaption | kSystemMenu, 0},
    {r::kDlgDelete, "Delete", 174, 63, kCaption | kSystemMenu, 0},
    {r::kDlgRename, "Rename", 169, 84, kCaption | kSystemMenu, 0},
    {r::kDlgSupport, "Support Info", 142, 76, kCaption | kSystemMenu | kVisible, 0},
    {r::kDlgHistory, "Payment History", 403, 191, kCaption | kSystemMenu | kMinimizeBox | kVisible,
     r::kMenuHistory},
    {r::kDlgBalance, "Balance", 171, 87, kCaption | kSystemMenu, 0},
    {r::kDlgMain, "Vendrik    Version 1.08", 332, 263,
     kCaption | kSystemMenu | kMinimizeBox | kCentreOnScreen | kAppWindow, r::kMenuMain},
    {r::kDlgBillInfo, "Bill Info", 207, 247, kCaption | kSystemMenu | kMinimizeBox | kVisible, 0},
    // The login box has a caption but no close box.
    {r::kDlgLogin, "Vendrik Login", 153, 89, kCaption, 0},
    {r::kDlgSchedule, "Schedule", 196, 118, kCaption | kSystemMenu, 0},
    {r::kDlgUpcoming, "Upcoming Bills", 340, 172, kCaption | kSystemMenu | kMinimizeBox | kVisible, 0},
    {r::kDlgSpending, "Spending", 344, 250, kCaption | kSystemMenu | kMinimizeBox | kVisible, r::kMenuSpending},
    {r::kDlgRestoreBackup, "Restore Backup", 220, 160, kCaption | kSystemMenu, 0},
};

TEST(DialogTemplates, EveryDialogHasItsCaptionSizeStyleAndMenu) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.id);
        // On an unknown id, ASSERT ends the whole test, since every field below is read through
        // this pointer.
        const DialogTemplate* d = FindDialogTemplate(c.id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->id, c.id);
        EXPECT_EQ(d->caption, c.caption);
        EXPECT_EQ(d->w, c.w);
        EXPECT_EQ(d->h, c.h);
        EXPECT_EQ(d->style, c.style);
        EXPECT_EQ(d->menuId, c.menuId);
        EXPECT_EQ(d->fontName, "MS Sans Serif");
        EXPECT_EQ(d->pointSize, 8);
    }
    // Every listed id is found above, so equal counts mean the table and the template list hold
    // the same dialogs, provided no id repeats, which the next test checks.
    EXPECT_EQ(AllDialogTemplates().size(), std::size(kDialogs));
    // 0 and 101 are ids no template has, and the lookup must report them as nullptr.
    EXPECT_EQ(FindDialogTemplate(0), nullptr);
    EXPECT_EQ(FindDialogTemplate(101), nullptr);
}

TEST(DialogTemplates, ControlsHaveUniqueIdsAndLieInsideTheirDialog) {
    std::set<int> dialogIds;
    for (const DialogTemplate& d : AllDialogTemplates()) {
        SCOPED_TRACE(d.id);
        // insert sets .second to false when the value is already present, which is how a repeated
        // id is caught.
        EXPECT_TRUE(dialogIds.insert(d.id).second) << "dialog id twice";
        std::set<int> ids;
        for (const ControlTemplate& c : d.controls) {
            SCOPED_TRACE(c.id);
            // Controls carrying -1 are exempt from uniqueness, as they are from the listing check
            // further down, so any number of them may share it.
            if (c.id != -1) {
                EXPECT_TRUE(ids.insert(c.id).second) << "control id twice";
            }
            EXPECT_GT(c.w, 0);
            EXPECT_GT(c.h, 0);
            EXPECT_GE(c.x, 0);
            EXPECT_GE(c.y, 0);
            // Right and bottom edges must stay within the dialog's width and height. All values
            // are dialog units, so no font is needed: a control at x 5 with w 150 fits a dialog
            // 200 wide but not one 150 wide.
            EXPECT_LE(c.x + c.w, d.w);
            EXPECT_LE(c.y + c.h, d.h);
        }
    }
}

TEST(DialogTemplates, EnterHasOneDefaultButtonExceptInTheMainWindow) {
    for (const DialogTemplate& d : AllDialogTemplates()) {
        SCOPED_TRACE(d.id);
        std::vector<int> defaults;
        for (const ControlTemplate& c : d.controls) {
            // Only push buttons may carry kDefault.
            if ((c.style & kDefault) != 0) {
                EXPECT_EQ(c.kind, ControlKind::PushButton);
                defaults.push_back(c.id);
            }
        }
        // The main window has no default button at all. Every other dialog has exactly one, and it
        // is the OK id whatever its caption says, such as Log In, Yes, Close, Pay or Restore.
        if (d.id == r::kDlgMain) {
            EXPECT_TRUE(defaults.empty());
        } else {
            EXPECT_EQ(defaults, std::vector<int>{r::kIdOk});
        }
    }
}

// Every addressed control: its id, kind, design-time text and the style bits
// that its behaviour depends on.
struct ControlCase {
    int dialog;
    int id;
    ControlKind kind;
    // nullptr leaves the text unpinned and only requires it to be non-empty.
    const char* text;
    // Bits that must be present; others may be set too, since HasStyle checks a subset.
    std::uint32_t style;
    // Compared exactly, so a control with no limit in its entry must have 0.
    int maxChars;
};

// Shared style sets: password boxes; bill-name boxes that upper-case and centre their text without
// scrolling; and read-only, centred boxes that only show a name.
constexpr std::uint32_t kPasswordBox = kPassword | kTabStop;
constexpr std::uint32_t kNameBox = kBorder | kCentre | kUpperCase | kNoScroll | kTabStop;
constexpr std::uint32_t kShownName = kReadOnly | kCentre;
constexpr ControlKind kLabel = ControlKind::FormsLabel;
constexpr ControlKind kButton = ControlKind::FormsButton;
constexpr ControlKind kPush = ControlKind::PushButton;
constexpr ControlKind kEdit = ControlKind::Edit;

// Holds every control whose id is not -1, by dialog; the listing test further down checks that
// none is missing from here.
const ControlCase kControls[] = {
    // About box.
    {r::kDlgAbout, r::about::kVersionLabel, kLabel, "Vendriks Version 1.08", 0, 0},
    {r::kDlgAbout, r::about::kMailLink, kLabel, r::kSupportMailAddress, kLinkPointer, 0},
    {r::kDlgAbout, r::about::kMakerLabel, kLabel, nullptr, 0, 0},
    {r::kDlgAbout, r::kIdOk, kPush, "&OK", kDefault, 0},
    // Support box.
    {r::kDlgSupport, r::support::kCaption, kLabel, "For Support Please go to  URL:", 0, 0},
    {r::kDlgSupport, r::support::kWebLink, kLabel, r::kWebSiteAddress, kLinkPointer, 0},
    {r::kDlgSupport, r::support::kMailCaption, kLabel, "or email", 0, 0},
    {r::kDlgSupport, r::support::kMailLink, kLabel, r::kSupportMailAddress, kLinkPointer, 0},
    {r::kDlgSupport, r::kIdOk, kPush, "&OK", kDefault, 0},
    // Login.
    {r::kDlgLogin, r::login::kPrompt, kLabel,
     "Enter a new login name or select an existing one from the list.", 0, 0},
    {r::kDlgLogin, r::login::kNameCombo, ControlKind::ComboBox, "",
     kSimpleCombo | kUpperCase | kNoScroll | kTabStop, 25},
    {r::kDlgLogin, r::kIdOk, kPush, "&Log In", kDefault, 0},
    {r::kDlgLogin, r::kIdCancel, kPush, "&Exit", 0, 0},
    // Password.
    {r::kDlgPassword, r::password::kLoginIdCaption, kLabel, "Login id:", 0, 0},
    {r::kDlgPassword, r::password::kLoginIdLabel, kLabel, "123456789012", 0, 0},
    {r::kDlgPassword, r::password::kPasswordCaption, kLabel, "Password:", 0, 0},
    {r::kDlgPassword, r::password::kPasswordEdit, kEdit, "", kPasswordBox, 25},
    {r::kDlgPassword, r::password::kSavePasswordCheck, ControlKind::CheckBox, "&Save Password", 0, 0},
    {r::kDlgPassword, r::kIdOk, kPush, "&OK", kDefault, 0},
    {r::kDlgPassword, r::kIdCancel, kPush, "&Cancel", 0, 0},
    // New password setup.
    {r::kDlgNewPassword, r::new_password::kLoginIdCaption, kLabel, "Login id:", 0, 0},
    {r::kDlgNewPassword, r::new_password::kLoginIdLabel, kLabel, "123456789012", 0, 0},
    {r::kDlgNewPassword, r::new_password::kPasswordCaption, kLabel, "Password:", 0, 0},
    {r::kDlgNewPassword, r::new_password::kPasswordEdit, kEdit, "", kPasswordBox, 25},
    {r::kDlgNewPassword, r::new_password::kRetypeCaption, kLabel, "Retype Password:", 0, 0},
    {r::kDlgNewPassword, r::new_password::kRetypeEdit, kEdit, "", kPasswordBox, 25},
    {r::kDlgNewPassword, r::kIdOk, kPush, "&OK", kDefault, 0},
    {r::kDlgNewPassword, r::kIdCancel, kPush, "&Cancel", 0, 0},
    // Change password.
    {r::kDlgChangePassword, r::change_password::kOldCaption, kLabel, "Old Password", 0, 0},
    {r::kDlgChangePassword, r::change_password::kOldEdit, kEdit, "", kPasswordBox, 25},
    {r::kDlgChangePassword, r::change_password::kNewCaption, kLabel, "New Password", 0, 0},
    {r::kDlgChangePassword, r::change_password::kNewEdit, kEdit, "", kPasswordBox, 25},
    {r::kDlgChangePassword, r::change_password::kRetypeCaption, kLabel, "Retype New Password", 0, 0},
    {r::kDlgChangePassword, r::change_password::kRetypeEdit, kEdit, "", kPasswordBox, 25},
    {r::kDlgChangePassword, r::kIdOk, kPush, "&OK", kDefault, 0},
    {r::kDlgChangePassword, r::kIdCancel, kPush, "&Cancel", 0, 0},
    // Add, rename, delete.
    {r::kDlgAddBill, r::add_bill::kPrompt, kLabel, "Enter the new bill name.", 0, 0},
    {r::kDlgAddBill, r::add_bill::kNameEdit, kEdit, "", kNameBox, 25},
    {r::kDlgAddBill, r::kIdOk, kPush, "&OK", kDefault, 0},
    {r::kDlgAddBill, r::kIdCancel, kPush, "&Cancel", 0, 0},
    {r::kDlgRename, r::rename::kCaption, kLabel, "Rename", 0, 0},
    {r::kDlgRename, r::rename::kOldNameEdit, kEdit, "", kShownName, 0},
    {r::kDlgRename, r::rename::kToCaption, kLabel, "to", 0, 0},
    {r::kDlgRename, r::rename::kNewNameEdit, kEdit, "", kNameBox, 25},
    {r::kDlgRename, r::kIdOk, kPush, "&OK", kDefault, 0},
    {r::kDlgRename, r::kIdCancel, kPush, "&Cancel", 0, 0},
    {r::kDlgDelete, r::delete_bill::kQuestion, kLabel, "Are you sure you want to delete", 0, 0},
    {r::kDlgDelete, r::delete_bill::kNameEdit, kEdit, "", kShownName, 0},
    {r::kDlgDelete, r::kIdOk, kPush, "&Yes", kDefault, 0},
    {r::kDlgDelete, r::kIdCancel, kPush, "&No", 0, 0},
    // Pay and balance.
    {r::kDlgPay, r::pay::kBillNameCaption, kLabel, "BILL NAME:", 0, 0},
    {r::kDlgPay, r::pay::kBillNameEdit, kEdit, "", kShownName, 0},
    {r::kDlgPay, r::pay::kAmountEdit, kEdit, "", kNoScroll | kSunken | kTabStop, 7},
    {r::kDlgPay, r::pay::kDateBox, ControlKind::DateBox, "", kTabStop, 0},
    {r::kDlgPay, r::kIdOk, kPush, "&OK", kDefault, 0},
    {r::kDlgPay, r::kIdCancel, kPush, "&Cancel", 0, 0},
    {r::kDlgBalance, r::balance::kQuestion, kLabel, "Increase or decrease dollar amount?", 0, 0},
    {r::kDlgBalance, r::balance::kBillNameCaption, kLabel, "BILL NAME:", 0, 0},
    {r::kDlgBalance, r::balance::kBillNameEdit, kEdit, "", kShownName, 0},
    {r::kDlgBalance, r::balance::kAmountEdit, kEdit, "", kBorder | kNoScroll | kTabStop, 10},
    {r::kDlgBalance, r::balance::kIncreaseRadio, ControlKind::RadioButton, "Increase", kGroup | kChecked, 0},
    {r::kDlgBalance, r::balance::kDecreaseRadio, ControlKind::RadioButton, "Decrease", 0, 0},
    {r::kDlgBalance, r::kIdOk, kPush, "&OK", kDefault, 0},
    {r::kDlgBalance, r::kIdCancel, kPush, "&Cancel", 0, 0},
    // Main window.
    {r::kDlgMain, r::main_dlg::kBillList, ControlKind::ListView, "", kSingleSel | kBorder, 0},
    {r::kDlgMain, r::main_dlg::kPayButton, kButton, "Pay", 0, 0},
    {r::kDlgMain, r::main_dlg::kBalanceButton, kButton, "Balance", 0, 0},
    {r::kDlgMain, r::main_dlg::kInfoButton, kButton, " Info", 0, 0},
    {r::kDlgMain, r::main_dlg::kAddButton, kButton, " Add", 0, 0},
    {r::kDlgMain, r::main_dlg::kDeleteButton, kButton, "Delete", 0, 0},
    {r::kDlgMain, r::main_dlg::kExitButton, kButton, "Exit", 0, 0},
    {r::kDlgMain, r::main_dlg::kBillCountCaption, kLabel, "Bill Count:", 0, 0},
    {r::kDlgMain, r::main_dlg::kBillCountLabel, kLabel, "0", 0, 0},
    {r::kDlgMain, r::main_dlg::kTotalPaymentsCaption, kLabel, "Total Payments:", 0, 0},
    {r::kDlgMain, r::main_dlg::kTotalPaymentsLabel, kLabel, "$99999999.99", 0, 0},
    {r::kDlgMain, r::main_dlg::kBalanceTotalCaption, kLabel, "Balance Total:", 0, 0},
    {r::kDlgMain, r::main_dlg::kBalanceTotalLabel, kLabel, "$99999999.99", 0, 0},
    {r::kDlgMain, r::main_dlg::kPaidThisMonthCaption, kLabel, "Total Payments this month:", 0, 0},
    {r::kDlgMain, r::main_dlg::kPaidThisMonthLabel, kLabel, "$99999999.99", 0, 0},
    {r::kDlgMain, r::main_dlg::kLoginIdLabel, kLabel, "LOGIN ID", 0, 0},
    {r::kDlgMain, r::main_dlg::kDateLabel, kLabel, "WEDNESDAY, SEPTEMBER 30, 2000", 0, 0},
    // Payment history.
    {r::kDlgHistory, r::history::kBillNameLabel, kLabel, "Bill Name", 0, 0},
    {r::kDlgHistory, r::history::kList, ControlKind::ListBox, "",
     kSorted | kExtendedSel | kVScroll | kBorder | kTabStop, 0},
    {r::kDlgHistory, r::history::kCountLabel, kLabel, "Count:", 0, 0},
    {r::kDlgHistory, r::history::kTransactionsCaption, kLabel, "Transactions", 0, 0},
    {r::kDlgHistory, r::history::kChart, ControlKind::BarChart, "", kTabStop, 0},
    {r::kDlgHistory, r::kIdOk, kPush, "&Close", kDefault, 0},
    // Spending.
    {r::kDlgSpending, r::spending::kYearCaption, ControlKind::Static, "&Year:", 0, 0},
    {r::kDlgSpending, r::spending::kYearCombo, ControlKind::ComboBox, "", kDropDownList | kTabStop, 0},
    {r::kDlgSpending, r::spending::kChart, ControlKind::BarChart, "", kTabStop, 0},
    {r::kDlgSpending, r::spending::kTotalCaption, kLabel, "Total:", 0, 0},
    {r::kDlgSpending, r::spending::kTotalLabel, kLabel, "", 0, 0},
    {r::kDlgSpending, r::spending::kAverageCaption, kLabel, "Monthly average:", 0, 0},
    {r::kDlgSpending, r::spending::kAverageLabel, kLabel, "", 0, 0},
    {r::kDlgSpending, r::kIdOk, kPush, "&Close", kDefault, 0},
    // Bill information.
    {r::kDlgBillInfo, r::bill_info::kBillNameLabel, kLabel, "Bill Name", 0, 0},
    {r::kDlgBillInfo, r::bill_info::kAccountCaption, kLabel, "Account Number", 0, 0},
    {r::kDlgBillInfo, r::bill_info::kAccountEdit, kEdit, "", kBorder | kNoScroll | kTabStop, 79},
    {r::kDlgBillInfo, r::bill_info::kContactCaption, kLabel, "Contact Number(s)", 0, 0},
    {r::kDlgBillInfo, r::bill_info::kContactEdit, kEdit, "",
     kMultiLine | kWantReturn | kBorder | kNoScroll | kTabStop, 79},
    {r::kDlgBillInfo, r::bill_info::kNotesCaption, kLabel, "Additional information", 0, 0},
    {r::kDlgBillInfo, r::bill_info::kNotesEdit, kEdit, "",
     kMultiLine | kWantReturn | kBorder | kNoScroll | kTabStop, 319},
    {r::kDlgBillInfo, r::bill_info::kHistoryCaption, kLabel, "Payment History", 0, 0},
    {r::kDlgBillInfo, r::bill_info::kHistoryCombo, ControlKind::ComboBox, "",
     kDropDownList | kSorted | kVScroll | kTabStop, 0},
    {r::kDlgBillInfo, r::bill_info::kBalanceCaption, kLabel, "Balance", 0, 0},
    {r::kDlgBillInfo, r::bill_info::kBalanceEdit, kEdit, "", kReadOnly | kHScroll, 0},
    {r::kDlgBillInfo, r::kIdOk, kPush, "&OK", kDefault, 0},
    {r::kDlgBillInfo, r::kIdCancel, kPush, "&Cancel", 0, 0},
    // Schedule.
    {r::kDlgSchedule, r::schedule::kBillNameCaption, kLabel, "BILL NAME:", 0, 0},
    {r::kDlgSchedule, r::schedule::kBillNameEdit, kEdit, "", kShownName, 0},
    {r::kDlgSchedule, r::schedule::kDueDayEdit, kEdit, "", kBorder | kNoScroll | kTabStop, 2},
    {r::kDlgSchedule, r::schedule::kPeriodCombo, ControlKind::ComboBox, "", kDropDownList | kTabStop, 0},
    {r::kDlgSchedule, r::schedule::kExpectedEdit, kEdit, "", kBorder | kNoScroll | kTabStop, 7},
    {r::kDlgSchedule, r::schedule::kRemindEdit, kEdit, "", kBorder | kNoScroll | kTabStop, 2},
    {r::kDlgSchedule, r::kIdOk, kPush, "&OK", kDefault, 0},
    {r::kDlgSchedule, r::kIdCancel, kPush, "&Cancel", 0, 0},
    {r::kDlgSchedule, r::schedule::kRemoveButton, kPush, "Re&move Schedule", 0, 0},
    // Upcoming bills.
    {r::kDlgUpcoming, r::upcoming::kList, ControlKind::ListView, "", kSingleSel | kBorder | kTabStop, 0},
    {r::kDlgUpcoming, r::kIdOk, kPush, "&Pay", kDefault, 0},
    {r::kDlgUpcoming, r::kIdCancel, kPush, "&Close", 0, 0},
    // Restore Backup.
    {r::kDlgRestoreBackup, r::restore_backup::kPrompt, ControlKind::Static,
     "Choose the backup whose files you want back:", 0, 0},
    {r::kDlgRestoreBackup, r::restore_backup::kList, ControlKind::ListView, "", kSingleSel | kBorder | kTabStop, 0},
    {r::kDlgRestoreBackup, r::kIdOk, kPush, "&Restore", kDefault, 0},
    {r::kDlgRestoreBackup, r::kIdCancel, kPush, "&Cancel", 0, 0},
};

TEST(DialogTemplates, EveryAddressedControlHasItsKindTextAndBehaviour) {
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << " control " << c.id);
        const DialogTemplate* d = FindDialogTemplate(c.dialog);
        ASSERT_NE(d, nullptr);
        // Uses FindControl rather than ControlOf, so a missing control stops the test at the
        // ASSERT instead of being compared as an empty template.
        const ControlTemplate* control = FindControl(*d, c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, c.kind);
        if (c.text != nullptr) {
            EXPECT_EQ(control->text, c.text);
        } else {
            // The about box's maker label is checked this way, with its wording left free.
            EXPECT_FALSE(control->text.empty());
        }
        // Printing the style in hex shows which bits differ when the check fails.
        EXPECT_TRUE(HasStyle(*control, c.style)) << std::hex << control->style;
        EXPECT_EQ(control->maxChars, c.maxChars);
    }
}

TEST(DialogTemplates, EveryAddressedControlIsListedAbove) {
    // A control id in a template that no case names is a stray or a typo.
    std::set<std::pair<int, int>> listed;
    for (const ControlCase& c : kControls) {
        // Keyed by dialog and control together, since ids such as kIdOk recur in many dialogs.
        listed.insert({c.dialog, c.id});
    }
    for (const DialogTemplate& d : AllDialogTemplates()) {
        for (const ControlTemplate& c : d.controls) {
            if (c.id != -1) {
                // A set holds each pair at most once, so the count is 0 or 1, and 0 means this
                // control has no entry in kControls.
                EXPECT_EQ(listed.count({d.id, c.id}), 1u) << "dialog " << d.id << " control " << c.id;
            }
        }
    }
}

TEST(DialogTemplates, ReadOnlyAndShownFieldsTakeNoTypingAndNoFocusByTab) {
    // Fields that only display a name or amount.
    const std::pair<int, int> shown[] = {
        {r::kDlgRename, r::rename::kOldNameEdit}, {r::kDlgDelete, r::delete_bill::kNameEdit},
        {r::kDlgPay, r::pay::kBillNameEdit},      {r::kDlgBalance, r::balance::kBillNameEdit},
        {r::kDlgBillInfo, r::bill_info::kBalanceEdit},
    };
    for (const auto& [dialog, id] : shown) {
        const ControlTemplate& c = ControlOf(dialog, id);
        SCOPED_TRACE(id);
        // Read-only, out of the tab order and without upper-casing, unlike the kNameBox input next
        // to the old name in the rename dialog.
        EXPECT_TRUE(HasStyle(c, kReadOnly));
        EXPECT_FALSE(HasStyle(c, kTabStop));
        EXPECT_FALSE(HasStyle(c, kUpperCase));
    }
}

TEST(DialogTemplates, FocusStartsInTheFirstInputAndTabFollowsTheLayout) {
    struct TabCase {
        int dialog;
        std::vector<int> order;  // the tab stops, in order
    };
    // The first stop in each list is where focus starts. The delete dialog takes no typing, so its
    // OK button comes first.
    const TabCase cases[] = {
        {r::kDlgLogin, {r::login::kNameCombo, r::kIdOk, r::kIdCancel}},
        {r::kDlgPassword,
         {r::password::kPasswordEdit, r::password::kSavePasswordCheck, r::kIdOk, r::kIdCancel}},
        {r::kDlgNewPassword,
         {r::new_password::kPasswordEdit, r::new_password::kRetypeEdit, r::kIdOk, r::kIdCancel}},
        {r::kDlgChangePassword,
         {r::change_password::kOldEdit, r::change_password::kNewEdit, r::change_password::kRetypeEdit,
          r::kIdOk, r::kIdCancel}},
        {r::kDlgAddBill, {r::add_bill::kNameEdit, r::kIdOk, r::kIdCancel}},
        {r::kDlgRename, {r::rename::kNewNameEdit, r::kIdOk, r::kIdCancel}},
        {r::kDlgDelete, {r::kIdOk, r::kIdCancel}},
        {r::kDlgPay, {r::pay::kAmountEdit, r::pay::kDateBox, r::kIdOk, r::kIdCancel}},
        {r::kDlgSchedule,
         {r::schedule::kDueDayEdit, r::schedule::kPeriodCombo, r::schedule::kExpectedEdit, r::schedule::kRemindEdit,
          r::kIdOk, r::kIdCancel, r::schedule::kRemoveButton}},
        {r::kDlgUpcoming, {r::upcoming::kList, r::kIdOk, r::kIdCancel}},
        {r::kDlgBalance,
         {r::balance::kAmountEdit, r::balance::kIncreaseRadio, r::kIdOk, r::kIdCancel}},
        {r::kDlgHistory, {r::history::kList, r::history::kChart, r::kIdOk}},
        {r::kDlgSpending, {r::spending::kYearCombo, r::spending::kChart, r::kIdOk}},
        {r::kDlgBillInfo,
         {r::bill_info::kAccountEdit, r::bill_info::kContactEdit, r::bill_info::kNotesEdit,
          r::bill_info::kHistoryCombo, r::kIdOk, r::kIdCancel}},
        {r::kDlgAbout, {r::kIdOk}},
        {r::kDlgSupport, {r::kIdOk}},
        {r::kDlgMain,
         {r::main_dlg::kBillList, r::main_dlg::kPayButton, r::main_dlg::kBalanceButton,
          r::main_dlg::kInfoButton, r::main_dlg::kAddButton, r::main_dlg::kDeleteButton,
          r::main_dlg::kExitButton}},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        const DialogTemplate* d = FindDialogTemplate(c.dialog);
        ASSERT_NE(d, nullptr);
        std::vector<int> stops;
        // The tab order is the template's control order filtered by kTabStop, so reordering the
        // template changes it. Equality checks both which controls stop and in what order.
        for (const ControlTemplate& control : d->controls) {
            if ((control.style & kTabStop) != 0) {
                stops.push_back(control.id);
            }
        }
        EXPECT_EQ(stops, c.order);
    }
}

TEST(DialogTemplates, IncreaseAndDecreaseFormOneRadioGroupClosedByTheNextControl) {
    const DialogTemplate* d = FindDialogTemplate(r::kDlgBalance);
    ASSERT_NE(d, nullptr);
    const auto& controls = d->controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id != r::balance::kDecreaseRadio) {
            continue;
        }
        // These guard the i - 1 and i + 1 reads below, failing instead of indexing outside the
        // vector.
        ASSERT_GT(i, 0u);
        ASSERT_LT(i + 1, controls.size());
        EXPECT_EQ(controls[i - 1].id, r::balance::kIncreaseRadio);
        // Decrease joins Increase's group by lacking kGroup, and it starts unchecked, so Increase,
        // which has kGroup and kChecked in kControls, is the initial choice.
        EXPECT_FALSE(HasStyle(controls[i], kGroup));
        EXPECT_FALSE(HasStyle(controls[i], kChecked));
        // The next control's kGroup starts a new group, which closes this one at two buttons.
        EXPECT_TRUE(HasStyle(controls[i + 1], kGroup));
        // Returns at the first Decrease found, so the failure below runs only when the loop finds
        // none.
        return;
    }
    ADD_FAILURE() << "no Decrease button";
}

// The main window's command buttons stand in one column, one size, evenly
// spaced; each total's value stands on its caption's line, after it.
TEST(DialogTemplates, MainWindowButtonsAndTotalsLineUp) {
    namespace m = r::main_dlg;
    const int buttons[] = {m::kPayButton, m::kBalanceButton, m::kInfoButton,
                           m::kAddButton, m::kDeleteButton, m::kExitButton};
    const ControlTemplate& first = ControlOf(r::kDlgMain, buttons[0]);
    // The spacing comes from the first two buttons, and the rest must follow it. If Pay sat at y
    // 40 and Balance at 60, the step would be 20, and Exit, the sixth, would have to sit at 40 + 5
    // * 20 = 140.
    const int step = ControlOf(r::kDlgMain, buttons[1]).y - first.y;
    // A step larger than a button's height leaves a gap between buttons.
    EXPECT_GT(step, first.h) << "buttons apart";
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const ControlTemplate& b = ControlOf(r::kDlgMain, buttons[i]);
        SCOPED_TRACE(b.id);
        EXPECT_EQ(b.x, first.x);
        EXPECT_EQ(b.y, first.y + static_cast<int>(i) * step);
        EXPECT_EQ(b.w, first.w);
        EXPECT_EQ(b.h, first.h);
    }
    const std::pair<int, int> totals[] = {{m::kBillCountCaption, m::kBillCountLabel},
                                          {m::kTotalPaymentsCaption, m::kTotalPaymentsLabel},
                                          {m::kBalanceTotalCaption, m::kBalanceTotalLabel},
                                          {m::kPaidThisMonthCaption, m::kPaidThisMonthLabel}};
    for (const auto& [captionId, valueId] : totals) {
        const ControlTemplate& caption = ControlOf(r::kDlgMain, captionId);
        const ControlTemplate& value = ControlOf(r::kDlgMain, valueId);
        SCOPED_TRACE(captionId);
        EXPECT_GE(value.x, caption.x + caption.w) << "the value after its caption";
        // Together with the next check, this makes the two rectangles overlap vertically: the
        // value's top lies above the caption's bottom, and its bottom lies at or below the
        // caption's top.
        EXPECT_LT(value.y, caption.y + caption.h) << "on the caption's line";
        EXPECT_GE(value.y + value.h, caption.y);
    }
}

bool SameColour(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Each control's look is stored in its template. Every case here has a grey background and bold
// text, while colour, alignment and size vary.
TEST(DialogTemplates, MainWindowFormsControlsHaveTheirStoredLook) {
    constexpr Rgb kGrey{192, 192, 192};
    constexpr Rgb kBlue{0, 0, 255};
    constexpr Rgb kBlack{0, 0, 0};
    struct LookCase {
        int id;
        Rgb text;
        TextAlign align;
        // Font size in hundredths of a point: 825 is 8.25 points and 1125 is 11.25, which
        // HundredthPointsToPixels turns into 11 and 15 pixels.
        int points;
    };
    const LookCase cases[] = {
        {r::main_dlg::kBillCountCaption, kBlue, TextAlign::Centre, 825},
        {r::main_dlg::kTotalPaymentsCaption, kBlue, TextAlign::Centre, 825},
        {r::main_dlg::kBalanceTotalCaption, kBlue, TextAlign::Centre, 825},
        {r::main_dlg::kPaidThisMonthCaption, kBlue, TextAlign::Right, 825},
        {r::main_dlg::kBillCountLabel, kBlack, TextAlign::Left, 825},
        {r::main_dlg::kTotalPaymentsLabel, kBlack, TextAlign::Left, 825},
        {r::main_dlg::kBalanceTotalLabel, kBlack, TextAlign::Left, 825},
        {r::main_dlg::kPaidThisMonthLabel, kBlack, TextAlign::Left, 825},
        {r::main_dlg::kLoginIdLabel, Rgb{0x25, 0xAD, 0xB8}, TextAlign::Left, 1125},
        {r::main_dlg::kDateLabel, Rgb{0x4E, 0x88, 0x9E}, TextAlign::Centre, 825},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.id);
        // ControlOf returns the empty fallback for an absent control, so every check below then
        // fails for it.
        const FormsLook& look = ControlOf(r::kDlgMain, c.id).look;
        EXPECT_TRUE(look.set);
        EXPECT_TRUE(SameColour(look.text, c.text));
        EXPECT_TRUE(SameColour(look.back, kGrey));
        EXPECT_TRUE(look.bold);
        EXPECT_EQ(look.align, c.align);
        EXPECT_EQ(look.pointSizeHundredths, c.points);
    }
}

TEST(DialogTemplates, MainWindowButtonsShowTheirPictureInTheirCaptionColour) {
    const std::pair<int, int> buttons[] = {
        {r::main_dlg::kPayButton, r::kIconPayButton},       {r::main_dlg::kBalanceButton, r::kIconBalanceButton},
        {r::main_dlg::kInfoButton, r::kIconInfoButton},     {r::main_dlg::kAddButton, r::kIconAddButton},
        {r::main_dlg::kDeleteButton, r::kIconDeleteButton}, {r::main_dlg::kExitButton, r::kIconExitButton},
    };
    std::set<int> pictures;
    for (const auto& [id, icon] : buttons) {
        SCOPED_TRACE(id);
        const ControlTemplate& c = ControlOf(r::kDlgMain, id);
        EXPECT_TRUE(c.look.set);
        // All six buttons share one caption colour, which differs from the blue of the totals'
        // captions.
        EXPECT_TRUE(SameColour(c.look.text, Rgb{0x00, 0x80, 0xC0}));
        EXPECT_EQ(c.look.pictureIconId, icon);
        // These buttons carry kLinkPointer like the link labels, but their kind is FormsButton, so
        // the link-label check further down does not count them.
        EXPECT_TRUE(HasStyle(c, kLinkPointer));
        EXPECT_FALSE(HasStyle(c, kDisabled));
        pictures.insert(icon);
    }
    // Equal sizes mean no two buttons share a picture.
    EXPECT_EQ(pictures.size(), std::size(buttons));
}

TEST(DialogTemplates, DialogsShowTheIconsTheyAreKnownBy) {
    const std::pair<int, int> cases[] = {
        {r::kDlgAbout, r::kIconPaid},   {r::kDlgAddBill, r::kIconZero},
        {r::kDlgDelete, r::kIconNotPaid}, {r::kDlgPay, r::kIconPaid},
        {r::kDlgBalance, r::kIconBalance}, {r::kDlgHistory, r::kIconPaid},
        {r::kDlgBillInfo, r::kIconBillInfo}, {r::kDlgMain, r::kIconMain},
    };
    for (const auto& [dialog, icon] : cases) {
        SCOPED_TRACE(dialog);
        // Collects every Icon control in template order. Comparing the result with a one-element
        // vector requires exactly one icon, and that it is the listed one.
        std::vector<int> icons;
        for (const ControlTemplate& c : FindDialogTemplate(dialog)->controls) {
            if (c.kind == ControlKind::Icon) {
                icons.push_back(c.iconId);
            }
        }
        EXPECT_EQ(icons, std::vector<int>{icon});
    }
}

TEST(DialogTemplates, LinkLabelsAreBlueOnLightGreyAndNothingElseIsALink) {
    const std::pair<int, int> links[] = {
        {r::kDlgAbout, r::about::kMailLink},
        {r::kDlgSupport, r::support::kWebLink},
        {r::kDlgSupport, r::support::kMailLink},
    };
    for (const auto& [dialog, id] : links) {
        // A missing label comes back as the empty fallback, whose colours then fail these checks.
        const FormsLook& look = ControlOf(dialog, id).look;
        EXPECT_TRUE(SameColour(look.text, Rgb{0, 0, 255})) << id;
        EXPECT_TRUE(SameColour(look.back, Rgb{192, 192, 192})) << id;
    }
    for (const DialogTemplate& d : AllDialogTemplates()) {
        for (const ControlTemplate& c : d.controls) {
            // Any other label with the link pointer, in any dialog, fails here, so a new link must
            // also be added to the list above.
            if (c.kind == ControlKind::FormsLabel && HasStyle(c, kLinkPointer)) {
                EXPECT_TRUE(std::find(std::begin(links), std::end(links), std::pair{d.id, c.id}) !=
                            std::end(links))
                    << "dialog " << d.id << " label " << c.id;
            }
        }
    }
}

// ------------------------------------------------------------ menus

// One line per item: the path of texts, "-" for a separator, the id and flags.
struct MenuLine {
    // The item's text and its ancestors' texts joined by /, with - in place of a separator's text.
    std::string path;
    int id;
    std::uint32_t flags;
    // Needed by EXPECT_EQ on vectors of lines; the operator<< below lets a failure print each
    // line.
    bool operator==(const MenuLine& o) const {
        return path == o.path && id == o.id && flags == o.flags;
    }
};

std::ostream& operator<<(std::ostream& out, const MenuLine& line) {
    return out << "{" << line.path << ", " << line.id << ", " << line.flags << "}";
}

// Walks depth-first, writing each item before its children, whose paths get the item's text and a
// slash. A separator takes - whatever text it holds, so &File yields &File/&Log Out and &File/-
// among its lines.
void Flatten(const std::vector<MenuItemTemplate>& items, const std::string& prefix,
             std::vector<MenuLine>& out) {
    for (const MenuItemTemplate& item : items) {
        const std::string text = (item.flags & kMenuSeparator) != 0 ? "-" : item.text;
        out.push_back({prefix + text, item.id, item.flags});
        Flatten(item.children, prefix + text + "/", out);
    }
}

// A null menu gives an empty list, so a missing menu fails the comparison instead of crashing.
std::vector<MenuLine> Lines(const MenuTemplate* menu) {
    std::vector<MenuLine> lines;
    if (menu != nullptr) {
        Flatten(menu->items, "", lines);
    }
    return lines;
}

TEST(MenuTemplates, MainMenuBar) {
    namespace c = r::cmd;
    // The whole bar is compared in order, so adding, moving or re-flagging any item fails. The tab
    // and Alt+F4 are stored as part of the Exit item's text.
    const std::vector<MenuLine> expected = {
        {"&File", 0, kMenuNone},
        {"&File/&Log Out", c::kLogOut, kMenuNone},
        {"&File/-", 0, kMenuSeparator},
        {"&File/&Save Changes", c::kSaveChanges, kMenuNone},
        {"&File/Restore &Backup...", c::kRestoreBackup, kMenuNone},
        {"&File/-", 0, kMenuSeparator},
        {"&File/E&xit\tAlt+F4", c::kExit, kMenuNone},
        {"&Edit", 0, kMenuNone},
        {"&Edit/&Undo", c::kUndo, kMenuGrayed},
        {"&Edit/R&edo", c::kRedo, kMenuGrayed},
        {"&Edit/-", 0, kMenuSeparator},
        {"&Edit/&Add Bill...", c::kAddBill, kMenuNone},
        {"&Edit/-", 0, kMenuSeparator},
        {"&Edit/&Pay Bill...", c::kPayBill, kMenuGrayed},
        {"&Edit/&Balance...", c::kModifyBalance, kMenuGrayed},
        {"&Edit/&Delete Bill", c::kDeleteBill, kMenuGrayed},
        {"&Edit/-", 0, kMenuSeparator},
        {"&Edit/&Rename Bill...", c::kRenameBill, kMenuGrayed},
        {"&Options", 0, kMenuNone},
        {"&Options/Show &Day", c::kShowDay, kMenuChecked},
        {"&Options/-", 0, kMenuSeparator},
        {"&Options/&Change Password...", c::kChangePassword, kMenuNone},
        {"&Options/&Save Password", c::kSavePassword, kMenuChecked},
        {"&Advance", 0, kMenuNone},
        {"&Advance/Delete &All Bills", c::kDeleteAll, kMenuNone},
        {"&Advance/-", 0, kMenuSeparator},
        {"&Advance/&Reset Balance to Zero", c::kResetBalance, kMenuGrayed},
        {"&Details", 0, kMenuNone},
        {"&Details/&Info", c::kBillInfo, kMenuGrayed},
        {"&Details/Payment &History", c::kPaymentHistory, kMenuGrayed},
        {"&Details/S&pending", c::kSpending, kMenuNone},
        {"&Details/-", 0, kMenuSeparator},
        {"&Details/&Schedule...", c::kSchedule, kMenuGrayed},
        {"&Details/&Upcoming Bills", c::kUpcomingBills, kMenuNone},
        {"&Help", 0, kMenuHelp},
        {"&Help/&Contents", c::kHelpContents, kMenuNone},
        {"&Help/&Help Topics", c::kHelpTopics, kMenuNone},
        {"&Help/-", 0, kMenuSeparator},
        {"&Help/&Support", c::kSupport, kMenuNone},
        {"&Help/-", 0, kMenuSeparator},
        {"&Help/&About", c::kAbout, kMenuNone},
    };
    EXPECT_EQ(Lines(FindMenuTemplate(r::kMenuMain)), expected);
}

TEST(MenuTemplates, HistoryWindowMenuBar) {
    namespace c = r::cmd;
    const std::vector<MenuLine> expected = {
        {"&File", 0, kMenuNone},
        {"&File/Save &Picture...", c::kSavePicture, kMenuNone},
        {"&File/-", 0, kMenuSeparator},
        {"&File/E&xit\tAlt+F4", c::kHistoryExit, kMenuNone},
        {"&Options", 0, kMenuNone},
        {"&Options/&Clear History", c::kClearHistory, kMenuNone},
        {"&Options/&Delete Selected", c::kDeleteSelected, kMenuNone},
    };
    EXPECT_EQ(Lines(FindMenuTemplate(r::kMenuHistory)), expected);
}

TEST(MenuTemplates, SpendingWindowMenuBar) {
    namespace c = r::cmd;
    const std::vector<MenuLine> expected = {
        {"&File", 0, kMenuNone},
        {"&File/Save &Picture...", c::kSavePicture, kMenuNone},
        {"&File/-", 0, kMenuSeparator},
        {"&File/E&xit\tAlt+F4", c::kSpendingExit, kMenuNone},
    };
    EXPECT_EQ(Lines(FindMenuTemplate(r::kMenuSpending)), expected);
}

// A pop-up resource holds one sub-menu, the one that is shown; its own text
// never appears, so only the items below it are compared.
std::vector<MenuLine> PopupLines(const std::string& name) {
    const MenuTemplate* menu = FindMenuTemplate(name);
    std::vector<MenuLine> lines;
    // A resource with other than exactly one top item yields an empty list, which then fails
    // against the expected items.
    if (menu != nullptr && menu->items.size() == 1) {
        Flatten(menu->items.front().children, "", lines);
    }
    return lines;
}

TEST(MenuTemplates, ListPopupMenus) {
    namespace c = r::cmd;
    // Balance opens a sub-menu of its own, which is why its line has id 0 and is followed by two
    // child lines.
    const std::vector<MenuLine> bill = {
        {"&Pay...", c::kPayBill, kMenuNone},
        {"&Balance", 0, kMenuNone},
        {"&Balance/&Modify...", c::kModifyBalance, kMenuNone},
        {"&Balance/&Reset Balance", c::kResetBalance, kMenuNone},
        {"&Delete", c::kDeleteBill, kMenuNone},
        {"Re&name...", c::kRenameBill, kMenuNone},
        {"-", 0, kMenuSeparator},
        {"Payment &History", c::kPaymentHistory, kMenuNone},
        {"&Info", c::kBillInfo, kMenuNone},
    };
    const std::vector<MenuLine> list = {
        {"&Add Bill...", c::kAddBill, kMenuNone},
        {"-", 0, kMenuSeparator},
        {"&Show Day", c::kShowDay, kMenuNone},
        {"-", 0, kMenuSeparator},
        {"Delete &All", c::kDeleteAll, kMenuNone},
    };
    EXPECT_EQ(PopupLines(r::kPopupBill), bill);
    EXPECT_EQ(PopupLines(r::kPopupNoBill), list);
}

TEST(MenuTemplates, LookUpsFindOnlyWhatExists) {
    // One lookup takes an id and the other a name; each must find its own menu.
    EXPECT_EQ(FindMenuTemplate(r::kMenuMain)->id, r::kMenuMain);
    EXPECT_EQ(FindMenuTemplate(std::string(r::kPopupBill))->name, r::kPopupBill);
    EXPECT_EQ(FindMenuTemplate(0), nullptr);
    // A dialog id is not a menu id, even for the dialog that has a menu bar.
    EXPECT_EQ(FindMenuTemplate(r::kDlgMain), nullptr);
    // This and the next two lookups use names that no menu template has, each of which must give
    // nullptr.
    EXPECT_EQ(FindMenuTemplate(std::string()), nullptr);
    EXPECT_EQ(FindMenuTemplate(std::string("POPUPMENU3")), nullptr);
    EXPECT_EQ(FindMenuTemplate(std::string("popupmenu1")), nullptr);
}

// ------------------------------------------------------------ strings

TEST(StringTable, EveryTextIsExact) {
    namespace s = r::str;
    // Texts are pinned exactly, spelling, case and line breaks included, since these are the texts
    // the program shows. The clear-history start ends with a space and the end begins with a full
    // stop, so the two are joined around text placed between them.
    const std::pair<int, const char*> cases[] = {
        {s::kPasswordErrorCaption, "PASSWORD ERROR"},
        {s::kOldPasswordWrong, "THE OLD PASSWORD YOU TYPED IS INCORRECT.\nTRY AGAIN"},
        {s::kNewPasswordsDiffer, "THE NEW PASSWORDS YOU TYPED DO NOT MATCH.\nTRY AGAIN"},
        {s::kPasswordWrong, "The Password you typed is incorrect.\nTry again."},
        {s::kPasswordChanged, "Password successfully changed."},
        {s::kChangePasswordPrompt, "Option for changing the current user password."},
        {s::kPasswordChangedCaption, "PASSWORD CHANGED"},
        {s::kClearHistoryQuestionStart,
         "CLEARING THE HISTORY WILL PERMENTLY REMOVE ALL PAYMENT HISTORY FOR "},
        {s::kClearHistoryQuestionEnd, ".\nARE YOU SURE YOU WANT TO PROCEED?"},
        {s::kClearHistoryCaption, "Clear History"},
        {s::kAboutMenuItem, "&About Vendriks..."},
        {s::kSelectBill, "PLEASE SELECT A BILL"},
        {s::kSelectCaption, "Select"},
        {s::kNameColumn, "Name"},
        {s::kDateColumn, "Date"},
        {s::kAmountColumn, "Amount"},
        {s::kBalanceColumn, "Balance"},
        {s::kLongDateFormat, "%A, %B %d, %Y"},
        {s::kShortDateFormat, "%B %d, %Y"},
        {s::kZeroAmount, "0.00"},
        {s::kZeroMoney, "$0.00"},
        {s::kListCaption, "List"},
        {s::kNoBills, "No Bills in list"},
        {s::kBalanceWarning,
         "WARNING!!\n\n The Balance Column will soon exceed array boundaries.\n Setting it to Zero "
         "minus the payment amount."},
        {s::kHistoryDateFormat, "%m/%d/%Y"},
        {s::kUsersFileName, "Vendriks.usr"},
        {s::kInvalidLoginName, "Invalid login name.\nPlease choose another."},
        {s::kLoginErrorCaption, "Vendrik Login error"},
        {s::kExceptionError, "EXCEPTION ERROR"},
        {s::kErrorCaption, "ERROR"},
        {s::kBillNameCaption, "Bill Name"},
        {s::kTypeAName, "PLEASE TYPE A NAME"},
        {s::kInvalidBillName, "INVALID NAME FOR BILL!!"},
        {s::kBillAlreadyInList, "BILL ALREADY IN LIST"},
        {s::kRenameCaption, "Rename"},
        {s::kNameAlreadyExists, "NAME ALREADY EXISTS!! CHOOSE A DIFFERENT NAME"},
        {s::kDeleteAllQuestion, "ARE YOU SURE YOU WANT TO DELETE ALL BILLS FROM THIS LIST?"},
        {s::kDeleteAllCaption, "Delete all"},
        {s::kPayCaption, "Pay"},
        {s::kInvalidAmountPay, "INVALID INPUT FOR AMOUNT"},
        {s::kCantPayZero, "You can't pay $0"},
        {s::kBalanceCaption, "Balance"},
        {s::kInvalidAmountBalance, "INVALID INPUT"},
        {s::kCantChangeByZero, "You can't add or subtract $0"},
        {s::kResetBalanceQuestion, "Reset Balance to $0.00?"},
        {s::kLogOutPrompt, "User login"},
    };
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(HasStringResource(id));
        // HasStringResource and LoadStringResource must agree: each id both exists and loads
        // exactly its text.
        EXPECT_EQ(LoadStringResource(id), text);
    }
}

// A command's prompt is the string of the command's own number.
TEST(StringTable, CommandPromptsHaveTheirCommandsNumbers) {
    EXPECT_EQ(r::str::kChangePasswordPrompt, r::cmd::kChangePassword);
    EXPECT_EQ(r::str::kLogOutPrompt, r::cmd::kLogOut);
}

// The core writes these texts into files without the string table; they
// must be the very texts the program shows.
TEST(StringTable, TextsTheCoreWritesAreTheShownOnes) {
    // kZeroMoneyText, kZeroAmountText and kUsersFileNameText come from the money and users-file
    // headers included above; these comparisons keep those copies equal to the table.
    EXPECT_EQ(LoadStringResource(r::str::kZeroMoney), kZeroMoneyText);
    EXPECT_EQ(LoadStringResource(r::str::kZeroAmount), kZeroAmountText);
    EXPECT_EQ(LoadStringResource(r::str::kUsersFileName), kUsersFileNameText);
}

TEST(StringTable, MessagesOfTheSoundnessChecksHaveTexts) {
    for (const int id : {r::str::kBadFileKey, r::str::kBadFileKeyCaption, r::str::kBalanceOutOfRange}) {
        // Only presence and non-empty text are checked; the wording is left free.
        EXPECT_TRUE(HasStringResource(id)) << id;
        EXPECT_FALSE(LoadStringResource(id).empty()) << id;
    }
}

TEST(StringTable, SupportAddressesAgreeWithTheLabelsThatShowThem) {
    const std::string mail = LoadStringResource(r::str::kSupportMail);
    const std::string shownMail = ControlOf(r::kDlgSupport, r::support::kMailLink).text;
    // The mail string is mailto:, one space, then the label text, so the string and the label must
    // change together.
    EXPECT_EQ(mail, "mailto: " + shownMail);
    // The about box and the support box must show the same address, and it must contain an @.
    EXPECT_EQ(ControlOf(r::kDlgAbout, r::about::kMailLink).text, shownMail);
    EXPECT_NE(shownMail.find('@'), std::string::npos);

    const std::string page = LoadStringResource(r::str::kSupportPage);
    const std::string site = ControlOf(r::kDlgSupport, r::support::kWebLink).text;
    EXPECT_EQ(page.rfind("https://", 0), 0u);
    EXPECT_NE(page.find(site), std::string::npos);
    // The page must contain the shown site text and be longer than it.
    EXPECT_LT(site.size(), page.size());
}

TEST(StringTable, UnknownIdsHaveNoText) {
    // Ids with no entry, negative and large ones included; each must report absence and load as an
    // empty string instead of failing.
    for (const int id : {-1, 8, 100, 199, 230, 32788, 65535}) {
        EXPECT_FALSE(HasStringResource(id)) << id;
        EXPECT_EQ(LoadStringResource(id), "") << id;
    }
}

// ------------------------------------------------------------ pictures and help

QByteArray ReadResource(const std::string& path) {
    // InitResources runs before the open so that the compiled-in files can be opened by path. A
    // failed open returns an empty array, which the callers assert against.
    InitResources();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

TEST(BuiltInResources, EveryIconThatIsShownIsAValidPicture) {
    // Icons used outside the templates are listed by hand; the loop adds every template icon and
    // button picture, where 0 means none.
    std::set<int> icons = {r::kIconPaid, r::kIconMain, r::kIconNotPaid, r::kIconZero,
                           r::kIconBillInfo, r::kIconBalance, r::kCursorLink};
    for (const DialogTemplate& d : AllDialogTemplates()) {
        for (const ControlTemplate& c : d.controls) {
            if (c.iconId != 0) {
                icons.insert(c.iconId);
            }
            if (c.look.pictureIconId != 0) {
                icons.insert(c.look.pictureIconId);
            }
        }
    }
    for (const int id : icons) {
        SCOPED_TRACE(id);
        // Each icon must be SVG data that parses and declares a size of 32 by 32.
        const QByteArray data = ReadResource(IconResourcePath(id));
        ASSERT_FALSE(data.isEmpty());
        // isValid is false when the data does not parse as SVG, so a file of the wrong kind fails
        // here.
        QSvgRenderer renderer(data);
        EXPECT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.defaultSize(), QSize(32, 32));
    }
}

TEST(BuiltInResources, SplashPictureIs327By171) {
    const QByteArray data = ReadResource(BitmapResourcePath(r::kSplashBitmap));
    ASSERT_FALSE(data.isEmpty());
    QSvgRenderer renderer(data);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(327, 171));
    // The picture's source must contain the program name and version as plain bytes.
    EXPECT_TRUE(data.contains("Vendriks"));
    EXPECT_TRUE(data.contains("Version 1.08"));
}

TEST(BuiltInResources, HelpDocumentCoversEveryTopic) {
    // Reads the help document found under the name vendriks as raw bytes.
    const QByteArray help = ReadResource(HelpResourcePath("vendriks"));
    ASSERT_FALSE(help.isEmpty());
    // Each topic phrase is matched as a plain substring, with case exactly as written.
    for (const char* topic : {"Logging in", "bill list", "Paying a bill", "Balances", "Payment history",
                              "Bill information", "Passwords", "Saving your work"}) {
        EXPECT_TRUE(help.contains(topic)) << topic;
    }
    // Help for the active window looks its topic up by the window's template.
    for (const DialogTemplate& d : AllDialogTemplates()) {
        // Each template's anchor is an HTML named anchor built by HelpTopicAnchor from that
        // dialog's id, so every template in AllDialogTemplates needs a section in the document.
        const std::string anchor = "<a name=\"" + HelpTopicAnchor(d.id) + "\">";
        EXPECT_TRUE(help.contains(anchor.c_str())) << anchor;
    }
}

}  // namespace
}  // namespace vendriks::fw
