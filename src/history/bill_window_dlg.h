#pragma once

#include <string>

#include "framework/dialog.h"
#include "bills/bill_context.h"
#include "bills/bill_commands.h"

namespace vendriks {

// What the payment history and bill information windows share: modeless
// windows of the main window, at most one of each, that keep the bill that
// was selected when they opened, follow it through every change of the
// person's data (a rename, an undo) and close when it is gone, and delete
// themselves when they close.
class CBillWindowDlg : public fw::Dialog, private SessionObserver {
protected:
    // nameLabelId shows the bill's name.
    CBillWindowDlg(int templateId, int nameLabelId, BillContext& context, QWidget* owner);
    ~CBillWindowDlg() override;

    // Takes the selected bill and shows its name.
    bool OnInitDialog() override;
    // Escape, Alt+F4, the close box and Cancel: the window closes without
    // writing, and the main window's selection is cleared.
    void OnCancel() override;
    void PostNcDestroy() override;
    // After a change of the person's data that left the bill in the list.
    virtual void FollowSession() {}

    BillContext& context_;
    // The bill, by its name of the moment.
    std::string billName_;

private:
    void SessionChanged(const SessionChange& change) override;

    int nameLabelId_;
    bool following_ = false;
};

}  // namespace vendriks
