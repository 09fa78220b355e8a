// The main window from first start to leaving: the login it starts, the
// files it writes on every way out, the enabling that follows the selection,
// Show Day, the header sort and the pop-up menus.

#include <QHeaderView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <iterator>

#include "commands/bill_rules.h"
#include "framework/menu.h"
#include "framework/report_list_view.h"
#include "tests/support/faulty_file_layer.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/ui_test_support.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace cmd = res::cmd;

// Caption of every message box that reports a failed save; the Show Day test and both way-out
// tests expect it with the Stop icon.
const char* const kSaveFailedCaption = "Vendriks save error";
// Passed to SaveFailedText with the settings file name to form the box shown when a save fails on
// the way out; it comes with Yes and No buttons, where Yes keeps the window and No leaves without
// saving.
const char* const kSaveFailedLeaving =
    ".\n\nThe changes since the last save are not saved. Do you want to stay in Vendriks and try again (after "
    "freeing space on the disk, for example)?\n\nYes: stay; the list is kept as it is.\nNo: leave without saving.";
// Passed to SaveFailedText to form the box shown when Save Changes itself fails; it asks nothing,
// because the window stays either way.
const char* const kSaveFailedStaying =
    ".\n\nThe list is kept as it is; save again (File, Save Changes) once the problem is solved.";

// Reads the Name column of every row in the order the list shows it, top row first, so the tests
// can check both what was loaded and the effect of each sort; an empty table gives an empty
// vector.
std::vector<std::string> Names(const CMainDlg& w) {
    std::vector<std::string> names;
    for (int row = 0; row < w.Table().GetBillCount(); ++row) {
        names.push_back(w.Table().GetBillText(row, kNameColumn));
    }
    return names;
}

// With no person yet, the login opens over an already built main window with an empty name list,
// and the new-password step follows; the users file grows from 442 to 806 bytes once the first
// login name is stored.
TEST_F(MainWindowTest, FirstStartMakesTheUsersFileAndTheFirstPersonsFiles) {
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Do([&](fw::Dialog& login) {
            EXPECT_EQ(SizeOf(kUsersFileNameText), 442u);
            EXPECT_EQ(login.ComboGetCount(res::login::kNameCombo), 0);
            // The login dialog's owner must be the main window itself; if it is not, ASSERT_NE
            // ends this step before the label is read through a null pointer.
            auto* main = dynamic_cast<CMainDlg*>(login.Owner());
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(main->GetItemText(m::kBalanceTotalLabel), "$0.00");
        })
        .Type(res::login::kNameCombo, "anna")
        .Click(res::kIdOk)
        .ExpectDialog(res::kDlgNewPassword)
        .Do([](fw::Dialog& d) { EXPECT_EQ(d.GetItemText(res::new_password::kLoginIdLabel), "ANNA"); })
        .Type(res::new_password::kPasswordEdit, "Secret")
        .Type(res::new_password::kRetypeEdit, "Secret")
        .Click(res::kIdOk);
    // After the new password is confirmed, the script is back in the main window, which shows the
    // name in capitals although it was typed in small letters.
    user.Do([&](fw::Dialog& d) {
            CMainDlg& w = Main(d);
            EXPECT_EQ(LoginNameShown(w), "ANNA");
            EXPECT_EQ(w.GetItemText(m::kLoginIdLabel), "ANNA");
            EXPECT_EQ(SizeOf(kUsersFileNameText), 806u);
            EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "0");
            EXPECT_EQ(w.GetItemText(m::kDateLabel), "Saturday, December 12, 2026");
            EXPECT_FALSE(w.IsMenuItemChecked(cmd::kSavePassword));
            EXPECT_FALSE(w.IsMenuItemChecked(cmd::kShowDay));
        })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    // Escape ends the modal run with kIdCancel, and the help Quit request is expected before the
    // run returns.
    EXPECT_EQ(RunMainWindow(), fw::kIdCancel);
    user.VerifyDone();

    // The first person gets the file key "1", so that person's files are usr1.dat and usr1.ini;
    // the empty bill file holds only its first line, and the settings file holds the defaults.
    UsersFile users(dir.Path());
    EXPECT_EQ(users.GetUserFileKey("ANNA"), "1");
    EXPECT_EQ(users.GetPassword("ANNA"), "Secret");
    EXPECT_EQ(Read("usr1.dat"), "108\r\n");
    EXPECT_EQ(Read("usr1.ini"), kDefaultSettings);
}

// Cancel in the very first login leaves the directory with nothing but the users file, because no
// person was created.
TEST_F(MainWindowTest, ExitInTheFirstLoginEndsWithoutAnyPersonsFile) {
    user.ExpectDialog(res::kDlgMain).ExpectDialog(res::kDlgLogin).Click(res::kIdCancel)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    EXPECT_EQ(dir.Names(), std::set<std::string>{kUsersFileNameText});
}

// Every way of leaving the main window writes both files from the rows.
struct WayOut {
    // Used as the suffix of the test name in listings, so it must be a valid gtest name (letters,
    // digits and underscores only).
    const char* name;
    // Appends the steps that close the window to the script.
    std::function<void(ScriptedUser&)> leave;
    // What DoModal must return: kIdOk for Enter, and kIdCancel for each of the other ways.
    int result;
};

// Test listings name a way out, not its bytes.
void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

