#pragma once

#include <string>
#include <vector>

#include "bills/bill_commands.h"
#include "bills/bill_context.h"
#include "framework/dialog.h"
#include "history/payment_months.h"

namespace vendriks {

// The spending window: what all bills paid in each month of a year, as bars
// stacked by bill, with the year's total and monthly average. It follows
// every change of the person's data; a click on a bill's part of a bar
// selects that bill in the main list. A modeless window of the main window
// that deletes itself when it closes.
class CSpendingDlg : public fw::Dialog, private SessionObserver {
public:
    CSpendingDlg(BillContext& context, QWidget* owner);
    ~CSpendingDlg() override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    void SessionChanged(const SessionChange& change) override;

    // Reads every bill's payments in one pass over the store, then shows
    // the year chosen (this year when it is no longer offered).
    void ReadPayments();
    void FillYears();
    void ShowYear();
    int ChosenYear() const;
    void OnPartClicked(int series, int category);
    void OnSavePicture();
    void OnExit();

    BillContext& context_;
    // The bills of the list and their payments, as last read.
    std::vector<std::string> billNames_;
    std::vector<std::vector<PaymentAmount>> payments_;
    std::vector<int> years_;
    YearSpending shown_;
    bool following_ = false;
};

}  // namespace vendriks
