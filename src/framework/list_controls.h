#pragma once

// List boxes and combo boxes. Sorted ones place each new line by the list
// ordering below, after any equal lines, so equal lines keep the order they
// were added in. AddStrings adds many lines at once in the order AddString
// would give them one by one, sorting once, so a long list fills in linear
// time after the sort.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <vector>

namespace vendriks::fw {

class EditBox;

// The ordering of sorted lists: letters compare without regard to case.
bool ListOrderLess(const QString& a, const QString& b);

class ListBox : public QListWidget {
    Q_OBJECT
public:
    ListBox(bool sorted, bool extendedSelection, QWidget* parent = nullptr);

    // The index the line was placed at.
    int AddString(const QString& text);
    void AddStrings(const std::vector<QString>& texts);
    std::vector<int> SelectedIndexes() const;  // ascending
    // Deletes the lines at these indexes (any order, out-of-range ones
    // ignored); the other lines keep their order and their selection.
    void DeleteLines(std::vector<int> indexes);

private:
    bool sorted_;
};

// Both combo styles: simple (an edit field with its list always open under
// it) and drop-down list (no typing).
class ComboBox : public QWidget {
    Q_OBJECT
public:
    enum class Style { Simple, DropDownList };
    ComboBox(Style style, bool sorted, QWidget* parent = nullptr);

    Style GetStyle() const { return style_; }
    int AddString(const QString& text);
    // Keeps the chosen line chosen.
    void AddStrings(const std::vector<QString>& texts);
    int Count() const;
    QString ItemText(int index) const;
    // Selecting a line puts its text in the edit field; -1 selects nothing.
    void SetCurSel(int index);
    int CurSel() const;
    // The edit field's text (simple) or the selected line (drop-down list).
    QString Text() const;
    void SetText(const QString& text);

    EditBox* Edit() const { return edit_; }
    QListWidget* List() const { return list_; }
    QComboBox* DropDown() const { return dropDown_; }

    // Pixel height of the closed drop-down field; the template's height
    // includes the dropped list.
    int FieldHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Up and Down in the edit field of a simple combo walk its list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int InsertIndex(const QString& text) const;
    QStringList Texts() const;

    Style style_;
    bool sorted_;
    EditBox* edit_ = nullptr;
    QListWidget* list_ = nullptr;
    QComboBox* dropDown_ = nullptr;
};

}  // namespace vendriks::fw
