#include "history/bill_window_dlg.h"

namespace vendriks {

CBillWindowDlg::CBillWindowDlg(int templateId, int nameLabelId, BillContext& context, QWidget* owner)
    : Dialog(templateId, owner), context_(context), files_(context.Files()), nameLabelId_(nameLabelId) {}

bool CBillWindowDlg::OnInitDialog() {
    billName_ = context_.SelectedName();
    SetItemText(nameLabelId_, billName_);
    return true;
}

void CBillWindowDlg::OnCancel() {
    DestroyWindow();
    context_.DeselectAllBills();
}

}  // namespace vendriks