// Runs WriteBothFiles once for each WayOut given to INSTANTIATE_TEST_SUITE_P.
class WaysOfLeaving : public MainWindowTest, public ::testing::WithParamInterface<WayOut> {};

// Both files are written with LF line ends and read back with CRLF, so equal contents with changed
// line ends prove that leaving rewrote them from the rows and settings rather than leaving the old
// bytes alone.
TEST_P(WaysOfLeaving, WriteBothFiles) {
    const std::string key = AddUser("ANNA", "pw", true);
    Write("usr" + key + ".dat", kThreeBillsLf);
    // The widths 150, 190, 80 and 70 differ from the defaults 135, 104, 73 and 64, so the
    // rewritten file shows that the loaded widths, not the defaults, are the ones saved.
    Write("usr" + key + ".ini", "[OPTIONS]\nshowDay=1\n\n[COLUMNS]\ncol0=150\ncol1=190\ncol2=80\ncol3=70\n");
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .Do([](fw::Dialog& d) { EXPECT_EQ(Names(Main(d)), (std::vector<std::string>{"Phone", "Rent", "Gas"})); });
    // The parameter's leave step is added between the login and the expected Quit help request.
    GetParam().leave(user);
    user.ExpectHelp(fw::HelpCommand::Quit);
    EXPECT_EQ(RunMainWindow(), GetParam().result);
    user.VerifyDone();
    EXPECT_EQ(Read("usr" + key + ".dat"), WithCrLf(kThreeBillsLf));
    EXPECT_EQ(Read("usr" + key + ".ini"),
              "[OPTIONS]\r\nshowDay=1\r\n\r\n[COLUMNS]\r\ncol0=150\r\ncol1=190\r\ncol2=80\r\ncol3=70\r\n");
}

// The name generator returns the WayOut's own name, giving tests such as
// WaysOfLeaving/WriteBothFiles/Escape.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, WaysOfLeaving,
    ::testing::Values(WayOut{"Escape", [](ScriptedUser& u) { u.PressKey(Qt::Key_Escape); }, fw::kIdCancel},
                      WayOut{"Enter", [](ScriptedUser& u) { u.PressKey(Qt::Key_Return); }, fw::kIdOk},
                      WayOut{"CloseBox", [](ScriptedUser& u) { u.CloseWindow(); }, fw::kIdCancel},
                      WayOut{"ExitButton", [](ScriptedUser& u) { u.Click(m::kExitButton); }, fw::kIdCancel},
                      WayOut{"ExitMenu", [](ScriptedUser& u) { u.ChooseMenu(cmd::kExit); }, fw::kIdCancel}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// Save Changes writes both files while the window stays open; the step then empties the bill file,
// so the check after the run proves that leaving writes it again instead of relying on the earlier
// save.
TEST_F(MainWindowTest, SaveChangesWritesAtOnceAndTheWindowStays) {
    StartLoggedIn(kThreeBillsLf)
        .ChooseMenu(cmd::kSaveChanges)
        .Do([&](fw::Dialog& d) {
            EXPECT_FALSE(d.HasEnded());
            EXPECT_EQ(Read("usr" + key + ".dat"), WithCrLf(kThreeBillsLf));
            EXPECT_EQ(Read("usr" + key + ".ini"), kDefaultSettings);
            Write("usr" + key + ".dat", "");
        })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    EXPECT_EQ(Read("usr" + key + ".dat"), WithCrLf(kThreeBillsLf));
}

TEST_F(MainWindowTest, SelectionDecidesWhatIsEnabled) {
    const std::string key = AddUser("ANNA", "pw", true);
    Write("usr" + key + ".dat", kThreeBillsLf);
    // These menu commands and the buttons below need a selected bill; Add, Exit and Delete All
    // stay enabled whatever the selection is.
    const int selectionMenu[] = {cmd::kPayBill,  cmd::kModifyBalance,  cmd::kDeleteBill,
                                 cmd::kRenameBill, cmd::kPaymentHistory, cmd::kBillInfo};
    const int selectionButtons[] = {m::kPayButton, m::kBalanceButton, m::kDeleteButton, m::kInfoButton};
    // Checks every selection-bound command against on, and streams the id of any that fails so the
    // failure names it.
    auto expectSelectionCommands = [&](const CMainDlg& w, bool on) {
        for (int id : selectionMenu) {
            EXPECT_EQ(w.IsMenuItemEnabled(id), on) << "menu command " << id;
        }
        for (int id : selectionButtons) {
            EXPECT_EQ(w.IsItemEnabled(id), on) << "button " << id;
        }
        EXPECT_TRUE(w.IsItemEnabled(m::kAddButton));
        EXPECT_TRUE(w.IsItemEnabled(m::kExitButton));
        EXPECT_TRUE(w.IsMenuItemEnabled(cmd::kDeleteAll));
    };
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .Do([&](fw::Dialog& d) {
            expectSelectionCommands(Main(d), false);
            // Reset Balance is checked on its own because it needs more than a selection: the
            // selected bill's balance must differ from $0.00, so Phone ($-12.50) enables it and
            // Rent ($0.00) does not.
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kResetBalance));
        })
        .ClickListRow(m::kBillList, 0)  // Phone, balance $-12.50
        .Do([&](fw::Dialog& d) {
            CMainDlg& w = Main(d);
            expectSelectionCommands(w, true);
            EXPECT_EQ(w.Table().GetSelectedBillText(kNameColumn), "Phone");
            EXPECT_TRUE(w.IsMenuItemEnabled(cmd::kResetBalance));
        })
        .ClickListRow(m::kBillList, 1)  // Rent, balance $0.00
        .Do([&](fw::Dialog& d) {
            EXPECT_EQ(Main(d).Table().GetSelectedBillText(kNameColumn), "Rent");
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kResetBalance));
        })
        .ClickListRow(m::kBillList, -1)  // below the rows: nothing selected
        .Do([&](fw::Dialog& d) {
            // A click below the last row clears the selection, and every selection-bound command
            // goes gray again.
            expectSelectionCommands(Main(d), false);
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kResetBalance));
        });
    LeaveAndRun();
}

