#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

#include "bills/bill_table.h"

namespace vendriks::fw {

// The bill table seen through Qt's item model. It keeps no copy of the bills:
// every read goes to the table, and as the table's observer it tells the view
// of every change. The table must outlive the model.
class BillListModel : public QAbstractTableModel, public BillTableObserver {
    Q_OBJECT
public:
    // The row's image index (its status) under this role.
    static constexpr int kImageIndexRole = Qt::UserRole + 1;
    // Whether the table has the row selected.
    static constexpr int kSelectedRole = Qt::UserRole + 2;

    struct Column {
        QString title;
        Qt::Alignment align = Qt::AlignLeft;
    };

    explicit BillListModel(BillTable& table, QObject* parent = nullptr);
    ~BillListModel() override;

    BillTable& Table() const { return table_; }
    void SetColumns(std::vector<Column> columns);
    void SetImages(std::vector<QIcon> images);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void BeforeBillInserted(int row) override;
    void AfterBillInserted(int row) override;
    void BeforeBillRemoved(int row) override;
    void AfterBillRemoved(int row) override;
    void BeforeBillsReset() override;
    void AfterBillsReset() override;
    void BillChanged(int row) override;

signals:
    // The table's selected flags may have changed; the view follows them.
    void SelectionFlagsChanged();

private:
    BillTable& table_;
    std::vector<Column> columns_;
    std::vector<QIcon> images_;
};

}  // namespace vendriks::fw
