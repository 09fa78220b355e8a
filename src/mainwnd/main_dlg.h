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
#include "core/file_layer.h"
#include "core/user_files.h"
#include "framework/dialog.h"
#include "framework/owned_windows.h"

namespace vendriks::fw {
class MenuItems;
}

namespace vendriks {

class CLoginDlg;

// The rows live in a base class constructed before the window and destroyed
// after it, so that the list's model, a child of the window, never outlives
// the table it watches.
struct BillTableHolder {
    BillTable billTable;
};

class CMainDlg : private BillTableHolder,
                 public fw::Dialog,
                 private BillTableObserver,
                 private BillContext,
                 private AccountContext {
public:
    // dataDir holds every data file; the users file's reads and writes and
    // every save go through layer.
    explicit CMainDlg(std::filesystem::path dataDir, FileLayer& layer = SystemFileLayer(),
                      QWidget* owner = nullptr);
    ~CMainDlg() override;

    // The person's bills: every change of the rows goes through the table,
    // which tells the list view, the totals and the command states.
    BillTable& Table() override { return billTable; }
    const BillTable& Table() const { return billTable; }

    // Saves what is not on disk yet without asking anybody and without
    // telling a failure (the old files stay whole): the session is ending.
    void SaveWithoutAsking();

protected:
    bool OnInitDialog() override;
    // Every command of the window passes here: once it has ended, the
    // changes it made are saved before the next input is handled.
    bool OnCommand(int id) override;
    void OnOK() override;
    void OnCancel() override;
    void OnFirstPaint() override;

private:
    // The modeless windows the main window owns, at most one of each.
    enum OwnedKind : int { kHistoryWindow, kInfoWindow, kSupportWindow, kOwnedKindCount };

    // ---- the contexts of the dialogs
    BillContext& Bills() { return *this; }
    AccountContext& Account() { return *this; }
    const std::optional<UserFiles>& Files() const override { return userFiles_; }
    bool IsShowDay() const override { return settings_.showDay == 1; }
    void DeselectAllBills() override;
    void ReportStoreFailure(const std::vector<std::filesystem::path>& stores) override;
    UsersFile& Users() override { return users_; }
    const std::string& LoginName() const override { return loginName_; }
    void SetLoginName(const std::string& name) override;

    // ---- login, settings, bills and saving
    void RunLogin();
    void LoadSettings();
    void LoadBills();
    // Writes the settings file, then the bill data file; failures are not
    // shown here, the result is for the callers that tell the person.
    SaveAllResult SaveAll();
    // Writes the bill data file alone, as SaveAll writes it.
    SaveAllResult SaveBills();
    // After a command or a sort: saves the rows (and the settings, when they
    // changed) that are not on disk yet. A failure is told as Save Changes
    // tells it, unless one was told and no save has worked since.
    void SaveChanges();
    // At login: a data folder in which nothing can be saved is told once.
    void CheckDataFolder();
    // A failed save is always told: which file, and why. On a way out the
    // person then chooses to stay (false) or to leave without saving (true).
    bool SaveBeforeLeaving();
    void ReportSaveFailure(const SaveAllResult& result);
    std::string SaveFailureText(const SaveAllResult& result, int endTextId) const;
    // Closes the help window this program opened and ends the modal run.
    void EndMainWindow(int result);

    // ---- command handlers, reached through the command table
    void OnLogOut();
    void OnSaveChanges();
    void OnExit();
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
    void OnSupport();
    void OnAbout();
    // Runs a command's dialog on the selected bill; while the dialog asks
    // for a fresh one the whole command runs again, guard included, on the
    // same selection; after, when given, follows every run of the dialog.
    // The result of the last dialog.
    template <typename D>
    int RunOnSelectedBill(void (CMainDlg::*after)() = nullptr);
    void AfterPayment();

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

    // ---- the table's changes
    void AfterBillInserted(int row) override;
    void AfterBillRemoved(int row) override;
    void AfterBillsReset() override;
    void BillChanged(int row) override;
    void BillSelectionChanged(int row) override;
    void RowsChanged();

    void SetIcons();
    void MapCommands();
    void SetUpList();
    // Copies the widths the list's columns have now into the settings.
    void TakeColumnWidths();
    void ApplyColumnWidths();
    // Rewrites every date text in the form showDay asks for, in place.
    void ReformatDates();
    void RefreshTotals();

    // ---- command states
    // The one place that sets every command's state (menu bar, its Forms
    // buttons and the list's pop-up when one is given) from the selection,
    // the list, the settings and the open windows; before the first login
    // the menu keeps its template's states.
    void UpdateCommandStates(fw::MenuItems* popup = nullptr);
    // The selection was looked at: closed windows no longer offer their
    // commands without a selected bill.
    void LookAtSelection();
    void OnOwnedWindowChanged(int kind);
    // After a payment: an open payment history window shows the store again.
    void RefreshHistoryWindow();

    std::filesystem::path dataDir_;
    FileLayer& layer_;
    UsersFile users_;
    std::optional<UserFiles> userFiles_;
    Settings settings_;
    std::string loginName_;
    bool loginShown_ = false;
    // What the users file says of the person's password, read at login and
    // at each change, so that the command states need no file read.
    bool passwordSaved_ = false;
    bool commandsFollowRows_ = false;
    // What changed since it was last saved or loaded.
    bool billsUnsaved_ = false;
    bool settingsUnsaved_ = false;
    // A failed save was told and no save has worked since: the saves after
    // the next commands fail quietly.
    bool saveFailureTold_ = false;
    // How many saves were tried: a command that saved by itself (and told
    // how it went) needs no save after it.
    int saveCount_ = 0;
    fw::OwnedWindows ownedWindows_;
    // The login dialog made ahead for the first login; gone once it ran.
    std::unique_ptr<CLoginDlg> firstLogin_;
    // Closing a window offers its command again, even with no bill
    // selected, until the selection is next looked at.
    std::array<bool, kOwnedKindCount> closedSinceLook_{};
};

}  // namespace vendriks
