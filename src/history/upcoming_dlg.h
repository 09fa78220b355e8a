#pragma once

#include <vector>

#include "bills/bill_commands.h"
#include "bills/bill_context.h"
#include "bills/schedule.h"
#include "framework/dialog.h"

namespace vendriks {

class UpcomingListModel;

// Upcoming Bills: the scheduled bills by next due date, with the state of
// each in words and, for an overdue one, an icon. A modeless window of the
// main window, at most one, that follows every change of the person's data
// and deletes itself when it closes. Pay (or Return) pays the selected bill,
// its expected amount filled in.
class CUpcomingDlg : public fw::Dialog, private SessionObserver {
public:
    CUpcomingDlg(BillContext& context, QWidget* owner);
    ~CUpcomingDlg() override;

    // The bills the window lists, in their order.
    const std::vector<UpcomingBill>& Bills() const;

protected:
    bool OnInitDialog() override;
    // Pay and Return: the Pay dialog on the selected bill.
    void OnOK() override;
    // Escape, Close and the close box: the window closes.
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    void Fill();
    void SessionChanged(const SessionChange& change) override;

    BillContext& context_;
    UpcomingListModel* model_ = nullptr;  // owned by the list view
    bool following_ = false;
};

}  // namespace vendriks
