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

std::string* CellOf(Bill& bill, int column) {
    switch (column) {
        case kNameColumn: return &bill.name;
        case kDateColumn: return &bill.date;
        case kAmountColumn: return &bill.amount;
        case kBalanceColumn: return &bill.balance;
        default: return nullptr;
    }
}

const std::string* CellOf(const Bill& bill, int column) {
    return CellOf(const_cast<Bill&>(bill), column);  // reads only
}

}  // namespace

int BillTable::GetBillCount() const { return static_cast<int>(rows_.size()); }

bool BillTable::IsValidRow(int row) const { return row >= 0 && row < GetBillCount(); }

const Bill& BillTable::GetBill(int row) const {
    return IsValidRow(row) ? rows_[static_cast<std::size_t>(row)].bill : kNoBill;
}

bool BillTable::IsBillSelected(int row) const {
    return IsValidRow(row) && rows_[static_cast<std::size_t>(row)].selected;
}

std::string BillTable::GetBillText(int row, int column) const {
    const std::string* cell = CellOf(GetBill(row), column);
    return cell != nullptr ? *cell : std::string();
}

void BillTable::SetBillText(int row, int column, const std::string& text) {
    if (!IsValidRow(row)) return;
    std::string* cell = CellOf(rows_[static_cast<std::size_t>(row)].bill, column);
    if (cell == nullptr) return;
    *cell = text;
    if (observer_ != nullptr) observer_->BillChanged(row);
}

BillStatus BillTable::GetBillStatus(int row) const { return GetBill(row).status; }

void BillTable::SetBillStatus(int row, BillStatus status) {
    if (!IsValidRow(row)) return;
    rows_[static_cast<std::size_t>(row)].bill.status = status;
    if (observer_ != nullptr) observer_->BillChanged(row);
}

std::string BillTable::GetSelectedBillText(int column) const {
    for (int row = 0; row < GetBillCount(); ++row) {
        if (IsBillSelected(row)) return GetBillText(row, column);
    }
    return std::string();
}

int BillTable::GetSelectedRow() const {
    int selected = -1;
    for (int row = 0; row < GetBillCount(); ++row) {
        if (IsBillSelected(row)) selected = row;
    }
    return selected;
}

bool BillTable::BillExists(std::string_view name) const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [name](const Row& row) { return row.bill.name == name; });
}

void BillTable::InsertBillRow(int position, const Bill& bill) {
    const int row = std::clamp(position, 0, GetBillCount());
    if (observer_ != nullptr) observer_->BeforeBillInserted(row);
    rows_.insert(rows_.begin() + row, Row{bill, false});
    if (observer_ != nullptr) observer_->AfterBillInserted(row);
}

void BillTable::SetBillRow(int row, const Bill& bill) {
    if (!IsValidRow(row)) return;
    rows_[static_cast<std::size_t>(row)].bill = bill;
    if (observer_ != nullptr) observer_->BillChanged(row);
}

void BillTable::RemoveBillRow(int row) {
    if (!IsValidRow(row)) return;
    if (observer_ != nullptr) observer_->BeforeBillRemoved(row);
    rows_.erase(rows_.begin() + row);
    if (observer_ != nullptr) observer_->AfterBillRemoved(row);
}

void BillTable::RemoveAllBills() {
    if (observer_ != nullptr) observer_->BeforeBillsReset();
    rows_.clear();
    if (observer_ != nullptr) observer_->AfterBillsReset();
}

void BillTable::SelectBill(int row) {
    if (!IsValidRow(row)) return;
    for (int other = 0; other < GetBillCount(); ++other) {
        Row& entry = rows_[static_cast<std::size_t>(other)];
        const bool selected = other == row;
        if (entry.selected == selected) continue;
        entry.selected = selected;
        if (observer_ != nullptr) observer_->BillChanged(other);
    }
}

void BillTable::DeselectBill(int row) {
    if (!IsBillSelected(row)) return;
    rows_[static_cast<std::size_t>(row)].selected = false;
    if (observer_ != nullptr) observer_->BillChanged(row);
}

void BillTable::DeselectAll() {
    for (int row = 0; row < GetBillCount(); ++row) DeselectBill(row);
}

void BillTable::MarkPaidToday(int row, const Date& today, bool showDay) {
    if (!IsValidRow(row)) return;
    Bill& bill = rows_[static_cast<std::size_t>(row)].bill;
    bill.date = FormatBillDate(today, showDay);
    bill.status = BillStatus::PaidThisMonth;
    if (observer_ != nullptr) observer_->BillChanged(row);
}

// Each row's sort value is worked out once (its text, its date key or its
// money value) and the rows are ordered exactly as CompareBills orders them:
// a row goes before another when CompareBills(other, row, key) > 0. Ties keep
// their order, and every row keeps its selected flag.
void BillTable::SortRows(int column, int key) {
    if (column < 0 || column >= kBillColumnCount) return;

    struct Entry {
        std::string text;  // the cell, or its date key for the date keys
        double money = 0.0;
        std::size_t index = 0;
    };
    const bool dateKey = key == 1 || key == 5;
    const bool moneyKey = key == 2 || key == 3 || key == 6 || key == 7;
    std::vector<Entry> entries;
    entries.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string& cell = *CellOf(rows_[i].bill, column);
        Entry entry;
        if (moneyKey) {
            entry.money = ParseMoney(cell);
        } else {
            entry.text = dateKey ? DateSortKey(cell) : cell;
        }
        entry.index = i;
        entries.push_back(std::move(entry));
    }

    const auto bytes = [](const Entry& a, const Entry& b) { return CompareBills(a.text, b.text, 0); };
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

    if (observer_ != nullptr) observer_->BeforeBillsReset();
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (const Entry& entry : entries) sorted.push_back(std::move(rows_[entry.index]));
    rows_ = std::move(sorted);
    if (observer_ != nullptr) observer_->AfterBillsReset();
}

}  // namespace vendriks
