/*
 * Tests the report list view showing a BillListModel over a BillTable, inside a dialog whose only
 * control is that list. ListDlg maps the list's click, right-click and header-click notifications
 * to handlers that count them and record the model's selected row at that moment. The tests check
 * that the model follows each table change, that widths survive a new model, that clicks and keys
 * select in the table before the handlers run, and which header clicks and column widths come
 * through. The ScriptedUser tests queue their steps first; DoModal then plays them, and Escape
 * ends each run.
 */
#include <QHeaderView>
#include <gtest/gtest.h>

#include "bills/bill_table.h"
#include "framework/dialog.h"
#include "framework/report_list_view.h"
#include "mainwnd/bill_list_model.h"
#include "tests/support/ui_scripted_user.h"

namespace vendriks {
using namespace fw;
namespace {

using test::ScriptedUser;

constexpr int kDlgList = 520;
constexpr int kList = 1001;
// The image list below gives these ids in order, so paid, not paid and nothing paid sit at image
// indexes 0, 1 and 2, which the first test matches against the three statuses.
constexpr int kPaidIcon = 129;
constexpr int kNotPaidIcon = 131;
constexpr int kZeroIcon = 142;

// Built once, on the first call, as a function-local static, so every ListDlg uses the same
// template: one bordered, single-selection list view nearly filling a 270 by 200 dialog.
const DialogTemplate& ListTemplate() {
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.id = kDlgList;
        d.caption = "List";
        d.w = 270;
        d.h = 200;
        ControlTemplate list;
        list.id = kList;
        list.kind = ControlKind::ListView;
        list.x = 7;
        list.y = 7;
        list.w = 253;
        list.h = 182;
        list.style = kBorder | kSingleSel;
        d.controls = {list};
        return d;
    }();
    return t;
}

// Every bill gets the same date and a $0.00 balance, so only the name, amount and status tell the
// rows apart.
Bill MakeBill(const std::string& name, const std::string& amount, BillStatus status) {
    return Bill{name, "December 01, 2026", amount, "$0.00", status};
}

// Records the list's notifications, as the main window's handlers would.
class ListDlg : public Dialog {
public:
    explicit ListDlg(BillTable& table) : Dialog(ListTemplate(), nullptr) {
        MapListClick(kList, &ListDlg::OnListClick);
        MapListRightClick(kList, &ListDlg::OnListRightClick);
        MapHeaderClick(kList, &ListDlg::OnHeaderClick);
        ReportListView* view = GetListView(kList);
        // The model reads the fixture's table as it changes, as the first test shows, so the table
        // must still exist while the dialog does.
        view->SetReportModel(new BillListModel(table));
        // Four columns, each with its own alignment, and widths 135, 104, 73 and 64 that a later
        // test reads back one by one.
        view->SetColumns({{"Name", Qt::AlignLeft}, {"Date", Qt::AlignHCenter}, {"Amount", Qt::AlignRight},
                          {"Balance", Qt::AlignRight}},
                         {135, 104, 73, 64});
        view->SetImageList({{kPaidIcon, "paid"}, {kNotPaidIcon, "not paid"}, {kZeroIcon, "nothing paid"}});
    }
    ReportListView* View() const { return GetListView(kList); }
    int clicks = 0;
    int rightClicks = 0;
    std::vector<int> headers;
    // The selection as the handlers see it when they run.
    std::vector<int> selectedAtClick;

private:
    void OnListClick() {
        ++clicks;
        // Reads the selection from the model at the moment the handler runs; a click on empty
        // space records -1.
        selectedAtClick.push_back(View()->Model()->SelectedRow());
    }
    void OnListRightClick() {
        ++rightClicks;
        selectedAtClick.push_back(View()->Model()->SelectedRow());
    }
    // Receives the header's column index; only left-button clicks reach it, as a later test shows.
    void OnHeaderClick(int column) { headers.push_back(column); }
};

// Three bills in the order Phone, Rent, Water, with the statuses paid, not paid and nothing paid,
// so each row's index is also its status image index.
class ListViewTest : public ::testing::Test {
protected:
    ListViewTest() {
        table_.AppendBill(MakeBill("Phone", "$25.00", BillStatus::PaidThisMonth));
        table_.AppendBill(MakeBill("Rent", "$700.00", BillStatus::NotPaidThisMonth));
        table_.AppendBill(MakeBill("Water", "$0.00", BillStatus::ZeroThisMonth));
    }
    BillTable table_;
};

TEST_F(ListViewTest, ModelReadsTheTableAndFollowsEveryChange) {
    ListDlg dialog(table_);
    QAbstractItemModel* model = dialog.View()->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Date");
    EXPECT_EQ(model->index(1, 2).data().toString(), "$700.00");
    // The alignment role may also carry vertical flags, so only the horizontal part is compared.
    EXPECT_EQ(model->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(model->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(dialog.View()->RowImage(row), row) << "the status is the image index";
        EXPECT_FALSE(model->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << row;
    }
    // A screen reader hears the first cell with its image in words.
    EXPECT_EQ(model->index(0, 0).data(Qt::AccessibleTextRole).toString(), "Phone, paid");
    EXPECT_EQ(model->index(1, 0).data(Qt::AccessibleTextRole).toString(), "Rent, not paid");
    EXPECT_EQ(model->index(2, 0).data(Qt::AccessibleTextRole).toString(), "Water, nothing paid");
    EXPECT_EQ(model->index(1, 2).data(Qt::AccessibleTextRole).toString(), "$700.00");

    // Gas goes in at row 1, moving Rent to row 2, so the balance and status changes below land on
    // Rent.
    table_.InsertBillRow(1, MakeBill("Gas", "$10.00", BillStatus::NotPaidThisMonth));
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(1, 0).data().toString(), "Gas");
    table_.SetBillText(2, kBalanceColumn, "$-5.00");
    EXPECT_EQ(model->index(2, 3).data().toString(), "$-5.00");
    // A paid status moves the row to image 0 and turns its spoken text into "Rent, paid".
    table_.SetBillStatus(2, BillStatus::PaidThisMonth);
    EXPECT_EQ(dialog.View()->RowImage(2), 0);
    EXPECT_EQ(model->index(2, 0).data(Qt::AccessibleTextRole).toString(), "Rent, paid");
    // Removing Phone from row 0 leaves Gas as the first row.
    table_.RemoveBillRow(0);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(0, 0).data().toString(), "Gas");
    table_.RemoveAllBills();
    EXPECT_EQ(model->rowCount(), 0);
}

// A new model on the same view keeps the four columns, the width set by hand and the header
// titles, and it still follows rows appended later.
TEST_F(ListViewTest, ShowingTheTableAgainKeepsColumnsAndWidthsAndFollowsTheTable) {
    ListDlg dialog(table_);
    dialog.View()->SetColumnWidth(0, 90);
    dialog.View()->SetReportModel(new BillListModel(table_));
    EXPECT_EQ(dialog.View()->ColumnCount(), 4);
    EXPECT_EQ(dialog.View()->GetColumnWidth(0), 90);
    EXPECT_EQ(dialog.View()->model()->headerData(3, Qt::Horizontal).toString(), "Balance");
    table_.AppendBill(MakeBill("Gas", "$10.00", BillStatus::NotPaidThisMonth));
    EXPECT_EQ(dialog.View()->model()->rowCount(), 4);
}

// Click row 1, right-click row 2, then click below the rows: the handlers see 1, 2 and -1, the
// click on empty space counts as a click, and the table ends with no selection.
TEST_F(ListViewTest, ClicksSelectInTheTableBeforeTheHandlersRun) {
    ScriptedUser user;
    ListDlg dialog(table_);
    user.ExpectDialog(kDlgList)
        .ClickListRow(kList, 1)
        .RightClickListRow(kList, 2)
        .ClickListRow(kList, -1)  // empty space below the rows
        .PressKey(Qt::Key_Escape);
    dialog.DoModal();
    EXPECT_EQ(dialog.clicks, 2);
    EXPECT_EQ(dialog.rightClicks, 1);
    EXPECT_EQ(dialog.selectedAtClick, (std::vector<int>{1, 2, -1}));
    EXPECT_EQ(table_.GetSelectedRow(), -1);
}

// Selection goes from the table to the view's selection model, with no click in between.
TEST_F(ListViewTest, TableSelectionShowsInTheView) {
    ListDlg dialog(table_);
    QItemSelectionModel* selection = dialog.View()->selectionModel();
    table_.SelectBill(2);
    EXPECT_TRUE(selection->isRowSelected(2, QModelIndex()));
    table_.SelectBill(0);
    EXPECT_FALSE(selection->isRowSelected(2, QModelIndex()));
    EXPECT_TRUE(selection->isRowSelected(0, QModelIndex()));
    // Sorting moves the selected row, and the view's selection with it.
    table_.SortRows(kNameColumn, 4);  // Z to A: Water, Rent, Phone
    // Phone moves from row 0 to row 2 in the sort and stays selected there.
    EXPECT_TRUE(selection->isRowSelected(2, QModelIndex()));
    EXPECT_EQ(table_.GetBillText(2, kNameColumn), "Phone");
    table_.DeselectBill(2);
    EXPECT_FALSE(selection->hasSelection());
}

// Each Down key moves the selection and is reported as a click, so the handler sees rows 0, 1 and
// 2.
TEST_F(ListViewTest, KeysMoveTheSelectionAndReportItAsAClick) {
    ScriptedUser user;
    ListDlg dialog(table_);
    user.ExpectDialog(kDlgList)
        .ClickListRow(kList, 0)
        .PressKey(Qt::Key_Down)
        .PressKey(Qt::Key_Down)
        .PressKey(Qt::Key_Escape);
    dialog.DoModal();
    EXPECT_EQ(dialog.selectedAtClick, (std::vector<int>{0, 1, 2}));
}

// The focus frame stays on a row that the program deselected (as Escape in
// a bill dialog does); a key that moves the focus row, or cannot move it at
// the list's edge, leaves a row selected all the same.
TEST_F(ListViewTest, EveryMovingKeyLeavesARowSelectedAtTheEdgesToo) {
    struct Case {
        // The expected selected row after the key press.
        int focusRow;  // -1: the list took the focus without a click, which puts the frame on row 0
        int key;
        int selected;
    };
    // For example, {0, Up, 0}: the frame rests on the top row, Up cannot move it, yet row 0
    // becomes selected; {2, Up, 1} moves the frame as usual.
    const Case cases[] = {
        {0, Qt::Key_Up, 0},       {0, Qt::Key_Home, 0},     {0, Qt::Key_PageUp, 0}, {0, Qt::Key_Down, 1},
        {2, Qt::Key_Down, 2},     {2, Qt::Key_End, 2},      {2, Qt::Key_PageDown, 2}, {2, Qt::Key_Up, 1},
        {1, Qt::Key_Home, 0},     {1, Qt::Key_End, 2},      {-1, Qt::Key_Up, 0},    {-1, Qt::Key_Down, 1},
    };
    for (const Case& c : cases) {
        ScriptedUser user;
        ListDlg dialog(table_);
        // Focus goes to the list first so that the key presses reach it.
        user.ExpectDialog(kDlgList).Do([&](Dialog&) { dialog.View()->setFocus(); });
        if (c.focusRow >= 0) {
            // The click puts the frame on the row and DeselectAll then takes the selection away,
            // leaving the frame on an unselected row.
            user.ClickListRow(kList, c.focusRow).Do([this](Dialog&) { table_.DeselectAll(); });
        }
        user.PressKey(c.key).Do([&](Dialog&) {
            EXPECT_EQ(table_.GetSelectedRow(), c.selected) << "focus row " << c.focusRow << ", key " << c.key;
            // A failing ASSERT here returns only from this lambda, not from the test.
            ASSERT_FALSE(dialog.selectedAtClick.empty());
            EXPECT_EQ(dialog.selectedAtClick.back(), c.selected) << "the handler heard of the selection";
        });
        user.PressKey(Qt::Key_Escape);
        dialog.DoModal();
        user.VerifyDone();
        // table_ is shared by every case, so its selection is cleared before the next one.
        table_.DeselectAll();
    }
}

// Right and middle clicks on a header are dropped, and header clicks are never counted as list
// clicks.
TEST_F(ListViewTest, OnlyTheLeftButtonOnAHeaderIsReported) {
    ScriptedUser user;
    ListDlg dialog(table_);
    user.ExpectDialog(kDlgList)
        .ClickHeader(kList, 2)
        .ClickHeader(kList, 0, Qt::RightButton)
        .ClickHeader(kList, 0, Qt::MiddleButton)
        .ClickHeader(kList, 3)
        .PressKey(Qt::Key_Escape);
    dialog.DoModal();
    EXPECT_EQ(dialog.headers, (std::vector<int>{2, 3}));
    EXPECT_EQ(dialog.clicks, 0);
}

TEST_F(ListViewTest, ColumnWidthsAreSetAndReadBackAfterTheUserDragsThem) {
    ListDlg dialog(table_);
    ReportListView* view = dialog.View();
    const std::vector<int> expected{135, 104, 73, 64};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(view->GetColumnWidth(c), expected[static_cast<std::size_t>(c)]);
    }
    // A drag of a column border ends in a section resize.
    view->header()->resizeSection(1, 150);
    EXPECT_EQ(view->GetColumnWidth(1), 150);
    // A negative width reads back as 0, and so does the width of column 7, a column the list does
    // not have.
    view->SetColumnWidth(3, -20);
    EXPECT_EQ(view->GetColumnWidth(3), 0);
    EXPECT_EQ(view->GetColumnWidth(7), 0);
}

// The settings file keeps widths from 0 to 500; each must come back as set,
// the narrow ones too, or a plain login and log-out would change the file.
TEST_F(ListViewTest, EveryWidthFromZeroToFiveHundredReadsBackAsSet) {
    ListDlg dialog(table_);
    ReportListView* view = dialog.View();
    for (const int width : {0, 1, 7, 15, 16, 70, 499, 500}) {
        view->SetColumnWidth(2, width);
        EXPECT_EQ(view->GetColumnWidth(2), width);
    }
}

}  // namespace
}  // namespace vendriks
