#pragma once

// The main window: the bill list, the six command buttons, the totals, the
// login name and today's date, and the menu bar. It runs modally for the
// whole life of the program, starts the login from its first paint, and
// saves the person's files on every way of leaving it.

#include <QPointer>
#include <filesystem>
#include <optional>
#include <string>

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

class CMainDlg : private BillTableHolder, public fw::Dialog {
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
    // shown, the result is for the callers that must know.
    SaveAllResult SaveAll();
    const Settings& GetSettings() const { return settings_; }

    // ---- window helpers other windows call
    void RefreshTotals();
    void EnableSelectionCommands(bool selected);
    void ShowNoBillsMessage();
    void ShowSelectBillMessage();
    // The box of the handlers that guard their list work.
    void ShowExceptionError();
    void CheckMenuCommand(int commandId, bool checked);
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
    // Removes every row; the totals are the caller's business.
    void RemoveAllBills();
    void DeselectBill(int row);
    void MarkPaidToday(int row);
    bool IsShowDay() const { return settings_.showDay == 1; }
    BillTable& Table() { return billTable; }
    const BillTable& Table() const { return billTable; }

    // ---- the modeless windows, at most one of each
    fw::Dialog* HistoryWindow() const { return historyWindow_; }
    fw::Dialog* InfoWindow() const { return infoWindow_; }
    fw::Dialog* SupportWindow() const { return supportWindow_; }
    void SetHistoryWindow(fw::Dialog* window) { historyWindow_ = window; }
    void SetInfoWindow(fw::Dialog* window) { infoWindow_ = window; }
    void SetSupportWindow(fw::Dialog* window) { supportWindow_ = window; }

    // ---- command handlers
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

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnFirstPaint() override;

private:
    void SetIcons();
    void MapCommands();
    void SetUpList();
    // Copies the widths the list's columns have now into the settings.
    void TakeColumnWidths();
    void ApplyColumnWidths();
    // Reset Balance to Zero follows the selected bill's balance.
    void EnableResetBalance(bool selected);
    // Rewrites every date text in the form showDay asks for, in place.
    void ReformatDates();
    void CloseChildWindow(QPointer<fw::Dialog>& window);
    // Closes the help window this program opened and ends the modal run.
    void EndMainWindow(int result);

    std::filesystem::path dataDir_;
    FileLayer& layer_;
    UsersFile users_;
    std::optional<UserFiles> userFiles_;
    Settings settings_;
    std::string loginName_;
    bool loginShown_ = false;
    std::string selectedName_;
    QPointer<fw::Dialog> historyWindow_;
    QPointer<fw::Dialog> infoWindow_;
    QPointer<fw::Dialog> supportWindow_;
};

}  // namespace vendriks
