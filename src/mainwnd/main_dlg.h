#pragma once

// The main window: the bill list, the six command buttons, the totals, the
// login name and today's date, and the menu bar. It runs modally for the
// whole life of the program, starts the login from its first paint, and
// saves the person's files on every way of leaving it.

#include <QPointer>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounts/users_file.h"
#include "bills/bill_table.h"
#include "bills/settings_file.h"
#include "core/file_layer.h"
#include "core/user_files.h"
#include "framework/dialog.h"

namespace vendriks {

// The rows live in a base class constructed before the window and destroyed
// after it, so that the list's model, a child of the window, never outlives
// the table it watches.
struct BillTableHolder {
    BillTable billTable;
};

// The modeless windows the main window owns, at most one of each.
enum class OwnedWindowKind { History, Info, Support };

class CMainDlg : private BillTableHolder, public fw::Dialog, private BillTableObserver {
public:
    // The login name after the login dialog was left with Exit.
    static const char* const kNoLoginName;

    // dataDir holds every data file; saves go through layer.
    explicit CMainDlg(std::filesystem::path dataDir, FileLayer& layer = SystemFileLayer(),
                      QWidget* owner = nullptr);
    ~CMainDlg() override;

    // ---- login
    void RunLogin();
    void SetLoginName(const std::string& name);
    std::string GetLoginName() const { return loginName_; }
    bool IsPasswordSaved() const;
    UsersFile& Users() { return users_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // The files of the person logged in; none before the first login.
    const std::optional<UserFiles>& CurrentUserFiles() const { return userFiles_; }

    // ---- settings, bills and saving
    void LoadSettings();
    void LoadBills();
    // Writes the settings file, then the bill data file; failures are not
    // shown here, the result is for the callers that tell the person.
    SaveAllResult SaveAll();
    const Settings& GetSettings() const { return settings_; }

    // ---- window helpers other windows call
    // The totals follow every change of the rows by themselves; this
    // recomputes them all the same.
    void RefreshTotals();
    // Brings every command's state up to date with the selection, the list
    // and the open windows: the one place that decides what is enabled.
    void EnableSelectionCommands();
    void ShowNoBillsMessage();
    void ShowSelectBillMessage();
    // The guard of the commands that work on the selected bill: with an
    // empty list or no selection it shows the message and gives false; else
    // SelectedName holds the bill's name.
    bool CheckBillSelected();
    // The box of the handlers that guard their list work.
    void ShowExceptionError();
    // A command whose write to the payment history or information store
    // failed tells the person which file and why; it changed nothing.
    void ReportStoreFailure(const std::vector<std::filesystem::path>& stores);
    void CheckMenuCommand(int commandId, bool checked);
    // An owned window reports its closing with its template id.
    void OnChildWindowClosed(int dialogId);

    // ---- row operations
    int GetBillCount() const;
    bool IsBillSelected(int row) const;
    std::string GetBillText(int row, int column) const;
    void SetBillText(int row, int column, const std::string& text);
    std::string GetSelectedBillText(int column) const;
    // True when a row is selected; SelectedName then holds its name.
    bool GetSelectedBill();
    const std::string& SelectedName() const { return selectedName_; }
    // The row of the selected bill, -1 when none is selected.
    int GetSelectedRow() const;
    bool BillExists(const std::string& name) const;
    void InsertBillRow(int position, const Bill& bill);
    void SetBillRow(int row, const Bill& bill);
    void RemoveBillRow(int row);
    // Removes every row.
    void RemoveAllBills();
    void DeselectBill(int row);
    // Deselects whatever row is selected.
    void DeselectAllBills();
    void MarkPaidToday(int row);
    bool IsShowDay() const { return settings_.showDay == 1; }
    // Every change of the rows goes through the table, which tells the list
    // view, the totals and the command states.
    BillTable& Table() { return billTable; }
    const BillTable& Table() const { return billTable; }

    // ---- the modeless windows, at most one of each
    fw::Dialog* OwnedWindow(OwnedWindowKind kind) const;
    fw::Dialog* HistoryWindow() const { return OwnedWindow(OwnedWindowKind::History); }
    fw::Dialog* InfoWindow() const { return OwnedWindow(OwnedWindowKind::Info); }
    fw::Dialog* SupportWindow() const { return OwnedWindow(OwnedWindowKind::Support); }
    // After a payment: an open payment history window shows the store again.
    void RefreshHistoryWindow();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnFirstPaint() override;

private:
    // One owned modeless window: its template, the command that opens it,
    // and the window while it is open.
    struct OwnedWindowSlot {
        OwnedWindowKind kind;
        int templateId;
        int commandId;
        bool closesAtLogOut;
        QPointer<fw::Dialog> window;
        // Closing the window offers its command again, even with no bill
        // selected, until the selection is next looked at.
        bool offeredAfterClose = false;
    };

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
    // Sets every command's state from the selection, the list and the open
    // windows; before the first login the menu keeps its template's states.
    void UpdateCommandStates();
    bool IsOfferedAgain(int commandId) const;
    OwnedWindowSlot& Slot(OwnedWindowKind kind);
    const OwnedWindowSlot& Slot(OwnedWindowKind kind) const;
    // Brings the open window of the kind to the front, or makes one with
    // make and creates it; its command is grayed while it is open.
    void OpenOwnedWindow(OwnedWindowKind kind, const std::function<fw::Dialog*()>& make);
    // Log-out closes the windows that belong to the person.
    void CloseOwnedWindowsAtLogOut();
    // Closes the help window this program opened and ends the modal run.
    void EndMainWindow(int result);
    // A failed save is always told: which file, and why. On a way out the
    // person then chooses to stay (false) or to leave without saving (true).
    bool SaveBeforeLeaving();
    void ReportSaveFailure(const SaveAllResult& result);
    std::string SaveFailureText(const SaveAllResult& result, int endTextId) const;

    std::filesystem::path dataDir_;
    FileLayer& layer_;
    UsersFile users_;
    std::optional<UserFiles> userFiles_;
    Settings settings_;
    std::string loginName_;
    bool loginShown_ = false;
    bool commandsFollowRows_ = false;
    std::string selectedName_;
    std::array<OwnedWindowSlot, 3> ownedWindows_;
};

}  // namespace vendriks
