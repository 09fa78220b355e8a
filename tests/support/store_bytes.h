#pragma once

// The bytes of the record stores, built field by field: payment lines,
// history entries and information records, and the zero-padded fields of
// any store.

#include <cstddef>
#include <string>
#include <string_view>

namespace vendriks::test {

// The size of most store fields: a history entry's two and an information
// record's header, account number and contact numbers.
inline constexpr std::size_t kStoreFieldSize = 80;

// A text field of size bytes: the text, then zero bytes.
inline std::string StoreField(std::string_view text, std::size_t size = kStoreFieldSize) {
    std::string field(text);
    field.resize(size, '\0');
    return field;
}

// A payment line as the store keeps it: the date (mm/dd/yyyy), the fixed
// text and the amount.
inline std::string PaymentLineText(std::string_view date, std::string_view amount) {
    return std::string(date) + "    Payment made ------- " + std::string(amount);
}

// One history entry: the bill's header record and its payment line.
inline std::string HistoryEntry(std::string_view bill, std::string_view line) {
    return StoreField("[" + std::string(bill) + "]") + StoreField(line);
}

inline std::string FreedHistoryEntry() { return StoreField("[]") + StoreField(""); }

// One information record: the bill's header and its three texts.
inline std::string InfoRecordBytes(std::string_view bill, std::string_view account, std::string_view contacts,
                                   std::string_view notes) {
    return StoreField("[" + std::string(bill) + "]") + StoreField(account) + StoreField(contacts) +
           StoreField(notes, 320);
}

inline std::string FreedInfoRecord() { return StoreField("[]", 560); }

}  // namespace vendriks::test
