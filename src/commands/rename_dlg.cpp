/*
 * The Rename dialog fills both name boxes with the selected name. On OK the new name must pass the
 * shared name rules, and the selected row takes the name in its stored form.
 */
#include "commands/rename_dlg.h"

#include "res/resource_ids.h"

namespace vendriks {

namespace rn = res::rename;
namespace str = res::str;

CRenameDlg::CRenameDlg(BillContext& context, QWidget* owner) : CBillDlg(res::kDlgRename, context, owner) {}

bool CRenameDlg::OnInitDialog() {
    SetItemText(rn::kOldNameEdit, Context().SelectedName());
    // Keeping the new name as it is gets refused as Taken, because the bill itself is in the list.
    SetItemText(rn::kNewNameEdit, Context().SelectedName());
    return true;
}

void CRenameDlg::OnOK() {
    static constexpr NameRefusals kRefusals{str::kTypeAName, str::kInvalidBillName, str::kNameAlreadyExists,
                                            str::kRenameCaption};
    const std::string name = TakeNewBillName(rn::kNewNameEdit, kRefusals);
    // TakeNewBillName has already shown the refusal and asked for a fresh dialog, so nothing more
    // happens here.
    if (name.empty()) {
        return;  // refused
    }
    BillContext& w = Context();
    w.Told(w.Person().RenameBill(w.Table().GetSelectedRow(), name), ChangeScope::kBill);
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
