#pragma once

// The scripted user: the tests' UserInterface. A test writes down, in order,
// what the user will meet and do, then runs the code under test:
//
//     test::ScriptedUser user;
//     user.ExpectDialog(res::kDlgAddBill)
//         .Type(res::add_bill::kNameEdit, "phone")
//         .Click(res::kIdOk)
//         .ExpectMessage("BILL ALREADY IN LIST", "Bill Name", fw::MessageIcon::Stop);
//     mainWindow.OnAddBill();
//
// Modal dialogs run without an event loop: the dialog is initialised and
// shown (offscreen), the steps that follow its ExpectDialog are played on it
// through real key and mouse events, and it must have ended by then. Message
// boxes, pop-up menus, shell and help calls, and nested dialogs that appear
// while a step runs take the next steps of the same script. Whatever appears
// unscripted fails the test with a description and is closed with Cancel or
// No; steps left over fail the test when the user goes away (or VerifyDone).
//
// Control steps act on the innermost modal dialog, or on an open modeless
// window named with In(templateId). Play() runs control steps outside any
// modal run, for tests that drive a modeless window.

#include <QPoint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/menu.h"
#include "framework/user_interface.h"

namespace vendriks::test {

class ScriptedUser : public fw::UserInterface {
public:
    // Installs itself as the program's user interface.
    ScriptedUser();
    ~ScriptedUser() override;
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // ---- what appears
    ScriptedUser& ExpectDialog(int templateId);
    ScriptedUser& ExpectMessage(const std::string& text, const std::string& caption, fw::MessageIcon icon,
                                fw::MessageButtons buttons = fw::MessageButtons::Ok, int answer = fw::kIdOk);
    // Chooses commandId (0: dismiss the menu); check may look at the items first.
    ScriptedUser& ExpectPopup(const std::string& menuName, int commandId,
                              std::function<void(const fw::PopupMenu&)> check = {});
    ScriptedUser& ExpectShell(const std::string& target);
    // The file chooser asked for a file to save: answers path ("" cancels).
    ScriptedUser& ExpectSaveFile(const std::string& caption, const std::string& path);
    ScriptedUser& ExpectHelp(fw::HelpCommand command);
    // Runs action while the message box expected last is shown, before it
    // is answered: what happens to a program whose box is up.
    ScriptedUser& WhileShown(std::function<void()> action);

    // ---- what the user does (in the current window)
    // The following control steps act on the open window of this template;
    // 0 goes back to the innermost modal dialog.
    ScriptedUser& In(int templateId);
    // Replaces the control's text by typing (select all, then keys).
    ScriptedUser& Type(int controlId, const std::string& text);
    // Types at the end of what the control holds.
    ScriptedUser& TypeMore(int controlId, const std::string& text);
    // A left click on a button, check box, radio button or Forms control.
    ScriptedUser& Click(int controlId);
    // A key to the focused control (Enter, Escape, Tab, Alt+letter ...).
    ScriptedUser& PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses the keys as the keyboard does, through the active window, so
    // that its shortcuts and menu keys see them before the focus does.
    ScriptedUser& PressShortcut(int key, Qt::KeyboardModifiers modifiers);
    // List box: selects exactly these lines (Ctrl+click for more than one).
    ScriptedUser& SelectListLines(int controlId, std::vector<int> lines);
    // Combo box: chooses a line of its list.
    ScriptedUser& SelectComboLine(int controlId, int index);
    // Report list view: clicks on a row (-1: below the last row).
    ScriptedUser& ClickListRow(int controlId, int row);
    ScriptedUser& RightClickListRow(int controlId, int row);
    ScriptedUser& ClickHeader(int controlId, int column, Qt::MouseButton button = Qt::LeftButton);
    // Chooses a menu bar item; a missing or grayed item fails.
    ScriptedUser& ChooseMenu(int commandId);
    // The close box.
    ScriptedUser& CloseWindow();
    // Anything else: code run on the window when the script gets there.
    ScriptedUser& Do(std::function<void(fw::Dialog&)> action);

    // Plays control steps at the head of the script outside a modal run.
    void Play();
    // Fails for every step not used yet, and forgets them.
    void VerifyDone();
    bool Done() const { return steps_.empty(); }
    // Drops the steps not used yet without failing (for tests of a failure
    // whose later steps cannot be reached).
    void ForgetSteps() { steps_.clear(); }

    // The position handed to the last pop-up menu.
    QPoint LastPopupPosition() const { return lastPopupPos_; }

    // ---- UserInterface
    int RunModal(fw::Dialog& dialog) override;
    int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, fw::MessageIcon icon,
                   fw::MessageButtons buttons) override;
    int TrackPopupMenu(QWidget* owner, fw::PopupMenu& menu, const QPoint& globalPos) override;
    std::string ChooseSaveFile(QWidget* owner, const std::string& caption, const std::string& suggestedName,
                               const std::string& filters) override;
    void ShellOpen(const std::string& target) override;
    void Help(QWidget* owner, fw::HelpCommand command, int contextId) override;

    struct Step;

private:
    ScriptedUser& Add(Step step);
    bool HeadIsControlStep() const;
    void PlayControlStep(const Step& step);
    fw::Dialog* TargetOf(const Step& step) const;
    std::string DescribeHead() const;

    std::deque<Step> steps_;
    std::vector<fw::Dialog*> modal_;
    int window_ = 0;  // the template id set by In() while the script is written
    QPoint lastPopupPos_;
};

struct ScriptedUser::Step {
    enum class Kind {
        Dialog, Message, Popup, SaveFile, Shell, Help,  // what appears
        Type, TypeMore, Click, Key, SelectLines, SelectCombo, ClickRow, RightClickRow, ClickHeader,
        ChooseMenu, Close, Do, Shortcut,
    };
    Kind kind = Kind::Do;
    int window = 0;
    int id = 0;
    std::string text;
    std::string caption;
    fw::MessageIcon icon = fw::MessageIcon::None;
    fw::MessageButtons buttons = fw::MessageButtons::Ok;
    int answer = 0;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    Qt::MouseButton button = Qt::LeftButton;
    std::vector<int> lines;
    std::function<void(const fw::PopupMenu&)> checkPopup;
    std::function<void(fw::Dialog&)> action;
    std::function<void()> whileShown;
    fw::HelpCommand help = fw::HelpCommand::Contents;

    std::string Describe() const;
};

// Widgets of the layer driven the way a person would, for tests that hold
// the widget itself.
void TypeInto(QWidget* control, const std::string& text, bool replace = true);
void ClickOn(QWidget* control, Qt::MouseButton button = Qt::LeftButton, QPoint pos = QPoint());
// Lets queued work run (first paints, deferred deletions).
void ProcessEvents();

// The open modeless window of a template, as a person sees it: shown and
// not yet closed; nullptr when there is none.
fw::Dialog* OpenWindow(int templateId);

}  // namespace vendriks::test
