// Nothing is lost however the program ends: a stop signal ends it as leaving
// does (what is not on disk is saved, the lock let go, status 0), the
// session's request to save is answered without asking anybody, and even a
// kill that cannot be answered loses no finished command. Every file the
// program makes is its owner's alone.

#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <string>

#include "app/main_app.h"
#include "bills/bill_file.h"
#include "framework/report_list_view.h"
#include "framework/resources.h"
#include "framework/session_end.h"
#include "history/history_store.h"
#include "tests/support/file_faults.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/ui_test_support.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;

using StopTest = MainWindowTest;

// ANNA, whose password is saved, logs in on the program's main window.
ScriptedUser& LogInAsAnna(ScriptedUser& user) {
    return user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Type(res::login::kNameCombo, "ANNA")
        .Click(res::kIdOk);
}

// What a person does before the program is stopped: adds a bill, pays
// Phone and raises Rent's balance, each command seen to its end.
ScriptedUser& WorkAsAnna(ScriptedUser& user) {
    return LogInAsAnna(user)
        .Click(m::kAddButton)
        .ExpectDialog(res::kDlgAddBill)
        .Type(res::add_bill::kNameEdit, "water")
        .Click(res::kIdOk)
        .ClickListRow(m::kBillList, 0)
        .Click(m::kPayButton)
        .ExpectDialog(res::kDlgPay)
        .Type(res::pay::kAmountEdit, "12.50")
        .Click(res::kIdOk)
        .ClickListRow(m::kBillList, 1)
        .Click(m::kBalanceButton)
        .ExpectDialog(res::kDlgBalance)
        .Type(res::balance::kAmountEdit, "5")
        .Click(res::kIdOk);
}

// A fresh start shows all three changes, and the history store holds the
// payment.
void ExpectTheWorkKept(const std::filesystem::path& dir, const std::string& key) {
    BillTable table;
    const UserFiles files{dir, key};
    EXPECT_TRUE(LoadBills(files, table, kTestToday, 0).readToEnd);
    ASSERT_EQ(table.GetBillCount(), 4);
    EXPECT_EQ(table.GetBillText(0, kNameColumn), "Phone");
    EXPECT_EQ(table.GetBillText(0, kAmountColumn), "$12.50");
    EXPECT_EQ(table.GetBillText(0, kBalanceColumn), "$-25.00");
    EXPECT_EQ(table.GetBillText(1, kBalanceColumn), "$5.00");
    EXPECT_EQ(table.GetBillText(3, kNameColumn), "WATER");
    const std::vector<std::string> payments = ReadPaymentLines(files, "Phone");
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_NE(payments[0].find("$12.50"), std::string::npos) << payments[0];
}

// Everything in the folder is its owner's alone.
void ExpectPrivateFiles(const ScratchDir& dir) { EXPECT_EQ(NotPrivate(dir.Path()), std::vector<std::string>{}); }

// The run of this test program that plays the person at work, started by
// the test below with the data folder and the stop to raise in these
// variables; skipped in any other run.
const char* const kChildFolder = "VENDRIKS_TEST_STOP_FOLDER";
const char* const kChildStop = "VENDRIKS_TEST_STOP_SIGNAL";
const char* const kChildScene = "VENDRIKS_TEST_STOP_SCENE";

// The moments at which the person at work is stopped.
enum class Scene {
    kAfterTheWork,          // a moment after the last command ended
    kDuringBalanceWarning,  // while Pay's balance warning is up
    kWithASaveThatFails,    // with the widths changed and the settings file unusable
};

// Raises the stop and lets the program answer it.
void StopNow(int stop) {
    ::raise(stop);
    QTest::qWait(30000);
}

TEST(StopTestChild, PersonAtWorkUntilStopped) {
    if (!qEnvironmentVariableIsSet(kChildFolder)) {
        GTEST_SKIP() << "run by the StopTest tests";
    }
    const std::filesystem::path folder = qEnvironmentVariable(kChildFolder).toStdString();
    const int stop = qEnvironmentVariableIntValue(kChildStop);
    const auto scene = static_cast<Scene>(qEnvironmentVariableIntValue(kChildScene));
    ScriptedUser user;
    CMainApp app(folder);
    switch (scene) {
    case Scene::kAfterTheWork:
        WorkAsAnna(user).Do([stop](fw::Dialog&) { StopNow(stop); });
        break;
    case Scene::kDuringBalanceWarning:
        LogInAsAnna(user)
            .ClickListRow(m::kBillList, 0)
            .Click(m::kPayButton)
            .ExpectDialog(res::kDlgPay)
            .Type(res::pay::kAmountEdit, "5")
            .Click(res::kIdOk)
            .ExpectMessage(fw::LoadStringResource(res::str::kBalanceWarning), "Pay", fw::MessageIcon::Exclamation)
            .WhileShown([stop] { StopNow(stop); });
        break;
    case Scene::kWithASaveThatFails:
        WorkAsAnna(user).Do([stop, folder](fw::Dialog& d) {
            d.GetListView(m::kBillList)->SetColumnWidth(0, 211);
            const UserFiles files{folder, "1"};
            std::filesystem::remove(files.SettingsPath());
            std::filesystem::create_directory(files.SettingsPath());
            StopNow(stop);
        });
        break;
    }
    app.InitInstance();
    std::_Exit(EXIT_FAILURE);  // not stopped
}

