#include "bills/bill_sort.h"

#include "bills/bill_date.h"
#include "bills/bill.h"
#include "bills/money.h"

namespace vendriks {

namespace {

// A key above this reverses the first-click order of its column.
constexpr int kReverseOffset = 4;

// -1, 0 or 1 by unsigned byte values, then by length.
int CompareBytes(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The character at a distance from the end of text; a blank when the text is
// too short, so that a damaged date sorts as the oldest.
char FromEnd(std::string_view text, std::size_t distance) {
    return distance <= text.size() ? text[text.size() - distance] : ' ';
}

}  // namespace

std::string DateSortKey(std::string_view dateText) {
    std::string key;
    for (std::size_t distance = 4; distance >= 1; --distance) key += FromEnd(dateText, distance);
    key += MonthCode(dateText);
    key += FromEnd(dateText, 8);
    key += FromEnd(dateText, 7);
    return key;
}

int CompareBills(std::string_view a, std::string_view b, int key) {
    switch (key) {
        case 0: return CompareBytes(a, b);
        case 4: return CompareBytes(b, a);
        case 1: return CompareBytes(DateSortKey(b), DateSortKey(a));
        case 5: return CompareBytes(DateSortKey(a), DateSortKey(b));
        case 2:
        case 3: return ParseMoney(a) > ParseMoney(b) ? 1 : 0;
        case 6:
        case 7: return ParseMoney(a) < ParseMoney(b) ? 1 : 0;
        default: return 0;  // an unknown key leaves the order as it is
    }
}

void SortKeys::Reset() {
    for (int column = 0; column < kBillColumnCount; ++column) {
        keys_[static_cast<std::size_t>(column)] = column + kReverseOffset;
    }
}

int SortKeys::Toggle(int column) {
    if (column < 0 || column >= kBillColumnCount) return -1;
    int& key = keys_[static_cast<std::size_t>(column)];
    key = key == column ? column + kReverseOffset : column;
    return key;
}

int SortKeys::Get(int column) const {
    if (column < 0 || column >= kBillColumnCount) return -1;
    return keys_[static_cast<std::size_t>(column)];
}

}  // namespace vendriks
