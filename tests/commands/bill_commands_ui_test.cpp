// What the five bill dialogs and the seven bill commands share: the guards,
// every way of reaching a command, cancelling, the keyboard alone, and one
// person's whole list built from the program.

#include <QDir>
#include <QPixmap>
#include <functional>

#include "tests/support/bill_commands_fixture.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace cmd = res::cmd;

// The balances add to $-9.43 ($-12.50 + $0.00 + $3.07), the value the cancel tests expect after
// the totals are recomputed. Each date is month, day and year on separate lines.
const std::string kThreeBills = BillFileOf({{"PHONE", "45", "50", "9\n30\n1998", "-12", "50"},
                                            {"RENT", "700", "00", "12\n1\n2026", "0", "00"},
                                            {"GAS", "20", "05", "1\n15\n1999", "3", "07"}});

// ---------------------------------------------------------------- guards

// The commands on a bill need bills, and all but Delete All and Reset
// Balance a selected one; Reset Balance says nothing without one.
struct GuardCase {
    const char* name;
    int command;
    // True for the commands that ask for a selected bill when bills exist but none is chosen.
    bool needsSelection;
};

class Guards : public MainWindowTest, public ::testing::WithParamInterface<GuardCase> {};

// Runs twice in one test. On an empty list every command shows the empty-list message; then, on
// three bills with no selection, only the commands needing a selection ask for one.
TEST_P(Guards, ShowTheirMessageAndDoNothingElse) {
    const GuardCase& c = GetParam();
    StartLoggedIn().Do([&](fw::Dialog& d) { d.SendCommand(c.command); })
        .ExpectMessage("No Bills in list", "List", fw::MessageIcon::Stop);
    LeaveAndRun();

    StartLoggedIn(kThreeBills).Do([&](fw::Dialog& d) { d.SendCommand(c.command); });
    if (c.needsSelection) {
        user.ExpectMessage("PLEASE SELECT A BILL", "Select", fw::MessageIcon::Information);
    }
    user.Do([](fw::Dialog& d) { EXPECT_EQ(Main(d).Table().GetBillCount(), 3); });
    LeaveAndRun();
    // The bill file comes back unchanged apart from CRLF line ends, so no guarded command changed
    // a bill.
    EXPECT_EQ(Read(BillFile()), WithCrLf(kThreeBills));
}

