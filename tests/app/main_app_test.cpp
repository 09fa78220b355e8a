// The application object: the splash wait by the tick count, the help
// commands that no window handles, and a run of the real main window from
// login to Escape that leaves a screenshot under the build tree.

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "app/main_app.h"
#include "framework/app_clock.h"
#include "framework/report_list_view.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/ui_test_support.h"

namespace vendriks::test {
namespace {

namespace cmd = res::cmd;
namespace m = res::main_dlg;

// A tick count that moves on by a step at every reading.
class AdvancingClock : public Clock {
public:
    AdvancingClock(std::uint32_t start, std::uint32_t step) : now_(start), step_(step) {}
    Date Today() const override { return kTestToday; }
    std::uint32_t TickCount() const override {
        ++readings_;
        return now_ += step_;
    }
    int Readings() const { return readings_; }
    std::uint32_t Now() const { return now_; }

private:
    mutable std::uint32_t now_;
    std::uint32_t step_;
    mutable int readings_ = 0;
};

class ClockSwap {
public:
    explicit ClockSwap(Clock& clock) { fw::SetAppClock(&clock); }
    ~ClockSwap() { fw::SetAppClock(&TestClock()); }
};

TEST(MainAppSplash, WaitsOneSecondByTheTickCount) {
    AdvancingClock clock(5000, 100);
    ClockSwap swap(clock);
    const ScratchDir dir;
    CMainApp app(dir.Path());
    EXPECT_TRUE(app.InitApplication());
    // The wait ends at the first reading at or past 5100 + 1000.
    EXPECT_EQ(clock.Now(), 6100u);
}

TEST(MainAppSplash, NoWaitWhenTheEndWrapsPastTheTopOfTheCount) {
    AdvancingClock clock(0xFFFFFFFFu - 500, 100);  // start + 1000 wraps
    ClockSwap swap(clock);
    const ScratchDir dir;
    CMainApp app(dir.Path());
    EXPECT_TRUE(app.InitApplication());
    EXPECT_EQ(clock.Readings(), 1);
}

TEST(MainAppHelp, HelpCommandsThatNoWindowHandlesReachTheHelpService) {
    ScriptedUser user;
    CMainApp app(std::filesystem::temp_directory_path());
    fw::Dialog about(res::kDlgAbout);
    user.ExpectHelp(fw::HelpCommand::Contents)
        .ExpectHelp(fw::HelpCommand::Context)
        .ExpectHelp(fw::HelpCommand::Context);
    about.SendCommand(cmd::kHelpContents);
    about.SendCommand(cmd::kHelpTopics);
    about.SendCommand(cmd::kHelp);
    user.VerifyDone();
    EXPECT_FALSE(CMainApp::OnApplicationCommand(cmd::kPayBill));
}

using MainAppRun = MainWindowTest;

// The whole program as a person meets it: a new person logs in, logs out,
// finds a prepared bill file at the next login, sorts, asks for help, adds a
// bill and pays it, and leaves with Escape. The window is kept as a picture
// for people to look at.
TEST_F(MainAppRun, SmokeRunLeavesAScreenshotOfTheMainWindow) {
    const std::string bills =
        "108\r\n"
        "Phone\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12\r\n50\r\n"
        "Rent\r\n700\r\n00\r\n12\r\n1\r\n2026\r\n0\r\n00\r\n"
        "Gas\r\n20\r\n05\r\n1\r\n15\r\n1999\r\n3\r\n07\r\n"
        "Electricity\r\n61\r\n20\r\n12\r\n3\r\n2026\r\n-4\r\n80\r\n"
        "Car Insurance\r\n0\r\n00\r\n12\r\n10\r\n2026\r\n250\r\n00\r\n";
    const QString artefacts = QStringLiteral(VENDRIKS_ARTEFACT_DIR);
    QDir().mkpath(artefacts);
    const QString shot = artefacts + QStringLiteral("/main_window.png");
    QFile::remove(shot);

    CMainApp app(dir.Path());
    user.ExpectDialog(res::kDlgMain);
    LogInNew("ANNA", "pw")
        .ChooseMenu(cmd::kLogOut)
        .ExpectDialog(res::kDlgLogin)
        .Do([&](fw::Dialog& d) {
            Write("usr1.dat", bills);
            EXPECT_TRUE(d.grab().save(artefacts + QStringLiteral("/login_dialog.png")));
        })
        .Click(res::kIdOk)
        .ExpectDialog(res::kDlgPassword)
        .Type(res::password::kPasswordEdit, "pw")
        .Do([&](fw::Dialog& d) { EXPECT_TRUE(d.grab().save(artefacts + QStringLiteral("/password_dialog.png"))); })
        .Click(res::kIdOk)
        .ClickHeader(m::kBillList, kNameColumn)
        .ClickListRow(m::kBillList, 1)
        .ChooseMenu(cmd::kHelpContents)
        .ExpectHelp(fw::HelpCommand::Contents)
        .Do([&](fw::Dialog& d) {
            const CMainDlg& w = Main(d);
            EXPECT_EQ(w.Table().GetBillCount(), 5);
            EXPECT_EQ(w.Table().GetSelectedBillText(kNameColumn), "Electricity");
            EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "5");
            EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$235.77");
            EXPECT_EQ(w.GetItemText(m::kTotalPaymentsLabel), "$826.75");
            EXPECT_EQ(w.GetItemText(m::kPaidThisMonthLabel), "$761.20");
            EXPECT_EQ(w.GetListView(m::kBillList)->RowImage(0), static_cast<int>(BillStatus::ZeroThisMonth));
        })
        .Click(m::kAddButton)
        .ExpectDialog(res::kDlgAddBill)
        .Type(res::add_bill::kNameEdit, "water")
        .Click(res::kIdOk)
        .ClickListRow(m::kBillList, 5)
        .Click(m::kPayButton)
        .ExpectDialog(res::kDlgPay)
        .Type(res::pay::kAmountEdit, "12.50")
        .Click(res::kIdOk)
        .Do([&](fw::Dialog& d) {
            const CMainDlg& w = Main(d);
            EXPECT_EQ(w.Table().GetBillText(5, kNameColumn), "WATER");
            EXPECT_EQ(w.Table().GetBillText(5, kAmountColumn), "$12.50");
            EXPECT_EQ(w.Table().GetBillText(5, kBalanceColumn), "$-12.50");
            EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "6");
            EXPECT_EQ(w.GetItemText(m::kPaidThisMonthLabel), "$773.70");
            EXPECT_TRUE(d.grab().save(shot));
        })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    EXPECT_FALSE(app.InitInstance());
    user.VerifyDone();
    EXPECT_FALSE(QPixmap(shot).isNull());
    EXPECT_EQ(Read("usr1.dat").substr(0, 20), "108\r\nCar Insurance\r\n");
    EXPECT_EQ(SizeOf("history1.dat"), 160u) << "the payment's history entry";
}