// The support box is an owned modeless window: at most one, its command
// grayed while it is open, brought to the front when asked for again, and
// enabled again however it closes; log-out leaves it open.
TEST_F(MainWindowTest, SupportBoxIsOwnedOnceAndEveryWayOfClosingOffersItAgain) {
    AddUser("ANNA", "pw", true);
    // A QPointer becomes null once its QObject is deleted, which lets the last check see whether
    // the first box still exists.
    QPointer<fw::Dialog> first;
    // Returns to the main window, asks for Support, and checks that the box is open and visible
    // and that its command is grayed; it is used before each way of closing.
    const auto reopen = [&](ScriptedUser& u) -> ScriptedUser& {
        return u.In(0).ChooseMenu(cmd::kSupport).Do([&](fw::Dialog& d) {
            ASSERT_NE(OpenWindow(res::kDlgSupport), nullptr);
            EXPECT_TRUE(OpenWindow(res::kDlgSupport)->isVisible());
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kSupport));
        });
    };
    // Lets the queued events run first, so the box's closing has taken effect before the window is
    // checked for it and the command is expected to be enabled again.
    const auto closed = [](fw::Dialog& d) {
        ProcessEvents();
        EXPECT_EQ(OpenWindow(res::kDlgSupport), nullptr);
        EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kSupport));
    };
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA");
    reopen(user).Do([&](fw::Dialog& d) {
        first = OpenWindow(res::kDlgSupport);
        d.SendCommand(cmd::kSupport);  // again while open: the same box, to the front
        // Asking again while the box is open leaves the same box in place; no second one is made.
        EXPECT_EQ(OpenWindow(res::kDlgSupport), first.data());
    });
    // OK, then Escape, then the close box each close the box, and after each one the command is
    // offered again.
    user.In(res::kDlgSupport).Click(res::kIdOk).In(0).Do(closed);
    reopen(user).In(res::kDlgSupport).PressKey(Qt::Key_Escape).In(0).Do(closed);
    reopen(user).In(res::kDlgSupport).CloseWindow().In(0).Do(closed);
    // A log-out with the box open brings up the login dialog while the box stays open and has not
    // ended.
    reopen(user)
        .ChooseMenu(cmd::kLogOut)
        .ExpectDialog(res::kDlgLogin)
        .Do([&](fw::Dialog&) {
            ASSERT_NE(OpenWindow(res::kDlgSupport), nullptr) << "the support box stays across a log-out";
            EXPECT_FALSE(OpenWindow(res::kDlgSupport)->HasEnded());
        })
        .Click(res::kIdCancel)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    // Once the run is over and the queued events have run, the pointer to the first box is null,
    // which shows the box was deleted and not only hidden.
    ProcessEvents();
    EXPECT_TRUE(first.isNull()) << "a closed support box deletes itself";
}

TEST_F(MainWindowTest, ShowDayRewritesTheDateTextsAndBothFiles) {
    // Sorting by name changes the view only; the bill file keeps the loaded order until Show Day
    // causes a save, which writes the rows in the order they are shown.
    StartLoggedIn(kThreeBillsLf)
        .ClickHeader(m::kBillList, kNameColumn)  // Gas, Phone, Rent: unsaved until Show Day
        .Do([](fw::Dialog& d) {
            // Without Show Day, dates carry no weekday.
            EXPECT_EQ(Main(d).Table().GetBillText(1, kDateColumn), "September 30, 1998");
            EXPECT_FALSE(d.IsMenuItemChecked(cmd::kShowDay));
        })
        .ChooseMenu(cmd::kShowDay)
        .Do([&](fw::Dialog& d) {
            CMainDlg& w = Main(d);
            EXPECT_TRUE(w.IsMenuItemChecked(cmd::kShowDay));
            EXPECT_EQ(Names(w), (std::vector<std::string>{"Gas", "Phone", "Rent"}));
            EXPECT_EQ(w.Table().GetBillText(0, kDateColumn), "Friday, January 15, 1999");
            EXPECT_EQ(w.Table().GetBillText(1, kDateColumn), "Wednesday, September 30, 1998");
            EXPECT_EQ(w.Table().GetBillText(2, kDateColumn), "Tuesday, December 01, 2026");
            EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "3");
            // The first 22 bytes are "[OPTIONS]" and "showDay=1", each 9 characters followed by a
            // 2-byte CRLF (11 + 11), so the switch was written to the settings file at once.
            EXPECT_EQ(Read("usr" + key + ".ini").substr(0, 22), "[OPTIONS]\r\nshowDay=1\r\n");
            // The saved bill file starts with Gas, which shows that the save follows the sort made
            // by the header click.
            EXPECT_EQ(Read("usr" + key + ".dat"),
                      "108\r\nGas\r\n20\r\n05\r\n1\r\n15\r\n1999\r\n3\r\n07\r\n"
                      "Phone\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12\r\n50\r\n"
                      "Rent\r\n700\r\n00\r\n12\r\n1\r\n2026\r\n0\r\n00\r\n");
        })
        .ChooseMenu(cmd::kShowDay)
        .Do([](fw::Dialog& d) {
            // Switching Show Day off again drops the weekday from the dates.
            EXPECT_FALSE(d.IsMenuItemChecked(cmd::kShowDay));
            EXPECT_EQ(Main(d).Table().GetBillText(0, kDateColumn), "January 15, 1999");
        });
    LeaveAndRun();
}

