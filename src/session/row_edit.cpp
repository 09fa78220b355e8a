/*
 * The factories fill only the fields their kind uses: Change both bills, Insert after_, Remove
 * before_, ReplaceAll otherRows_. Apply runs backward by swapping roles, so taking back an Insert
 * removes and taking back a Remove inserts. row_ is moved to wherever a row was found, so the next
 * Apply looks there first.
 */
#include "session/row_edit.h"

#include <utility>

namespace vendriks {

RowEdit RowEdit::Change(int row, Bill before, Bill after) {
    RowEdit edit;
    edit.kind_ = Kind::kChange;
    edit.row_ = row;
    edit.before_ = std::move(before);
    edit.after_ = std::move(after);
    return edit;
}

RowEdit RowEdit::Insert(int row, Bill bill) {
    RowEdit edit;
    edit.kind_ = Kind::kInsert;
    edit.row_ = row;
    edit.after_ = std::move(bill);
    return edit;
}

RowEdit RowEdit::Remove(int row, Bill bill) {
    RowEdit edit;
    edit.kind_ = Kind::kRemove;
    edit.row_ = row;
    edit.before_ = std::move(bill);
    return edit;
}

RowEdit RowEdit::ReplaceAll(std::vector<Bill> rows) {
    RowEdit edit;
    edit.kind_ = Kind::kReplaceAll;
    edit.otherRows_ = std::move(rows);
    return edit;
}

// With duplicate names, a scan returns the lowest row holding the name.
int RowEdit::FindRow(const BillTable& table, int hint, const std::string& name) {
    if (table.IsValidRow(hint) && table.GetBill(hint).name == name) return hint;
    for (int row = 0; row < table.GetBillCount(); ++row) {
        if (table.GetBill(row).name == name) return row;
    }
    return -1;
}

void RowEdit::Apply(BillTable& table, bool forward) {
    switch (kind_) {
    case Kind::kNone:
        break;
    case Kind::kChange: {
        const Bill& from = forward ? before_ : after_;
        const Bill& to = forward ? after_ : before_;
        const int row = FindRow(table, row_, from.name);
        // A row no longer found leaves the table and row_ as they are.
        if (row >= 0) {
            row_ = row;
            table.SetBillRow(row, to);
        }
        break;
    }
    case Kind::kInsert:
    case Kind::kRemove: {
        // Example: a kRemove taken back (forward false) gives false == false, true, so before_ is
        // put back at row_.
        const bool inserting = (kind_ == Kind::kInsert) == forward;
        const Bill& bill = kind_ == Kind::kInsert ? after_ : before_;
        if (inserting) {
            // Insertion uses row_ as stored, with no search.
            table.InsertBillRow(row_, bill);
        } else {
            const int row = FindRow(table, row_, bill.name);
            if (row >= 0) {
                row_ = row;
                table.RemoveBillRow(row);
            }
        }
        break;
    }
    case Kind::kReplaceAll:
        // The swap leaves the replaced rows in otherRows_, so forward is ignored and each Apply
        // reverses the last.
        table.SwapBills(otherRows_);
        break;
    }
}

}  // namespace vendriks
