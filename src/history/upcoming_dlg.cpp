/*
 * Lists the scheduled bills in a report view. A list model holds the UpcomingBill rows the session
 * returns, and the dialog refills it on open and on every change of the person's data. The
 * selection follows its bill by name across refills, and OK pays the selected bill with its
 * expected amount. The list view owns the model, and the dialog keeps a plain pointer to it. Two
 * tables set the column titles, alignments and widths and the row icons.
 */
#include "history/upcoming_dlg.h"

#include "bills/bill_date.h"
#include "framework/app_clock.h"
#include "framework/report_list_view.h"
#include "framework/text.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace up = res::upcoming;
namespace str = res::str;

namespace {

// The column order sets both the order of kColumns and the cases of CellText; kColumnCount sizes
// the table.
enum UpcomingColumn : int { kBillColumn, kDueColumn, kExpectedColumn, kStateColumn, kColumnCount };

// The row icons by image index: overdue, due, paid.
enum UpcomingImage : int { kOverdueImage, kDueImage, kPaidImage };

struct ColumnLook {
    int titleId;
    Qt::Alignment align;
    int width;  // pixels
};
// The entries match UpcomingColumn by position.
const ColumnLook kColumns[kColumnCount] = {
    {str::kUpcomingBillColumn, Qt::AlignLeft, 120},
    {str::kUpcomingDueColumn, Qt::AlignLeft, 115},
    {str::kUpcomingExpectedColumn, Qt::AlignRight, 70},
    {str::kUpcomingStateColumn, Qt::AlignLeft, 170},
};

struct RowIcon {
    int iconId;
    int nameId;
};
// The order must match UpcomingImage, because RowImage returns a position in this image list.
const RowIcon kRowIcons[] = {
    {res::kIconNotPaid, str::kUpcomingOverdue},
    {res::kIconZero, str::kUpcomingDue},
    {res::kIconPaid, str::kUpcomingPaid},
};

constexpr bool kShortDate = false;

}  // namespace

// The rows of the window, kept as read from the session: the view asks for
// them often, the history is read once per change.
class UpcomingListModel : public fw::ReportListModel {
public:
    using ReportListModel::ReportListModel;

    // The reset clears the selection to -1 and announces it, since an old row number would point
    // into the new rows; Fill selects again afterwards.
    void SetBills(std::vector<UpcomingBill> bills) {
        beginResetModel();
        bills_ = std::move(bills);
        selected_ = -1;
        endResetModel();
        emit SelectedRowChanged();
    }
    const std::vector<UpcomingBill>& Bills() const { return bills_; }

    // A flat list: no row has child rows.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(bills_.size());
    }
    int SelectedRow() const override { return selected_; }
    void SelectRow(int row) override {
        // A row out of range means no selection.
        selected_ = row >= 0 && row < rowCount() ? row : -1;
        emit SelectedRowChanged();
    }
    QString CellText(int row, int column) const override {
        if (row < 0 || row >= rowCount()) return QString();
        const UpcomingBill& bill = bills_[static_cast<std::size_t>(row)];
        switch (column) {
        case kBillColumn:
            return fw::ToQString(bill.name);
        case kDueColumn:
            return fw::ToQString(FormatBillDate(bill.due.nextDue, kShortDate));
        case kExpectedColumn:
            // The column stays empty for a bill with no expected amount.
            return bill.schedule.expectedCents ? fw::ToQString(FormatExpectedAmount(*bill.schedule.expectedCents))
                                               : QString();
        case kStateColumn:
            return fw::ToQString(DueStatusText(bill.due));
        default:
            return QString();
        }
    }
    int RowImage(int row) const override {
        // Rows out of range, and every state other than overdue or paid-until, get the due icon.
        if (row < 0 || row >= rowCount()) return kDueImage;
        switch (bills_[static_cast<std::size_t>(row)].due.state) {
        case DueState::kOverdue:
            return kOverdueImage;
        case DueState::kPaidUntil:
            return kPaidImage;
        default:
            return kDueImage;
        }
    }

