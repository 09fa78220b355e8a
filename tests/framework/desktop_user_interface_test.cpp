/*
 * Exercises the desktop user interface layer against real Qt widgets: turning shell targets into
 * URL text, running template dialogs modally, building message boxes, mapping keys to their
 * answers, and opening and closing the shared help window. Every modal call blocks in its own
 * event loop, so each test first queues its answer with AnswerLater and only then makes the call.
 * The queued answer finds the active modal widget and acts on it. The value expected back is
 * always one of the dialog result ids such as kIdOk, kIdCancel, kIdYes or kIdNo.
 */
#include "framework/desktop_user_interface.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "framework/dialog_units.h"
#include "framework/message_box_dialog.h"
#include "framework/help_viewer.h"
#include <QTextBrowser>

namespace vendriks::fw {
namespace {

// Only blanks right after "mailto:" are dropped, so "mailto: " ends as bare "mailto:" and the
// blank inside the http path stays.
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
    // A zero-delay single shot fires only once control reaches an event loop, which here is the
    // loop the modal call starts; answer is captured by value because AnswerLater has returned by
    // then.
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        // ASSERT_NE in a void lambda returns only from the lambda, so with no modal window the
        // answer is skipped.
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

// One template with only an OK button serves both keys; each pass builds a fresh Dialog, and
// Escape still yields kIdCancel.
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
        // Ending must also hide the dialog, not only return a result.
        EXPECT_FALSE(dialog.isVisible());
    }
}

// Every kind of message box is a dialog of the program's own: the dialogs'
// font and face, the text as it is (an "&" too), the icon of its kind, and
// buttons with text only.
TEST(DesktopUserInterface, EveryMessageBoxKindIsTheProgramsOwnDialog) {
    DesktopUserInterface desktop;
    // A default-constructed template carries the font name and point size the dialogs use, so the
    // box is compared against that same font.
    const DialogTemplate dialogs;
    const QFont dialogFont = DialogFont(dialogs.fontName, dialogs.pointSize);
    // The "<b>" and "&" must come out literally, neither as markup nor as a mnemonic.
    const std::string text = "No Bills in list\n<b> & Co";
    // Filled only on the Ok pass of each icon, so each icon kind with a picture adds one image.
    std::vector<QImage> pictures;
    for (MessageIcon icon :
         {MessageIcon::Stop, MessageIcon::Exclamation, MessageIcon::Question, MessageIcon::Information, MessageIcon::None}) {
        for (MessageButtons buttons : {MessageButtons::Ok, MessageButtons::YesNo}) {
            const std::string kind = DescribeIcon(icon) + " " + DescribeButtons(buttons);
            const QStringList expectedButtons =
                buttons == MessageButtons::Ok ? QStringList{"OK"} : QStringList{"&Yes", "&No"};
            // Capturing by reference holds because MessageBox below blocks until this answer has
            // run.
            AnswerLater([&](QWidget* modal) {
                auto* box = qobject_cast<MessageBoxDialog*>(modal);
                ASSERT_NE(box, nullptr) << kind;
                EXPECT_EQ(box->font(), dialogFont) << kind;
                EXPECT_EQ(box->palette().color(QPalette::Window), QColor(192, 192, 192)) << kind;
                EXPECT_EQ(box->windowTitle().toStdString(), "List") << kind;
                const auto* label = box->Item<QLabel>(MessageBoxDialog::kTextId);
                ASSERT_NE(label, nullptr) << kind;
                EXPECT_EQ(label->text().toStdString(), text) << kind;
                EXPECT_EQ(label->buddy(), nullptr) << kind << ": the \"&\" would be taken for a mnemonic";
                const auto* picture = box->Item<QLabel>(MessageBoxDialog::kIconId);
                EXPECT_EQ(picture != nullptr, icon != MessageIcon::None) << kind;
                if (picture != nullptr && buttons == MessageButtons::Ok) {
                    pictures.push_back(picture->pixmap().toImage());
                }
                QStringList texts;
                // Button texts are gathered in child order and compared as one list: "OK" for Ok,
                // "&Yes" then "&No" for YesNo.
                for (const QPushButton* button : box->findChildren<QPushButton*>()) {
                    texts << button->text();
                    EXPECT_TRUE(button->icon().isNull()) << kind << ": " << button->text().toStdString();
                    EXPECT_EQ(button->font(), dialogFont) << kind;
                }
                EXPECT_EQ(texts, expectedButtons) << kind;
                // The command id sent here is the value MessageBox must return below.
                box->SendCommand(buttons == MessageButtons::Ok ? kIdOk : kIdYes);
            });
            EXPECT_EQ(desktop.MessageBox(nullptr, text, "List", icon, buttons),
                      buttons == MessageButtons::Ok ? kIdOk : kIdYes)
                << kind;
        }
    }
    // Five icon kinds minus None leave 4 pictures; the loops below compare each of the 6 pairs.
    ASSERT_EQ(pictures.size(), 4u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_FALSE(pictures[i].isNull()) << i;
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_NE(pictures[i], pictures[j]) << "icons " << i << " and " << j << " look alike";
        }
    }
}