TEST_F(MainWindowTest, HeaderClicksSortByEachColumnsOwnKeyAndTheSaveKeepsTheOrder) {
    const std::string key = AddUser("ANNA", "pw", true);
    Write("usr" + key + ".dat", kThreeBillsLf);
    using Order = std::vector<std::string>;
    user.ExpectDialog(res::kDlgMain);
    // Selects Phone, which is row 0 in the file order; after the sort by name it stands in row 1,
    // and the selection goes with it.
    LogInSaved("ANNA")
        .ClickListRow(m::kBillList, 0)
        .ClickHeader(m::kBillList, kNameColumn)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(Names(Main(d)), (Order{"Gas", "Phone", "Rent"}));
            EXPECT_EQ(Main(d).Table().GetSelectedRow(), 1) << "the selection moves with its row";
        })
        .ClickHeader(m::kBillList, kNameColumn)
        .Do([](fw::Dialog& d) { EXPECT_EQ(Names(Main(d)), (Order{"Rent", "Phone", "Gas"})); })
        .ClickHeader(m::kBillList, kAmountColumn)
        .Do([](fw::Dialog& d) { EXPECT_EQ(Names(Main(d)), (Order{"Gas", "Phone", "Rent"})); })
        .ClickHeader(m::kBillList, kDateColumn)
        .Do([](fw::Dialog& d) { EXPECT_EQ(Names(Main(d)), (Order{"Rent", "Gas", "Phone"})); })
        .ClickHeader(m::kBillList, kBalanceColumn, Qt::RightButton)  // ignored
        .Do([](fw::Dialog& d) { EXPECT_EQ(Names(Main(d)), (Order{"Rent", "Gas", "Phone"})); });
    LeaveAndRun();
    // The saved rows follow the last sort, Rent, Gas and then Phone, not the loaded order.
    EXPECT_EQ(Read("usr" + key + ".dat"),
              "108\r\nRent\r\n700\r\n00\r\n12\r\n1\r\n2026\r\n0\r\n00\r\n"
              "Gas\r\n20\r\n05\r\n1\r\n15\r\n1999\r\n3\r\n07\r\n"
              "Phone\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12\r\n50\r\n");
}

TEST_F(MainWindowTest, DraggedColumnWidthsAreSavedAndComeBackAtTheNextLogin) {
    const std::string key = AddUser("ANNA", "pw", true);
    user.ExpectDialog(res::kDlgMain);
    // Resizing the Amount column's header section to 90 changes only col2 in the saved settings;
    // the others keep the defaults 135, 104 and 64.
    LogInSaved("ANNA")
        .Do([](fw::Dialog& d) { d.GetListView(m::kBillList)->header()->resizeSection(kAmountColumn, 90); })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    EXPECT_EQ(Read("usr" + key + ".ini"),
              "[OPTIONS]\r\nshowDay=0\r\n\r\n[COLUMNS]\r\ncol0=135\r\ncol1=104\r\ncol2=90\r\ncol3=64\r\n");

    // At the next login the saved width of 90 is applied to the Amount column again.
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Click(res::kIdOk)  // the last login name stands preselected
        .Do([](fw::Dialog& d) { EXPECT_EQ(d.GetListView(m::kBillList)->GetColumnWidth(kAmountColumn), 90); });
    LeaveAndRun();
}

TEST_F(MainWindowTest, PopupMenusFollowTheSelectionAndTheList) {
    // A right-click on a row selects it and opens the bill pop-up; the 0 chooses no item, so only
    // the enabling is checked. Rent's $0.00 balance grays Reset Balance.
    StartLoggedIn(kThreeBillsLf)
        .RightClickListRow(m::kBillList, 1)  // Rent, balance $0.00
        .ExpectPopup(res::kPopupBill, 0,
                     [](const fw::PopupMenu& menu) {
                         EXPECT_TRUE(menu.Items().IsEnabled(cmd::kPayBill));
                         EXPECT_FALSE(menu.Items().IsEnabled(cmd::kResetBalance));
                         EXPECT_TRUE(menu.Items().IsEnabled(cmd::kPaymentHistory));
                         EXPECT_TRUE(menu.Items().IsEnabled(cmd::kBillInfo));
                     })
        .Do([](fw::Dialog& d) {
            EXPECT_TRUE(d.IsItemEnabled(m::kPayButton));
            // The right-click also changed the window's selection, so the Pay button is enabled as
            // it would be after a left-click.
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kResetBalance));
        })
        .RightClickListRow(m::kBillList, 0)  // Phone, balance $-12.50
        .ExpectPopup(res::kPopupBill, 0,
                     [](const fw::PopupMenu& menu) { EXPECT_TRUE(menu.Items().IsEnabled(cmd::kResetBalance)); })
        .Do([](fw::Dialog& d) { EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kResetBalance)); })
        .RightClickListRow(m::kBillList, -1)
        .ExpectPopup(res::kPopupNoBill, cmd::kShowDay,
                     [](const fw::PopupMenu& menu) {
                         EXPECT_TRUE(menu.Items().IsEnabled(cmd::kAddBill));
                         EXPECT_TRUE(menu.Items().IsEnabled(cmd::kShowDay));
                         EXPECT_FALSE(menu.Items().IsChecked(cmd::kShowDay));
                         EXPECT_TRUE(menu.Items().IsEnabled(cmd::kDeleteAll));
                     })
        .Do([](fw::Dialog& d) {
            EXPECT_FALSE(d.IsItemEnabled(m::kPayButton));
            EXPECT_TRUE(d.IsMenuItemChecked(cmd::kShowDay)) << "the chosen item reaches its handler";
        });
    LeaveAndRun();
}

