// The main window's bill commands: each guards, runs its dialog or question,
// and leaves the totals and the command states up to date. The rules live
// in bill_rules, the talk with the person in the dialogs.

#include <exception>

#include "commands/add_bill_dlg.h"
#include "commands/balance_dlg.h"
#include "commands/bill_rules.h"
#include "commands/delete_dlg.h"
#include "commands/pay_dlg.h"
#include "commands/rename_dlg.h"
#include "framework/resources.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace {

namespace str = res::str;

// Runs a command's dialog on the selected bill; while the dialog asks for a
// fresh one (a zero amount, a refused name) the whole command runs again,
// guard included, on the same selection. after is the command's last step,
// taken after every run whatever its result.
template <typename D, typename After>
void RunOnSelectedBill(CMainDlg& w, After after) {
    for (;;) {
        // The person's stores are there whenever the list has rows; a list
        // made before any login has none to change.
        if (!w.CheckBillSelected() || !w.CurrentUserFiles()) {
            return;
        }
        D dialog(w);
        dialog.DoModal();
        after();
        if (!dialog.WantsAnotherTry()) {
            return;
        }
    }
}

}  // namespace

void CMainDlg::OnAddBill() {
    // No guard: a bill may be added to an empty list, with nothing selected.
    fw::RunUntilSettled<CAddBillDlg>(*this);
    UpdateCommandStates();  // Delete All is offered once the list has a row
}

void CMainDlg::OnPay() {
    RunOnSelectedBill<CPayDlg>(*this, [this] {
        RefreshTotals();
        RefreshHistoryWindow();
    });
}

void CMainDlg::OnModifyBalance() {
    RunOnSelectedBill<CBalanceDlg>(*this, [this] { RefreshTotals(); });
}

void CMainDlg::OnRenameBill() {
    RunOnSelectedBill<CRenameDlg>(*this, [this] { RefreshTotals(); });
}

void CMainDlg::OnDeleteBill() {
    // Removing the row refreshes the totals by itself.
    RunOnSelectedBill<CDeleteDlg>(*this, [] {});
}

void CMainDlg::OnDeleteAll() {
    if (GetBillCount() <= 0) {
        ShowNoBillsMessage();
        return;
    }
    try {
        const int answer = MessageBox(str::kDeleteAllQuestion, str::kDeleteAllCaption, fw::MessageIcon::Exclamation,
                                      fw::MessageButtons::YesNo);
        const std::optional<UserFiles>& files = CurrentUserFiles();
        if (answer == fw::kIdYes && files && !DeleteAllBills(Table(), *files)) {
            ReportStoreFailure({files->HistoryPath(), files->InfoPath()});
        }
    } catch (const std::exception&) {
        // What was done before the error stays done.
        ShowExceptionError();
    }
    // Whatever the answer, no bill is selected afterwards.
    DeselectAllBills();
}

void CMainDlg::OnResetBalance() {
    if (GetBillCount() <= 0) {
        ShowNoBillsMessage();
        return;
    }
    try {
        if (!GetSelectedBill()) {
            return;  // nothing selected: nothing is shown
        }
        const int answer = MessageBox(fw::LoadStringResource(str::kResetBalanceQuestion), SelectedName(),
                                      fw::MessageIcon::Question, fw::MessageButtons::YesNo);
        if (answer == fw::kIdYes) {
            ResetBalance(Table(), GetSelectedRow());
        }
    } catch (const std::exception&) {
        ShowExceptionError();
    }
}

}  // namespace vendriks
