#pragma once

#include <QTreeView>
#include <string>
#include <vector>

#include "framework/report_list_model.h"

namespace vendriks::fw {

// The report-style list view: rows in columns with a title, an alignment and
// a width the user can drag; a small image before each row; single selection
// kept in step with the model's selected row. It
// reports clicks and right clicks on the list and left clicks on a column
// header; the dialog maps these by control id.
class ReportListView : public QTreeView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);

    // Shows the rows of model, which the view takes over (and deletes with
    // itself). Columns and widths of an earlier model carry over.
    void SetReportModel(ReportListModel* model);
    ReportListModel* Model() const { return model_; }

    void SetColumns(const std::vector<ReportListModel::Column>& columns, const std::vector<int>& widths);
    int ColumnCount() const;
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // Small images by image index (a row's status picks one), each with what
    // it says in words for a screen reader.
    struct Image {
        int iconId;
        std::string name;
    };
    void SetImageList(const std::vector<Image>& images);
    int RowImage(int row) const;

    // Where a row is drawn, for clicks by tests and by keyboard users.
    QRect RowRect(int row) const;

signals:
    void Clicked();
    void RightClicked();
    void HeaderClicked(int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The view moves its current row off rows about to go, selecting it.
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void FollowModelSelection();
    void SelectFocusRow();
    void TellModelOfSelection();

    ReportListModel* model_ = nullptr;
    // Set while the view mirrors the model, and while the model changes its
    // rows: the selection the view makes up then is not the user's.
    bool following_ = false;
    Qt::MouseButton headerButton_ = Qt::NoButton;
};

}  // namespace vendriks::fw