// With no bills, Show Day and Delete All are grayed in the pop-up as well as in the menu bar,
// while Add stays enabled.
TEST_F(MainWindowTest, PopupOnAnEmptyListGraysShowDayAndDeleteAll) {
    StartLoggedIn()
        .Do([](fw::Dialog& d) { EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kDeleteAll)); })
        .RightClickListRow(m::kBillList, -1)
        .ExpectPopup(res::kPopupNoBill, 0,
                     [](const fw::PopupMenu& menu) {
                         EXPECT_TRUE(menu.Items().IsEnabled(cmd::kAddBill));
                         EXPECT_FALSE(menu.Items().IsEnabled(cmd::kShowDay));
                         EXPECT_FALSE(menu.Items().IsEnabled(cmd::kDeleteAll));
                     });
    LeaveAndRun();
}

// The session's commands, called without any dialog, move the totals and
// the commands of the window all the same.
TEST_F(MainWindowTest, SessionCommandsMoveTheTotalsAndTheCommands) {
    // The three bills' balances add up to $-9.43: -12.50 + 0.00 + 3.07.
    StartLoggedIn(kThreeBillsLf).Do([](fw::Dialog& d) {
        CMainDlg& w = Main(d);
        Session& session = w.Person();
        EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "3");
        EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$-9.43");

        ASSERT_TRUE(session.AddBill("WATER", kTestToday).done);
        EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "4");

        w.Table().SelectBill(3);
        EXPECT_TRUE(d.IsItemEnabled(m::kPayButton));
        EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kResetBalance)) << "WATER's balance is $0.00";
        // Paying 20 on WATER raises Paid This Month from $700.00 (Rent's payment in this month) to
        // $720.00 and lowers the balance total by the same 20, from $-9.43 to $-29.43.
        ASSERT_TRUE(session.Pay(3, 20, kTestToday, kTestToday).done);
        EXPECT_EQ(w.GetItemText(m::kPaidThisMonthLabel), "$720.00");
        EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$-29.43");
        EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kResetBalance)) << "the balance is no longer $0.00";

        // Deleting WATER takes its 20 out of Paid This Month again, and leaves no row selected.
        ASSERT_TRUE(session.DeleteBill(3).done);
        EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "3");
        EXPECT_EQ(w.GetItemText(m::kPaidThisMonthLabel), "$700.00");
        EXPECT_EQ(w.Table().GetSelectedRow(), -1) << "no other bill takes the selection";
        EXPECT_FALSE(d.IsItemEnabled(m::kPayButton)) << "the selected bill is gone";

        // After Delete All the count is 0, the total is $0.00, and Delete All is grayed.
        ASSERT_TRUE(session.DeleteAllBills().done);
        EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "0");
        EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$0.00");
        EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kDeleteAll));

        // Undo names what it takes back, and takes it back.
        EXPECT_EQ(d.GetMenuBar()->Items().Text(cmd::kUndo), "&Undo Delete All Bills");
        // Undo restores the three bills; the Undo item then names the action before it, and Redo
        // names the Delete All that was taken back.
        d.SendCommand(cmd::kUndo);
        EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "3");
        EXPECT_EQ(d.GetMenuBar()->Items().Text(cmd::kUndo), "&Undo Delete WATER");
        EXPECT_EQ(d.GetMenuBar()->Items().Text(cmd::kRedo), "R&edo Delete All Bills");
    });
    LeaveAndRun();
}

// However many bills and however large the sums, the count and every total
// stand whole in their labels.
TEST_F(MainWindowTest, CountsAndTotalsAreNeverCut) {
    // Each case builds a window without any login and appends many identical bills; with 100000
    // bills of $99999.99 the payments come to 9,999,999,000 dollars.
    struct Case {
        int bills;
        const char* amount;
    };
    for (const Case& c : {Case{1000, "$99.99"}, Case{100000, "$99999.99"}}) {
        SCOPED_TRACE(c.bills);
        CMainDlg window(dir.Path());
        window.InitialiseForRun();
        std::vector<Bill> bills(static_cast<std::size_t>(c.bills),
                                Bill{"Rent", "December 01, 2026", c.amount, "$-99999.99", BillStatus::PaidThisMonth});
        window.Table().AppendBills(std::move(bills));
        EXPECT_EQ(window.GetItemText(m::kBillCountLabel), std::to_string(c.bills));
        // A label passes when its text, measured in the label's own font, is no wider than the
        // label's contents rectangle.
        for (int id : {m::kBillCountLabel, m::kTotalPaymentsLabel, m::kBalanceTotalLabel, m::kPaidThisMonthLabel}) {
            const auto* label = window.Item<QLabel>(id);
            ASSERT_NE(label, nullptr);
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString() << " is cut";
        }
    }
}

