#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bills/bill.h"
#include "core/calendar.h"

namespace vendriks {

// Told of every change of the bill table, so that a view, the totals and the
// commands can follow it. The "Before" calls come before the table changes,
// the others after. An observer overrides what it needs.
class BillTableObserver {
public:
    virtual ~BillTableObserver() = default;
    virtual void BeforeBillInserted(int /*row*/) {}
    virtual void AfterBillInserted(int /*row*/) {}
    virtual void BeforeBillRemoved(int /*row*/) {}
    virtual void AfterBillRemoved(int /*row*/) {}
    // Many rows changed at once (loaded, emptied, reordered).
    virtual void BeforeBillsReset() {}
    virtual void AfterBillsReset() {}
    // A row's texts or status changed.
    virtual void BillChanged(int /*row*/) {}
    // A row's selected flag changed.
    virtual void BillSelectionChanged(int /*row*/) {}
};

// The bills of the person logged in: the ordered rows of the bill list, each
// with four texts, a status and a selected flag. This is the one store of the
// bills while the program runs; the list view only shows it.
//
// Rows and columns count from 0. A row or column out of range reads as an
// empty text and is ignored by every change. At most one row is selected;
// the table keeps which, so finding it costs nothing.
class BillTable {
public:

    int GetBillCount() const;
    bool IsValidRow(int row) const;
    const Bill& GetBill(int row) const;
    bool IsBillSelected(int row) const;
    std::string GetBillText(int row, int column) const;
    void SetBillText(int row, int column, const std::string& text);
    BillStatus GetBillStatus(int row) const;
    void SetBillStatus(int row, BillStatus status);

    // The text of the selected row; empty when none is selected.
    std::string GetSelectedBillText(int column) const;
    // The selected row; -1 when none.
    int GetSelectedRow() const { return selected_; }

    // True when some row's name equals name exactly, byte for byte.
    bool BillExists(std::string_view name) const;

    // Inserts at position (clamped to 0..count); the row is not selected.
    void InsertBillRow(int position, const Bill& bill);
    void AppendBill(const Bill& bill) { InsertBillRow(GetBillCount(), bill); }
    // Appends many rows as one change, as a load does.
    void AppendBills(std::vector<Bill> bills);
    // Every row at once, as one change; the selection stays on its row when
    // the count is unchanged.
    const std::vector<Bill>& Bills() const { return rows_; }
    void ReplaceBills(std::vector<Bill> bills);
    void SetBillRow(int row, const Bill& bill);
    void RemoveBillRow(int row);
    void RemoveAllBills();
    // Every row at once, as one change: the table takes rows and hands its
    // own back in their place, so that no row is copied or lost whatever an
    // observer does.
    void SwapBills(std::vector<Bill>& rows);

    // Single selection: selecting a row clears every other.
    void SelectBill(int row);
    void DeselectBill(int row);
    void DeselectAll();

    // Date := today in the form chosen by showDay, status := PaidThisMonth.
    void MarkPaidToday(int row, const Date& today, bool showDay);

    // Stable sort of the rows by the texts of column with CompareBills and key.
    void SortRows(int column, int key);

    // Every observer hears of every change, in the order they were added.
    void AddObserver(BillTableObserver* observer);
    void RemoveObserver(BillTableObserver* observer);

private:
    template <typename Call>
    void Tell(Call call) const {
        for (BillTableObserver* observer : observers_) call(*observer);
    }
    void SetSelected(int row);

    std::vector<Bill> rows_;
    int selected_ = -1;
    std::vector<BillTableObserver*> observers_;
};

}  // namespace vendriks
