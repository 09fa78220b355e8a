#include "framework/report_list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include "framework/resources.h"
#include "framework/text.h"

namespace vendriks::fw {

namespace {
constexpr int kSmallImageSize = 16;
}

ReportListView::ReportListView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setIconSize(QSize(kSmallImageSize, kSmallImageSize));
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // Every width from 0 up is kept as it was set, so that widths read from
    // a file are written back unchanged.
    header()->setMinimumSectionSize(0);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header()->viewport()->installEventFilter(this);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (headerButton_ == Qt::LeftButton) {
            emit HeaderClicked(section);
        }
    });
}

void ReportListView::SetReportModel(ReportListModel* model) {
    std::vector<ReportListModel::Column> columns;
    std::vector<int> widths;
    if (model_ != nullptr) {
        columns = model_->Columns();
        for (int c = 0; c < model_->columnCount(); ++c) {
            widths.push_back(GetColumnWidth(c));
        }
    }
    // The old model lets go of its rows before the new one takes them up.
    setModel(nullptr);
    delete model_;
    model_ = model;
    if (model_ == nullptr) {
        return;
    }
    model_->setParent(this);
    setModel(model_);
    if (model_->Columns().empty()) {
        SetColumns(columns, widths);
    }
    connect(model_, &ReportListModel::SelectedRowChanged, this, &ReportListView::FollowModelSelection);
    // While rows come and go the view moves its current row about on its own;
    // the model's selection is what counts once the change is over.
    const auto hold = [this] { following_ = true; };
    const auto release = [this] {
        following_ = false;
        FollowModelSelection();
    };
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, hold);
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, hold);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, hold);
    connect(model_, &QAbstractItemModel::rowsInserted, this, release);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, release);
    connect(model_, &QAbstractItemModel::modelReset, this, release);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ReportListView::TellModelOfSelection);
    FollowModelSelection();
}

void ReportListView::SetColumns(const std::vector<ReportListModel::Column>& columns, const std::vector<int>& widths) {
    if (model_ == nullptr) {
        return;
    }
    model_->SetColumns(columns);
    for (std::size_t c = 0; c < columns.size() && c < widths.size(); ++c) {
        SetColumnWidth(static_cast<int>(c), widths[c]);
    }
}

int ReportListView::ColumnCount() const { return model_ != nullptr ? model_->columnCount() : 0; }

int ReportListView::GetColumnWidth(int column) const {
    return column >= 0 && column < ColumnCount() ? header()->sectionSize(column) : 0;
}

void ReportListView::SetColumnWidth(int column, int width) {
    if (column >= 0 && column < ColumnCount()) {
        header()->resizeSection(column, std::max(0, width));
    }
}

void ReportListView::SetImageList(const std::vector<Image>& images) {
    if (model_ == nullptr) {
        return;
    }
    std::vector<QIcon> icons;
    std::vector<QString> names;
    for (const Image& image : images) {
        icons.push_back(LoadIconResource(image.iconId));
        names.push_back(ToQString(image.name));
    }
    model_->SetImages(std::move(icons), std::move(names));
}

int ReportListView::RowImage(int row) const {
    if (model_ == nullptr || row < 0 || row >= model_->rowCount()) {
        return -1;
    }
    return model_->RowImage(row);
}

QRect ReportListView::RowRect(int row) const {
    if (model_ == nullptr || row < 0 || row >= model_->rowCount()) {
        return QRect();
    }
    return visualRect(model_->index(row, 0));
}

// The model's selected row is the truth; the view's selection only mirrors it.
void ReportListView::FollowModelSelection() {
    if (model_ == nullptr || following_) {
        return;
    }
    following_ = true;
    const int row = model_->SelectedRow();
    if (row >= 0) {
        const QModelIndex index = model_->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clearSelection();
    }
    following_ = false;
}

void ReportListView::TellModelOfSelection() {
    if (model_ == nullptr || following_) {
        return;
    }
    following_ = true;
    const QModelIndexList rows = selectionModel()->selectedRows();
    model_->SelectRow(rows.isEmpty() ? -1 : rows.first().row());
    following_ = false;
}

void ReportListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    following_ = true;
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void ReportListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // A right click selects the row under the pointer first, as a left
        // click would, and clears the selection on empty space.
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            selectionModel()->clearSelection();
        }
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !indexAt(event->position().toPoint()).isValid()) {
        selectionModel()->clearSelection();
    }
}

void ReportListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit Clicked();
    } else if (event->button() == Qt::RightButton) {
        emit RightClicked();
    }
}

namespace {
bool MovesTheFocusRow(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}
}  // namespace

void ReportListView::keyPressEvent(QKeyEvent* event) {
    QTreeView::keyPressEvent(event);
    const bool moves = MovesTheFocusRow(event->key());
    if (moves && event->modifiers() == Qt::NoModifier) {
        SelectFocusRow();
    }
    // The dialog hears of a move through the list as of a click.
    if (moves || event->key() == Qt::Key_Space) {
        emit Clicked();
    }
}

// The selection moves with the focus row, as in a native list: a key that
// leaves the focus where it was (at the list's edge) selects the focus row
// itself, so that a list with rows always has one selected after a move.
void ReportListView::SelectFocusRow() {
    if (model_ == nullptr || model_->rowCount() == 0 || selectionModel()->hasSelection()) {
        return;
    }
    QModelIndex focus = currentIndex();
    if (!focus.isValid()) {
        focus = model_->index(0, 0);
    }
    selectionModel()->setCurrentIndex(focus, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ReportListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header()->viewport() && event->type() == QEvent::MouseButtonPress) {
        headerButton_ = static_cast<QMouseEvent*>(event)->button();
    }
    return QTreeView::eventFilter(watched, event);
}

}  // namespace vendriks::fw