// Phone ($45.50, balance $-12.50, not paid this month) and Water ($10.00, balance $1.00, paid this
// month) give a balance total of $-11.50 and total payments of $55.50, while Paid This Month
// counts only Water, $10.00.
TEST_F(MainWindowTest, RowOperationsKeepTheTotalsAndTheEnablingInStep) {
    StartLoggedIn()
        .Do([](fw::Dialog& d) {
            CMainDlg& w = Main(d);
            w.Table().InsertBillRow(0, Bill{"Phone", "September 30, 1998", "$45.50", "$-12.50", BillStatus::NotPaidThisMonth});
            w.Table().InsertBillRow(1, Bill{"Water", "December 01, 2026", "$10.00", "$1.00", BillStatus::PaidThisMonth});
            EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "2");
            EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$-11.50");
            EXPECT_EQ(w.GetItemText(m::kTotalPaymentsLabel), "$55.50");
            EXPECT_EQ(w.GetItemText(m::kPaidThisMonthLabel), "$10.00");
            EXPECT_TRUE(w.Table().BillExists("Phone"));
            // BillExists matches names case-sensitively, so "phone" is not found.
            EXPECT_FALSE(w.Table().BillExists("phone"));

            // Marking Phone paid today sets its date to the test day, changes its row image to
            // PaidThisMonth, and adds its $45.50 to Paid This Month, giving $55.50.
            w.Table().MarkPaidToday(0, kTestToday, false);
            EXPECT_EQ(w.Table().GetBillText(0, kDateColumn), "December 12, 2026");
            EXPECT_EQ(d.GetListView(m::kBillList)->RowImage(0), static_cast<int>(BillStatus::PaidThisMonth));
            EXPECT_EQ(w.GetItemText(m::kPaidThisMonthLabel), "$55.50") << "the totals follow every change";

            w.Table().SelectBill(1);
            EXPECT_EQ(w.Table().GetSelectedBillText(kNameColumn), "Water");
            EXPECT_TRUE(d.IsItemEnabled(m::kPayButton));
            // Deselecting leaves a negative selected row and grays Pay.
            w.Table().DeselectBill(1);
            EXPECT_LT(w.Table().GetSelectedRow(), 0);
            EXPECT_FALSE(d.IsItemEnabled(m::kPayButton));

            // Removing Phone leaves one bill, and total payments drop to Water's $10.00.
            w.Table().RemoveBillRow(0);
            EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "1");
            EXPECT_EQ(w.GetItemText(m::kTotalPaymentsLabel), "$10.00");
        });
    LeaveAndRun();
}

// Switching Show Day is saved when it ends; when the save fails, the switch
// is undone and told, and the rows keep their dates' form and selection.
TEST_F(MainWindowTest, ShowDayWhoseSaveFailsIsUndone) {
    const std::string key = AddUser("ANNA", "pw", true);
    Write("usr" + key + ".dat", kThreeBillsLf);
    FaultyFileLayer disk;
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .Do([&](fw::Dialog&) { disk.FailAt(FaultyFileLayer::Fault::kFullDisk, 1); })  // the disk is full from here on
        .ClickListRow(m::kBillList, 0)
        .ChooseMenu(cmd::kShowDay)
        .ExpectMessage(SaveFailedText("usr" + key + ".ini", kChangeFailed), kSaveFailedCaption,
                       fw::MessageIcon::Stop)
        .Do([](fw::Dialog& d) {
            // After the failed save the rows keep their order and their dates stay without
            // weekdays, Show Day stays unchecked, and the selected row is still selected.
            CMainDlg& w = Main(d);
            EXPECT_EQ(Names(w), (std::vector<std::string>{"Phone", "Rent", "Gas"}));
            EXPECT_EQ(w.Table().GetBillText(1, kDateColumn), "December 01, 2026");
            EXPECT_FALSE(d.IsMenuItemChecked(cmd::kShowDay));
            // The row stays selected, and so its commands stay enabled.
            EXPECT_EQ(w.Table().GetSelectedRow(), 0);
            EXPECT_TRUE(d.IsItemEnabled(m::kPayButton));
        })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    // The window is given the faulty layer, so its file writes go through it.
    CMainDlg window(dir.Path(), disk);
    window.DoModal();
    user.VerifyDone();
    // The bill file still has its LF bytes, so it was never rewritten.
    EXPECT_EQ(Read("usr" + key + ".dat"), kThreeBillsLf) << "a failed save leaves the old file whole";
}

