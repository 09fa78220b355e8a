// The main window's commands: each guards, runs its dialog or question, and
// leaves the list, the totals and the command states up to date. The rules
// live in the core, the talk with the person in the dialogs.

#include <exception>

#include "about/about_dlg.h"
#include "about/support_dlg.h"
#include "accounts/change_password_dlg.h"
#include "bills/bill_date.h"
#include "commands/add_bill_dlg.h"
#include "commands/balance_dlg.h"
#include "commands/delete_dlg.h"
#include "commands/pay_dlg.h"
#include "commands/rename_dlg.h"
#include "commands/schedule_dlg.h"
#include "commands/restore_backup_dlg.h"
#include "history/bill_info_dlg.h"
#include "history/history_dlg.h"
#include "history/upcoming_dlg.h"
#include "history/spending_dlg.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace str = res::str;

// ---------------------------------------------------------------- bills

template <typename D, typename... Extra>
int CMainDlg::RunOnSelectedBill(void (CMainDlg::*after)(), const Extra&... extra) {
    for (;;) {
        // The person's stores are there whenever the list has rows; a list
        // made before any login has none to change.
        if (!CheckBillSelected() || !session.Files()) {
            return fw::kIdCancel;
        }
        D dialog(Bills(), this, extra...);
        const int result = dialog.DoModal();
        if (after != nullptr) {
            (this->*after)();
        }
        if (!dialog.WantsAnotherTry()) {
            return result;
        }
    }
}

void CMainDlg::OnAddBill() {
    // No guard: a bill may be added to an empty list, with nothing selected.
    fw::RunUntilSettled<CAddBillDlg>(Bills(), this);
}

// The totals are shown afresh after every run of these dialogs, cancelled
// or not.
void CMainDlg::OnPay() { RunOnSelectedBill<CPayDlg>(&CMainDlg::RefreshTotals); }

void CMainDlg::PayBill(const std::string& billName, const std::string& amountText) {
    BillTable& table = session.Table();
    for (int row = 0; row < table.GetBillCount(); ++row) {
        if (table.GetBill(row).name == billName) {
            table.SelectBill(row);
            RunOnSelectedBill<CPayDlg>(&CMainDlg::RefreshTotals, amountText);
            return;
        }
    }
}

void CMainDlg::OnModifyBalance() { RunOnSelectedBill<CBalanceDlg>(&CMainDlg::RefreshTotals); }

void CMainDlg::OnRenameBill() { RunOnSelectedBill<CRenameDlg>(&CMainDlg::RefreshTotals); }

void CMainDlg::OnDeleteBill() {
    if (RunOnSelectedBill<CDeleteDlg>() == fw::kIdOk) {
        LookAtSelection();  // the bill is gone
    }
}

void CMainDlg::OnDeleteAll() {
    if (session.Table().GetBillCount() <= 0) {
        ShowNoBillsMessage();
        return;
    }
    try {
        const int answer =
            MessageBox(str::kDeleteAllQuestion, str::kDeleteAllCaption, fw::MessageIcon::Exclamation,
                       fw::MessageButtons::YesNo);
        if (answer == fw::kIdYes) {
            Told(session.DeleteAllBills(), ChangeScope::kBills);
        }
    } catch (const std::exception&) {
        // What was done before the error stays done.
        ShowExceptionError();
    }
    // Whatever the answer, no bill is selected afterwards.
    DeselectAllBills();
}

void CMainDlg::OnResetBalance() {
    const BillTable& table = session.Table();
    if (table.GetBillCount() <= 0) {
        ShowNoBillsMessage();
        return;
    }
    const int row = table.GetSelectedRow();
    if (row < 0) {
        return;  // nothing selected: nothing is shown
    }
    try {
        const int answer = MessageBox(Text(str::kResetBalanceQuestion), table.GetBillText(row, kNameColumn),
                                      fw::MessageIcon::Question, fw::MessageButtons::YesNo);
        if (answer == fw::kIdYes) {
            Told(session.ResetBalance(row), ChangeScope::kBill);
        }
    } catch (const std::exception&) {
        ShowExceptionError();
    }
}

// ---------------------------------------------------------------- undo

// Undo and Redo leave no bill selected: the rows they touch may be anywhere.
void CMainDlg::OnUndo() {
    if (session.NextUndo()) {
        Told(session.Undo(), ChangeScope::kBills);
        DeselectAllBills();
    }
}

void CMainDlg::OnRedo() {
    if (session.NextRedo()) {
        Told(session.Redo(), ChangeScope::kBills);
        DeselectAllBills();
    }
}

// ---------------------------------------------------------------- backups

void CMainDlg::OnRestoreBackup() {
    if (!session.Files()) return;
    std::vector<BackupCopy> copies = session.ListBackups();
    if (copies.empty()) {
        MessageBox(Text(str::kNoBackupsStart) + std::to_string(kBackupDaysKept) + Text(str::kNoBackupsEnd),
                   Text(str::kRestoreCaption), fw::MessageIcon::Information);
        return;
    }
    CRestoreBackupDlg dialog(Bills(), std::move(copies), this);
    if (dialog.DoModal() == fw::kIdOk) DeselectAllBills();
}

// ---------------------------------------------------------------- the windows of a bill

void CMainDlg::OnPaymentHistory() {
    if (CheckBillSelected()) {
        ownedWindows_.Open(kHistoryWindow, [this] { return new CHistoryDlg(Bills(), this); });
    }
}

void CMainDlg::OnSchedule() { RunOnSelectedBill<CScheduleDlg>(); }

void CMainDlg::OnUpcomingBills() {
    if (session.Files()) {
        ownedWindows_.Open(kUpcomingWindow, [this] { return new CUpcomingDlg(Bills(), this); });
    }
}

void CMainDlg::OnBillInfo() {
    if (CheckBillSelected()) {
        ownedWindows_.Open(kInfoWindow, [this] { return new CBillInfoDlg(Bills(), this); });
    }
}

// The spending of all bills needs no selected bill.
void CMainDlg::OnSpending() {
    ownedWindows_.Open(kSpendingWindow, [this] { return new CSpendingDlg(Bills(), this); });
}

// ---------------------------------------------------------------- options

void CMainDlg::OnShowDay() {
    Told(session.ToggleShowDay(), ChangeScope::kBills);
    UpdateCommandStates();
}

void CMainDlg::OnChangePassword() { fw::RunUntilSettled<CChangePasswordDlg>(Account(), this); }

void CMainDlg::OnSavePassword() {
    UsersFile& users = session.Users();
    users.SetSavePassword(session.LoginName(), !passwordSaved_);
    // The mark shows what the users file holds, also when the write failed.
    passwordSaved_ = users.IsPasswordSaved(session.LoginName());
    UpdateCommandStates();
}

// ---------------------------------------------------------------- about and support

void CMainDlg::OnSupport() {
    ownedWindows_.Open(kSupportWindow, [this] { return new CSupportDlg(this); });
}

void CMainDlg::OnAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

}  // namespace vendriks
