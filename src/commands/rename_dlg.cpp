#include "commands/rename_dlg.h"

#include "framework/app_clock.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace rn = res::rename;
namespace str = res::str;

CRenameDlg::CRenameDlg(BillContext& context, QWidget* owner) : CBillDlg(res::kDlgRename, context, owner) {}

bool CRenameDlg::OnInitDialog() {
    SetItemText(rn::kOldNameEdit, Context().SelectedName());
    SetItemText(rn::kNewNameEdit, Context().SelectedName());
    return true;
}

void CRenameDlg::OnOK() {
    static constexpr NameRefusals kRefusals{str::kTypeAName, str::kInvalidBillName, str::kNameAlreadyExists,
                                            str::kRenameCaption};
    const std::string name = TakeNewBillName(rn::kNewNameEdit, kRefusals);
    if (name.empty()) {
        return;  // refused
    }
    BillContext& w = Context();
    const UserFiles& files = *w.Files();
    if (!RenameSelectedBill(w.Table(), w.Table().GetSelectedRow(), name, files, fw::AppClock().Today())) {
        w.ReportStoreFailure({files.HistoryPath(), files.InfoPath()});
    }
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
