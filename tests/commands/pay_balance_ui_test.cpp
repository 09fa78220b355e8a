// Pay, Modify Balance and Reset Balance through their dialogs and questions
// on the real main window: what each does to the row and the history store,
// the amounts refused, and the command states that follow the balance.

#include <new>

#include "bills/bill_file.h"
#include "tests/support/bill_commands_fixture.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace cmd = res::cmd;
namespace pay = res::pay;
namespace bal = res::balance;

// This warning is the message Pay shows in exactly the cases where PaymentResetsBalance is true.
// The question then answered decides nothing: the reset happens anyway.
const char* const kWarning =
    "WARNING!!\n\n The Balance Column will soon exceed array boundaries.\n Setting it to Zero minus the payment amount.";

// The fixture logs ANNA in on a bill file written for the test and checks the history store after
// each command.
class PayTest : public MainWindowTest {
protected:
    // ANNA with one bill, PHONE, of the given balance, selected.
    ScriptedUser& StartWithPhone(const std::string& dollars, const std::string& cents) {
        // The row fields are name, amount dollars, amount cents, date lines (month, day, year,
        // shown as November 03, 2026), then balance dollars and cents. Row 0 is selected so the
        // commands that need a selection are enabled.
        return StartLoggedIn(BillFileOf({{"PHONE", "7", "00", "11\n3\n2026", dollars, cents}}))
            .ClickListRow(m::kBillList, 0);
    }
    // No payment was recorded.
    void ExpectNoHistory() const { EXPECT_TRUE(!Exists(HistoryFile()) || SizeOf(HistoryFile()) == 0); }
};

// ---------------------------------------------------------------- Pay

struct PayExample {
    const char* balanceDollars;
    const char* balanceCents;
    const char* typed;
    const char* amountAfter;
    const char* balanceAfter;
    // When true, the reset warning box appears between OK and the row check, and the script must
    // answer it first.
    bool warning;
};

class PayExamples : public PayTest, public ::testing::WithParamInterface<PayExample> {};

// Each example opens Pay from the button, types the amount, and then checks the row, the totals,
// the history and the bill file together.
TEST_P(PayExamples, ChangeTheRowAndRecordThePayment) {
    const PayExample& c = GetParam();
    StartWithPhone(c.balanceDollars, c.balanceCents)
        .Click(m::kPayButton)
        .ExpectDialog(res::kDlgPay)
        .Do([](fw::Dialog& d) {
            // The Pay dialog opens holding the selected bill's name and an amount of 0.00.
            EXPECT_EQ(d.GetItemText(pay::kBillNameEdit), "PHONE");
            EXPECT_EQ(d.GetItemText(pay::kAmountEdit), "0.00");
        })
        .Type(pay::kAmountEdit, c.typed)
        .Click(res::kIdOk);
    if (c.warning) {
        user.ExpectMessage(kWarning, "Pay", fw::MessageIcon::Exclamation);
    }
    user.Do([&](fw::Dialog& d) {
        CMainDlg& w = Main(d);
        // The payment is dated today, shown without a weekday. The row then counts as paid this
        // month.
        EXPECT_EQ(RowTexts(w, 0),
                  (std::vector<std::string>{"PHONE", "December 12, 2026", c.amountAfter, c.balanceAfter}));
        EXPECT_EQ(w.Table().GetBillStatus(0), BillStatus::PaidThisMonth);
        // With a single row, both total labels equal that row's balance and payment.
        EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), c.balanceAfter);
        EXPECT_EQ(w.GetItemText(m::kPaidThisMonthLabel), c.amountAfter);
        EXPECT_EQ(w.Table().GetSelectedRow(), 0) << "the bill stays selected after a payment";
        // Exactly one history entry is written per payment.
        EXPECT_EQ(Read(HistoryFile()), PaymentEntry("PHONE", c.amountAfter));
        // The bill file must already match the table when the command returns, not only when the
        // program leaves.
        EXPECT_EQ(Read(BillFile()), WriteBills(w.Table())) << "the payment is on disk when the command ends";
    });
    LeaveAndRun();
}

