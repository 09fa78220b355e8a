#pragma once

#include "framework/user_interface.h"

namespace vendriks::fw {

// The program's own user interface: real modal dialogs, message boxes and
// pop-up menus, the desktop's handler for web and mail links, and the help
// window.
class DesktopUserInterface : public UserInterface {
public:
    int RunModal(Dialog& dialog) override;
    int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons) override;
    int TrackPopupMenu(QWidget* owner, PopupMenu& menu, const QPoint& globalPos) override;
    std::string ChooseSaveFile(QWidget* owner, const std::string& caption, const std::string& suggestedName,
                               const std::string& filters) override;
    void ShellOpen(const std::string& target) override;
    void Help(QWidget* owner, HelpCommand command, int contextId) override;
};

// The address the desktop is handed for a shell target. A "mailto:" link may
// carry blanks between the scheme and the address; they are dropped.
std::string ShellUrlText(const std::string& target);

}  // namespace vendriks::fw
