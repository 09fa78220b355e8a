/*
 * Serves a table model's columns, header and cell data per role, while the rows, cell texts, row
 * images and selected row come from pure virtual members that each concrete model supplies. data()
 * turns CellText and RowImage into display text, column 0's icon, the column's alignment and
 * spoken text, which SpokenFirstCell extends with the image's name. SetColumns resets the model
 * and then raises SelectedRowChanged so that a view reapplies the owner's selection.
 */
#include "framework/report_list_model.h"

namespace vendriks::fw {

void ReportListModel::SetColumns(std::vector<Column> columns) {
    // A reset lets views drop their selection, so the signal after endResetModel has them follow
    // the owner's row again.
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
    emit SelectedRowChanged();
}

namespace {
// Between the parts a screen reader reads of one row.
constexpr const char* kSpokenSeparator = ", ";
}  // namespace

void ReportListModel::SetImages(std::vector<QIcon> images, std::vector<QString> imageNames) {
    images_ = std::move(images);
    imageNames_ = std::move(imageNames);
    // With no rows, index(rowCount() - 1, 0) would be invalid, so nothing is announced.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    }
}

int ReportListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::DecorationRole: {
        const int image = RowImage(index.row());
        // An out-of-range image index (-1, or 2 with two images) shows no icon.
        if (index.column() == 0 && image >= 0 && image < static_cast<int>(images_.size())) {
            return images_[static_cast<std::size_t>(image)];
        }
        return QVariant();
    }
    case Qt::AccessibleTextRole:
        return index.column() == 0 ? SpokenFirstCell(index.row()) : CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // The check above keeps column in range for the unchecked index.
        return (columns_[static_cast<std::size_t>(index.column())].align | Qt::AlignVCenter).toInt();
    case kImageIndexRole:
        return RowImage(index.row());
    default:
        return QVariant();
    }
}

QString ReportListModel::SpokenFirstCell(int row) const {
    const QString text = CellText(row, 0);
    const int image = RowImage(row);
    // Row text "A" with image 1 named "Done" reads "A, Done"; an unnamed or out-of-range image
    // reads just "A".
    if (image < 0 || image >= static_cast<int>(imageNames_.size())) {
        return text;
    }
    const QString& name = imageNames_[static_cast<std::size_t>(image)];
    return name.isEmpty() ? text : text + QLatin1String(kSpokenSeparator) + name;
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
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

}  // namespace vendriks::fw
