#pragma once

// The main window: the bill list, the six command buttons, the totals, the
// login name and today's date, and the menu bar. It runs modally for the
// whole life of the program, starts the login from its first paint, and
// saves the person's files on every way of leaving it. Its dialogs work on
// the bills and accounts contexts it provides, never on the window itself.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/account_context.h"
#include "accounts/users_file.h"
#include "bills/bill_context.h"
#include "bills/bill_table.h"
#include "bills/settings_file.h"
#include "session/session.h"
#include "core/file_layer.h"
#include "framework/app_clock.h"
#include "framework/dialog.h"
#include "framework/owned_windows.h"

namespace vendriks::fw {
class MenuItems;
}

namespace vendriks {

class CLoginDlg;

// The session lives in a base class constructed before the window and
// destroyed after it, so that the list's model, a child of the window, never
// outlives the table it watches.
struct SessionHolder {
    SessionHolder(std::filesystem::path dataDir, FileLayer& layer)
        : session(std::move(dataDir), layer, fw::AppClock()) {}
    Session session;
};

class CMainDlg : private SessionHolder,
                 public fw::Dialog,
                 private BillTableObserver,
                 private SessionObserver,
                 private BillContext,
                 private AccountContext {
public:
    // dataDir holds every data file; every write goes through layer.
    explicit CMainDlg(std::filesystem::path dataDir, FileLayer& layer = SystemFileLayer(),
                      QWidget* owner = nullptr);
    ~CMainDlg() override;

    // The person's session: the rows, the files and the commands.
    Session& Person() override { return session; }
    BillTable& Table() { return session.Table(); }
    const BillTable& Table() const { return session.Table(); }

    // The session is ending: the settings and the bills are saved without
    // asking anybody. When a change of the person's cannot be written, what
    // was not saved and why, in words; none when nothing was lost.
    std::optional<std::string> SaveWithoutAsking();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnFirstPaint() override;

private:
    // The modeless windows the main window owns, at most one of each.
    enum OwnedKind : int {
        kHistoryWindow,
        kInfoWindow,
        kSupportWindow,
        kUpcomingWindow,
        kSpendingWindow,
        kOwnedKindCount
    };

    // ---- the contexts of the dialogs
    BillContext& Bills() { return *this; }
    AccountContext& Account() { return *this; }
    void DeselectAllBills() override;
    bool Told(const Outcome& outcome, ChangeScope scope) override;
    void PayBill(const std::string& billName, const std::string& amountText) override;
    void UndoLast() override { OnUndo(); }
    void RedoLast() override { OnRedo(); }
    UsersFile& Users() override { return session.Users(); }
    const std::string& LoginName() const override { return session.LoginName(); }
    void SetLoginName(const std::string& name) override;

    // ---- login and saving
    void RunLogin();
    // At login: a change cut short that could not be rolled back is told.
    void TellRecovery(const RecoveryResult& recovered);
    // At login: a schedule file that could not be read whole is told, and
    // the Upcoming Bills window opens when a bill is overdue or due within
    // its reminder days.
    void TellSchedules();
    // At login: a data folder in which nothing can be saved is told once.
    void CheckDataFolder();
    // Copies the widths the list's columns have now into the settings.
    void TakeColumnWidths();
    void ApplyColumnWidths();
    // Writes the settings and the bills. On a way out, a failure is told
    // and the person chooses to stay (false) or to leave without saving
    // (true); with nothing unsaved, leaving loses nothing and asks nothing.
    bool SaveBeforeLeaving();
    // Writes the settings and the bills; the failure when it loses something.
    std::optional<FileFailure> SaveOnTheWayOut();
    void ReportSaveFailure(const Outcome& outcome);
    // A day's copy of the files that could not be made, told once.
    void ReportBackupFailure(const Outcome& outcome);
    std::string FailureText(const FileFailure& failure, int endTextId) const;
    // Closes the help window this program opened and ends the modal run.
    void EndMainWindow(int result);

    // ---- command handlers, reached through the command table
    void OnLogOut();
    void OnSaveChanges();
    void OnRestoreBackup();
    void OnExit();
    void OnUndo();
    void OnRedo();
    void OnAddBill();
    void OnPay();
    void OnModifyBalance();
    void OnDeleteBill();
    void OnRenameBill();
    void OnShowDay();
    void OnChangePassword();
    void OnSavePassword();
    void OnDeleteAll();
    void OnResetBalance();
    void OnBillInfo();
    void OnPaymentHistory();
    void OnSchedule();
    void OnUpcomingBills();
    void OnSpending();
    void OnSupport();
    void OnAbout();
    // Runs a command's dialog on the selected bill; while the dialog asks
    // for a fresh one the whole command runs again, guard included, on the
    // same selection; after, when given, follows every run of the dialog.
    // The result of the last dialog.
    template <typename D, typename... Extra>
    int RunOnSelectedBill(void (CMainDlg::*after)() = nullptr, const Extra&... extra);

    // ---- guards and messages of the commands
    void ShowNoBillsMessage();
    void ShowSelectBillMessage();
    // With an empty list or no selection shows the message and gives false.
    bool CheckBillSelected();
    void ShowExceptionError();

    // ---- list notifications
    void OnListClick();
    void OnListRightClick();
    void OnHeaderItemClick(int column);

    // ---- the table's and the session's changes
    void AfterBillInserted(int row) override;
    void AfterBillRemoved(int row) override;
    void AfterBillsReset() override;
    void BillChanged(int row) override;
    void BillSelectionChanged(int row) override;
    void RowsChanged();
    void SessionChanged(const SessionChange& change) override;

    void SetIcons();
    void MapCommands();
    void SetUpList();
    void RefreshTotals();

    // ---- command states
    // The one place that sets every command's state (menu bar, its Forms
    // buttons and the list's pop-up when one is given) from the selection,
    // the list, the settings, the undo history and the open windows; before
    // the first login the menu keeps its template's states.
    void UpdateCommandStates(fw::MenuItems* popup = nullptr);
    // The Undo and Redo items name what they would take back or make again.
    void UpdateUndoItems();
    // The selection was looked at: closed windows no longer offer their
    // commands without a selected bill.
    void LookAtSelection();
    void OnOwnedWindowChanged(int kind);

    std::filesystem::path dataDir_;
    bool loginShown_ = false;
    // What the users file says of the person's password, read at login and
    // at each change, so that the command states need no file read.
    bool passwordSaved_ = false;
    bool commandsFollowRows_ = false;
    fw::OwnedWindows ownedWindows_;
    // The login dialog made ahead for the first login; gone once it ran.
    std::unique_ptr<CLoginDlg> firstLogin_;
    // Closing a window offers its command again, even with no bill
    // selected, until the selection is next looked at.
    std::array<bool, kOwnedKindCount> closedSinceLook_{};
};

}  // namespace vendriks
