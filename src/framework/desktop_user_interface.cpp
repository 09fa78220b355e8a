/*
 * Carries out the user-interface services on the real desktop: modal runs of dialogs, message
 * boxes, pop-up menus, the save-file chooser, opening links and help commands. RunModal is the
 * hub. It initialises the dialog, runs the owner-less application window in a local event loop and
 * any other dialog through QDialog::exec, and returns the code the dialog ended with. MessageBox
 * runs its box through RunModal too.
 */
#include "framework/desktop_user_interface.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QEventLoop>
#include <QUrl>

#include "framework/dialog.h"
#include "framework/help_viewer.h"
#include "framework/menu.h"
#include "framework/message_box_dialog.h"
#include "framework/templates.h"
#include "framework/text.h"

namespace vendriks::fw {

namespace {
constexpr const char* kMailScheme = "mailto:";

// The application's window runs as the ordinary top-level window it was
// made (not modal, not transient for a hidden leader) until it ends, so that
// every task bar and Alt+Tab list shows it; the dialogs it owns are modal to
// it.
void RunApplicationWindow(Dialog& dialog) {
    // The loop quits on the dialog's finished signal. It is not entered when the dialog already
    // ended while being shown, since no later finished would come to end it.
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    if (!dialog.HasEnded()) {
        loop.exec(QEventLoop::DialogExec);
    }
}
}  // namespace

int DesktopUserInterface::RunModal(Dialog& dialog) {
    dialog.InitialiseForRun();
    if (dialog.HasEnded()) {
        return dialog.ResultCode();  // ended while it initialised
    }
    // Only a window made as Qt::Window takes the local loop. Every other dialog is modal through
    // exec.
    if (dialog.windowType() == Qt::Window) {
        RunApplicationWindow(dialog);
    } else {
        dialog.exec();
    }
    return dialog.ResultCode();
}

int DesktopUserInterface::MessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                                     MessageIcon icon, MessageButtons buttons) {
    MessageBoxDialog box(text, caption, icon, buttons, owner);
    return RunModal(box);
}

int DesktopUserInterface::TrackPopupMenu(QWidget* /*owner*/, PopupMenu& menu, const QPoint& globalPos) {
    // exec blocks until the menu closes. The chosen command is read back from the menu afterwards.
    menu.Menu().exec(globalPos);
    return menu.ChosenCommand();
}

std::string ShellUrlText(const std::string& target) {
    const std::string scheme = kMailScheme;
    // Anything not starting with exactly "mailto:" passes unchanged. For example, "mailto:  x"
    // becomes "mailto:x", and "mailto:   " becomes "mailto:".
    if (target.compare(0, scheme.size(), scheme) != 0) {
        return target;
    }
    const std::size_t address = target.find_first_not_of(' ', scheme.size());
    return scheme + (address == std::string::npos ? std::string() : target.substr(address));
}

std::string DesktopUserInterface::ChooseSaveFile(QWidget* owner, const std::string& caption,
                                                 const std::string& suggestedName, const std::string& filters) {
    QString chosenFilter;
    QString path = QFileDialog::getSaveFileName(owner, ToQString(caption), ToQString(suggestedName),
                                                ToQString(filters), &chosenFilter);
    if (path.isEmpty()) {
        return std::string();
    }
    // "PNG picture (*.png)": the extension is what follows the "*".
    const QRegularExpressionMatch extension = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(chosenFilter);
    // The filter's extension is added only when the typed name has none. So "bills" with the PNG
    // filter becomes "bills.png", while "bills.txt" stays as typed.
    if (QFileInfo(path).suffix().isEmpty() && extension.hasMatch()) {
        path += extension.captured(1);
    }
    // QFile::encodeName gives the path in the local 8-bit encoding used for file names.
    return QFile::encodeName(path).toStdString();
}

void DesktopUserInterface::ShellOpen(const std::string& target) {
    QDesktopServices::openUrl(QUrl(ToQString(ShellUrlText(target)), QUrl::TolerantMode));
}

void DesktopUserInterface::Help(QWidget* owner, HelpCommand command, int contextId) {
    // Contents opens the help with an empty anchor. Context opens it at the topic's anchor. Quit
    // closes any open help window.
    switch (command) {
    case HelpCommand::Contents:
        HelpViewer::Open(owner, std::string());
        break;
    case HelpCommand::Context:
        HelpViewer::Open(owner, HelpTopicAnchor(contextId));
        break;
    case HelpCommand::Quit:
        HelpViewer::CloseOpen();
        break;
    }
}

}  // namespace vendriks::fw
