// The about and support boxes on the real main window: their texts to the
// character, each link handing exactly its address to the desktop once per
// click, other labels doing nothing, and the keyboard.

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>

#include "tests/support/main_window_fixture.h"

namespace vendriks::test {
namespace {

namespace cmd = res::cmd;

const char* const kMailLink = "mailto: support@vendriks.example";
const char* const kSupportPage = "https://www.vendriks.example/support";

// Every text the window shows in a label or static.
QStringList ShownTexts(const fw::Dialog& d) {
    QStringList texts;
    for (const QLabel* label : d.findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts;
}

using AboutSupportTest = MainWindowTest;

TEST_F(AboutSupportTest, AboutBoxShowsItsTextsAndItsMailLinkWritesToSupport) {
    StartLoggedIn()
        .ChooseMenu(cmd::kAbout)
        .ExpectDialog(res::kDlgAbout)
        .Do([](fw::Dialog& about) {
            EXPECT_EQ(about.windowTitle(), "About Vendriks");
            EXPECT_EQ(about.GetItemText(res::about::kVersionLabel), "Vendriks Version 1.08");
            EXPECT_EQ(about.GetItemText(res::about::kMailLink), "support@vendriks.example");
            EXPECT_EQ(about.GetItemText(res::kIdOk), "&OK");
            const QStringList texts = ShownTexts(about);
            EXPECT_TRUE(texts.contains("Report any bugs to:"));
            EXPECT_TRUE(texts.contains("E-Mail : "));
        })
        .Click(res::about::kMailLink)
        .ExpectShell(kMailLink)
        .Click(res::about::kMailLink)
        .ExpectShell(kMailLink)
        .Click(res::about::kVersionLabel)  // not a link: nothing happens
        .Click(res::about::kMakerLabel)
        .PressKey(Qt::Key_Return);  // OK, the default button
    // Escape closes it as well.
    user.ChooseMenu(cmd::kAbout).ExpectDialog(res::kDlgAbout).PressKey(Qt::Key_Escape);
    LeaveAndRun();
}

TEST_F(AboutSupportTest, SupportBoxShowsItsTextsAndHandsEachAddressToTheDesktop) {
    QPointer<fw::Dialog> box;
    StartLoggedIn()
        .ChooseMenu(cmd::kSupport)
        .In(res::kDlgSupport)
        .Do([&](fw::Dialog& support) {
            box = &support;
            EXPECT_EQ(support.windowTitle(), "Support Info");
            EXPECT_EQ(support.GetItemText(res::support::kCaption), "For Support Please go to  URL:");
            EXPECT_EQ(support.GetItemText(res::support::kWebLink), "www.vendriks.example");
            EXPECT_EQ(support.GetItemText(res::support::kMailCaption), "or email");
            EXPECT_EQ(support.GetItemText(res::support::kMailLink), "support@vendriks.example");
            EXPECT_EQ(support.GetItemText(res::kIdOk), "&OK");
        })
        .Click(res::support::kWebLink)
        .ExpectShell(kSupportPage)
        .Click(res::support::kMailLink)
        .ExpectShell(kMailLink)
        .Click(res::support::kCaption)  // not a link: nothing happens
        .Click(res::support::kMailCaption)
        .In(0)
        .Do([&](fw::Dialog& d) {
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kSupport));
            d.activateWindow();
            d.SendCommand(cmd::kSupport);  // again while open: the same box, to the front
            EXPECT_EQ(OpenWindow(res::kDlgSupport), box.data());
            EXPECT_EQ(QApplication::activeWindow(), box.data());
        })
        .In(res::kDlgSupport)
        .PressKey(Qt::Key_Return)  // OK, the default button
        .In(0)
        .Do([&](fw::Dialog& d) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(box.isNull()) << "a closed support box deletes itself";
            EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kSupport));
        });
    LeaveAndRun();
}

}  // namespace
}  // namespace vendriks::test
