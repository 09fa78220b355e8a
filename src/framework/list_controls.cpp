#include "framework/list_controls.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>
#include <numeric>

#include "framework/edit_box.h"

namespace vendriks::fw {

bool ListOrderLess(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

namespace {
// The place after every line that does not order after text.
template <typename TextAt>
int SortedPosition(int count, const QString& text, TextAt textAt) {
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (ListOrderLess(text, textAt(middle))) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// The lines of a list once texts are added to old one by one. In a sorted
// list the new texts are sorted stably and each goes before an old line only
// when it orders before it, as AddString places it after every line that
// does not order after it; elsewhere they go at the end in the given order.
struct MergedLines {
    QStringList texts;
    std::vector<int> indexOfOld;  // where each old line now stands

    // True when the old lines kept their places and the new ones follow.
    bool OnlyAppended() const {
        return indexOfOld.empty() || indexOfOld.back() == static_cast<int>(indexOfOld.size()) - 1;
    }
    QStringList Added() const { return texts.mid(static_cast<qsizetype>(indexOfOld.size())); }
};

MergedLines MergeLines(const QStringList& old, const std::vector<QString>& added, bool sorted) {
    std::vector<std::size_t> order(added.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (sorted) {
        // Each text is folded once, not at every comparison; folded texts
        // compared as they stand order as ListOrderLess orders the texts.
        std::vector<QString> keys;
        keys.reserve(added.size());
        for (const QString& text : added) {
            keys.push_back(text.toCaseFolded());
        }
        std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
            return QString::compare(keys[a], keys[b], Qt::CaseSensitive) < 0;
        });
    }
    MergedLines merged;
    merged.texts.reserve(old.size() + static_cast<qsizetype>(added.size()));
    merged.indexOfOld.reserve(static_cast<std::size_t>(old.size()));
    std::size_t next = 0;
    for (const QString& line : old) {
        while (sorted && next < order.size() && ListOrderLess(added[order[next]], line)) {
            merged.texts.push_back(added[order[next++]]);
        }
        merged.indexOfOld.push_back(static_cast<int>(merged.texts.size()));
        merged.texts.push_back(line);
    }
    while (next < order.size()) {
        merged.texts.push_back(added[order[next++]]);
    }
    return merged;
}

QStringList TextsOf(const QListWidget& list) {
    QStringList texts;
    texts.reserve(list.count());
    for (int i = 0; i < list.count(); ++i) {
        texts.push_back(list.item(i)->text());
    }
    return texts;
}
}  // namespace

ListBox::ListBox(bool sorted, bool extendedSelection, QWidget* parent) : QListWidget(parent), sorted_(sorted) {
    setSelectionMode(extendedSelection ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

int ListBox::AddString(const QString& text) {
    const int index = sorted_ ? SortedPosition(count(), text, [this](int i) { return item(i)->text(); }) : count();
    insertItem(index, text);
    return index;
}

void ListBox::AddStrings(const std::vector<QString>& texts) {
    const MergedLines merged = MergeLines(TextsOf(*this), texts, sorted_);
    if (merged.OnlyAppended()) {
        addItems(merged.Added());
        return;
    }
    // New lines fall between old ones: the list is filled anew in one go,
    // and the selected lines and the current one follow their texts.
    const std::vector<int> selected = SelectedIndexes();
    const int current = currentRow();
    const QSignalBlocker quiet(this);
    clear();
    addItems(merged.texts);
    if (current >= 0) {
        setCurrentRow(merged.indexOfOld[static_cast<std::size_t>(current)], QItemSelectionModel::NoUpdate);
    }
    for (int index : selected) {
        item(merged.indexOfOld[static_cast<std::size_t>(index)])->setSelected(true);
    }
}

// Asking each line whether it is selected would look through every
// selected range for every line; the selection lists its rows at once.
std::vector<int> ListBox::SelectedIndexes() const {
    std::vector<int> indexes;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        indexes.push_back(index.row());
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// The selection is cleared first and the lines that stay selected are
// selected again after, each in one change: deleting a selected line would
// make the selection look through all its ranges again, once per line.
void ListBox::DeleteLines(std::vector<int> indexes) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(), [this](int i) { return i < 0 || i >= count(); }),
                  indexes.end());
    // The selected lines that stay, at the places they move to.
    std::vector<int> staying;
    auto deleted = indexes.begin();
    for (int line : SelectedIndexes()) {
        while (deleted != indexes.end() && *deleted < line) ++deleted;
        if (deleted == indexes.end() || *deleted != line) {
            staying.push_back(line - static_cast<int>(deleted - indexes.begin()));
        }
    }
    clearSelection();
    // Each run of neighbouring lines goes in one change, the last run first.
    for (std::size_t end = indexes.size(); end > 0;) {
        std::size_t first = end - 1;
        while (first > 0 && indexes[first - 1] == indexes[first] - 1) --first;
        model()->removeRows(indexes[first], static_cast<int>(end - first));
        end = first;
    }
    QItemSelection selection;
    for (std::size_t first = 0; first < staying.size();) {
        std::size_t last = first;
        while (last + 1 < staying.size() && staying[last + 1] == staying[last] + 1) ++last;
        selection.append(QItemSelectionRange(model()->index(staying[first], 0), model()->index(staying[last], 0)));
        first = last + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::Select);
}

ComboBox::ComboBox(Style style, bool sorted, QWidget* parent) : QWidget(parent), style_(style), sorted_(sorted) {
    if (style == Style::Simple) {
        edit_ = new EditBox(this);
        list_ = new QListWidget(this);
        list_->setFocusPolicy(Qt::NoFocus);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0) {
                edit_->setText(list_->item(row)->text());
                edit_->selectAll();
            }
        });
        setFocusProxy(edit_);
        edit_->installEventFilter(this);
    } else {
        dropDown_ = new QComboBox(this);
        dropDown_->setEditable(false);
        setFocusProxy(dropDown_);
    }
    setFocusPolicy(Qt::StrongFocus);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress && Count() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int step = key == Qt::Key_Down ? 1 : (key == Qt::Key_Up ? -1 : 0);
        if (step != 0) {
            const int current = list_->currentRow();
            SetCurSel(current < 0 ? 0 : std::clamp(current + step, 0, Count() - 1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int ComboBox::FieldHeight() const {
    return dropDown_ != nullptr ? dropDown_->sizeHint().height() : edit_->sizeHint().height();
}

void ComboBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = event->size().width();
    if (dropDown_ != nullptr) {
        dropDown_->setGeometry(0, 0, w, dropDown_->sizeHint().height());
        return;
    }
    const int field = edit_->sizeHint().height();
    edit_->setGeometry(0, 0, w, field);
    list_->setGeometry(0, field, w, std::max(0, event->size().height() - field));
}

int ComboBox::InsertIndex(const QString& text) const {
    return sorted_ ? SortedPosition(Count(), text, [this](int i) { return ItemText(i); }) : Count();
}

int ComboBox::AddString(const QString& text) {
    const int index = InsertIndex(text);
    if (dropDown_ != nullptr) {
        const QSignalBlocker quiet(dropDown_);
        const int current = dropDown_->currentIndex();
        dropDown_->insertItem(index, text);
        // A drop-down list shows nothing until a line is chosen.
        dropDown_->setCurrentIndex(current < 0 ? -1 : (current >= index ? current + 1 : current));
    } else {
        const QSignalBlocker quiet(list_);
        list_->insertItem(index, text);
    }
    return index;
}

void ComboBox::AddStrings(const std::vector<QString>& texts) {
    const MergedLines merged = MergeLines(Texts(), texts, sorted_);
    const int current = CurSel();
    const int movedCurrent = current >= 0 ? merged.indexOfOld[static_cast<std::size_t>(current)] : -1;
    if (dropDown_ != nullptr) {
        const QSignalBlocker quiet(dropDown_);
        if (merged.OnlyAppended()) {
            dropDown_->addItems(merged.Added());
        } else {
            dropDown_->clear();
            dropDown_->addItems(merged.texts);
        }
        // A drop-down list shows nothing until a line is chosen.
        dropDown_->setCurrentIndex(movedCurrent);
        return;
    }
    const QSignalBlocker quiet(list_);
    if (merged.OnlyAppended()) {
        list_->addItems(merged.Added());
        return;
    }
    list_->clear();
    list_->addItems(merged.texts);
    if (movedCurrent >= 0) {
        list_->setCurrentRow(movedCurrent);
    }
}

QStringList ComboBox::Texts() const {
    if (dropDown_ == nullptr) {
        return TextsOf(*list_);
    }
    QStringList texts;
    texts.reserve(dropDown_->count());
    for (int i = 0; i < dropDown_->count(); ++i) {
        texts.push_back(dropDown_->itemText(i));
    }
    return texts;
}

int ComboBox::Count() const { return dropDown_ != nullptr ? dropDown_->count() : list_->count(); }

QString ComboBox::ItemText(int index) const {
    if (index < 0 || index >= Count()) {
        return QString();
    }
    return dropDown_ != nullptr ? dropDown_->itemText(index) : list_->item(index)->text();
}

void ComboBox::SetCurSel(int index) {
    if (index >= Count()) {
        index = -1;
    }
    if (dropDown_ != nullptr) {
        dropDown_->setCurrentIndex(index);
    } else {
        list_->setCurrentRow(index);
        if (index < 0) {
            list_->clearSelection();
        }
    }
}

int ComboBox::CurSel() const { return dropDown_ != nullptr ? dropDown_->currentIndex() : list_->currentRow(); }

QString ComboBox::Text() const { return dropDown_ != nullptr ? dropDown_->currentText() : edit_->text(); }

void ComboBox::SetText(const QString& text) {
    if (dropDown_ != nullptr) {
        dropDown_->setCurrentIndex(dropDown_->findText(text, Qt::MatchExactly));
    } else {
        edit_->setText(text);
    }
}

}  // namespace vendriks::fw