INSTANTIATE_TEST_SUITE_P(BillCommands, Guards,
                         ::testing::Values(GuardCase{"Pay", cmd::kPayBill, true},
                                           GuardCase{"ModifyBalance", cmd::kModifyBalance, true},
                                           GuardCase{"Rename", cmd::kRenameBill, true},
                                           GuardCase{"Delete", cmd::kDeleteBill, true},
                                           GuardCase{"ResetBalance", cmd::kResetBalance, false}),
                         [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- ways in and out

// Every way a person reaches a bill dialog: the menu bar, the pop-up menu of
// the list and the Forms button, each with every way of cancelling.
struct DialogWay {
    const char* name;
    // The dialog template that the open step must bring up.
    int templateId;
    std::function<void(ScriptedUser&)> open;
    std::function<void(ScriptedUser&)> cancel;
    bool refreshesTotals;  // the command's last step recomputes the totals
};

void Menu(ScriptedUser& u, int command) { u.ChooseMenu(command); }
// Right-clicks row 0, the row the test selected, and answers the pop-up with the given command.
void Popup(ScriptedUser& u, int command) {
    u.RightClickListRow(m::kBillList, 0).ExpectPopup(res::kPopupBill, command);
}
void CancelButton(ScriptedUser& u) { u.Click(res::kIdCancel); }
void EscapeKey(ScriptedUser& u) { u.PressKey(Qt::Key_Escape); }
void CloseBox(ScriptedUser& u) { u.CloseWindow(); }

class DialogWays : public MainWindowTest, public ::testing::WithParamInterface<DialogWay> {};

// Row 0 is selected first so that every command can open its dialog.
TEST_P(DialogWays, CancelLeavesTheBillsAsTheyWereAndNothingSelected) {
    const DialogWay& c = GetParam();
    StartLoggedIn(kThreeBills)
        .ClickListRow(m::kBillList, 0)
        .Do([](fw::Dialog& d) {
            ExpectSelectionCommands(Main(d), true);
            // The label is overwritten with "stale" so a recompute on cancel shows as $-9.43
            // again; for commands that do not recompute, the label is not checked.
            d.SetItemText(m::kBalanceTotalLabel, "stale");
        });
    c.open(user);
    user.ExpectDialog(c.templateId);
    c.cancel(user);
    user.Do([&](fw::Dialog& d) {
        CMainDlg& w = Main(d);
        // Cancelling, by any of the three ways, clears the selection and leaves row 0 and the
        // count as they were.
        ExpectSelectionCommands(w, false);
        EXPECT_EQ(w.Table().GetBillCount(), 3);
        EXPECT_EQ(RowTexts(w, 0), (std::vector<std::string>{"PHONE", "September 30, 1998", "$45.50", "$-12.50"}));
        if (c.refreshesTotals) {
            EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$-9.43");
        }
    });
    LeaveAndRun();
    EXPECT_EQ(Read(BillFile()), WithCrLf(kThreeBills));
    // The history file may be missing or empty, but it must hold nothing after a cancel.
    EXPECT_FALSE(Exists(HistoryFile()) && SizeOf(HistoryFile()) > 0);
}

using U = ScriptedUser;
// Add and Delete do not end by recomputing the totals. Pay, Balance and Rename do, whichever way
// they are opened or cancelled.
INSTANTIATE_TEST_SUITE_P(
    BillCommands, DialogWays,
    ::testing::Values(
        DialogWay{"PayMenu", res::kDlgPay, [](U& u) { Menu(u, cmd::kPayBill); }, CancelButton, true},
        DialogWay{"PayPopup", res::kDlgPay, [](U& u) { Popup(u, cmd::kPayBill); }, EscapeKey, true},
        DialogWay{"PayButton", res::kDlgPay, [](U& u) { u.Click(m::kPayButton); }, CloseBox, true},
        DialogWay{"BalanceMenu", res::kDlgBalance, [](U& u) { Menu(u, cmd::kModifyBalance); }, EscapeKey, true},
        DialogWay{"BalancePopup", res::kDlgBalance, [](U& u) { Popup(u, cmd::kModifyBalance); }, CloseBox, true},
        DialogWay{"BalanceButton", res::kDlgBalance, [](U& u) { u.Click(m::kBalanceButton); }, CancelButton, true},
        DialogWay{"AddMenu", res::kDlgAddBill, [](U& u) { Menu(u, cmd::kAddBill); }, CloseBox, false},
        DialogWay{"AddButton", res::kDlgAddBill, [](U& u) { u.Click(m::kAddButton); }, EscapeKey, false},
        DialogWay{"AddButtonCancel", res::kDlgAddBill, [](U& u) { u.Click(m::kAddButton); }, CancelButton, false},
        DialogWay{"RenameMenu", res::kDlgRename, [](U& u) { Menu(u, cmd::kRenameBill); }, CancelButton, true},
        DialogWay{"RenamePopup", res::kDlgRename, [](U& u) { Popup(u, cmd::kRenameBill); }, EscapeKey, true},
        DialogWay{"RenameMenuClose", res::kDlgRename, [](U& u) { Menu(u, cmd::kRenameBill); }, CloseBox, true},
        DialogWay{"DeleteMenu", res::kDlgDelete, [](U& u) { Menu(u, cmd::kDeleteBill); }, EscapeKey, false},
        DialogWay{"DeletePopup", res::kDlgDelete, [](U& u) { Popup(u, cmd::kDeleteBill); }, CloseBox, false},
        DialogWay{"DeleteButton", res::kDlgDelete, [](U& u) { u.Click(m::kDeleteButton); }, CancelButton, false}),
    [](const ::testing::TestParamInfo<DialogWay>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- keyboard

// Every bill dialog works with the keys alone: the first box has the focus
// with its text selected, Tab moves on, Enter is the default button.
TEST_F(MainWindowTest, EveryBillDialogWorksFromTheKeyboard) {
    // Maps each character to a key press: a blank to Key_Space, and any other character to the
    // Qt::Key code of its capital. For letters and digits, that code is the capital's character
    // code.
    const auto keys = [](ScriptedUser& u, const std::string& text) -> ScriptedUser& {
        for (char c : text) {
            u.PressKey(c == ' ' ? Qt::Key_Space : static_cast<Qt::Key>(QChar(c).toUpper().unicode()));
        }
        return u;
    };
    StartLoggedIn(kThreeBills);
    // Add: type the name, Enter.
    user.ChooseMenu(cmd::kAddBill).ExpectDialog(res::kDlgAddBill);
    // The new bill WATER is appended as row 3, which the next steps select.
    keys(user, "water").PressKey(Qt::Key_Return);
    // Pay the new bill: the typed amount replaces "0.00".
    user.ClickListRow(m::kBillList, 3).ChooseMenu(cmd::kPayBill).ExpectDialog(res::kDlgPay);
    keys(user, "25").PressKey(Qt::Key_Return);
    // Balance: the amount, Tab to the checked Increase, Down to Decrease, Enter.
    user.ChooseMenu(cmd::kModifyBalance).ExpectDialog(res::kDlgBalance);
    // The amount box has the focus, so "5" is typed there before Tab reaches the radio buttons.
    keys(user, "5").PressKey(Qt::Key_Tab).PressKey(Qt::Key_Down).Do([](fw::Dialog& d) {
        EXPECT_EQ(d.GetCheckedRadioButton(res::balance::kIncreaseRadio, res::balance::kDecreaseRadio),
                  res::balance::kDecreaseRadio);
    });
    user.PressKey(Qt::Key_Return);
    // Rename: the typed name replaces the one shown.
    user.ChooseMenu(cmd::kRenameBill).ExpectDialog(res::kDlgRename);
    keys(user, "city water").PressKey(Qt::Key_Return);
    user.Do([](fw::Dialog& d) {
        // Paying $25.00 on a zero balance gives $-25.00, and decreasing by 5 gives $-30.00; the
        // new name is stored in capitals.
        EXPECT_EQ(RowTexts(Main(d), 3), (std::vector<std::string>{"CITY WATER", "December 12, 2026", "$25.00", "$-30.00"}));
    });
    // Delete: Escape is No, Enter is Yes.
    user.ClickListRow(m::kBillList, 0).ChooseMenu(cmd::kDeleteBill).ExpectDialog(res::kDlgDelete).PressKey(
        Qt::Key_Escape);
    // Escape answered No and kept PHONE, so this second Delete on row 0 removes it with Enter,
    // leaving RENT first among three bills.
    user.ClickListRow(m::kBillList, 0).ChooseMenu(cmd::kDeleteBill).ExpectDialog(res::kDlgDelete).PressKey(
        Qt::Key_Return);
    user.Do([](fw::Dialog& d) {
        EXPECT_EQ(Main(d).Table().GetBillCount(), 3);
        EXPECT_EQ(Main(d).Table().GetBillText(0, kNameColumn), "RENT");
    });
    LeaveAndRun();
}

// ---------------------------------------------------------------- a whole list

// A new person builds a list from nothing with the commands, logs out and in
// again: the list, the totals and the four files are exactly these.
TEST_F(MainWindowTest, ANewPersonBuildsAListAndFindsItAgainAfterLoggingIn) {
    const auto addBill = [](ScriptedUser& u, const std::string& name) -> ScriptedUser& {
        return u.Click(m::kAddButton).ExpectDialog(res::kDlgAddBill).Type(res::add_bill::kNameEdit, name).Click(
            res::kIdOk);
    };
    const auto pay = [](ScriptedUser& u, int row, const std::string& amount) -> ScriptedUser& {
        return u.ClickListRow(m::kBillList, row)
            .Click(m::kPayButton)
            .ExpectDialog(res::kDlgPay)
            .Type(res::pay::kAmountEdit, amount)
            .Click(res::kIdOk);
    };
    // Runs before logging out and again after logging in, so the reloaded list must match the one
    // the commands built.
    const auto expectList = [](fw::Dialog& d) {
        CMainDlg& w = Main(d);
        // ASSERT stops this lambda before RowTexts reads rows that would not exist.
        ASSERT_EQ(w.Table().GetBillCount(), 2);
        // ELECTRIC paid $45.50 from a zero balance, so its balance is $-45.50. With CITY WATER's
        // $-20.00 the balance total is $-65.50, and both payments, made this month, total $65.50.
        EXPECT_EQ(RowTexts(w, 0), (std::vector<std::string>{"ELECTRIC", "December 12, 2026", "$45.50", "$-45.50"}));
        EXPECT_EQ(RowTexts(w, 1),
                  (std::vector<std::string>{"CITY WATER", "December 12, 2026", "$20.00", "$-20.00"}));
        EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "2");
        EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$-65.50");
        EXPECT_EQ(w.GetItemText(m::kTotalPaymentsLabel), "$65.50");
        EXPECT_EQ(w.GetItemText(m::kPaidThisMonthLabel), "$65.50");
    };
    user.ExpectDialog(res::kDlgMain);
    // For this new person the log-in is followed by the new-password dialog, where the password is
    // typed twice.
    LogInSaved("bob")
        .ExpectDialog(res::kDlgNewPassword)
        .Type(res::new_password::kPasswordEdit, "pw")
        .Type(res::new_password::kRetypeEdit, "pw")
        .Click(res::kIdOk);
    addBill(user, "electric");
    addBill(user, "water");
    addBill(user, "phone");
    pay(user, 0, "45.5");
    pay(user, 1, "20");
    // PHONE gets a balance of 30 but is deleted two steps later, so it appears in no file.
    user.ClickListRow(m::kBillList, 2)
        .Click(m::kBalanceButton)
        .ExpectDialog(res::kDlgBalance)
        .Type(res::balance::kAmountEdit, "30")
        .Click(res::kIdOk);
    user.ClickListRow(m::kBillList, 1)
        .ChooseMenu(cmd::kRenameBill)
        .ExpectDialog(res::kDlgRename)
        .Type(res::rename::kNewNameEdit, "city water")
        .Click(res::kIdOk);
    user.ClickListRow(m::kBillList, 2).Click(m::kDeleteButton).ExpectDialog(res::kDlgDelete).Click(res::kIdOk);
    user.Do(expectList)
        .ChooseMenu(cmd::kLogOut)
        .ExpectDialog(res::kDlgLogin)
        .Type(res::login::kNameCombo, "BOB")
        .Click(res::kIdOk)
        .ExpectDialog(res::kDlgPassword)
        .Type(res::password::kPasswordEdit, "pw")
        .Click(res::kIdOk)
        .Do(expectList)
        .ChooseMenu(cmd::kExit)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();

    // The bill file is a first line, then eight lines per bill: name, amount dollars and cents,
    // month, day and year, then balance dollars and cents. The minus sign is on the dollars only.
    EXPECT_EQ(Read("usr1.dat"), "108\r\n"
                                "ELECTRIC\r\n45\r\n50\r\n12\r\n12\r\n2026\r\n-45\r\n50\r\n"
                                "CITY WATER\r\n20\r\n00\r\n12\r\n12\r\n2026\r\n-20\r\n00\r\n");
    EXPECT_EQ(Read("usr1.ini"), kDefaultSettings);
    // PHONE was never paid, so deleting it leaves nothing in the history, and no info record was
    // made, so the info file is empty.
    EXPECT_EQ(Read("history1.dat"), PaymentEntry("ELECTRIC", "$45.50") + PaymentEntry("CITY WATER", "$20.00"));
    EXPECT_EQ(Read("info1.dat"), "");
}

}  // namespace
}  // namespace vendriks::test
