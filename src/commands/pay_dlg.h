#pragma once

#include "commands/bill_dlg.h"

namespace vendriks {

// Pay: records a payment of the typed amount on the selected bill.
class CPayDlg : public CBillDlg {
public:
    CPayDlg(BillContext& context, QWidget* owner);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace vendriks
