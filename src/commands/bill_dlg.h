#pragma once

// What the add, rename, delete, pay and balance dialogs share: the bills
// and files they work on, the way they are cancelled, and the refusal that
// closes a dialog and asks its command for a fresh one.

#include <string>

#include "bills/bill_context.h"
#include "commands/bill_rules.h"
#include "framework/dialog.h"

namespace vendriks {

// A refused entry ends the dialog as cancelled but keeps the selection: the
// command runs again at once, on the same selection (RefuseAndTryAgain).
class CBillDlg : public fw::Dialog {
protected:
    CBillDlg(int templateId, BillContext& context, QWidget* owner);

    BillContext& Context() const { return context_; }

    // Cancel, Escape and the close box: every selected row is deselected,
    // which disables the commands that need a selection, and the dialog ends.
    void OnCancel() override { CancelBillDialog(); }
    void CancelBillDialog();

    // The messages of a name that was not accepted, one per result.
    struct NameRefusals {
        int empty;
        int blank;
        int taken;
        int caption;
    };
    // Checks the name box's text against the list; a refused name gets its
    // message and a fresh dialog. The stored name when accepted, else empty.
    std::string TakeNewBillName(int nameEditId, const NameRefusals& refusals);

private:
    BillContext& context_;
};

}  // namespace vendriks
