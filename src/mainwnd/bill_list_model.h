#pragma once

#include "bills/bill_table.h"
#include "framework/report_list_model.h"

namespace vendriks {

// The bill table seen through the list view. It keeps no copy of the bills:
// every read goes to the table, and as one of the table's observers it tells
// the view of every change. The table must outlive the model.
class BillListModel : public fw::ReportListModel, public BillTableObserver {
    Q_OBJECT
public:
    explicit BillListModel(BillTable& table, QObject* parent = nullptr);
    ~BillListModel() override;

    BillTable& Table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int SelectedRow() const override { return table_.GetSelectedRow(); }
    void SelectRow(int row) override;
    QString CellText(int row, int column) const override;
    int RowImage(int row) const override;

    void BeforeBillInserted(int row) override;
    void AfterBillInserted(int row) override;
    void BeforeBillRemoved(int row) override;
    void AfterBillRemoved(int row) override;
    void BeforeBillsReset() override;
    void AfterBillsReset() override;
    void BillChanged(int row) override;
    void BillSelectionChanged(int row) override;

private:
    BillTable& table_;
};

}  // namespace vendriks