// Leaving writes what is unsaved first, on its own: with the widths changed
// and the bill file made read-only, the settings are saved and the program
// ends asking nothing, as no bill is lost; a box on the way out names only a
// file that holds something unsaved.
TEST_F(MainWindowTest, LeavingIsToldOnlyOfTheFileThatIsUnsaved) {
    // Only the bill file is made read-only; the change of width touches only the settings file,
    // and no message box is scripted for the way out.
    const std::string key = AddUser("ANNA", "pw", true);
    const std::string bills = "usr" + key + ".dat";
    Write(bills, kThreeBillsLf);
    Write("usr" + key + ".ini", kDefaultSettings);
    // Setting the permissions to owner_read alone removes write permission on the bill file.
    std::filesystem::permissions(PathOf(bills), std::filesystem::perms::owner_read);
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .Do([](fw::Dialog& d) { d.GetListView(m::kBillList)->SetColumnWidth(0, 200); })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    RunMainWindow();
    user.VerifyDone();
    EXPECT_NE(Read("usr" + key + ".ini").find("col0=200\r\n"), std::string::npos) << "the widths are saved";
    // The bill file keeps its LF bytes, so no write was made to it on the way out.
    EXPECT_EQ(Read(bills), kThreeBillsLf) << "the read-only bill file is left as it is";
}

// A save that fails on the way out is told, naming the file and the reason.
// Staying keeps the window and the list; leaving ends without saving, and the
// old files are whole either way. Save Changes tells the same and stays.
TEST_F(MainWindowTest, AFailedSaveIsNeverSilent) {
    // The same ways out as WayOut, plus LogOut; no result is checked, because the loop checks the
    // boxes and the files.
    struct Way {
        const char* name;
        std::function<void(ScriptedUser&)> leave;
    };
    const Way ways[] = {
        {"Escape", [](ScriptedUser& u) { u.PressKey(Qt::Key_Escape); }},
        {"Enter", [](ScriptedUser& u) { u.PressKey(Qt::Key_Return); }},
        {"CloseBox", [](ScriptedUser& u) { u.CloseWindow(); }},
        {"ExitButton", [](ScriptedUser& u) { u.Click(m::kExitButton); }},
        {"ExitMenu", [](ScriptedUser& u) { u.ChooseMenu(cmd::kExit); }},
        {"LogOut", [](ScriptedUser& u) { u.ChooseMenu(cmd::kLogOut); }},
    };
    const std::string key = AddUser("ANNA", "pw", true);
    Write("usr" + key + ".dat", kThreeBillsLf);
    Write("usr" + key + ".ini", kDefaultSettings);
    // For each way: a fresh faulty layer, a width change so that the settings are unsaved, a
    // failed Save Changes, then leaving twice, answering Yes (stay) the first time and No (leave)
    // the second.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A full disk: every save after the login fails.
        FaultyFileLayer disk;
        const std::string leaving = SaveFailedText("usr" + key + ".ini", kSaveFailedLeaving);
        user.ExpectDialog(res::kDlgMain);
        LogInSaved("ANNA")
            .Do([&](fw::Dialog&) { disk.FailAt(FaultyFileLayer::Fault::kFullDisk, 1); })
            // A change the next save must write: a column's width.
            .Do([](fw::Dialog& d) { d.GetListView(m::kBillList)->SetColumnWidth(0, 200); })
            .ChooseMenu(cmd::kSaveChanges)
            .ExpectMessage(SaveFailedText("usr" + key + ".ini", kSaveFailedStaying), kSaveFailedCaption,
                           fw::MessageIcon::Stop);
        way.leave(user);
        // Yes is the answer, so the window and its three bills remain.
        user.ExpectMessage(leaving, kSaveFailedCaption, fw::MessageIcon::Stop, fw::MessageButtons::YesNo, fw::kIdYes)
            .Do([](fw::Dialog& d) {
                EXPECT_FALSE(d.HasEnded()) << "staying keeps the window";
                EXPECT_EQ(Main(d).Table().GetBillCount(), 3) << "and the list";
            });
        way.leave(user);
        user.ExpectMessage(leaving, kSaveFailedCaption, fw::MessageIcon::Stop, fw::MessageButtons::YesNo, fw::kIdNo);
        // Log-out leads to the login dialog instead of ending, so the script cancels that dialog
        // to end the run.
        if (std::string(way.name) == "LogOut") {
            user.ExpectDialog(res::kDlgLogin).Click(res::kIdCancel);
        }
        user.ExpectHelp(fw::HelpCommand::Quit);
        // A new window per way, wired to this iteration's faulty layer.
        CMainDlg window(dir.Path(), disk);
        window.DoModal();
        user.VerifyDone();
        // Neither failed save touched the old files, and both keep exactly the bytes written
        // before the login.
        EXPECT_EQ(Read("usr" + key + ".dat"), kThreeBillsLf) << "the old bills are whole";
        EXPECT_EQ(Read("usr" + key + ".ini"), kDefaultSettings) << "the old settings are whole";
    }
}

