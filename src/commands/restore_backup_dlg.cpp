/*
 * The Restore Backup dialog. At start it formats each offered copy's date once, hands the dates
 * and copies to a list model that the list view shows in three columns, and selects the first row.
 * On OK it reads the chosen row back from that model, asks a question built from the same date
 * words, and has the person's session restore that copy.
 */
#include "commands/restore_backup_dlg.h"

#include <string>
#include <utility>

#include "bills/bill_date.h"
#include "framework/report_list_model.h"
#include "framework/report_list_view.h"
#include "framework/text.h"
#include "res/resource_ids.h"

namespace vendriks {
namespace {

namespace rb = res::restore_backup;
namespace str = res::str;

// The order matches the columns set in OnInitDialog: the date, then the bill count, then the
// payment count.
enum BackupColumn { kDateColumnIndex, kBillsColumnIndex, kPaymentsColumnIndex };

// Widths of the list's columns, in pixels.
constexpr int kDateColumnWidth = 160;
constexpr int kCountColumnWidth = 64;

// The copies as the list shows them, one row each, without images.
class BackupListModel : public fw::ReportListModel {
public:
    // dates holds one text per copy, in the same order. copies is referred to rather than copied,
    // so that vector must stay alive and unresized while the model is in use.
    BackupListModel(std::vector<std::string> dates, const std::vector<BackupCopy>& copies, QObject* parent)
        : ReportListModel(parent), dates_(std::move(dates)), copies_(copies) {}

    // A valid parent asks for children, and a flat list has none.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(copies_.size());
    }
    int SelectedRow() const override { return selected_; }
    void SelectRow(int row) override {
        // An out-of-range row, such as -1 or one past the end, clears the selection; the change
        // signal goes out either way.
        selected_ = row >= 0 && row < rowCount() ? row : -1;
        emit SelectedRowChanged();
    }
    QString CellText(int row, int column) const override {
        const BackupCopy& copy = copies_[static_cast<std::size_t>(row)];
        if (column == kDateColumnIndex) return fw::ToQString(dates_[static_cast<std::size_t>(row)]);
        // A copy without counts shows blank count cells rather than zeros.
        if (!copy.counts) return QString();
        return QString::number(column == kBillsColumnIndex ? copy.counts->bills : copy.counts->payments);
    }
    int RowImage(int /*row*/) const override { return -1; }

private:
    std::vector<std::string> dates_;
    const std::vector<BackupCopy>& copies_;
    int selected_ = -1;
};

}  // namespace

CRestoreBackupDlg::CRestoreBackupDlg(BillContext& context, std::vector<BackupCopy> copies, QWidget* owner)
    : Dialog(res::kDlgRestoreBackup, owner), context_(context), copies_(std::move(copies)) {}

// A copy numbered above 1 gets the kBackupBeforeRestore words after its date; copy 1 shows the
// date alone.
std::string CRestoreBackupDlg::DateText(const BackupCopy& copy, bool longForm) {
    std::string text = FormatBillDate(copy.day, longForm);
    if (copy.number > 1) text += Text(str::kBackupBeforeRestore);
    return text;
}

bool CRestoreBackupDlg::OnInitDialog() {
    fw::ReportListView* list = GetListView(rb::kList);
    // Without the list control the dialog still opens, and OK then finds no row and does nothing.
    if (list == nullptr) return true;
    std::vector<std::string> dates;
    for (const BackupCopy& copy : copies_) dates.push_back(DateText(copy, context_.IsShowDay()));
    auto* model = new BackupListModel(std::move(dates), copies_, list);
    list->SetReportModel(model);
    list->SetColumns({{fw::ToQString(Text(str::kDateColumn)), Qt::AlignLeft},
                      {fw::ToQString(Text(str::kBackupBillsColumn)), Qt::AlignRight},
                      {fw::ToQString(Text(str::kBackupPaymentsColumn)), Qt::AlignRight}},
                     {kDateColumnWidth, kCountColumnWidth, kCountColumnWidth});
    // The newest copy is chosen to start with.
    if (!copies_.empty()) model->SelectRow(0);
    return true;
}

void CRestoreBackupDlg::OnOK() {
    const fw::ReportListView* list = GetListView(rb::kList);
    // With no list or model the row is -1, which is treated as nothing chosen.
    const int row = list != nullptr && list->Model() != nullptr ? list->Model()->SelectedRow() : -1;
    if (row < 0) return;  // nothing chosen: the dialog stays
    const BackupCopy& copy = copies_[static_cast<std::size_t>(row)];
    const std::string question =
        Text(str::kRestoreQuestionStart) + DateText(copy, context_.IsShowDay()) + Text(str::kRestoreQuestionEnd);
    // Any answer but Yes leaves the dialog open, so another copy can be chosen.
    if (MessageBox(question, Text(str::kRestoreCaption), fw::MessageIcon::Question, fw::MessageButtons::YesNo) !=
        fw::kIdYes) {
        return;
    }
    // The result is reported at the kBills scope, unlike the dialogs that change a single bill,
    // which use kBill.
    context_.Told(context_.Person().RestoreBackup(copy.name), ChangeScope::kBills);
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
