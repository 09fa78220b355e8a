/*
 * Derives a loaded bill's status from its month, year and amount.
 */
#include "bills/bill.h"

namespace vendriks {

BillStatus StatusFor(int month, int year, long long amountDollars, long long amountCents,
                     const Date& today) {
    // A zero amount in another month still counts as NotPaidThisMonth.
    if (month != today.month || year != today.year) return BillStatus::NotPaidThisMonth;
    if (amountDollars == 0 && amountCents == 0) return BillStatus::ZeroThisMonth;
    return BillStatus::PaidThisMonth;
}

}  // namespace vendriks
