#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vendriks {

// Compares the texts of two rows in one column; a result above zero places a
// after b. Keys 0 to 3 are the first click on columns Name, Date, Amount and
// Balance (A to Z, newest first, smallest first, smallest first); keys 4 to 7
// the reverse orders. Names compare as unsigned bytes ("Zebra" before
// "apple"); the money keys give only 1 or 0. Any other key gives 0.
int CompareBills(std::string_view a, std::string_view b, int key);

// Year, MonthCode and the two day digits: seven characters that order date
// texts of either form. Characters a too short text lacks are blanks.
std::string DateSortKey(std::string_view dateText);

// One sort key per column, each c or c + 4.
class SortKeys {
public:
    SortKeys() { Reset(); }
    // Every column back to c + 4, so that the first click sorts with key c.
    void Reset();
    // Flips the column's key between c and c + 4 and returns the new key.
    // A column outside 0 to 3 changes nothing and gives -1, as does Get.
    int Toggle(int column);
    int Get(int column) const;

private:
    std::array<int, 4> keys_{};
};

}  // namespace vendriks
