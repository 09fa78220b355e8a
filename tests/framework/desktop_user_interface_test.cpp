#include "framework/desktop_user_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "framework/help_viewer.h"
#include <QTextBrowser>

namespace vendriks::fw {
namespace {

TEST(DesktopUserInterface, MailLinksLoseTheBlanksAfterTheScheme) {
    const struct {
        const char* target;
        const char* url;
    } cases[] = {
        {"mailto: help@example.invalid", "mailto:help@example.invalid"},
        {"mailto:   help@example.invalid", "mailto:help@example.invalid"},
        {"mailto:help@example.invalid", "mailto:help@example.invalid"},
        {"mailto: ", "mailto:"},
        {"http://example.invalid/a b", "http://example.invalid/a b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellUrlText(c.target), c.url) << c.target;
    }
}

// Answers the next modal window once the event loop runs.
void AnswerLater(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

TEST(DesktopUserInterface, RunsARealModalDialogUntilItEnds) {
    DialogTemplate t;
    t.id = 530;
    t.caption = "Real";
    t.w = 100;
    t.h = 40;
    ControlTemplate ok;
    ok.id = kIdOk;
    ok.kind = ControlKind::PushButton;
    ok.w = 40;
    ok.h = 14;
    ok.text = "&OK";
    ok.style = kDefault;
    t.controls = {ok};
    DesktopUserInterface desktop;
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        Dialog dialog(t, nullptr);
        AnswerLater([key](QWidget* modal) { QTest::keyClick(modal, static_cast<Qt::Key>(key)); });
        EXPECT_EQ(desktop.RunModal(dialog), key == Qt::Key_Return ? kIdOk : kIdCancel);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(DesktopUserInterface, MessageBoxShowsItsTextAndReturnsTheButtonPressed) {
    DesktopUserInterface desktop;
    const struct {
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        int result;
    } cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, kIdOk},
        {MessageButtons::YesNo, QMessageBox::Yes, kIdYes},
        {MessageButtons::YesNo, QMessageBox::No, kIdNo},
    };
    for (const auto& c : cases) {
        std::string seenText;
        std::string seenCaption;
        AnswerLater([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seenText = box->text().toStdString();
            seenCaption = box->windowTitle().toStdString();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            box->button(c.press)->click();
        });
        EXPECT_EQ(desktop.MessageBox(nullptr, "No Bills in list\n<b>", "List", MessageIcon::Stop, c.buttons),
                  c.result);
        EXPECT_EQ(seenText, "No Bills in list\n<b>");
        EXPECT_EQ(seenCaption, "List");
    }
}

}  // namespace
}  // namespace vendriks::fw

namespace vendriks::fw {
namespace {

TEST(DesktopUserInterface, HelpOpensTheDocumentOnceAndQuitClosesIt) {
    DesktopUserInterface desktop;
    desktop.Help(nullptr, HelpCommand::Contents, 0);
    HelpViewer* viewer = HelpViewer::Current();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains("Paying a bill"));
    desktop.Help(nullptr, HelpCommand::Context, 152);
    EXPECT_EQ(HelpViewer::Current(), viewer) << "one help window serves the program";
    desktop.Help(nullptr, HelpCommand::Quit, 0);
    EXPECT_FALSE(viewer->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HelpViewer::Current(), nullptr);
    desktop.Help(nullptr, HelpCommand::Quit, 0);  // nothing open: nothing happens
}

}  // namespace
}  // namespace vendriks::fw
