// The main window run the way the program runs it: through the desktop's
// own user interface and Qt's event loop, the login nested inside the first
// paint, a person at the keyboard answering each window as it comes up.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "framework/desktop_user_interface.h"
#include "framework/report_list_view.h"
#include "tests/support/main_window_fixture.h"

namespace vendriks::test {
namespace {

constexpr int kPatienceMs = 10000;

TEST_F(MainWindowTest, RunsOnTheDesktopInterfaceWithTheLoginInsideTheFirstPaint) {
    const std::string key = AddUser("ANNA", "pw", true);
    Write("usr" + key + ".dat", kThreeBillsLf);
    fw::DesktopUserInterface desktop;
    fw::SetUserInterface(&desktop);

    bool loginSeen = false;
    int billsShown = -1;
    QElapsedTimer clock;
    clock.start();
    QTimer person;
    person.setInterval(5);
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* modal = dynamic_cast<fw::Dialog*>(QApplication::activeModalWidget());
        if (clock.elapsed() > kPatienceMs) {
            ADD_FAILURE() << "the windows did not come up as expected";
            if (modal != nullptr) modal->reject();
            return;
        }
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (modal->TemplateId() == res::kDlgLogin && !loginSeen) {
            loginSeen = true;
            modal->SetItemText(res::login::kNameCombo, "ANNA");
            QTest::keyClick(modal, Qt::Key_Return);
        } else if (modal->TemplateId() == res::kDlgMain && loginSeen) {
            billsShown = Main(*modal).GetListView(res::main_dlg::kBillList)->model()->rowCount();
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    person.start();
    const int result = RunMainWindow();
    person.stop();
    fw::SetUserInterface(&user);

    EXPECT_EQ(result, fw::kIdCancel);
    EXPECT_TRUE(loginSeen);
    EXPECT_EQ(billsShown, 3);
    EXPECT_EQ(Read("usr" + key + ".dat"), WithCrLf(kThreeBillsLf)) << "Escape saved the bills";
}

}  // namespace
}  // namespace vendriks::test
