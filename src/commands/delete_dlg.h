#pragma once

#include "commands/bill_dlg.h"

namespace vendriks {

// Delete: asks before the selected bill, its payment history and its
// information are removed. No is the cancel of every bill dialog.
class CDeleteDlg : public CBillDlg {
public:
    CDeleteDlg(BillContext& context, QWidget* owner);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace vendriks
