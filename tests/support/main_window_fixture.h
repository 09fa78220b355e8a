#pragma once

// What the tests of the main window and the login share: a scratch data
// directory, the scripted user, people put into the users file, prepared
// files, and the steps of the usual logins.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "accounts/users_file.h"
#include "framework/dialog.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"
#include "tests/support/people.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/ui_scripted_user.h"

namespace vendriks::test {

// Settings as a person's first save writes them: no weekday, default widths.
inline const std::string kDefaultSettings =
    "[OPTIONS]\r\nshowDay=0\r\n\r\n[COLUMNS]\r\ncol0=135\r\ncol1=104\r\ncol2=73\r\ncol3=64\r\n";

// Three bills of a data file written with bare line ends, as another editor
// may leave it; a save writes the same bills with CR LF.
inline const std::string kThreeBillsLf =
    "108\n"
    "Phone\n45\n50\n9\n30\n1998\n-12\n50\n"
    "Rent\n700\n00\n12\n1\n2026\n0\n00\n"
    "Gas\n20\n05\n1\n15\n1999\n3\n07\n";

inline std::string WithCrLf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// How the box of a command whose change a file refused ends: the command
// was undone.
inline const char* const kChangeFailed = ".\n\nNothing was changed; the bills and their files are as they were before.";
// The same for a command on one bill.
inline const char* const kStoreFailed = ".\n\nNothing was changed; the bill is as it was before.";

class MainWindowTest : public ::testing::Test {
protected:
    std::filesystem::path PathOf(const std::string& name) const { return dir.Path() / name; }
    std::string Read(const std::string& name) const { return ScratchDir::Read(PathOf(name)); }
    void Write(const std::string& name, const std::string& bytes) const { ScratchDir::Write(PathOf(name), bytes); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
    std::uintmax_t SizeOf(const std::string& name) const { return std::filesystem::file_size(PathOf(name)); }

    // Puts a person into the users file (made when missing) and returns the
    // file key handed out.
    std::string AddUser(const std::string& name, const std::string& password, bool savePassword = false) {
        return AddPerson(dir.Path(), name, password, savePassword);
    }

    // The login of a new person, up to the main window.
    ScriptedUser& LogInNew(const std::string& name, const std::string& password) {
        return user.ExpectDialog(res::kDlgLogin)
            .Type(res::login::kNameCombo, name)
            .Click(res::kIdOk)
            .ExpectDialog(res::kDlgNewPassword)
            .Type(res::new_password::kPasswordEdit, password)
            .Type(res::new_password::kRetypeEdit, password)
            .Click(res::kIdOk);
    }

    // The login of a known person whose password is saved.
    ScriptedUser& LogInSaved(const std::string& name) {
        return user.ExpectDialog(res::kDlgLogin).Type(res::login::kNameCombo, name).Click(res::kIdOk);
    }

    // The login of a known person whose password is asked.
    ScriptedUser& LogInKnown(const std::string& name, const std::string& password) {
        return user.ExpectDialog(res::kDlgLogin)
            .Type(res::login::kNameCombo, name)
            .Click(res::kIdOk)
            .ExpectDialog(res::kDlgPassword)
            .Type(res::password::kPasswordEdit, password)
            .Click(res::kIdOk);
    }

    // Runs a main window on the scratch directory until it ends; the script
    // must start with it and log in from its first paint.
    int RunMainWindow() {
        CMainDlg window(dir.Path());
        return window.DoModal();
    }

    // The usual start: ANNA, with a saved password and the given bill data
    // file (none when empty), logs in on a main window. The steps that follow
    // act on the main window. key holds her file key.
    ScriptedUser& StartLoggedIn(const std::string& billFile = "") {
        key = AddUser("ANNA", "pw", true);
        if (!billFile.empty()) {
            Write("usr" + key + ".dat", billFile);
        }
        user.ExpectDialog(res::kDlgMain);
        return LogInSaved("ANNA");
    }

    // Leaves the main window with Escape (which saves), runs the script
    // written so far and checks that every step was used.
    void LeaveAndRun() {
        user.In(0).PressKey(Qt::Key_Escape).ExpectHelp(fw::HelpCommand::Quit);
        RunMainWindow();
        user.VerifyDone();
    }

    // The box of a save that failed on a full disk (FaultyFileLayer's
    // kFullDisk), naming the file, the system's reason and ending with what
    // the person may do.
    std::string SaveFailedText(const std::string& name, const std::string& ending) const {
        return "Vendriks could not save the file " + PathOf(name).string() +
               ": it could not be written: No space left on device" + ending;
    }

    // ANNA's files.
    UserFiles Files() const { return UserFiles{dir.Path(), key}; }
    std::string BillFile() const { return "usr" + key + ".dat"; }
    std::string HistoryFile() const { return "history" + key + ".dat"; }
    std::string InfoFile() const { return "info" + key + ".dat"; }

    ScratchDir dir;
    ScriptedUser user;
    std::string key;
};

// A script step's view of the main window, and of the bills it shows.
inline CMainDlg& Main(fw::Dialog& d) { return dynamic_cast<CMainDlg&>(d); }
inline BillTable& Bills(fw::Dialog& d) { return Main(d).Table(); }
// The bills of the main window that owns a dialog.
inline BillTable& OwnersBills(const fw::Dialog& d) { return dynamic_cast<CMainDlg&>(*d.Owner()).Table(); }

// The name the main window shows as logged in.
inline std::string LoginNameShown(const fw::Dialog& d) { return d.GetItemText(res::main_dlg::kLoginIdLabel); }

}  // namespace vendriks::test
