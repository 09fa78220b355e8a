#pragma once

// A change of the bill rows that can be made again and taken back: what a
// command did to the table, kept for Undo and Redo.

#include <string>
#include <vector>

#include "bills/bill.h"
#include "bills/bill_table.h"

namespace vendriks {

class RowEdit {
public:
    enum class Kind { kNone, kChange, kInsert, kRemove, kReplaceAll };

    RowEdit() = default;
    static RowEdit Change(int row, Bill before, Bill after);
    static RowEdit Insert(int row, Bill bill);
    static RowEdit Remove(int row, Bill bill);
    // Every row replaced; rows are the ones the table does not hold now.
    static RowEdit ReplaceAll(std::vector<Bill> rows);

    // Makes the edit again (forward) or takes it back. A row is found where
    // the edit left it, or, when a sort has moved it since, by its name.
    void Apply(BillTable& table, bool forward);

private:
    // The row holding name, looked for at hint first; -1 when none does.
    static int FindRow(const BillTable& table, int hint, const std::string& name);

    Kind kind_ = Kind::kNone;
    int row_ = -1;
    Bill before_;
    Bill after_;
    // kReplaceAll: the rows the table does not hold now; each Apply swaps.
    std::vector<Bill> otherRows_;
};

}  // namespace vendriks
