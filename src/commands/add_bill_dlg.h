#pragma once

#include "commands/bill_dlg.h"

namespace vendriks {

// Add Bill: appends a bill of the typed name with today's date and zero
// amounts.
class CAddBillDlg : public CBillDlg {
public:
    CAddBillDlg(BillContext& context, QWidget* owner);

protected:
    void OnOK() override;
};

}  // namespace vendriks
