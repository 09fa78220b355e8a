// The main window run the way the program runs it: through the desktop's
// own user interface and Qt's event loop, the login nested inside the first
// paint, a person at the keyboard answering each window as it comes up.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "framework/desktop_user_interface.h"
#include "framework/report_list_view.h"
#include "tests/support/main_window_fixture.h"

namespace vendriks::test {
namespace {

constexpr int kPatienceMs = 10000;

// The main window while it shows; the program runs one.
fw::Dialog* ShownMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<fw::Dialog*>(w);
        if (dialog != nullptr && dialog->TemplateId() == res::kDlgMain && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// The main window is the application's own window, an ordinary top-level
// window that no window owns and that blocks none; the login is a dialog
// modal to it and placed over it.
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
        fw::Dialog* main = ShownMainWindow();
        if (clock.elapsed() > kPatienceMs) {
            ADD_FAILURE() << "the windows did not come up as expected";
            person.stop();
            if (modal != nullptr) modal->reject();
            if (main != nullptr) main->reject();
            return;
        }
        if (main == nullptr) {
            return;
        }
        if (modal != nullptr && modal->isVisible() && modal->TemplateId() == res::kDlgLogin && !loginSeen) {
            loginSeen = true;
            EXPECT_EQ(main->windowType(), Qt::Window);
            EXPECT_EQ(main->windowModality(), Qt::NonModal);
            EXPECT_TRUE(main->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_EQ(main->windowHandle()->transientParent(), nullptr);
            EXPECT_EQ(modal->windowType(), Qt::Dialog);
            EXPECT_EQ(modal->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(modal->windowHandle()->transientParent(), main->windowHandle());
            modal->SetItemText(res::login::kNameCombo, "ANNA");
            QTest::keyClick(modal, Qt::Key_Return);
        } else if (modal == nullptr && loginSeen && billsShown < 0) {
            billsShown = Main(*main).GetListView(res::main_dlg::kBillList)->model()->rowCount();
            QTest::keyClick(main, Qt::Key_Escape);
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
    EXPECT_EQ(ShownMainWindow(), nullptr) << "the main window is gone when its run ends";
}

}  // namespace
}  // namespace vendriks::test
