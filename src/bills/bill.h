#pragma once

#include <string>

#include "core/calendar.h"

namespace vendriks {

// Also the index of the row's icon in the list's image list.
enum class BillStatus : int {
    PaidThisMonth = 0,
    NotPaidThisMonth = 1,
    ZeroThisMonth = 2,
};

// Columns of the bill list.
enum BillColumn : int {
    kNameColumn = 0,
    kDateColumn = 1,
    kAmountColumn = 2,
    kBalanceColumn = 3,
};
constexpr int kBillColumnCount = 4;

// One row of the bill list: the bill record of the running program.
struct Bill {
    std::string name;
    std::string date;
    std::string amount;
    std::string balance;
    BillStatus status = BillStatus::NotPaidThisMonth;

    bool operator==(const Bill& other) const {
        return name == other.name && date == other.date && amount == other.amount && balance == other.balance &&
               status == other.status;
    }
    bool operator!=(const Bill& other) const { return !(*this == other); }
};

// The status of a loaded bill: ZeroThisMonth when month and year are today's
// and the amount is zero dollars and zero cents, PaidThisMonth when month and
// year are today's, NotPaidThisMonth otherwise. The day is not looked at.
BillStatus StatusFor(int month, int year, long long amountDollars, long long amountCents,
                     const Date& today);

}  // namespace vendriks