INSTANTIATE_TEST_SUITE_P(BillCommands, PayExamples,
                         ::testing::Values(PayExample{"100", "00", "25", "$25.00", "$75.00", false},
                                           PayExample{"10", "00", "25.5", "$25.50", "$-15.50", false},
                                           PayExample{"0", "00", "0.5", "$0.50", "$-0.50", false},
                                           PayExample{"9999999", "99", "1", "$1.00", "$9999998.99", false},
                                           PayExample{"12345678", "00", "5", "$5.00", "$-5.00", true},
                                           PayExample{"-1000000", "00", "5", "$5.00", "$-5.00", true},
                                           PayExample{"-999999", "99", "5", "$5.00", "$-1000004.99", false},
                                           PayExample{"100", "00", "2.999", "$3.00", "$97.00", false}));

// What the amount box takes: a text refused keeps the dialog open as typed,
// a zero closes it and opens a fresh one for the same bill, anything else is
// paid.
enum class Outcome { Refused, Zero, Paid };

struct AmountCase {
    const char* name;
    const char* typed;
    Outcome outcome;
    // This field is empty unless the outcome is Paid.
    const char* paid;  // the Amount column after a payment
};

class PayAmounts : public PayTest, public ::testing::WithParamInterface<AmountCase> {};

// Nothing changes in the row or history until the amount passes both the text check and the
// non-zero check.
TEST_P(PayAmounts, AreCheckedBeforeAnythingChanges) {
    const AmountCase& c = GetParam();
    StartWithPhone("10", "00")
        .ChooseMenu(cmd::kPayBill)
        .ExpectDialog(res::kDlgPay)
        .Type(pay::kAmountEdit, c.typed)
        .Click(res::kIdOk);
    switch (c.outcome) {
    case Outcome::Refused:
        // A refused text gives a Stop box, keeps the same dialog open with the text as typed, and
        // Cancel then leaves without a payment.
        user.ExpectMessage("INVALID INPUT FOR AMOUNT", "Pay", fw::MessageIcon::Stop)
            .Do([&](fw::Dialog& d) {
                EXPECT_FALSE(d.HasEnded());
                EXPECT_EQ(d.GetItemText(pay::kAmountEdit), c.typed);
            })
            .Click(res::kIdCancel);
        break;
    case Outcome::Zero:
        // A zero amount closes the dialog and opens a fresh one reset to 0.00, with the bill still
        // selected in the owner's list.
        user.ExpectMessage("You can't pay $0", "Pay", fw::MessageIcon::Stop)
            .ExpectDialog(res::kDlgPay)
            .Do([](fw::Dialog& d) {
                EXPECT_EQ(d.GetItemText(pay::kBillNameEdit), "PHONE");
                EXPECT_EQ(d.GetItemText(pay::kAmountEdit), "0.00");
                EXPECT_EQ(OwnersBills(d).GetSelectedRow(), 0) << "the bill stays selected";
            })
            .Click(res::kIdCancel);
        break;
    case Outcome::Paid:
        break;
    }
    user.Do([&](fw::Dialog& d) {
        CMainDlg& w = Main(d);
        if (c.outcome == Outcome::Paid) {
            EXPECT_EQ(w.Table().GetBillText(0, kAmountColumn), c.paid);
            EXPECT_EQ(Read(HistoryFile()), PaymentEntry("PHONE", c.paid));
        } else {
            // After a refusal or a zero followed by Cancel, the row keeps its November date, its
            // $7.00 amount and its $10.00 balance. No history is written, and the selection
            // commands are expected off.
            EXPECT_EQ(RowTexts(w, 0), (std::vector<std::string>{"PHONE", "November 03, 2026", "$7.00", "$10.00"}));
            ExpectNoHistory();
            ExpectSelectionCommands(w, false);
        }
    });
    LeaveAndRun();
}

