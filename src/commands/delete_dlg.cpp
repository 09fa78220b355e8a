#include "commands/delete_dlg.h"

#include "framework/app_clock.h"
#include "res/resource_ids.h"

namespace vendriks {

CDeleteDlg::CDeleteDlg(BillContext& context, QWidget* owner) : CBillDlg(res::kDlgDelete, context, owner) {}

bool CDeleteDlg::OnInitDialog() {
    SetItemText(res::delete_bill::kNameEdit, Context().SelectedName());
    return true;
}

void CDeleteDlg::OnOK() {
    BillContext& w = Context();
    const int row = w.Table().GetSelectedRow();
    const UserFiles& files = *w.Files();
    if (row >= 0 && !DeleteSelectedBill(w.Table(), row, files, fw::AppClock().Today())) {
        w.ReportStoreFailure({files.HistoryPath(), files.InfoPath()});
    }
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
