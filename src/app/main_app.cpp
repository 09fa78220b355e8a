#include "app/main_app.h"

#include <QApplication>
#include <QTimer>
#include <utility>

#include "framework/app_clock.h"
#include "framework/dialog.h"
#include "framework/splash.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace {
constexpr int kSplashSeconds = 1;
}  // namespace

CMainApp::CMainApp(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
    fw::Dialog::SetApplicationCommandHandler(&CMainApp::OnApplicationCommand);
}

CMainApp::~CMainApp() { fw::Dialog::SetApplicationCommandHandler({}); }

bool CMainApp::InitApplication() {
    splash_ = fw::ShowSplashScreen(fw::AppClock(), kSplashSeconds, res::kSplashBitmap);
    return true;
}

bool CMainApp::InitInstance() {
    CMainDlg mainWindow(dataDir_);
    // The splash picture stays until the main window is up and paints over
    // where it stood.
    QTimer::singleShot(0, &mainWindow, [this] { splash_.reset(); });
    mainWindow.DoModal();
    splash_.reset();
    return false;
}

bool CMainApp::OnApplicationCommand(int commandId) {
    QWidget* active = QApplication::activeWindow();
    const auto* dialog = dynamic_cast<const fw::Dialog*>(active);
    const int context = dialog != nullptr ? dialog->TemplateId() : res::kDlgMain;
    switch (commandId) {
    case res::cmd::kHelpContents:
        fw::GetUserInterface().Help(active, fw::HelpCommand::Contents, context);
        return true;
    case res::cmd::kHelpTopics:
    case res::cmd::kHelp:
        fw::GetUserInterface().Help(active, fw::HelpCommand::Context, context);
        return true;
    default:
        return false;
    }
}

}  // namespace vendriks
