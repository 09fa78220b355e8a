/*
 * Adapts the bill table to the list view's model. Rows, cell text and row icons are read from the
 * table on each call, and selection requests go back to it. The table's observer callbacks become
 * the matching begin/end insert, remove and reset calls, so the view never sees the table half
 * changed.
 */
#include "mainwnd/bill_list_model.h"

#include "framework/text.h"

namespace vendriks {

BillListModel::BillListModel(BillTable& table, QObject* parent) : ReportListModel(parent), table_(table) {
    table_.AddObserver(this);
}

BillListModel::~BillListModel() { table_.RemoveObserver(this); }

int BillListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : table_.GetBillCount();
}

void BillListModel::SelectRow(int row) {
    if (row < 0) {
        table_.DeselectAll();
    } else {
        table_.SelectBill(row);
    }
}

QString BillListModel::CellText(int row, int column) const { return fw::ToQString(table_.GetBillText(row, column)); }

// The status value is the image index, so the view's image list must follow BillStatus order.
int BillListModel::RowImage(int row) const { return static_cast<int>(table_.GetBillStatus(row)); }

void BillListModel::BeforeBillInserted(int row) { beginInsertRows(QModelIndex(), row, row); }
void BillListModel::AfterBillInserted(int /*row*/) {
    endInsertRows();
    // Rows shifting can move the selected row, so listeners hear of it.
    emit SelectedRowChanged();
}
void BillListModel::BeforeBillRemoved(int row) { beginRemoveRows(QModelIndex(), row, row); }
void BillListModel::AfterBillRemoved(int /*row*/) {
    endRemoveRows();
    emit SelectedRowChanged();
}
void BillListModel::BeforeBillsReset() { beginResetModel(); }
void BillListModel::AfterBillsReset() {
    endResetModel();
    emit SelectedRowChanged();
}

void BillListModel::BillChanged(int row) {
    if (columnCount() > 0 && table_.IsValidRow(row)) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

void BillListModel::BillSelectionChanged(int /*row*/) { emit SelectedRowChanged(); }

}  // namespace vendriks