// The keys of any message box: Return presses the default button, or the
// one with the focus; Escape and the close box answer OK or No; a mnemonic
// letter presses its button, with Alt or without.
TEST(DesktopUserInterface, MessageBoxKeysAnswerAsOnAnyMessageBox) {
    DesktopUserInterface desktop;
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    // Each case sends its keys in order and names the id the box must return.
    const struct {
        const char* name;
        MessageButtons buttons;
        Keys keys;
        int result;
    } cases[] = {
        {"Return on OK", MessageButtons::Ok, {{Qt::Key_Return, Qt::NoModifier}}, kIdOk},
        {"Escape on OK", MessageButtons::Ok, {{Qt::Key_Escape, Qt::NoModifier}}, kIdOk},
        {"Return", MessageButtons::YesNo, {{Qt::Key_Return, Qt::NoModifier}}, kIdYes},
        {"Enter", MessageButtons::YesNo, {{Qt::Key_Enter, Qt::KeypadModifier}}, kIdYes},
        {"Escape", MessageButtons::YesNo, {{Qt::Key_Escape, Qt::NoModifier}}, kIdNo},
        {"N", MessageButtons::YesNo, {{Qt::Key_N, Qt::NoModifier}}, kIdNo},
        {"Alt+N", MessageButtons::YesNo, {{Qt::Key_N, Qt::AltModifier}}, kIdNo},
        {"Tab, Return", MessageButtons::YesNo, {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}},
         kIdNo},
        {"Tab, Y", MessageButtons::YesNo, {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Y, Qt::NoModifier}}, kIdYes},
        {"a letter of no button", MessageButtons::YesNo, {{Qt::Key_X, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}},
         kIdNo},
    };
    for (const auto& c : cases) {
        AnswerLater([&](QWidget* modal) {
            for (const auto& [key, modifiers] : c.keys) {
                // Keys go to the focused widget, so after Tab the next key lands on the newly
                // focused button; the box itself is the fallback.
                QWidget* focused = modal->focusWidget();
                QTest::keyClick(focused != nullptr ? focused : modal, key, modifiers);
            }
        });
        EXPECT_EQ(desktop.MessageBox(nullptr, "Reset Balance to $0.00?", "PHONE", MessageIcon::Question, c.buttons),
                  c.result)
            << c.name;
    }
    // close() stands for the close box; on YesNo that answers kIdNo.
    AnswerLater([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(desktop.MessageBox(nullptr, "Sure?", "Delete all", MessageIcon::Exclamation, MessageButtons::YesNo),
              kIdNo)
        << "the close box";
}

}  // namespace
}  // namespace vendriks::fw

namespace vendriks::fw {
namespace {

TEST(DesktopUserInterface, HelpOpensTheDocumentOnceAndQuitClosesIt) {
    DesktopUserInterface desktop;
    // Contents opens the help window, whose text must hold a known topic heading.
    desktop.Help(nullptr, HelpCommand::Contents, 0);
    HelpViewer* viewer = HelpViewer::Current();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains("Paying a bill"));
    // A context request with id 152 reuses the open window.
    desktop.Help(nullptr, HelpCommand::Context, 152);
    EXPECT_EQ(HelpViewer::Current(), viewer) << "one help window serves the program";
    // Quit hides the window at once, but Current stays set until the deferred delete runs.
    desktop.Help(nullptr, HelpCommand::Quit, 0);
    EXPECT_FALSE(viewer->isVisible());
    // Running posted DeferredDelete events completes deleteLater, after which Current reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HelpViewer::Current(), nullptr);
    desktop.Help(nullptr, HelpCommand::Quit, 0);  // nothing open: nothing happens
}

}  // namespace
}  // namespace vendriks::fw
