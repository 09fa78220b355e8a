#pragma once

#include "bills/bill.h"

namespace vendriks {

// A bill's status told in words, for readers that cannot see its icon.
inline constexpr const char* kPaidThisMonthWords = "paid this month";
inline constexpr const char* kNotPaidThisMonthWords = "not paid this month";
inline constexpr const char* kNothingPaidThisMonthWords = "nothing paid this month";

constexpr const char* StatusWords(BillStatus status) {
    switch (status) {
    case BillStatus::PaidThisMonth:
        return kPaidThisMonthWords;
    case BillStatus::NotPaidThisMonth:
        return kNotPaidThisMonthWords;
    case BillStatus::ZeroThisMonth:
        return kNothingPaidThisMonthWords;
    }
    return kNotPaidThisMonthWords;
}

}  // namespace vendriks
