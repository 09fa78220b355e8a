/*
 * Tests ScriptedUser, a test helper that stands in for the user: each test queues the dialogs,
 * message boxes, shell opens, help calls and popup menus it expects, with the answers to give,
 * then drives framework code that reaches them through fw::GetUserInterface(). Steps are used in
 * order. A call unlike the next step is reported as a nonfatal gtest failure and refused: a dialog
 * is cancelled, a popup returns 0, a message box gives something other than the scripted answer.
 * Steps still unused when the ScriptedUser is destroyed also fail, so tests expecting failure
 * build it inside EXPECT_NONFATAL_FAILURE.
 */
#include "tests/support/ui_scripted_user.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "framework/menu.h"

namespace vendriks::test {
namespace {

using fw::MessageButtons;
using fw::MessageIcon;

constexpr int kDlgAsk = 510;
constexpr int kDlgOther = 511;
constexpr int kNameEdit = 10;
constexpr int kCmdPay = 32001;
constexpr int kCmdShowDay = 32002;

// The caption includes the id, which is where the "Ask 510" in the unexpected-dialog failure text
// comes from.
fw::DialogTemplate AskTemplate(int id) {
    fw::DialogTemplate d;
    d.id = id;
    d.caption = "Ask " + std::to_string(id);
    d.w = 120;
    d.h = 60;
    fw::ControlTemplate name;
    name.id = kNameEdit;
    name.kind = fw::ControlKind::Edit;
    name.x = 5;
    name.y = 5;
    name.w = 100;
    name.h = 12;
    name.style = fw::kBorder | fw::kUpperCase;
    fw::ControlTemplate ok;
    ok.id = fw::kIdOk;
    ok.kind = fw::ControlKind::PushButton;
    ok.x = 5;
    ok.y = 30;
    ok.w = 40;
    ok.h = 14;
    ok.text = "&OK";
    ok.style = fw::kDefault;
    d.controls = {name, ok};
    return d;
}

// Built once on first use and kept static, so every AskDlg refers to the same template for its
// whole life.
const fw::DialogTemplate& Ask() {
    static const fw::DialogTemplate t = AskTemplate(kDlgAsk);
    return t;
}

// Refuses an empty name with a message and asks again, the way the bill
// dialogs do: the dialog ends and a fresh one opens.
class AskDlg : public fw::Dialog {
public:
    AskDlg() : Dialog(Ask(), nullptr) {}
    // Recurses while OnOK refused the input: a refusal still ends the dialog with kIdOk and a
    // fresh AskDlg opens, which is why the first test scripts dialog 510 twice.
    static std::string AskName() {
        AskDlg dialog;
        if (dialog.DoModal() != fw::kIdOk) {
            return "(cancelled)";
        }
        return dialog.refused ? AskName() : dialog.name;
    }
    std::string name;
    bool refused = false;

protected:
    // The dialog ends with kIdOk whether or not the name was empty; refused is set only when the
    // message box answers kIdOk, and AskName uses it to decide whether to ask again.
    void OnOK() override {
        name = GetItemText(kNameEdit);
        if (name.empty()) {
            refused = MessageBox("PLEASE TYPE A NAME", "Bill Name", MessageIcon::Stop) == fw::kIdOk;
        }
        EndDialog(fw::kIdOk);
    }
};

TEST(ScriptedUser, AnswersNestedMessagesAndDialogsFromOneScript) {
    ScriptedUser user;
    // Clicking OK on the empty edit raises the Stop message, whose kIdOk answer makes AskName
    // reopen the dialog. Typing "phone" and pressing Return then submits it, and the kUpperCase
    // edit yields "PHONE".
    user.ExpectDialog(kDlgAsk)
        .Click(fw::kIdOk)
        .ExpectMessage("PLEASE TYPE A NAME", "Bill Name", MessageIcon::Stop)
        .ExpectDialog(kDlgAsk)
        .Type(kNameEdit, "phone")
        .PressKey(Qt::Key_Return);
    EXPECT_EQ(AskDlg::AskName(), "PHONE");
    // Done() confirms that every queued step was used.
    EXPECT_TRUE(user.Done());
}

TEST(ScriptedUser, ReturnsTheScriptedAnswerOfAYesNoBox) {
    ScriptedUser user;
    // Each pass queues one message step and uses it at once, so one ScriptedUser serves both
    // answers.
    for (int answer : {fw::kIdYes, fw::kIdNo}) {
        user.ExpectMessage("Sure?", "Delete all", MessageIcon::Exclamation, MessageButtons::YesNo, answer);
        EXPECT_EQ(fw::GetUserInterface().MessageBox(nullptr, "Sure?", "Delete all", MessageIcon::Exclamation,
                                                    MessageButtons::YesNo),
                  answer);
    }
}

TEST(ScriptedUser, MessageBoxUnlikeTheScriptFailsAndIsRefused) {
    // Each row differs from the scripted box only in the field its name gives. The name is
    // streamed into the check so a failure points at that row.
    const struct {
        const char* name;
        std::string text;
        std::string caption;
        MessageIcon icon;
        MessageButtons buttons;
    } shown[] = {
        {"text", "Sure!", "Delete all", MessageIcon::Exclamation, MessageButtons::YesNo},
        {"caption", "Sure?", "Delete", MessageIcon::Exclamation, MessageButtons::YesNo},
        {"icon", "Sure?", "Delete all", MessageIcon::Stop, MessageButtons::YesNo},
        {"buttons", "Sure?", "Delete all", MessageIcon::Exclamation, MessageButtons::Ok},
    };
    for (const auto& s : shown) {
        int result = 0;
        // The ScriptedUser is scoped inside the block so that failures it reports, including any
        // on destruction, are caught by the macro.
        EXPECT_NONFATAL_FAILURE(
            {
                ScriptedUser user;
                user.ExpectMessage("Sure?", "Delete all", MessageIcon::Exclamation, MessageButtons::YesNo,
                                   fw::kIdYes);
                result = fw::GetUserInterface().MessageBox(nullptr, s.text, s.caption, s.icon, s.buttons);
            },
            "Wrong message box");
        EXPECT_NE(result, fw::kIdYes) << s.name;
    }
}

TEST(ScriptedUser, UnexpectedDialogFailsAndIsCancelledUnopened) {
    AskDlg dialog;
    int result = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            result = dialog.DoModal();
        },
        "Unexpected dialog 510 \"Ask 510\"");
    // The unscripted dialog is cancelled before it is set up, so IsInitialised stays false.
    EXPECT_EQ(result, fw::kIdCancel);
    EXPECT_FALSE(dialog.IsInitialised());