// Two copies of the real program on one folder: the second says so and ends
// without touching any file; once the first is killed, its lock does not
// keep the next start out, and that start clears what a cut-short save left.
TEST_F(MainAppRun, OneCopyPerDataFolderAndAKilledCopyDoesNotBlock) {
    QProcess first;
    first.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    first.start(QStringLiteral(VENDRIKS_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());
    // It holds the lock once its login dialog has read the users file.
    QDeadlineTimer deadline(std::chrono::seconds(60));
    while (!(Exists("Vendriks.lock") && Exists(kUsersFileNameText)) && !deadline.hasExpired()) {
        QTest::qWait(50);
    }
    ASSERT_TRUE(Exists("Vendriks.lock") && Exists(kUsersFileNameText));
    const std::string leftover = "usr1.ini.tmp-999-1";
    Write(leftover, "cut short");
    const std::set<std::string> names = dir.Names();
    const std::string users = Read(kUsersFileNameText);

    {
        CMainApp second(dir.Path());
        user.ExpectMessage(
            "Vendriks is already running in this data folder.\n"
            "Please use the window that is open. This copy ends without changing any file.",
            "Vendriks", fw::MessageIcon::Stop);
        EXPECT_FALSE(second.InitInstance());
        EXPECT_TRUE(second.AnotherCopyRuns()) << "the program ends with a failure status";
        user.VerifyDone();
    }
    EXPECT_EQ(dir.Names(), names);
    EXPECT_EQ(Read(kUsersFileNameText), users);

    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    CMainApp next(dir.Path());
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Click(res::kIdCancel)
        .ExpectHelp(fw::HelpCommand::Quit);
    EXPECT_FALSE(next.InitInstance());
    EXPECT_FALSE(next.AnotherCopyRuns());
    user.VerifyDone();
    EXPECT_FALSE(Exists(leftover));
}

// Files larger than Vendriks reads, at start and at login: each is refused
// with its name and size, left as it is, and nothing aborts; the lock is let
// go when the person leaves.
TEST_F(MainAppRun, FilesLargerThanVendriksReadsAreRefusedAndTheLockLetGo) {
    const std::string refusedEnd = " bytes, more than the 67,108,864 bytes Vendriks reads.\nThe file is left as it is.";
    key = AddUser("ANNA", "pw", true);
    struct Case {
        std::string file;
        off_t size;
        const char* told;
    };
    const Case cases[] = {
        {BillFile(), off_t{4} << 30, "4,294,967,296"},
        {"schedule" + key + ".txt", (off_t{64} << 20) + 1, "67,108,865"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, "");
        ASSERT_EQ(::truncate(PathOf(c.file).c_str(), c.size), 0);
        {
            CMainApp app(dir.Path());
            user.ExpectDialog(res::kDlgMain)
                .ExpectDialog(res::kDlgLogin)
                .Type(res::login::kNameCombo, "ANNA")
                .Click(res::kIdOk)
                .ExpectMessage("Vendriks cannot use the file " + c.file + ": it holds " + c.told + refusedEnd,
                               "Vendriks file error", fw::MessageIcon::Stop)
                .ExpectDialog(res::kDlgLogin)
                .Click(res::kIdCancel)
                .ExpectHelp(fw::HelpCommand::Quit);
            EXPECT_FALSE(app.InitInstance());
            user.VerifyDone();
        }
        EXPECT_EQ(std::filesystem::file_size(PathOf(c.file)), static_cast<std::uintmax_t>(c.size));
        std::filesystem::remove(PathOf(c.file));
    }

    // A journal larger than any is not read, at start nor at login, and
    // the person is told with the system's reason.
    const std::string journal = "usr" + key + ".journal";
    Write(journal, "");
    ASSERT_EQ(::truncate(PathOf(journal).c_str(), off_t{64} << 30), 0);
    {
        CMainApp app(dir.Path());
        user.ExpectDialog(res::kDlgMain)
            .ExpectDialog(res::kDlgLogin)
            .Type(res::login::kNameCombo, "ANNA")
            .Click(res::kIdOk)
            .ExpectMessage("Vendriks could not finish putting back the files of an unfinished change: " +
                               PathOf(journal).string() + ": " + std::strerror(EFBIG) +
                               ".\n\nNo change can be saved until this is solved; Vendriks tries again at the next "
                               "start.",
                           "Vendriks file error", fw::MessageIcon::Stop)
            .PressKey(Qt::Key_Escape)
            .ExpectHelp(fw::HelpCommand::Quit);
        EXPECT_FALSE(app.InitInstance());
        user.VerifyDone();
    }
    EXPECT_EQ(std::filesystem::file_size(PathOf(journal)), std::uintmax_t{64} << 30);
    std::filesystem::remove(PathOf(journal));

    const std::set<std::string> names = dir.Names();
    ASSERT_EQ(::truncate(PathOf(kUsersFileNameText).c_str(), off_t{64} << 30), 0);
    {
        CMainApp app(dir.Path());
        user.ExpectDialog(res::kDlgMain)
            .ExpectDialog(res::kDlgLogin)
            .ExpectMessage("Vendriks cannot use the file Vendriks.usr: it holds 68,719,476,736" + refusedEnd,
                           "Vendriks file error", fw::MessageIcon::Stop)
            .Click(res::kIdCancel)
            .ExpectHelp(fw::HelpCommand::Quit);
        EXPECT_FALSE(app.InitInstance());
        user.VerifyDone();
    }
    EXPECT_EQ(std::filesystem::file_size(PathOf(kUsersFileNameText)), std::uintmax_t{64} << 30);
    EXPECT_EQ(dir.Names(), names) << "no copy made, the lock let go";
}

}  // namespace
}  // namespace vendriks::test