private:
    std::vector<UpcomingBill> bills_;
    int selected_ = -1;
};

CUpcomingDlg::CUpcomingDlg(BillContext& context, QWidget* owner) : Dialog(res::kDlgUpcoming, owner), context_(context) {}

CUpcomingDlg::~CUpcomingDlg() { context_.Person().RemoveObserver(this); }

const std::vector<UpcomingBill>& CUpcomingDlg::Bills() const {
    static const std::vector<UpcomingBill> kNone;
    // Before OnInitDialog, or with no list view, callers get a static empty list, never a dangling
    // reference.
    return model_ != nullptr ? model_->Bills() : kNone;
}

bool CUpcomingDlg::OnInitDialog() {
    if (fw::ReportListView* list = GetListView(up::kList)) {
        // The model is only created when the list view exists; otherwise model_ stays null and
        // Fill and OnOK do nothing.
        model_ = new UpcomingListModel();
        list->SetReportModel(model_);
        std::vector<fw::ReportListModel::Column> columns;
        std::vector<int> widths;
        for (const ColumnLook& look : kColumns) {
            columns.push_back({fw::ToQString(Text(look.titleId)), look.align});
            widths.push_back(look.width);
        }
        list->SetColumns(columns, widths);
        std::vector<fw::ReportListView::Image> images;
        for (const RowIcon& icon : kRowIcons) images.push_back({icon.iconId, Text(icon.nameId)});
        list->SetImageList(images);
    }
    Fill();
    context_.Person().AddObserver(this);
    following_ = true;
    return true;
}

void CUpcomingDlg::Fill() {
    if (model_ == nullptr) return;
    const int selected = model_->SelectedRow();
    // The name is captured before SetBills drops the selection.
    const std::string selectedName =
        selected >= 0 ? model_->Bills()[static_cast<std::size_t>(selected)].name : std::string();
    model_->SetBills(context_.Person().UpcomingBills(fw::AppClock().Today()));
    // The selection stays with its bill, and a list with rows has one, so
    // that Pay and Return always have a bill to pay.
    int row = model_->rowCount() > 0 ? 0 : -1;
    // No break, so with duplicate names the last match wins. Example: rows A, B, C with B selected
    // become A, C, B, and row 2 is selected; if B is gone, row 0 is; with no rows, -1.
    for (int i = 0; i < model_->rowCount(); ++i) {
        if (model_->Bills()[static_cast<std::size_t>(i)].name == selectedName) row = i;
    }
    model_->SelectRow(row);
    // OK is enabled only while a bill is selected.
    EnableItem(res::kIdOk, row >= 0);
}

void CUpcomingDlg::OnOK() {
    if (model_ == nullptr || model_->SelectedRow() < 0) return;
    // A copy, so the bill stays valid even if the model's rows are replaced while PayBill runs.
    const UpcomingBill bill = model_->Bills()[static_cast<std::size_t>(model_->SelectedRow())];
    std::string amount;
    if (bill.schedule.expectedCents) {
        amount = FormatExpectedAmount(*bill.schedule.expectedCents);
        // "$25.00" becomes "25.00"; without an expected amount the amount stays empty.
        amount.erase(0, 1);  // the box takes the amount without its dollar sign
    }
    context_.PayBill(bill.name, amount);
}

// Only Cancel closes the window; paying leaves it open.
void CUpcomingDlg::OnCancel() { DestroyWindow(); }

void CUpcomingDlg::PostNcDestroy() {
    // Cleared before removing the observer, so a late change does not refill a window that is
    // being deleted.
    following_ = false;
    context_.Person().RemoveObserver(this);
    DeleteLater();
}

void CUpcomingDlg::SessionChanged(const SessionChange& /*change*/) {
    if (following_) Fill();
}

}  // namespace vendriks
