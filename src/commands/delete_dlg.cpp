#include "commands/delete_dlg.h"

#include "framework/app_clock.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"

namespace vendriks {

CDeleteDlg::CDeleteDlg(CMainDlg& mainWindow) : CBillDlg(res::kDlgDelete, mainWindow) {}

bool CDeleteDlg::OnInitDialog() {
    SetItemText(res::delete_bill::kNameEdit, MainWindow().SelectedName());
    return true;
}

void CDeleteDlg::OnOK() {
    CMainDlg& w = MainWindow();
    const int row = w.GetSelectedRow();
    const UserFiles& files = *w.CurrentUserFiles();
    if (row >= 0 && !DeleteSelectedBill(w.Table(), row, files, fw::AppClock().Today())) {
        w.ReportStoreFailure({files.HistoryPath(), files.InfoPath()});
    }
    w.EnableSelectionCommands();
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
