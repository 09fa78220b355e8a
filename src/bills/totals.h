#pragma once

#include <string>

#include "bills/bill_table.h"
#include "core/calendar.h"

namespace vendriks {

// The five texts under the bill list.
struct TotalsTexts {
    std::string today;                   // label 1007, long date form always
    std::string billCount;               // label 1006
    std::string balanceTotal;            // label 1017
    std::string totalPayments;           // label 1012
    std::string totalPaymentsThisMonth;  // label 1018, PaidThisMonth rows only
};

TotalsTexts ComputeTotals(const BillTable& table, const Date& today);

}  // namespace vendriks
