#pragma once

#include <cstddef>

// How much text each stored field and each input box holds. The files, the
// command rules and the dialog templates all take their limits from here, so
// a box never takes more than the file keeps.

namespace vendriks {

// Characters of a name or password in the users file (a 26-byte field that keeps its zero byte).
constexpr std::size_t kMaxUserFieldText = 25;

// Characters taken from the bill name box.
constexpr std::size_t kBillNameTakeLength = 25;
// Characters taken from the Pay dialog's amount box.
constexpr std::size_t kPayAmountTakeLength = 7;
// Characters taken from the balance dialog's amount box.
constexpr std::size_t kBalanceAmountTakeLength = 10;

// Bytes of the account number field of an information record.
constexpr std::size_t kAccountNumberSize = 80;
// Bytes of the contact numbers field of an information record.
constexpr std::size_t kContactNumbersSize = 80;
// Bytes of the additional information field of an information record.
constexpr std::size_t kAdditionalInfoSize = 320;

}  // namespace vendriks
