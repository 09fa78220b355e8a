// Filling list boxes and combo boxes many lines at once gives the order that
// adding the same lines one by one gives, ties included.

#include "framework/list_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vendriks::fw {
namespace {

// Lines that order as equal (case apart) show by their case whether ties
// kept the order they were added in.
const std::vector<QString> kTiedLines = {"ab", "B", "AB", "c", "Ab", "b", "aB", "", "a", "C", "A", "ab"};

// Builds count lines from a tied line plus a digit. The index (i*7)%12 visits all twelve tied
// lines before repeating, since 7 and 12 share no factor, and the digit is (i*37)%5. For i = 2
// this gives kTiedLines[2] + 4, that is AB4, so long runs repeat lines exactly.
std::vector<QString> Scrambled(int count) {
    std::vector<QString> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(kTiedLines[static_cast<std::size_t>((i * 7) % 12)] + QString::number((i * 37) % 5));
    }
    return lines;
}

// One kind of control, seen through what the tests need of it.
struct Control {
    std::function<void(const QString&)> addOne;
    std::function<void(const std::vector<QString>&)> addMany;
    std::function<QStringList()> lines;
    // Owns the control. The three functions above hold a raw pointer to it, so they may be called
    // only while this Control lives.
    std::unique_ptr<QWidget> widget;
};

using MakeControl = std::function<Control(bool sorted)>;

Control MakeListBox(bool sorted) {
    auto* list = new ListBox(sorted, true);
    return {[list](const QString& t) { list->AddString(t); }, [list](const auto& t) { list->AddStrings(t); },
            [list] {
                QStringList texts;
                for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text());
                return texts;
            },
            std::unique_ptr<QWidget>(list)};
}

MakeControl MakeCombo(ComboBox::Style style) {
    // The returned maker captures the style, so one maker builds a fresh combo of that style for
    // each sorted or unsorted case.
    return [style](bool sorted) {
        auto* combo = new ComboBox(style, sorted);
        return Control{[combo](const QString& t) { combo->AddString(t); },
                       [combo](const auto& t) { combo->AddStrings(t); },
                       [combo] {
                           QStringList texts;
                           for (int i = 0; i < combo->Count(); ++i) texts.push_back(combo->ItemText(i));
                           return texts;
                       },
                       std::unique_ptr<QWidget>(combo)};
    };
}

TEST(ListControlsBulkFill, GivesTheOrderOfAddingOneByOne) {
    const struct {
        const char* name;
        MakeControl make;
    } kinds[] = {{"list box", MakeListBox},
                 {"simple combo", MakeCombo(ComboBox::Style::Simple)},
                 {"drop-down list", MakeCombo(ComboBox::Style::DropDownList)}};
    const struct {
        const char* name;
        std::vector<QString> before;
        std::vector<QString> added;
    } cases[] = {
        {"into an empty list", {}, kTiedLines},
        {"between lines already there", {"b", "A", "c", "B"}, kTiedLines},
        {"after lines already there", {"a", "b"}, {"c", "C", "c"}},
        {"nothing", {"b", "a"}, {}},
        {"many", Scrambled(50), Scrambled(300)},
    };
    // Every kind meets every case, both sorted and unsorted, so an unsorted control must also keep
    // plain adding order under AddStrings.
    for (const auto& kind : kinds) {
        for (const bool sorted : {true, false}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(kind.name) + (sorted ? ", sorted, " : ", unsorted, ") + c.name);
                // Each case gets two fresh controls. Both receive the starting lines one at a
                // time, then only the second takes the added lines in one AddStrings call.
                Control oneByOne = kind.make(sorted);
                Control atOnce = kind.make(sorted);
                for (const QString& line : c.before) {
                    oneByOne.addOne(line);
                    atOnce.addOne(line);
                }
                for (const QString& line : c.added) oneByOne.addOne(line);
                atOnce.addMany(c.added);
                // Comparing the whole list catches a wrong order and also a tie placed on the
                // wrong side, since tied lines differ only in case.
                EXPECT_EQ(atOnce.lines(), oneByOne.lines());
            }
        }
    }
}

TEST(ListControlsBulkFill, ChosenLinesStayChosenWhenNewLinesFallBetween) {
    ListBox list(true, true);
    // Sorted, d and b become b, d, so row 1 is d. After c, a and e go in, the order is a, b, c, d,
    // e and d sits at row 3.
    list.AddStrings({"d", "b"});
    list.item(1)->setSelected(true);  // "d"
    // NoUpdate makes row 1 current without changing the selection set on the line above.
    list.setCurrentRow(1, QItemSelectionModel::NoUpdate);
    list.AddStrings({"c", "a", "e"});
    EXPECT_EQ(list.SelectedIndexes(), std::vector<int>{3});
    EXPECT_EQ(list.currentRow(), 3);

    for (const ComboBox::Style style : {ComboBox::Style::Simple, ComboBox::Style::DropDownList}) {
        ComboBox combo(style, true);
        combo.AddStrings({"d", "b"});
        combo.SetCurSel(1);
        // b, d plus c, a sorts to a, b, c, d, so the chosen d must move from index 1 to 3 and the
        // shown text must stay d.
        combo.AddStrings({"c", "a"});
        EXPECT_EQ(combo.CurSel(), 3);
        EXPECT_EQ(combo.Text(), "d");

        ComboBox unchosen(style, true);
        unchosen.AddStrings({"b", "a"});
        EXPECT_EQ(unchosen.CurSel(), -1) << "a drop-down list shows nothing until a line is chosen";
    }
}

}  // namespace
}  // namespace vendriks::fw