// Damaged files load as far as they can be read and never stop the program;
// the next save keeps the unread file as a backup before replacing it.
TEST_F(MainWindowTest, DamagedFilesLoadWhatTheyCanAndTheOldBytesAreKept) {
    const std::string key = AddUser("ANNA", "pw", true);
    // Phone's record is complete; what follows it cannot be read as a bill, so only Phone loads.
    const std::string damaged = "108\r\nPhone\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12\r\n50\r\nRent\r\n7x0\r\n\xff\xfe";
    // showDay holds no digit, and col0 is far outside any width; the settings must still load, and
    // Show Day stays unchecked.
    const std::string settings = "[OPTIONS]\r\nshowDay=\x01\x02\r\n[COLUMNS]\r\ncol0=-99999999999999\r\n";
    Write("usr" + key + ".dat", damaged);
    Write("usr" + key + ".ini", settings);
    user.ExpectDialog(res::kDlgMain);
    LogInSaved("ANNA")
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(Names(Main(d)), std::vector<std::string>{"Phone"});
            EXPECT_FALSE(d.IsMenuItemChecked(cmd::kShowDay));
        });
    LeaveAndRun();
    // The damaged bytes are kept unchanged in the backup file, and the new bill file holds only
    // the Phone record that could be read.
    EXPECT_EQ(Read("usr" + key + ".dat.backup-1"), damaged);
    EXPECT_EQ(Read("usr" + key + ".dat"), "108\r\nPhone\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12\r\n50\r\n");
}

// The menu bar as the window starts, before anyone has logged in.
TEST_F(MainWindowTest, MenuBarStartsWithEveryItemInItsState) {
    struct Item {
        int id;
        bool enabled;
        bool checked;
    };
    // The expected enabled and checked state of each of the 25 menu-bar commands in a window that
    // has not been through a login.
    const Item items[] = {
        {cmd::kLogOut, true, false},         {cmd::kSaveChanges, true, false},
        {cmd::kExit, true, false},           {cmd::kUndo, false, false},
        {cmd::kRedo, false, false},          {cmd::kAddBill, true, false},
        {cmd::kPayBill, false, false},       {cmd::kModifyBalance, false, false},
        {cmd::kDeleteBill, false, false},    {cmd::kRenameBill, false, false},
        {cmd::kShowDay, true, true},         {cmd::kChangePassword, true, false},
        {cmd::kSavePassword, true, true},    {cmd::kDeleteAll, true, false},
        {cmd::kResetBalance, false, false},  {cmd::kBillInfo, false, false},
        {cmd::kPaymentHistory, false, false}, {cmd::kSpending, true, false},
        {cmd::kSchedule, false, false},      {cmd::kUpcomingBills, true, false},
        {cmd::kHelpContents, true, false},
        {cmd::kHelpTopics, true, false},     {cmd::kSupport, true, false},
        {cmd::kAbout, true, false},          {cmd::kRestoreBackup, true, false},
    };
    CMainDlg window(dir.Path());
    window.InitialiseForRun();
    ASSERT_NE(window.GetMenuBar(), nullptr);
    // The number of command ids must equal the size of the table, so a command added to the menu
    // without a row here fails the test.
    EXPECT_EQ(window.GetMenuBar()->Items().CommandIds().size(), std::size(items));
    for (const Item& item : items) {
        EXPECT_EQ(window.IsMenuItemEnabled(item.id), item.enabled) << item.id;
        EXPECT_EQ(window.IsMenuItemChecked(item.id), item.checked) << item.id;
    }
    // Before any login, the labels show zero values and the placeholder login id.
    EXPECT_EQ(window.GetItemText(m::kBillCountLabel), "0");
    EXPECT_EQ(window.GetItemText(m::kBalanceTotalLabel), "$0.00");
    EXPECT_EQ(window.GetItemText(m::kDateLabel), "Saturday, December 12, 2026");
    EXPECT_EQ(window.GetItemText(m::kLoginIdLabel), "LOGIN ID");
    const fw::ReportListView* list = window.GetListView(m::kBillList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ColumnCount(), kBillColumnCount);
    const char* titles[] = {"Name", "Date", "Amount", "Balance"};
    // Default column widths, the same ones that are written to a new settings file.
    const int widths[] = {135, 104, 73, 64};
    for (int c = 0; c < kBillColumnCount; ++c) {
        EXPECT_EQ(list->Model()->headerData(c, Qt::Horizontal).toString().toStdString(), titles[c]);
        EXPECT_EQ(list->GetColumnWidth(c), widths[c]);
    }
    // Masking with Qt::AlignHorizontal_Mask drops any vertical alignment bits, so only the right
    // alignment of the Amount header is compared.
    EXPECT_EQ(list->Model()->headerData(kAmountColumn, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(window.windowTitle().toStdString(), "Vendrik    Version 1.08");
}

// Hiding, showing and repainting the logged-in window runs its show and paint handling again; no
// second login is scripted.
TEST_F(MainWindowTest, RepaintsDoNotStartTheLoginAgain) {
    StartLoggedIn()
        .Do([](fw::Dialog& d) {
            d.hide();
            d.show();
            d.repaint();
            ProcessEvents();
        });
    LeaveAndRun();
}

// The guards of the commands on a bill: an empty list, then no selection.
TEST_F(MainWindowTest, MessagesOfTheBillCommands) {
    // The commands are sent directly, which bypasses the grayed menu items, so the handlers' own
    // guards are tested: Delete All on an empty list, then Payment History with a bill present but
    // none selected.
    StartLoggedIn()
        .Do([](fw::Dialog& d) { d.SendCommand(cmd::kDeleteAll); })
        .ExpectMessage("No Bills in list", "List", fw::MessageIcon::Stop)
        .Do([](fw::Dialog& d) {
            Main(d).Person().AddBill("GAS", kTestToday);
            d.SendCommand(cmd::kPaymentHistory);
        })
        .ExpectMessage("PLEASE SELECT A BILL", "Select", fw::MessageIcon::Information);
    LeaveAndRun();
}

}  // namespace
}  // namespace vendriks::test