// Each case is named by its name field, so a failure reports which text it was. EightDigits pays
// $1234567.00 because only the first seven characters are read. TrailingPoint and LeadingPoint
// show a point at either end is accepted.
INSTANTIATE_TEST_SUITE_P(
    BillCommands, PayAmounts,
    ::testing::Values(AmountCase{"SecondPoint", "12.34.5", Outcome::Refused, ""},
                      AmountCase{"BlankBefore", " 5", Outcome::Refused, ""},
                      AmountCase{"BlankAfter", "5 ", Outcome::Refused, ""},
                      AmountCase{"Sign", "-5", Outcome::Refused, ""},
                      AmountCase{"Dollar", "$5", Outcome::Refused, ""},
                      AmountCase{"Comma", "1,000", Outcome::Refused, ""},
                      AmountCase{"Letter", "5A", Outcome::Refused, ""},
                      AmountCase{"Empty", "", Outcome::Zero, ""},
                      AmountCase{"LonePoint", ".", Outcome::Zero, ""},
                      AmountCase{"Zero", "0", Outcome::Zero, ""},
                      AmountCase{"Zeros", "000", Outcome::Zero, ""},
                      AmountCase{"ZeroCents", "0.00", Outcome::Zero, ""},
                      AmountCase{"EightDigits", "12345678", Outcome::Paid, "$1234567.00"},
                      AmountCase{"TrailingPoint", "5.", Outcome::Paid, "$5.00"},
                      AmountCase{"LeadingPoint", ".25", Outcome::Paid, "$0.25"}),
    [](const ::testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

// After a zero, the fresh dialog pays as the first would have.
TEST_F(PayTest, AZeroThenAPaymentPaysOnce) {
    // Pressing OK on the untouched 0.00 takes the zero path. The fresh dialog then pays 4, so 10 -
    // 4 leaves $6.00 with a single history entry.
    StartWithPhone("10", "00")
        .Click(m::kPayButton)
        .ExpectDialog(res::kDlgPay)
        .Click(res::kIdOk)
        .ExpectMessage("You can't pay $0", "Pay", fw::MessageIcon::Stop)
        .ExpectDialog(res::kDlgPay)
        .Type(pay::kAmountEdit, "4")
        .Click(res::kIdOk)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(Main(d).Table().GetBillText(0, kBalanceColumn), "$6.00");
            EXPECT_EQ(Read(HistoryFile()), PaymentEntry("PHONE", "$4.00"));
        });
    LeaveAndRun();
}

// A history store that cannot take the payment is told, naming it, and the
// bill is left as it was: no payment shows that the history does not hold.
TEST_F(PayTest, APaymentTheHistoryStoreCannotTakeChangesNothing) {
    // The row texts are taken just before Pay so the failed save can be compared with them.
    std::vector<std::string> before;
    StartWithPhone("10", "00")
        .Do([&](fw::Dialog& d) {
            // A folder created where the history file should be makes its save fail. The error box
            // names the path, and the row must match its earlier texts.
            std::filesystem::create_directory(PathOf(HistoryFile()));
            before = RowTexts(Main(d), 0);
        })
        .Click(m::kPayButton)
        .ExpectDialog(res::kDlgPay)
        .Type(pay::kAmountEdit, "4")
        .Click(res::kIdOk)
        .ExpectMessage("Vendriks could not save the file " + PathOf(HistoryFile()).string() +
                           ": it is not a regular file (a folder, pipe or device).\n\n"
                           "Nothing was changed; the bill is as it was before.",
                       "Vendriks save error", fw::MessageIcon::Stop)
        .Do([&](fw::Dialog& d) { EXPECT_EQ(RowTexts(Main(d), 0), before); });
    LeaveAndRun();
}

// ---------------------------------------------------------------- Modify Balance

struct BalanceCase {
    const char* name;
    const char* typed;
    bool decrease;
    // This field is empty when the change succeeds and no message box is expected.
    const char* message;   // empty when the change is made
    // When true, the message is followed by a fresh Balance dialog instead of the same one kept
    // open.
    bool reopens;          // the zero path: a fresh dialog for the same bill
    const char* balanceAfter;
};

class BalanceChanges : public PayTest, public ::testing::WithParamInterface<BalanceCase> {};

