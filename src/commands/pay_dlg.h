#pragma once

#include <string>

#include "commands/bill_dlg.h"

namespace vendriks {

// Pay: records a payment of the typed amount on the selected bill, made on
// the day the date box shows: today, or an earlier day.
class CPayDlg : public CBillDlg {
public:
    // amountText fills the amount box; empty for the usual zero.
    CPayDlg(BillContext& context, QWidget* owner, std::string amountText = {});

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string amountText_;
};

}  // namespace vendriks
