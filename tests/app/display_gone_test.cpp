// The built program on an X server of its own, driven the way a person
// drives it (keys and pointer through xdotool): when the X server ends
// after a payment, the program ends too (it neither hangs nor crashes), and
// the payment is in the bill data file and in the history store. Every file
// it made is its owner's alone.

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <chrono>
#include <string>

#include "bills/bill_file.h"
#include "history/history_store.h"
#include "tests/support/file_faults.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/ui_test_support.h"

namespace vendriks::test {
namespace {

constexpr int kWaitMs = 60000;

class DisplayGoneTest : public MainWindowTest {
protected:
    // Runs xdotool on the test's display; its output.
    QString Xdotool(const QStringList& args) {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        xdotool.setProcessEnvironment(environment);
        xdotool.start(QStringLiteral("xdotool"), args);
        xdotool.waitForFinished(10000);
        return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
    }

    // The first visible window whose name matches; empty when none.
    QString FindWindow(const QString& name) {
        return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name})
            .section(QLatin1Char('\n'), 0, 0);
    }

    // Every visible window, the pop-up menus too.
    QStringList VisibleWindows() {
        return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QString()})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString WaitForWindow(const QString& name, int ms = kWaitMs) {
        QDeadlineTimer deadline(ms);
        QString window;
        while ((window = FindWindow(name)).isEmpty() && !deadline.hasExpired()) {
            QTest::qWait(100);
        }
        return window;
    }

    void Focus(const QString& window) { Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}); }
    void Type(const QString& text) { Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}); }
    void Key(const QString& key) { Xdotool({QStringLiteral("key"), key}); }

    bool WaitUntil(const std::function<bool()>& done, int ms = kWaitMs) {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) {
            QTest::qWait(100);
        }
        return done();
    }

    QString display_;
};

TEST_F(DisplayGoneTest, TheXServerEndsAfterAPaymentAndThePaymentIsInBothFiles) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/packages.sh installs them)";
    }
    key = AddUser("ANNA", "pw", true);
    Write(BillFile(), kThreeBillsLf);
    SetMode(PathOf(BillFile()), 0600);  // the only file not made by the program

    // An X server of its own, on the first free display, which it names.
    QProcess xserver;
    xserver.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("1024x768x24")});
    ASSERT_TRUE(xserver.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] { return xserver.canReadLine() || xserver.waitForReadyRead(100); }));
    display_ = QLatin1Char(':') + QString::fromUtf8(xserver.readLine()).trimmed();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    {
        const ScopedUmask umask(022);
        program.start(QStringLiteral(VENDRIKS_PROGRAM), {});
    }
    ASSERT_TRUE(program.waitForStarted());

    // ANNA logs in: her password is saved.
    const QString login = WaitForWindow(QStringLiteral("^Vendrik Login$"));
    ASSERT_FALSE(login.isEmpty()) << "no login window";
    Focus(login);
    Type(QStringLiteral("ANNA"));
    Key(QStringLiteral("Return"));
    ASSERT_TRUE(WaitUntil([&] { return FindWindow(QStringLiteral("^Vendrik Login$")).isEmpty(); }));
    const QString main = WaitForWindow(QStringLiteral("Version 1\\.08$"));
    ASSERT_FALSE(main.isEmpty()) << "no main window";

    // A right click on a bill offers Pay; on anything else the list's own
    // pop-up comes, which Escape closes. The pointer goes down the list
    // until it meets a bill.
    QString pay;
    const QStringList before = VisibleWindows();
    const auto popupOpen = [&] { return VisibleWindows().size() > before.size(); };
    for (int y = 20; y <= 200 && pay.isEmpty(); y += 6) {
        Focus(main);
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), main, QStringLiteral("60"), QString::number(y),
                 QStringLiteral("click"), QStringLiteral("3")});
        if (!WaitUntil(popupOpen, 2000)) {
            continue;  // no pop-up here (the column titles)
        }
        Key(QStringLiteral("p"));
        pay = WaitForWindow(QStringLiteral("^Pay$"), 1000);
        if (pay.isEmpty()) {
            Key(QStringLiteral("Escape"));
            WaitUntil([&] { return !popupOpen(); }, 3000);
        }
    }
    ASSERT_FALSE(pay.isEmpty()) << "no bill took the right click";
    Focus(pay);
    Type(QStringLiteral("12.50"));
    Key(QStringLiteral("Return"));
    ASSERT_TRUE(WaitUntil([&] { return Read(BillFile()).find("\r\n12\r\n50\r\n") != std::string::npos; }))
        << "the payment is not in the bill data file";

    // The display goes away; the program ends with it.
    xserver.terminate();
    ASSERT_TRUE(xserver.waitForFinished(kWaitMs));
    ASSERT_TRUE(program.waitForFinished(kWaitMs)) << "the program hangs without its display";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the program crashed without its display";

    BillTable table;
    const UserFiles files{dir.Path(), key};
    EXPECT_TRUE(LoadBills(files, table, kTestToday, 0).readToEnd);
    ASSERT_EQ(table.GetBillCount(), 3);
    int paid = -1;
    for (int row = 0; row < table.GetBillCount(); ++row) {
        if (table.GetBillText(row, kAmountColumn) == "$12.50") {
            paid = row;
        }
    }
    ASSERT_GE(paid, 0) << "no row holds the payment";
    const std::vector<std::string> payments = ReadPaymentLines(files, table.GetBillText(paid, kNameColumn));
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_NE(payments[0].find("$12.50"), std::string::npos) << payments[0];
    EXPECT_EQ(NotPrivate(dir.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace vendriks::test
