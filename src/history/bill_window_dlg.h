#pragma once

#include <optional>
#include <string>

#include "bills/bill_context.h"
#include "core/user_files.h"
#include "framework/dialog.h"

namespace vendriks {

// What the payment history and bill information windows share: modeless
// windows of the main window, at most one of each, that keep the bill that
// was selected when they opened and the person's files of that moment, and
// delete themselves when they close.
class CBillWindowDlg : public fw::Dialog {
protected:
    // nameLabelId shows the bill's name.
    CBillWindowDlg(int templateId, int nameLabelId, BillContext& context, QWidget* owner);

    // Takes the selected bill and shows its name.
    bool OnInitDialog() override;
    // Escape, Alt+F4, the close box and Cancel: the window closes without
    // writing, and the main window's selection is cleared.
    void OnCancel() override;
    void PostNcDestroy() override { DeleteLater(); }

    BillContext& context_;
    // The person's files and the bill, as they were when the window opened.
    const std::optional<UserFiles> files_;
    std::string billName_;

private:
    int nameLabelId_;
};

}  // namespace vendriks
