/*
 * Shared handling for the bill dialogs: a cancel deselects every bill and then ends the dialog,
 * while TakeNewBillName runs the name rules on a box's text, shows the refusal matching the result
 * and hands back the stored name only when it is accepted.
 */
#include "commands/bill_dlg.h"

#include <utility>

namespace vendriks {

CBillDlg::CBillDlg(int templateId, BillContext& context, QWidget* owner)
    : Dialog(templateId, owner), context_(context) {}

void CBillDlg::CancelBillDialog() {
    context_.DeselectAllBills();
    EndDialog(fw::kIdCancel);
}

// An empty result always means refused, because an accepted name is non-empty after trimming, so
// callers only test for empty.
std::string CBillDlg::TakeNewBillName(int nameEditId, const NameRefusals& refusals) {
    NameCheckResult result = CheckNewBillName(context_.Table(), GetItemText(nameEditId));
    switch (result.check) {
    case NameCheck::Empty:
        RefuseAndTryAgain(refusals.empty, refusals.caption);
        break;
    case NameCheck::Blank:
        RefuseAndTryAgain(refusals.blank, refusals.caption);
        break;
    case NameCheck::Taken:
        RefuseAndTryAgain(refusals.taken, refusals.caption);
        break;
    case NameCheck::Accepted:
        return std::move(result.storedName);
    }
    // Reached only after a refusal, which has already shown its message and asked for a fresh
    // dialog.
    return std::string();
}

}  // namespace vendriks
