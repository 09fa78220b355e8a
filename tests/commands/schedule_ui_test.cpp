// What is due, through the real windows: a schedule set in its dialog, the
// Upcoming Bills window and a payment made from it, the window opening at
// login only when a bill needs the person, and a payment dated back.

#include <QDir>

#include "bills/bill_file.h"
#include "bills/schedule_file.h"
#include "framework/report_list_view.h"
#include "framework/text.h"
#include "history/upcoming_dlg.h"
#include "tests/support/bill_commands_fixture.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace cmd = res::cmd;
namespace pay = res::pay;
namespace sc = res::schedule;
namespace up = res::upcoming;

// Schedule due dates and day counts below are all measured from this fixed day.
const Date kToday{2026, 12, 12};  // the day the tests run

// Only the due day, expected amount and set-on date are filled. Other fields keep Schedule's
// defaults, and a missing expected amount means none is shown.
Schedule Monthly(int dueDay, const Date& setOn, std::optional<long long> expectedCents = std::nullopt) {
    Schedule schedule;
    schedule.dueDay = dueDay;
    schedule.expectedCents = expectedCents;
    schedule.setOn = setOn;
    return schedule;
}

// The texts of the Upcoming Bills window's rows, each with its icon's words.
std::vector<std::string> UpcomingRows(fw::Dialog& window) {
    std::vector<std::string> rows;
    const fw::ReportListModel* model = window.GetListView(up::kList)->Model();
    for (int row = 0; row < model->rowCount(); ++row) {
        std::string text = fw::ToStdString(model->SpokenFirstCell(row));
        for (int column = 1; column < model->columnCount(); ++column) {
            text += " | " + fw::ToStdString(model->CellText(row, column));
        }
        rows.push_back(text);
    }
    return rows;
}

class ScheduleTest : public MainWindowTest {
protected:
    // ANNA with PHONE and RENT, and the schedules given, written before she
    // logs in.
    ScriptedUser& Start(const std::vector<ScheduledBill>& schedules) {
        // The key AddUser returns names ANNA's schedule file, schedule<key>.txt.
        key = AddUser("ANNA", "pw", true);
        Write(BillFile(), BillFileOf({{"PHONE", "7", "00", "11\n3\n2026"}, {"RENT", "700", "00", "12\n1\n2026"}}));
        // The file is written only when there are schedules, so an empty start leaves no schedule
        // file.
        if (!schedules.empty()) Write("schedule" + key + ".txt", WriteSchedules(schedules));
        // The main dialog is expected before login so the script waits for it.
        user.ExpectDialog(res::kDlgMain);
        return LogInSaved("ANNA");
    }
    // The schedule file is read back to compare what the dialog saved.
    std::vector<ScheduledBill> OnDisk() const { return ReadSchedules(Read("schedule" + key + ".txt")).schedules; }
};

TEST_F(ScheduleTest, SetInItsDialogRefusingWhatIsOutOfRange) {
    Start({})
        .Do([](fw::Dialog& d) { EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kSchedule)) << "no bill is selected"; })
        .ClickListRow(m::kBillList, 0)
        .ChooseMenu(cmd::kSchedule)
        .ExpectDialog(res::kDlgSchedule)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), "Schedule");
            EXPECT_EQ(d.focusWidget(), d.GetItem(sc::kDueDayEdit));
            EXPECT_EQ(d.GetItemText(sc::kBillNameEdit), "PHONE");
            EXPECT_EQ(d.GetItemText(sc::kDueDayEdit), "12");
            EXPECT_EQ(d.GetItemText(sc::kRemindEdit), "3");
            EXPECT_EQ(d.ComboGetCurSel(sc::kPeriodCombo), 0);
            EXPECT_EQ(d.ComboGetText(sc::kPeriodCombo, 4), "12 months");
            EXPECT_FALSE(d.IsItemEnabled(sc::kRemoveButton)) << "there is no schedule to remove";
        })
        .Type(sc::kDueDayEdit, "32")
        .PressKey(Qt::Key_Return)
        .ExpectMessage("INVALID INPUT FOR DUE DAY: TYPE A WHOLE NUMBER FROM 1 TO 31", "Schedule",
                       fw::MessageIcon::Stop)
        .Type(sc::kDueDayEdit, "31")
        .Type(sc::kRemindEdit, "61")
        .Click(res::kIdOk)
        .ExpectMessage("INVALID INPUT FOR REMIND: TYPE A WHOLE NUMBER OF DAYS FROM 0 TO 60", "Schedule",
                       fw::MessageIcon::Stop)
        .Type(sc::kRemindEdit, "5")
        .Type(sc::kExpectedEdit, "0")
        .Click(res::kIdOk)
        .ExpectMessage(
            "INVALID INPUT FOR EXPECTED AMOUNT: TYPE AN AMOUNT FROM $0.01 TO " + FormatExpectedAmount(kMaxExpectedCents) +
                ", OR LEAVE IT EMPTY",
            "Schedule", fw::MessageIcon::Stop)
        .Type(sc::kExpectedEdit, "45.5")
        .SelectComboLine(sc::kPeriodCombo, 2)
        .Click(res::kIdOk)
        .Do([&](fw::Dialog& d) {
            Schedule set = Monthly(31, kToday, 4550);
            set.periodMonths = 3;
            set.remindDays = 5;
            EXPECT_EQ(OnDisk(), (std::vector<ScheduledBill>{{"PHONE", set}}));
            EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kUndo));
        })
        // Opened again, it shows the schedule and offers to remove it; Undo
        // takes the removal back.
        .ClickListRow(m::kBillList, 0)
        .ChooseMenu(cmd::kSchedule)
        .ExpectDialog(res::kDlgSchedule)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(d.GetItemText(sc::kDueDayEdit), "31");
            EXPECT_EQ(d.GetItemText(sc::kExpectedEdit), "45.50");
            EXPECT_EQ(d.ComboGetCurSel(sc::kPeriodCombo), 2);
        })
        .Click(sc::kRemoveButton)
        .Do([&](fw::Dialog&) { EXPECT_FALSE(Exists("schedule" + key + ".txt")); })
        .ChooseMenu(cmd::kUndo)
        .Do([&](fw::Dialog&) { EXPECT_EQ(OnDisk().size(), 1u); });
    LeaveAndRun();
}