// Modify Balance alters only the balance. The date, amount and not-paid status stay, and no
// history entry is written.
TEST_P(BalanceChanges, ChangeOnlyTheBalance) {
    const BalanceCase& c = GetParam();
    StartWithPhone("75", "00")
        .Click(m::kBalanceButton)
        .ExpectDialog(res::kDlgBalance)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(d.GetItemText(bal::kBillNameEdit), "PHONE");
            EXPECT_EQ(d.GetItemText(bal::kAmountEdit), "0.00");
            // Increase is the radio checked when the dialog opens.
            EXPECT_EQ(d.GetCheckedRadioButton(bal::kIncreaseRadio, bal::kDecreaseRadio), bal::kIncreaseRadio);
        })
        .Type(bal::kAmountEdit, c.typed);
    // Decrease is clicked after typing, so the typed amount must survive the radio change.
    if (c.decrease) {
        user.Click(bal::kDecreaseRadio);
    }
    user.Click(res::kIdOk);
    // A non-empty message means the change is refused. Either the same dialog stays open or a
    // fresh one opens, and Cancel ends it either way.
    if (*c.message != '\0') {
        user.ExpectMessage(c.message, "Balance", fw::MessageIcon::Stop);
        if (c.reopens) {
            user.ExpectDialog(res::kDlgBalance).Do([](fw::Dialog& d) {
                EXPECT_EQ(d.GetItemText(bal::kAmountEdit), "0.00");
                // The fresh dialog resets both the amount and the direction, while the bill stays
                // selected.
                EXPECT_EQ(d.GetCheckedRadioButton(bal::kIncreaseRadio, bal::kDecreaseRadio), bal::kIncreaseRadio);
                EXPECT_EQ(OwnersBills(d).GetSelectedRow(), 0);
            });
        } else {
            user.Do([](fw::Dialog& d) { EXPECT_FALSE(d.HasEnded()) << "the dialog stays open"; });
        }
        user.Click(res::kIdCancel);
    }
    user.Do([&](fw::Dialog& d) {
        CMainDlg& w = Main(d);
        EXPECT_EQ(RowTexts(w, 0), (std::vector<std::string>{"PHONE", "November 03, 2026", "$7.00", c.balanceAfter}));
        EXPECT_EQ(w.Table().GetBillStatus(0), BillStatus::NotPaidThisMonth);
        EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), c.balanceAfter);
        ExpectNoHistory();
    });
    LeaveAndRun();
}

// TenDigitsTaken types 11 digits, and only ten are read: 1234567890 + 75 = 1234567965. OutOfRange
// adds 9999999999, and the refused result keeps the dialog open with $75.00 unchanged.
INSTANTIATE_TEST_SUITE_P(
    BillCommands, BalanceChanges,
    ::testing::Values(BalanceCase{"Increase", "20", false, "", false, "$95.00"},
                      BalanceCase{"Decrease", "100", true, "", false, "$-25.00"},
                      BalanceCase{"Cents", ".25", true, "", false, "$74.75"},
                      BalanceCase{"TenDigitsTaken", "12345678901", false, "", false, "$1234567965.00"},
                      BalanceCase{"Invalid", "1,0", false, "INVALID INPUT", false, "$75.00"},
                      BalanceCase{"SecondPoint", "1.2.3", true, "INVALID INPUT", false, "$75.00"},
                      BalanceCase{"Zero", "0", false, "You can't add or subtract $0", true, "$75.00"},
                      BalanceCase{"Empty", "", true, "You can't add or subtract $0", true, "$75.00"},
                      BalanceCase{"OutOfRange", "9999999999", false,
                                  "THE NEW BALANCE WOULD BE OUT OF RANGE.\nTHE BALANCE WAS NOT CHANGED.", false,
                                  "$75.00"}),
    [](const ::testing::TestParamInfo<BalanceCase>& info) { return std::string(info.param.name); });

// Modify Balance never warns, whatever the length of the balance text.
TEST_F(PayTest, ModifyBalanceNeverWarnsOnALongBalance) {
    // The balance $12345678.00 has 12 characters, which would warn under Pay; adding 1 here
    // changes it quietly to $12345679.00.
    StartWithPhone("12345678", "00")
        .ChooseMenu(cmd::kModifyBalance)
        .ExpectDialog(res::kDlgBalance)
        .Type(bal::kAmountEdit, "1")
        .Click(res::kIdOk)
        .Do([](fw::Dialog& d) { EXPECT_EQ(Main(d).Table().GetBillText(0, kBalanceColumn), "$12345679.00"); });
    LeaveAndRun();
}

// ---------------------------------------------------------------- Reset Balance

