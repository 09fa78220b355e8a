// The main window's commands of the payment history and bill information
// windows, and the refresh of an open history window after a payment.

#include "history/bill_info_dlg.h"
#include "history/history_dlg.h"
#include "mainwnd/main_dlg.h"

namespace vendriks {

void CMainDlg::OnPaymentHistory() {
    if (!CheckBillSelected()) {
        return;
    }
    OpenOwnedWindow(OwnedWindowKind::History, [this] { return new CHistoryDlg(this); });
}

void CMainDlg::OnBillInfo() {
    if (!CheckBillSelected()) {
        return;
    }
    OpenOwnedWindow(OwnedWindowKind::Info, [this] { return new CBillInfoDlg(this); });
}

// The window shows the store again for the bill it was opened for.
void CMainDlg::RefreshHistoryWindow() {
    if (auto* history = dynamic_cast<CHistoryDlg*>(HistoryWindow())) {
        history->FillHistoryList();
        history->UpdateHistoryMenu();
    }
}

}  // namespace vendriks