// Runs the person at work in a run of this test program, started under the
// usual umask, until the stop ends it.
void RunStopped(QProcess& atWork, const std::filesystem::path& folder, int stop, Scene scene) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolder), QString::fromStdString(folder.string()));
    environment.insert(QString::fromLatin1(kChildStop), QString::number(stop));
    environment.insert(QString::fromLatin1(kChildScene), QString::number(static_cast<int>(scene)));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    atWork.setProcessEnvironment(environment);
    const ScopedUmask umask(022);
    atWork.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=StopTestChild.PersonAtWorkUntilStopped")});
}

// Each stop comes a moment after the last command ended, to the program at
// work (a run of this test program, started under the usual umask). A stop
// signal ends it with status 0 and lets go of the lock; a kill cannot be
// answered, and loses nothing all the same.
TEST_F(StopTest, AStopOfAnyKindKeepsEveryFinishedCommand) {
    const int kStops[] = {SIGTERM, SIGINT, SIGHUP, SIGKILL};
    for (const int stop : kStops) {
        SCOPED_TRACE(strsignal(stop));
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        key = AddUser("ANNA", "pw", true);
        Write(BillFile(), kThreeBillsLf);
        SetMode(PathOf(BillFile()), 0600);  // the only file not made by the program

        QProcess atWork;
        RunStopped(atWork, dir.Path(), stop, Scene::kAfterTheWork);
        ASSERT_TRUE(atWork.waitForFinished(120000));
        if (stop == SIGKILL) {
            EXPECT_EQ(atWork.exitStatus(), QProcess::CrashExit);
        } else {
            EXPECT_EQ(atWork.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(atWork.exitCode(), 0) << atWork.readAllStandardOutput().toStdString();
            EXPECT_FALSE(Exists("Vendriks.lock")) << "the lock is let go";
        }
        ExpectTheWorkKept(dir.Path(), key);
        ExpectPrivateFiles(dir);
    }
}

// A stop while Pay's balance warning is up ends the program with status 0
// and leaves the bill wholly as it was, its history with it: the payment
// had not begun.
TEST_F(StopTest, AStopDuringTheBalanceWarningLeavesTheBillWhollyOld) {
    key = AddUser("ANNA", "pw", true);
    ASSERT_EQ(key, "1");
    const std::string bills = "108\r\nPhone\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12345678\r\n90\r\n";
    Write(BillFile(), bills);
    Write(HistoryFile(), "");
    QProcess atWork;
    RunStopped(atWork, dir.Path(), SIGTERM, Scene::kDuringBalanceWarning);
    ASSERT_TRUE(atWork.waitForFinished(120000));
    EXPECT_EQ(atWork.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(atWork.exitCode(), 0) << atWork.readAllStandardOutput().toStdString();
    EXPECT_EQ(Read(BillFile()), bills);
    EXPECT_EQ(Read(HistoryFile()), "");
    EXPECT_FALSE(Exists("Vendriks.lock"));
}

// A stop whose save cannot keep a change says on standard error what was
// not saved and why, and ends with a status other than 0; the lock is let
// go all the same.
TEST_F(StopTest, AStopWhoseSaveFailsSaysSoAndEndsWithAFailure) {
    key = AddUser("ANNA", "pw", true);
    ASSERT_EQ(key, "1");
    Write(BillFile(), kThreeBillsLf);
    QProcess atWork;
    RunStopped(atWork, dir.Path(), SIGTERM, Scene::kWithASaveThatFails);
    ASSERT_TRUE(atWork.waitForFinished(120000));
    EXPECT_EQ(atWork.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(atWork.exitCode(), 0);
    const std::string said = atWork.readAllStandardError().toStdString();
    EXPECT_NE(said.find("Vendriks could not save the file " + PathOf("usr1.ini").string() +
                        ": it is not a regular file"),
              std::string::npos)
        << said;
    EXPECT_FALSE(Exists("Vendriks.lock"));
    ExpectTheWorkKept(dir.Path(), key);
}

// The desktop session's request to save is answered at once without asking
// anything, and the program goes on: the column widths, which otherwise wait
// for the next save, are on disk with the rest.
TEST_F(StopTest, TheSessionsRequestToSaveSavesWithoutAsking) {
    key = AddUser("ANNA", "pw", true);
    Write(BillFile(), kThreeBillsLf);
    CMainApp app(dir.Path());
    WorkAsAnna(user)
        .Do([&](fw::Dialog& d) {
            d.GetListView(m::kBillList)->SetColumnWidth(0, 211);
            auto* sessionEnd = QCoreApplication::instance()->findChild<fw::SessionEnd*>();
            ASSERT_NE(sessionEnd, nullptr);
            emit sessionEnd->SaveRequested();
            EXPECT_NE(Read("usr" + key + ".ini").find("col0=211"), std::string::npos);
            ExpectTheWorkKept(dir.Path(), key);
            EXPECT_FALSE(d.HasEnded()) << "the program goes on until the session ends it";
        })
        .PressKey(Qt::Key_Escape)
        .ExpectHelp(fw::HelpCommand::Quit);
    EXPECT_FALSE(app.InitInstance());
    user.VerifyDone();
}

}  // namespace
}  // namespace vendriks::test
