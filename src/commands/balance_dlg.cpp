/*
 * The Balance dialog starts with Increase checked, the selected bill's name shown and a zero
 * amount. On OK it refuses an unreadable amount or zero, and stops when ChangedBalanceRow says the
 * selected bill would not change. Otherwise it applies the change through the person's bills and
 * closes.
 */
#include "commands/balance_dlg.h"

#include "framework/resources.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace bal = res::balance;
namespace str = res::str;

CBalanceDlg::CBalanceDlg(BillContext& context, QWidget* owner) : CBillDlg(res::kDlgBalance, context, owner) {}

bool CBalanceDlg::OnInitDialog() {
    CheckRadioButton(bal::kIncreaseRadio, bal::kDecreaseRadio, bal::kIncreaseRadio);
    SetItemText(bal::kBillNameEdit, Context().SelectedName());
    SetItemText(bal::kAmountEdit, fw::LoadStringResource(str::kZeroAmount));
    return true;
}

void CBalanceDlg::OnOK() {
    const AmountInput amount = ReadAmountBox(GetItemText(bal::kAmountEdit), kBalanceAmountTakeLength);
    if (!amount.accepted) {
        MessageBox(str::kInvalidAmountBalance, str::kBalanceCaption, fw::MessageIcon::Stop);
        return;
    }
    // Zero is refused separately from an unreadable amount, through RefuseAndTryAgain rather than
    // a plain message.
    if (amount.value == 0.0) {
        RefuseAndTryAgain(str::kCantChangeByZero, str::kBalanceCaption);
        return;
    }
    // Any state other than Increase being checked counts as Decrease.
    const BalanceDirection direction = GetCheckedRadioButton(bal::kIncreaseRadio, bal::kDecreaseRadio) ==
                                               bal::kIncreaseRadio
                                           ? BalanceDirection::Increase
                                           : BalanceDirection::Decrease;
    BillContext& w = Context();
    const int row = w.Table().GetSelectedRow();
    if (w.Table().IsValidRow(row) && !ChangedBalanceRow(w.Table().GetBill(row), amount.value, direction)) {
        // Nothing changed; the person may type a smaller amount.
        MessageBox(str::kBalanceOutOfRange, str::kBalanceCaption, fw::MessageIcon::Stop);
        return;
    }
    w.Told(w.Person().ChangeBalance(row, amount.value, direction), ChangeScope::kBill);
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
