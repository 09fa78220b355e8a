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
#include "commands/bill_rules.h"
#include "commands/delete_dlg.h"
#include "commands/pay_dlg.h"
#include "commands/rename_dlg.h"
#include "history/bill_info_dlg.h"
#include "history/history_dlg.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace str = res::str;

// ---------------------------------------------------------------- bills

template <typename D>
int CMainDlg::RunOnSelectedBill(void (CMainDlg::*after)()) {
    for (;;) {
        // The person's stores are there whenever the list has rows; a list
        // made before any login has none to change.
        if (!CheckBillSelected() || !userFiles_) {
            return fw::kIdCancel;
        }
        D dialog(Bills(), this);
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

void CMainDlg::OnPay() { RunOnSelectedBill<CPayDlg>(&CMainDlg::AfterPayment); }

void CMainDlg::AfterPayment() {
    RefreshTotals();
    RefreshHistoryWindow();
}

void CMainDlg::OnModifyBalance() { RunOnSelectedBill<CBalanceDlg>(&CMainDlg::RefreshTotals); }

void CMainDlg::OnRenameBill() { RunOnSelectedBill<CRenameDlg>(&CMainDlg::RefreshTotals); }

void CMainDlg::OnDeleteBill() {
    if (RunOnSelectedBill<CDeleteDlg>() == fw::kIdOk) {
        LookAtSelection();  // the bill is gone
    }
}

void CMainDlg::OnDeleteAll() {
    if (billTable.GetBillCount() <= 0) {
        ShowNoBillsMessage();
        return;
    }
    try {
        const int answer =
            MessageBox(str::kDeleteAllQuestion, str::kDeleteAllCaption, fw::MessageIcon::Exclamation,
                       fw::MessageButtons::YesNo);
        if (answer == fw::kIdYes && userFiles_ && !DeleteAllBills(billTable, *userFiles_)) {
            ReportStoreFailure({userFiles_->HistoryPath(), userFiles_->InfoPath()});
        }
    } catch (const std::exception&) {
        // What was done before the error stays done.
        ShowExceptionError();
    }
    // Whatever the answer, no bill is selected afterwards.
    DeselectAllBills();
}

void CMainDlg::OnResetBalance() {
    if (billTable.GetBillCount() <= 0) {
        ShowNoBillsMessage();
        return;
    }
    const int row = billTable.GetSelectedRow();
    if (row < 0) {
        return;  // nothing selected: nothing is shown
    }
    try {
        const int answer = MessageBox(Text(str::kResetBalanceQuestion), billTable.GetBillText(row, kNameColumn),
                                      fw::MessageIcon::Question, fw::MessageButtons::YesNo);
        if (answer == fw::kIdYes) {
            ResetBalance(billTable, row);
        }
    } catch (const std::exception&) {
        ShowExceptionError();
    }
}

// ---------------------------------------------------------------- the windows of a bill

void CMainDlg::OnPaymentHistory() {
    if (CheckBillSelected()) {
        ownedWindows_.Open(kHistoryWindow, [this] { return new CHistoryDlg(Bills(), this); });
    }
}

void CMainDlg::OnBillInfo() {
    if (CheckBillSelected()) {
        ownedWindows_.Open(kInfoWindow, [this] { return new CBillInfoDlg(Bills(), this); });
    }
}

// The window shows the store again for the bill it was opened for.
void CMainDlg::RefreshHistoryWindow() {
    if (auto* history = dynamic_cast<CHistoryDlg*>(ownedWindows_.Window(kHistoryWindow))) {
        history->FillHistoryList();
        history->UpdateHistoryMenu();
    }
}

// ---------------------------------------------------------------- options

void CMainDlg::OnShowDay() {
    settings_.showDay = IsShowDay() ? 0 : 1;
    settingsUnsaved_ = true;
    UpdateCommandStates();
    const SaveAllResult saved = SaveAll();
    if (saved.bills.saved) {
        billTable.RemoveAllBills();
        LoadBills();
    } else {
        // Reloading a file that did not take the rows would lose them.
        ReformatDates();
    }
    ReportSaveFailure(saved);
}

void CMainDlg::ReformatDates() {
    std::vector<Bill> bills = billTable.Bills();
    for (Bill& bill : bills) {
        const BillDateParts date = ParseBillDate(bill.date);
        if (date.day == 0 || date.month == 0 || date.year == 0) {
            continue;  // not a date: left as it is
        }
        bill.date = FormatBillDate(date.day, date.month, date.year, IsShowDay());
    }
    billTable.ReplaceBills(std::move(bills));
}

void CMainDlg::OnChangePassword() { fw::RunUntilSettled<CChangePasswordDlg>(Account(), this); }

void CMainDlg::OnSavePassword() {
    users_.SetSavePassword(loginName_, !passwordSaved_);
    // The mark shows what the users file holds, also when the write failed.
    passwordSaved_ = users_.IsPasswordSaved(loginName_);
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
