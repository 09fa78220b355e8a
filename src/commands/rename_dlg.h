#pragma once

#include "commands/bill_dlg.h"

namespace vendriks {

// Rename: gives the selected bill a new name and carries its payment
// history and information over to it.
class CRenameDlg : public CBillDlg {
public:
    CRenameDlg(BillContext& context, QWidget* owner);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace vendriks
