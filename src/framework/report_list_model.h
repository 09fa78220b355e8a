#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

namespace vendriks::fw {

// What a report list view shows: rows of column texts with a small image
// each, and at most one selected row, which the rows' owner keeps. A window
// derives its own model from this for the rows it holds; the view mirrors the
// owner's selection and hands the user's clicks back to it.
class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The row's image index under this role.
    static constexpr int kImageIndexRole = Qt::UserRole + 1;

    struct Column {
        QString title;
        Qt::Alignment align = Qt::AlignLeft;
    };

    using QAbstractTableModel::QAbstractTableModel;

    void SetColumns(std::vector<Column> columns);
    const std::vector<Column>& Columns() const { return columns_; }
    // The small images by image index, and what each says in words: a
    // screen reader hears a row's first cell followed by its image's words.
    void SetImages(std::vector<QIcon> images, std::vector<QString> imageNames);

    // The selected row, -1 when none; SelectRow(-1) clears it.
    virtual int SelectedRow() const = 0;
    virtual void SelectRow(int row) = 0;

    // The text of a cell and the image index of a row, for data().
    // The row's first cell read aloud: its text, then its image in words.
    QString SpokenFirstCell(int row) const;
    virtual QString CellText(int row, int column) const = 0;
    virtual int RowImage(int row) const = 0;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The owner's selected row may have changed; the view follows it.
    void SelectedRowChanged();

private:
    std::vector<Column> columns_;
    std::vector<QIcon> images_;
    std::vector<QString> imageNames_;
};

}  // namespace vendriks::fw