    // A dialog other than the one expected is just as unexpected; the
    // expected step stays for what comes next.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.ExpectDialog(kDlgOther);
            AskDlg other;
            other.DoModal();
            EXPECT_FALSE(user.Done());
            user.ForgetSteps();
        },
        "the next step is dialog 511");
}

TEST(ScriptedUser, DialogStillOpenAfterItsStepsFailsAndIsCancelled) {
    AskDlg dialog;
    int result = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.ExpectDialog(kDlgAsk).Type(kNameEdit, "x");
            result = dialog.DoModal();
        },
        "is still open after its steps");
    // The script runs out while the dialog is open, so the helper ends it with kIdCancel; HasEnded
    // shows it was ended and not left running.
    EXPECT_EQ(result, fw::kIdCancel);
    EXPECT_TRUE(dialog.HasEnded());
}

// The shell step is never used before the user goes out of scope, so destruction reports it.
TEST(ScriptedUser, StepsLeftOverFail) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.ExpectShell("http://example.invalid/");
        },
        "never used: shell open \"http://example.invalid/\"");
}

TEST(ScriptedUser, ShellAndHelpCallsMustBeScripted) {
    {
        // Both calls match their steps in order, so this scope ends with no failure.
        ScriptedUser user;
        user.ExpectShell("mailto: help@example.invalid").ExpectHelp(fw::HelpCommand::Contents);
        fw::GetUserInterface().ShellOpen("mailto: help@example.invalid");
        fw::GetUserInterface().Help(nullptr, fw::HelpCommand::Contents, 0);
    }
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            fw::GetUserInterface().ShellOpen("http://example.invalid/");
        },
        "Unexpected shell open \"http://example.invalid/\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            fw::GetUserInterface().Help(nullptr, fw::HelpCommand::Contents, 0);
        },
        "Unexpected help contents; the script has no more steps");
}

// One popup holding an enabled Pay item, a separator and a grayed Show Day item. "POPUP" is the
// name that ExpectPopup matches.
fw::MenuTemplate PopupTemplate() {
    return {0,
            "POPUP",
            {{"popup",
              0,
              fw::kMenuNone,
              {{"&Pay...", kCmdPay, fw::kMenuNone, {}, {}},
               {"", 0, fw::kMenuSeparator, {}, {}},
               {"&Show Day", kCmdShowDay, fw::kMenuGrayed, {}, {}}},
              {}}}};
}

TEST(ScriptedUser, PopupMenuChoosesOnlyEnabledItemsAndShowsItsStates) {
    const fw::MenuTemplate menuTemplate = PopupTemplate();
    {
        ScriptedUser user;
        fw::PopupMenu menu(menuTemplate);
        menu.Items().Check(kCmdPay, true);
        // The callback receives the menu as shown, which lets the test see the check mark set just
        // before and the grayed state from the template.
        user.ExpectPopup("POPUP", kCmdPay, [](const fw::PopupMenu& shown) {
            EXPECT_TRUE(shown.Items().IsChecked(kCmdPay));
            EXPECT_FALSE(shown.Items().IsEnabled(kCmdShowDay));
        });
        EXPECT_EQ(fw::GetUserInterface().TrackPopupMenu(nullptr, menu, QPoint(10, 20)), kCmdPay);
        EXPECT_EQ(user.LastPopupPosition(), QPoint(10, 20));
    }
    int chosen = -1;
    // Choosing the grayed item is refused: a failure is reported and TrackPopupMenu returns 0.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            fw::PopupMenu menu(menuTemplate);
            user.ExpectPopup("POPUP", kCmdShowDay);
            chosen = fw::GetUserInterface().TrackPopupMenu(nullptr, menu, QPoint());
        },
        "has no enabled item 32002");
    EXPECT_EQ(chosen, 0);
}

}  // namespace
}  // namespace vendriks::test
