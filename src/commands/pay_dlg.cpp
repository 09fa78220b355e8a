#include "commands/pay_dlg.h"

#include "framework/app_clock.h"
#include "framework/resources.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace pay = res::pay;
namespace str = res::str;

CPayDlg::CPayDlg(BillContext& context, QWidget* owner) : CBillDlg(res::kDlgPay, context, owner) {}

bool CPayDlg::OnInitDialog() {
    SetItemText(pay::kBillNameEdit, Context().SelectedName());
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
    BillContext& w = Context();
    const int row = w.Table().GetSelectedRow();
    // The warning comes before anything changes, so that a stop while it
    // is up leaves the bill wholly as it was.
    if (w.Table().IsValidRow(row) && PaymentResetsBalance(w.Table().GetBill(row), amount.value)) {
        MessageBox(str::kBalanceWarning, str::kPayCaption, fw::MessageIcon::Exclamation);
    }
    const Date today = fw::AppClock().Today();
    w.Told(w.Person().Pay(row, amount.value, today, today), ChangeScope::kBill);
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
