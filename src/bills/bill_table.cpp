/*
 * Keeps the bill rows and the one selected index, and tells every added observer of each change:
 * paired Before and After calls around inserts, removals and whole-table resets, and BillChanged
 * or BillSelectionChanged after a row edit or a move of the selection. Row changes check their row
 * with IsValidRow, and CellOf maps a column to one of a bill's four text fields, so a bad row or
 * column changes nothing. Inserts, removals and sorts shift selected_ so that it stays on the same
 * bill; RemoveAllBills and SwapBills always clear it, and ReplaceBills clears it when the count
 * changes.
 */
#include "bills/bill_table.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "bills/bill_date.h"
#include "bills/bill_sort.h"
#include "bills/money.h"

namespace vendriks {

namespace {

// What an out-of-range row reads as.
const Bill kNoBill{};

// Any column other than the four named ones gives nullptr, which every caller takes as "no such
// cell".
std::string* CellOf(Bill& bill, int column) {
    switch (column) {
        case kNameColumn: return &bill.name;
        case kDateColumn: return &bill.date;
        case kAmountColumn: return &bill.amount;
        case kBalanceColumn: return &bill.balance;
        default: return nullptr;
    }
}

// The result is a pointer to const, so the cast only lets both overloads share one mapping.
const std::string* CellOf(const Bill& bill, int column) {
    return CellOf(const_cast<Bill&>(bill), column);  // reads only
}

}  // namespace

int BillTable::GetBillCount() const { return static_cast<int>(rows_.size()); }

bool BillTable::IsValidRow(int row) const { return row >= 0 && row < GetBillCount(); }

// An out-of-range row gets the shared empty kNoBill, so the caller still receives a reference that
// stays valid.
const Bill& BillTable::GetBill(int row) const {
    return IsValidRow(row) ? rows_[static_cast<std::size_t>(row)] : kNoBill;
}

// The row >= 0 test keeps a row of -1 from matching the -1 that means no selection.
bool BillTable::IsBillSelected(int row) const { return row >= 0 && row == selected_; }

std::string BillTable::GetBillText(int row, int column) const {
    // A bad row reads kNoBill and a bad column gives nullptr; either way the result is an empty
    // string.
    const std::string* cell = CellOf(GetBill(row), column);
    return cell != nullptr ? *cell : std::string();
}

void BillTable::SetBillText(int row, int column, const std::string& text) {
    if (!IsValidRow(row)) return;
    std::string* cell = CellOf(rows_[static_cast<std::size_t>(row)], column);
    if (cell == nullptr) return;
    *cell = text;
    // Observers are told only after the text is stored, so they read the new value.
    Tell([row](BillTableObserver& o) { o.BillChanged(row); });
}

BillStatus BillTable::GetBillStatus(int row) const { return GetBill(row).status; }

void BillTable::SetBillStatus(int row, BillStatus status) {
    if (!IsValidRow(row)) return;
    rows_[static_cast<std::size_t>(row)].status = status;
    Tell([row](BillTableObserver& o) { o.BillChanged(row); });
}

// With no selection selected_ is -1, which GetBill turns into kNoBill and so an empty text.
std::string BillTable::GetSelectedBillText(int column) const { return GetBillText(selected_, column); }

bool BillTable::BillExists(std::string_view name) const {
    return std::any_of(rows_.begin(), rows_.end(), [name](const Bill& bill) { return bill.name == name; });
}

void BillTable::InsertBillRow(int position, const Bill& bill) {
    // Position 10 in a 3-row table inserts at 3, an append; position -2 inserts at 0.
    const int row = std::clamp(position, 0, GetBillCount());
    Tell([row](BillTableObserver& o) { o.BeforeBillInserted(row); });
    rows_.insert(rows_.begin() + row, bill);
    // With row 2 selected, inserting at 2 pushes that bill to row 3, so selected_ becomes 3.
    if (selected_ >= row) ++selected_;  // the selection stays with its bill
    Tell([row](BillTableObserver& o) { o.AfterBillInserted(row); });
}

void BillTable::AppendBills(std::vector<Bill> bills) {
    // An empty batch sends no reset notices at all.
    if (bills.empty()) return;
    Tell([](BillTableObserver& o) { o.BeforeBillsReset(); });
    // Into an empty table the whole vector is moved at once instead of bill by bill.
    if (rows_.empty()) {
        rows_ = std::move(bills);
    } else {
        rows_.insert(rows_.end(), std::make_move_iterator(bills.begin()), std::make_move_iterator(bills.end()));
    }
    Tell([](BillTableObserver& o) { o.AfterBillsReset(); });
}

void BillTable::ReplaceBills(std::vector<Bill> bills) {
    Tell([](BillTableObserver& o) { o.BeforeBillsReset(); });
    // Only a change of count drops the selection; with an equal count it keeps its index, whatever
    // bill now sits there.
    if (bills.size() != rows_.size()) selected_ = -1;
    rows_ = std::move(bills);
    Tell([](BillTableObserver& o) { o.AfterBillsReset(); });
}

void BillTable::SetBillRow(int row, const Bill& bill) {
    if (!IsValidRow(row)) return;
    rows_[static_cast<std::size_t>(row)] = bill;
    Tell([row](BillTableObserver& o) { o.BillChanged(row); });
}

void BillTable::RemoveBillRow(int row) {
    if (!IsValidRow(row)) return;
    Tell([row](BillTableObserver& o) { o.BeforeBillRemoved(row); });
    rows_.erase(rows_.begin() + row);
    // Removing the selected row clears the selection; removing an earlier row moves it down one,
    // so selected 4 with row 1 removed becomes 3.
    if (selected_ == row) {
        selected_ = -1;
    } else if (selected_ > row) {
        --selected_;
    }
    Tell([row](BillTableObserver& o) { o.AfterBillRemoved(row); });
}

void BillTable::RemoveAllBills() {
    Tell([](BillTableObserver& o) { o.BeforeBillsReset(); });
    rows_.clear();
    selected_ = -1;
    Tell([](BillTableObserver& o) { o.AfterBillsReset(); });
}

void BillTable::SwapBills(std::vector<Bill>& rows) {
    Tell([](BillTableObserver& o) { o.BeforeBillsReset(); });
    // Afterwards the caller's vector holds the old rows, and the selection is cleared since the
    // new rows need not match it.
    rows_.swap(rows);
    selected_ = -1;
    Tell([](BillTableObserver& o) { o.AfterBillsReset(); });
}

// Tells of the row that lost the selection, then of the one that got it.
void BillTable::SetSelected(int row) {
    // Choosing the row already selected sends no notice.
    if (row == selected_) return;
    const int old = selected_;
    selected_ = row;
    // A side that is -1 is not told, so deselecting tells only the old row and a first selection
    // only the new one.
    if (old >= 0) Tell([old](BillTableObserver& o) { o.BillSelectionChanged(old); });
    if (row >= 0) Tell([row](BillTableObserver& o) { o.BillSelectionChanged(row); });
}

void BillTable::SelectBill(int row) {
    // An invalid row is ignored, so selected_ never points past the table.
    if (IsValidRow(row)) SetSelected(row);
}

void BillTable::DeselectBill(int row) {
    // Clears the selection only when row is the one selected; any other row changes nothing.
    if (IsBillSelected(row)) SetSelected(-1);
}

void BillTable::DeselectAll() { SetSelected(-1); }

void BillTable::MarkPaidToday(int row, const Date& today, bool showDay) {
    if (!IsValidRow(row)) return;
    Bill& bill = rows_[static_cast<std::size_t>(row)];
    bill.date = FormatBillDate(today, showDay);
    bill.status = BillStatus::PaidThisMonth;
    Tell([row](BillTableObserver& o) { o.BillChanged(row); });
}

void BillTable::AddObserver(BillTableObserver* observer) {
    // Null and already added pointers are ignored, so each observer hears each change once.
    if (observer != nullptr && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void BillTable::RemoveObserver(BillTableObserver* observer) {
    // Removes the pointer wherever it appears; one never added leaves the list as it is.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Each row's sort value is worked out once (its text, its date key or its
// money value) and the rows are ordered exactly as CompareBills orders them:
// a row goes before another when CompareBills(other, row, key) > 0. Ties keep
// their order, and the selection stays with its bill.
void BillTable::SortRows(int column, int key) {
    // This guard is what lets the loop below use CellOf's result without a null check.
    if (column < 0 || column >= kBillColumnCount) return;

    struct Entry {
        std::string text;  // the cell, or its date key for the date keys
        double money = 0.0;
        std::size_t index = 0;
    };
    // Each entry fills only one sort value: the money for the money keys, otherwise the text,
    // which is the date key for keys 1 and 5.
    const bool dateKey = key == 1 || key == 5;
    const bool moneyKey = key == 2 || key == 3 || key == 6 || key == 7;
    std::vector<Entry> entries;
    entries.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string& cell = *CellOf(rows_[i], column);
        Entry entry;
        if (moneyKey) {
            entry.money = ParseMoney(cell);
        } else {
            entry.text = dateKey ? DateSortKey(cell) : cell;
        }
        entry.index = i;
        entries.push_back(std::move(entry));
    }

    // Key 0 of CompareBills orders by unsigned bytes, then by length, so "Zebra" comes before
    // "apple".
    const auto bytes = [](const Entry& a, const Entry& b) { return CompareBills(a.text, b.text, 0); };
    // stable_sort keeps rows with equal values in their old order; ascending date keys put the
    // oldest first, which is why key 5 shares the ascending branch with key 0.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        switch (key) {
            case 0:
            case 5: return bytes(a, b) < 0;   // A to Z; oldest first
            case 4:
            case 1: return bytes(a, b) > 0;   // Z to A; newest first
            case 2:
            case 3: return a.money < b.money;  // smallest first
            case 6:
            case 7: return a.money > b.money;  // largest first
            default: return false;
        }
    });

    // The reset notices wrap only the reordering of rows_, not the working out of the sort values
    // above.
    Tell([](BillTableObserver& o) { o.BeforeBillsReset(); });
    std::vector<Bill> sorted;
    sorted.reserve(rows_.size());
    int selected = -1;
    for (const Entry& entry : entries) {
        // Follows the selected bill to its new place: if it was at index 2 and sorts first,
        // selected becomes 0.
        if (static_cast<int>(entry.index) == selected_) selected = static_cast<int>(sorted.size());
        // rows_ is overwritten just after the loop, so its moved-from bills are never read.
        sorted.push_back(std::move(rows_[entry.index]));
    }
    rows_ = std::move(sorted);
    selected_ = selected;
    Tell([](BillTableObserver& o) { o.AfterBillsReset(); });
}

}  // namespace vendriks
