/*
 * The Delete dialog shows the selected bill's name; on Yes it asks the person's session to delete
 * the selected row and reports the change for that bill.
 */
#include "commands/delete_dlg.h"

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
    // With no row selected, the dialog still closes as OK and deletes nothing.
    if (row >= 0) {
        w.Told(w.Person().DeleteBill(row), ChangeScope::kBill);
    }
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
