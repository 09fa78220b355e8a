#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bills/bill.h"
#include "core/calendar.h"

namespace vendriks {

// Told of every change of the bill table, so that a view can follow it. The
// "Before" calls come before the table changes, the others after.
class BillTableObserver {
public:
    virtual ~BillTableObserver() = default;
    virtual void BeforeBillInserted(int row) = 0;
    virtual void AfterBillInserted(int row) = 0;
    virtual void BeforeBillRemoved(int row) = 0;
    virtual void AfterBillRemoved(int row) = 0;
    // Many rows changed at once (emptied, reordered).
    virtual void BeforeBillsReset() = 0;
    virtual void AfterBillsReset() = 0;
    // A row's texts, status or selected flag changed.
    virtual void BillChanged(int row) = 0;
};

// The bills of the person logged in: the ordered rows of the bill list, each
// with four texts, a status and a selected flag. This is the one store of the
// bills while the program runs; the list view only shows it.
//
// Rows and columns count from 0. A row or column out of range reads as an
// empty text and is ignored by every change.
class BillTable {
public:
    struct Row {
        Bill bill;
        bool selected = false;
    };

    int GetBillCount() const;
    bool IsValidRow(int row) const;
    const Bill& GetBill(int row) const;
    bool IsBillSelected(int row) const;
    std::string GetBillText(int row, int column) const;
    void SetBillText(int row, int column, const std::string& text);
    BillStatus GetBillStatus(int row) const;
    void SetBillStatus(int row, BillStatus status);

    // The text of the first selected row; empty when none is selected.
    std::string GetSelectedBillText(int column) const;
    // The last selected row, as the list is examined in order; -1 when none.
    int GetSelectedRow() const;

    // True when some row's name equals name exactly, byte for byte.
    bool BillExists(std::string_view name) const;

    // Inserts at position (clamped to 0..count); the row is not selected.
    void InsertBillRow(int position, const Bill& bill);
    void AppendBill(const Bill& bill) { InsertBillRow(GetBillCount(), bill); }
    void SetBillRow(int row, const Bill& bill);
    void RemoveBillRow(int row);
    void RemoveAllBills();

    // Single selection: selecting a row clears every other.
    void SelectBill(int row);
    void DeselectBill(int row);
    void DeselectAll();

    // Date := today in the form chosen by showDay, status := PaidThisMonth.
    void MarkPaidToday(int row, const Date& today, bool showDay);

    // Stable sort of the rows by the texts of column with CompareBills and key.
    void SortRows(int column, int key);

    void SetObserver(BillTableObserver* observer) { observer_ = observer; }

private:
    std::vector<Row> rows_;
    BillTableObserver* observer_ = nullptr;
};

}  // namespace vendriks
