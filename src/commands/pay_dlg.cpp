#include "commands/pay_dlg.h"

#include <utility>

#include "framework/app_clock.h"
#include "framework/resources.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace pay = res::pay;
namespace str = res::str;

namespace {

// The earliest day a payment can be dated.
constexpr Date kFirstPaymentDay{1970, 1, 1};

}  // namespace

CPayDlg::CPayDlg(BillContext& context, QWidget* owner, std::string amountText)
    : CBillDlg(res::kDlgPay, context, owner), amountText_(std::move(amountText)) {}

bool CPayDlg::OnInitDialog() {
    SetItemText(pay::kBillNameEdit, Context().SelectedName());
    SetItemText(pay::kAmountEdit, amountText_.empty() ? fw::LoadStringResource(str::kZeroAmount) : amountText_);
    // A payment is never dated later than today.
    const Date today = fw::AppClock().Today();
    SetItemDateRange(pay::kDateBox, kFirstPaymentDay, today);
    SetItemDate(pay::kDateBox, today);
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
    const Date paidOn = GetItemDate(pay::kDateBox);
    w.Told(w.Person().Pay(row, amount.value, IsValidDate(paidOn) ? paidOn : today, today), ChangeScope::kBill);
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
