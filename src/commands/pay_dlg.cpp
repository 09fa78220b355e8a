#include "commands/pay_dlg.h"

#include "framework/app_clock.h"
#include "framework/resources.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace pay = res::pay;
namespace str = res::str;

CPayDlg::CPayDlg(CMainDlg& mainWindow) : CBillDlg(res::kDlgPay, mainWindow) {}

bool CPayDlg::OnInitDialog() {
    SetItemText(pay::kBillNameEdit, MainWindow().SelectedName());
    SetItemText(pay::kAmountEdit, fw::LoadStringResource(str::kZeroAmount));
    return true;
}

void CPayDlg::OnOK() {
    const AmountInput amount = ReadAmountBox(GetItemText(pay::kAmountEdit), kPayAmountTakeLength);
    if (!amount.accepted) {
        MessageBox(str::kInvalidAmountPay, str::kPayCaption, fw::MessageIcon::Stop);
        return;
    }
    if (amount.value == 0.0) {
        RefuseAndTryAgain(str::kCantPayZero, str::kPayCaption);
        return;
    }
    CMainDlg& w = MainWindow();
    const UserFiles& files = *w.CurrentUserFiles();
    const PayResult paid =
        PayBill(w.Table(), w.GetSelectedRow(), amount.value, files, fw::AppClock().Today(), w.IsShowDay(),
                [this] { MessageBox(str::kBalanceWarning, str::kPayCaption, fw::MessageIcon::Exclamation); });
    if (paid == PayResult::StoreFailed) {
        w.ReportStoreFailure({files.HistoryPath()});
    }
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