// An overdue bill opens the window at login; it lists the bills by due
// date, pays the selected one with its expected amount filled in, and
// follows the payment.
TEST_F(ScheduleTest, UpcomingBillsOpensAtLoginAndPays) {
    // RENT was set on November 01 with due day 1, so it is overdue by 41 days (30 left in November
    // plus 11). PHONE falls due December 20, 8 days ahead. The window lists RENT first and
    // prefills Pay with its expected 700.00.
    Start({{"PHONE", Monthly(20, kToday, 4550)}, {"RENT", Monthly(1, Date{2026, 11, 1}, 70000)}})
        .In(res::kDlgUpcoming)
        .Do([](fw::Dialog& w) {
            // A picture of the window is saved to the artefact folder as a side product of the
            // run.
            const QString artefacts = QStringLiteral(VENDRIKS_ARTEFACT_DIR);
            QDir().mkpath(artefacts);
            EXPECT_TRUE(w.grab().save(artefacts + QStringLiteral("/upcoming_window.png")));
            EXPECT_EQ(w.windowTitle().toStdString(), "Upcoming Bills");
            EXPECT_EQ(UpcomingRows(w),
                      (std::vector<std::string>{"RENT, overdue | November 01, 2026 | $700.00 | overdue by 41 days",
                                                "PHONE, due | December 20, 2026 | $45.50 | due in 8 days"}));
        })
        .Click(res::kIdOk)
        .ExpectDialog(res::kDlgPay)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(d.GetItemText(pay::kBillNameEdit), "RENT");
            EXPECT_EQ(d.GetItemText(pay::kAmountEdit), "700.00");
        })
        .Click(res::kIdCancel)
        .In(res::kDlgUpcoming)
        .Do([](fw::Dialog& w) { EXPECT_EQ(UpcomingRows(w).size(), 2u); })
        .PressKey(Qt::Key_Return)
        .ExpectDialog(res::kDlgPay)
        .PressKey(Qt::Key_Return)
        .In(res::kDlgUpcoming)
        .Do([&](fw::Dialog& w) {
            // The late payment paid November's rent; December's is still owed.
            EXPECT_EQ(UpcomingRows(w)[0], "RENT, overdue | December 01, 2026 | $700.00 | overdue by 11 days");
            EXPECT_EQ(Read(HistoryFile()), PaymentEntry("RENT", "$700.00"));
        })
        .In(0);
    LeaveAndRun();
}

TEST_F(ScheduleTest, NothingOpensAtLoginWhenNoBillNeedsThePerson) {
    // PHONE is due on the 28th, 16 days ahead, with no expected amount. The window stays shut at
    // login, so its menu command remains available.
    Start({{"PHONE", Monthly(28, kToday)}}).Do([](fw::Dialog& d) {
        EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kUpcomingBills)) << "the window is not open";
    });
    LeaveAndRun();
}

// A payment dated last month goes to the history on its day; the row shows
// it only when it is the latest.
TEST_F(ScheduleTest, APaymentDatedBack) {
    // The date box starts at today and will not go later, so December 13 falls back to today. A
    // payment dated November 20 moves the row but not this month's status, and the history records
    // its own day. A later payment dated November 02 is older than the row, so only the balance
    // moves (-10 - 5 = -15), while the history keeps both entries in the order they were paid.
    Start({})
        .ClickListRow(m::kBillList, 0)
        .Click(m::kPayButton)
        .ExpectDialog(res::kDlgPay)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(d.focusWidget(), d.GetItem(pay::kAmountEdit));
            EXPECT_EQ(d.GetItemDate(pay::kDateBox), kToday);
        })
        .Type(pay::kAmountEdit, "10")
        .Do([](fw::Dialog& d) {
            d.SetItemDate(pay::kDateBox, Date{2026, 12, 13});
            EXPECT_EQ(d.GetItemDate(pay::kDateBox), kToday) << "never later than today";
            d.SetItemDate(pay::kDateBox, Date{2026, 11, 20});
        })
        .Click(res::kIdOk)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(RowTexts(Main(d), 0), (std::vector<std::string>{"PHONE", "November 20, 2026", "$10.00", "$-10.00"}));
            EXPECT_EQ(Bills(d).GetBillStatus(0), BillStatus::NotPaidThisMonth);
            EXPECT_EQ(Read(HistoryFile()), PaymentEntry("PHONE", "$10.00", "11/20/2026"));
        })
        .ClickListRow(m::kBillList, 0)
        .Click(m::kPayButton)
        .ExpectDialog(res::kDlgPay)
        .Type(pay::kAmountEdit, "5")
        .Do([](fw::Dialog& d) { d.SetItemDate(pay::kDateBox, Date{2026, 11, 2}); })
        .Click(res::kIdOk)
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(RowTexts(Main(d), 0), (std::vector<std::string>{"PHONE", "November 20, 2026", "$10.00", "$-15.00"}));
            EXPECT_EQ(Read(HistoryFile()),
                      PaymentEntry("PHONE", "$10.00", "11/20/2026") + PaymentEntry("PHONE", "$5.00", "11/02/2026"));
        });
    LeaveAndRun();
}

}  // namespace
}  // namespace vendriks::test
