#pragma once

#include "commands/bill_dlg.h"

namespace vendriks {

// Balance: raises or lowers the selected bill's balance by a typed amount.
class CBalanceDlg : public CBillDlg {
public:
    CBalanceDlg(BillContext& context, QWidget* owner);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace vendriks
