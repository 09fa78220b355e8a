#include "app/main_app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/file_layer.h"
#include "core/journal.h"
#include "core/user_files.h"
#include "framework/app_clock.h"
#include "framework/dialog.h"
#include "framework/session_end.h"
#include "framework/splash.h"
#include "framework/templates.h"
#include "framework/user_interface.h"
#include "mainwnd/main_window.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace {
constexpr int kSplashSeconds = 1;
// Held in the data folder while a copy of the program works in it.
const char* const kLockFileName = kLockFileNameText;
}  // namespace

CMainApp::CMainApp(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), sessionEnd_(std::make_unique<fw::SessionEnd>(QCoreApplication::instance())) {
    fw::Dialog::SetApplicationCommandHandler(&CMainApp::OnApplicationCommand);
    // The desktop session's end and the stop signals, for the program's
    // whole life: what is not on disk is saved without asking anybody; a
    // save that fails keeps the old files whole.
    QObject::connect(sessionEnd_.get(), &fw::SessionEnd::SaveRequested, sessionEnd_.get(), [this] { SaveNow(); });
    QObject::connect(sessionEnd_.get(), &fw::SessionEnd::StopRequested, sessionEnd_.get(), [this] { Stop(); });
}

CMainApp::~CMainApp() { fw::Dialog::SetApplicationCommandHandler({}); }

std::optional<std::string> CMainApp::SaveNow() {
    if (mainWindow_) {
        return SaveWithoutAsking(*mainWindow_);
    }
    return std::nullopt;
}

// A stop ends the program as leaving does, with the lock let go, wherever
// the person was: every command is on disk when it ends, so a dialog or box
// left open loses at most the command it belonged to. A save that failed
// and lost something is said on standard error, and the status says so too.
void CMainApp::Stop() {
    const std::optional<std::string> lost = SaveNow();
    if (lock_) {
        lock_->unlock();
    }
    if (lost) {
        std::fprintf(stderr, "%s\n", lost->c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    std::_Exit(EXIT_SUCCESS);
}

bool CMainApp::InitApplication() {
    splash_ = fw::ShowSplashScreen(fw::AppClock(), kSplashSeconds, res::kSplashBitmap, [this] { PrepareInstance(); });
    return true;
}

void CMainApp::PrepareInstance() {
    // A second copy would save over the first one's changes. The lock is a
    // file in the folder that names the process holding it, so a copy that
    // was killed does not leave it stuck; it is never taken for stale while
    // that process runs.
    const QString lockPath = QString::fromStdString((dataDir_ / kLockFileName).string());
    lock_ = std::make_unique<QLockFile>(lockPath);
    lock_->setStaleLockTime(0);
    const bool locked = lock_->tryLock(0);
    if (!locked && lock_->error() == QLockFile::LockFailedError) {
        anotherCopyRuns_ = true;
        return;
    }
    // Without a lock (a folder the program may not write in) no copy can
    // save anything there, so the program runs on.
    if (locked) {
        // Every file the program makes is its owner's alone, the lock too.
        QFile::setPermissions(lockPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        RemoveLeftoverTemporaries(dataDir_);
        // No file of anyone's is left half changed, whoever logs in next.
        RecoverLeftoverJournals(SystemFileLayer(), dataDir_);
    }
    mainWindow_ = MakeMainWindow(dataDir_);
}

bool CMainApp::InitInstance() {
    if (!lock_) {
        PrepareInstance();  // no splash stood
    }
    if (anotherCopyRuns_) {
        splash_.reset();
        fw::GetUserInterface().MessageBox(nullptr, fw::LoadStringResource(res::str::kAlreadyRunning),
                                          fw::LoadStringResource(res::str::kAlreadyRunningCaption),
                                          fw::MessageIcon::Stop, fw::MessageButtons::Ok);
        return false;
    }
    // The splash picture stays until the main window is up and paints over
    // where it stood.
    QTimer::singleShot(0, mainWindow_.get(), [this] { splash_.reset(); });
    mainWindow_->DoModal();
    mainWindow_.reset();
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
