/*
 * Ties a bill window to the person's data: OnInitDialog fixes the bill and starts observing,
 * SessionChanged follows renames and closes the window once the bill is gone, and PostNcDestroy
 * stops observing before the window deletes itself.
 */
#include "history/bill_window_dlg.h"

namespace vendriks {

CBillWindowDlg::CBillWindowDlg(int templateId, int nameLabelId, BillContext& context, QWidget* owner)
    : Dialog(templateId, owner), context_(context), nameLabelId_(nameLabelId) {}

CBillWindowDlg::~CBillWindowDlg() { context_.Person().RemoveObserver(this); }

bool CBillWindowDlg::OnInitDialog() {
    billName_ = context_.SelectedName();
    SetItemText(nameLabelId_, billName_);
    context_.Person().AddObserver(this);
    following_ = true;
    return true;
}

void CBillWindowDlg::OnCancel() {
    DestroyWindow();
    context_.DeselectAllBills();
}

void CBillWindowDlg::PostNcDestroy() {
    // Cleared first, so a change that arrives during teardown is ignored.
    following_ = false;
    context_.Person().RemoveObserver(this);
    DeleteLater();
}

void CBillWindowDlg::SessionChanged(const SessionChange& change) {
    if (!following_) {
        return;
    }
    // The empty check keeps a change with no rename from matching.
    if (!change.renamedFrom.empty() && change.renamedFrom == billName_) {
        billName_ = change.renamedTo;
        SetItemText(nameLabelId_, billName_);
    }
    if (!context_.Table().BillExists(billName_)) {
        DestroyWindow();  // the bill is gone: deleted, or its adding undone
        return;
    }
    FollowSession();
}

}  // namespace vendriks
