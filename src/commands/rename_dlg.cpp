#include "commands/rename_dlg.h"

#include "framework/app_clock.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace rn = res::rename;
namespace str = res::str;

CRenameDlg::CRenameDlg(CMainDlg& mainWindow) : CBillDlg(res::kDlgRename, mainWindow) {}

bool CRenameDlg::OnInitDialog() {
    SetItemText(rn::kOldNameEdit, MainWindow().SelectedName());
    SetItemText(rn::kNewNameEdit, MainWindow().SelectedName());
    return true;
}

void CRenameDlg::OnOK() {
    static constexpr NameRefusals kRefusals{str::kTypeAName, str::kInvalidBillName, str::kNameAlreadyExists,
                                            str::kRenameCaption};
    const std::string name = TakeNewBillName(rn::kNewNameEdit, kRefusals);
    if (name.empty()) {
        return;  // refused
    }
    CMainDlg& w = MainWindow();
    const UserFiles& files = *w.CurrentUserFiles();
    if (!RenameSelectedBill(w.Table(), w.GetSelectedRow(), name, files, fw::AppClock().Today())) {
        w.ReportStoreFailure({files.HistoryPath(), files.InfoPath()});
    }
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
