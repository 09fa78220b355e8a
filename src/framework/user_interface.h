#pragma once

// Every modal interaction of the program passes through one UserInterface:
// running a modal dialog, a message box, a pop-up menu, the choice of a file
// to save, the shell and the help service. The program uses the desktop implementation, which runs the
// real thing; tests install a scripted user that answers from a script.

#include <QPoint>
#include <string>

#include "framework/dialog_results.h"

class QWidget;

namespace vendriks::fw {

class Dialog;
class PopupMenu;

enum class MessageIcon { None, Stop, Exclamation, Question, Information };
enum class MessageButtons { Ok, YesNo };

enum class HelpCommand {
    Contents,  // the help document at its table of contents
    Context,   // help for the active window
    Quit,      // close the help window this program opened
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Runs the dialog until it ends (EndDialog) and returns its result.
    virtual int RunModal(Dialog& dialog) = 0;
    // kIdOk, kIdYes or kIdNo.
    virtual int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons) = 0;
    // Shows the pop-up at a global position; the chosen command, 0 for none.
    virtual int TrackPopupMenu(QWidget* owner, PopupMenu& menu, const QPoint& globalPos) = 0;
    // Asks where to save a file, starting at suggestedName; filters are the
    // kinds of file offered ("PNG picture (*.png);;SVG drawing (*.svg)"). A
    // name typed without an extension takes that of the kind chosen. The
    // path in the system's encoding, empty when the person cancelled.
    virtual std::string ChooseSaveFile(QWidget* owner, const std::string& caption, const std::string& suggestedName,
                                       const std::string& filters) = 0;
    // Opens a web address or a "mailto:" link; failures are not reported.
    virtual void ShellOpen(const std::string& target) = 0;
    // contextId: the template id of the active window for HelpCommand::Context.
    virtual void Help(QWidget* owner, HelpCommand command, int contextId) = 0;
};

// The interface in use: the one installed, else the desktop implementation.
UserInterface& GetUserInterface();
// Installs an implementation (not owned); nullptr goes back to the desktop.
void SetUserInterface(UserInterface* ui);

std::string DescribeIcon(MessageIcon icon);
std::string DescribeButtons(MessageButtons buttons);

}  // namespace vendriks::fw
