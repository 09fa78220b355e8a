/*
 * Presents the bill table to Qt views as a flat table model that keeps only column headers and
 * status icons and reads every cell from the table when asked. The table's Before/After observer
 * calls bracket Qt's begin/end notifications one for one. After each structural change, and after
 * the columns are replaced, SelectionFlagsChanged is emitted so that a view can re-read the
 * table's selected flags.
 */
#include "framework/bill_list_model.h"

#include "framework/text.h"

namespace vendriks::fw {

BillListModel::BillListModel(BillTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {
    table_.SetObserver(this);
}

BillListModel::~BillListModel() { table_.SetObserver(nullptr); }

void BillListModel::SetColumns(std::vector<Column> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
    emit SelectionFlagsChanged();
}

void BillListModel::SetImages(std::vector<QIcon> images) {
    images_ = std::move(images);
    // Skipped on an empty table, where rowCount() - 1 would name row -1. Only column 0 carries an
    // image, so only that column is reported.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    }
}

int BillListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.GetBillCount();
}

int BillListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant BillListModel::data(const QModelIndex& index, int role) const {
    // This guard covers every role. It also keeps columns_[column] below in range, because a
    // column past the list returns here.
    if (!index.isValid() || !table_.IsValidRow(index.row()) || index.column() >= columnCount()) {
        return QVariant();
    }
    // The bill's status is its index into images_. A status outside 0 to images_.size() - 1 simply
    // shows no icon.
    const int image = static_cast<int>(table_.GetBillStatus(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(table_.GetBillText(index.row(), index.column()));
    case Qt::DecorationRole:
        if (index.column() == 0 && image >= 0 && image < static_cast<int>(images_.size())) {
            return images_[static_cast<std::size_t>(image)];
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return (columns_[static_cast<std::size_t>(index.column())].align | Qt::AlignVCenter).toInt();
    case kImageIndexRole:
        return image;
    case kSelectedRole:
        return table_.IsBillSelected(index.row());
    default:
        return QVariant();
    }
}

QVariant BillListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QVariant();
    }
    const Column& column = columns_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) {
        return column.title;
    }
    if (role == Qt::TextAlignmentRole) {
        return (column.align | Qt::AlignVCenter).toInt();
    }
    return QVariant();
}

// Each Before call opens Qt's begin bracket for one row, and the matching After call closes it.
// The pair must not be split or nested.
void BillListModel::BeforeBillInserted(int row) { beginInsertRows(QModelIndex(), row, row); }
void BillListModel::AfterBillInserted(int /*row*/) {
    endInsertRows();
    emit SelectionFlagsChanged();
}
void BillListModel::BeforeBillRemoved(int row) { beginRemoveRows(QModelIndex(), row, row); }
void BillListModel::AfterBillRemoved(int /*row*/) {
    endRemoveRows();
    emit SelectionFlagsChanged();
}
void BillListModel::BeforeBillsReset() { beginResetModel(); }
void BillListModel::AfterBillsReset() {
    endResetModel();
    emit SelectionFlagsChanged();
}

// The whole row is reported, across every column. The selection signal goes out even when the row
// is invalid or there are no columns.
void BillListModel::BillChanged(int row) {
    if (columnCount() > 0 && table_.IsValidRow(row)) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    emit SelectionFlagsChanged();
}

}  // namespace vendriks::fw