TEST_F(PayTest, ResetBalanceAsksAndSetsZeroOnYes) {
    // Answering No leaves the balance and keeps Reset offered. The same question is then reached
    // from the row's popup, and Yes sets $0.00 and withdraws the command because nothing is left
    // to reset.
    StartWithPhone("-15", "50")
        .ChooseMenu(cmd::kResetBalance)
        .ExpectMessage("Reset Balance to $0.00?", "PHONE", fw::MessageIcon::Question, fw::MessageButtons::YesNo,
                       fw::kIdNo)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(Main(d).Table().GetBillText(0, kBalanceColumn), "$-15.50");
            EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kResetBalance));
        })
        .RightClickListRow(m::kBillList, 0)
        .ExpectPopup(res::kPopupBill, cmd::kResetBalance)
        .ExpectMessage("Reset Balance to $0.00?", "PHONE", fw::MessageIcon::Question, fw::MessageButtons::YesNo,
                       fw::kIdYes)
        .Do([](fw::Dialog& d) {
            CMainDlg& w = Main(d);
            EXPECT_EQ(RowTexts(w, 0), (std::vector<std::string>{"PHONE", "November 03, 2026", "$7.00", "$0.00"}));
            EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$0.00");
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kResetBalance)) << "a zero balance has nothing to reset";
            EXPECT_EQ(w.Table().GetSelectedRow(), 0);
        });
    LeaveAndRun();
}

// No row is selected, so sending the command directly opens no question and changes nothing.
TEST_F(PayTest, ResetBalanceWithNothingSelectedShowsNothing) {
    StartLoggedIn(BillFileOf({{"PHONE", "7", "00", "11\n3\n2026", "-15", "50"}}))
        .Do([](fw::Dialog& d) {
            d.SendCommand(cmd::kResetBalance);
            EXPECT_EQ(Main(d).Table().GetBillText(0, kBalanceColumn), "$-15.50");
        });
    LeaveAndRun();
}

// Reset Balance is offered while the selected bill's balance is not $0.00:
// every change of the balance, whatever command made it, moves the state.
TEST_F(PayTest, ResetBalanceIsOfferedWhileTheBalanceIsNotZero) {
    // This helper builds a check that Reset Balance is enabled exactly when on is true.
    const auto offered = [](bool on) {
        return [on](fw::Dialog& d) { EXPECT_EQ(d.IsMenuItemEnabled(cmd::kResetBalance), on); };
    };
    // The balance goes from 0 to -5 (Pay), back to 0 (increase by 5), then to 1 (increase by 1).
    // The command state follows each step, and the popup menu agrees with the main menu.
    StartWithPhone("0", "00")
        .Do(offered(false))
        .Click(m::kPayButton)
        .ExpectDialog(res::kDlgPay)
        .Type(pay::kAmountEdit, "5")
        .Click(res::kIdOk)
        .Do(offered(true))  // $-5.00
        .Click(m::kBalanceButton)
        .ExpectDialog(res::kDlgBalance)
        .Type(bal::kAmountEdit, "5")
        .Click(res::kIdOk)
        .Do(offered(false))  // $0.00
        .ChooseMenu(cmd::kModifyBalance)
        .ExpectDialog(res::kDlgBalance)
        .Type(bal::kAmountEdit, "1")
        .Click(res::kIdOk)
        .RightClickListRow(m::kBillList, 0)
        .ExpectPopup(res::kPopupBill, 0,
                     [](const fw::PopupMenu& menu) { EXPECT_TRUE(menu.Items().IsEnabled(cmd::kResetBalance)); })
        .Do(offered(true));
    LeaveAndRun();
}

// An error raised while the list is changed (memory exhausted, say) ends the
// command with the one exception box; the program goes on.
class FailingRows : public BillTableObserver {
public:
    // Both observer callbacks throw, so the reset's row change raises an error partway through the
    // command.
    void BillChanged(int /*row*/) override { throw std::bad_alloc(); }
    void AfterBillsReset() override { throw std::bad_alloc(); }
};

// The observer is added only after start, so only the reset's change reaches it. It is removed
// once the error box is answered, and the window must still be open.
TEST_F(PayTest, ResetBalanceTellsAnErrorRaisedWhileItRuns) {
    FailingRows failing;
    StartWithPhone("-15", "50")
        .Do([&](fw::Dialog& d) { Main(d).Table().AddObserver(&failing); })
        .ChooseMenu(cmd::kResetBalance)
        .ExpectMessage("Reset Balance to $0.00?", "PHONE", fw::MessageIcon::Question, fw::MessageButtons::YesNo,
                       fw::kIdYes)
        .ExpectMessage("EXCEPTION ERROR", "ERROR", fw::MessageIcon::Stop)
        .Do([&](fw::Dialog& d) {
            Main(d).Table().RemoveObserver(&failing);
            EXPECT_FALSE(d.HasEnded());
        });
    LeaveAndRun();
}

}  // namespace
}  // namespace vendriks::test
