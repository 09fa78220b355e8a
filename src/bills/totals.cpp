#include "bills/totals.h"

#include "bills/bill_date.h"
#include "bills/money.h"

namespace vendriks {

// The sums are kept as doubles in display order; FormatMoney's rounding then
// absorbs the error of the additions (0.10 + 0.20 shows as $0.30).
TotalsTexts ComputeTotals(const BillTable& table, const Date& today) {
    double balanceTotal = 0.0;
    double totalPayments = 0.0;
    double paidThisMonth = 0.0;
    const int count = table.GetBillCount();
    for (int row = 0; row < count; ++row) {
        const Bill& bill = table.GetBill(row);
        const double amount = ParseMoney(bill.amount);
        balanceTotal += ParseMoney(bill.balance);
        totalPayments += amount;
        if (bill.status == BillStatus::PaidThisMonth) paidThisMonth += amount;
    }

    TotalsTexts texts;
    texts.today = FormatBillDate(today, true);
    texts.billCount = std::to_string(count);
    texts.balanceTotal = FormatMoney(balanceTotal);
    texts.totalPayments = FormatMoney(totalPayments);
    texts.totalPaymentsThisMonth = FormatMoney(paidThisMonth);
    return texts;
}

}  // namespace vendriks
