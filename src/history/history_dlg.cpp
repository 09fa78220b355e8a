#include "history/history_dlg.h"

#include "framework/app_clock.h"
#include "framework/templates.h"
#include "history/history_store.h"
#include "res/resource_ids.h"

namespace vendriks {
namespace {

namespace h = res::history;
namespace cmd = res::cmd;
namespace str = res::str;

// Every selected line is deleted, however many there are.
constexpr int kAllSelected = -1;

}  // namespace

CHistoryDlg::CHistoryDlg(BillContext& context, QWidget* owner)
    : CBillWindowDlg(res::kDlgHistory, h::kBillNameLabel, context, owner) {
    MapCommand(cmd::kHistoryExit, &CHistoryDlg::OnExit);
    MapCommand(cmd::kClearHistory, &CHistoryDlg::OnClearHistory);
    MapCommand(cmd::kDeleteSelected, &CHistoryDlg::OnDeleteSelected);
}

bool CHistoryDlg::OnInitDialog() {
    CBillWindowDlg::OnInitDialog();
    FillHistoryList();
    UpdateHistoryMenu();
    return true;
}

void CHistoryDlg::FillHistoryList() {
    ListResetContent(h::kList);
    if (files_) {
        ListAddStrings(h::kList, ReadPaymentLines(*files_, billName_));
    }
    ShowCount();
}

void CHistoryDlg::UpdateHistoryMenu() {
    const bool hasLines = ListGetCount(h::kList) > 0;
    EnableMenuItem(cmd::kClearHistory, hasLines);
    EnableMenuItem(cmd::kDeleteSelected, hasLines);
}

void CHistoryDlg::ShowCount() { SetItemText(h::kCountLabel, std::to_string(ListGetCount(h::kList))); }

void CHistoryDlg::OnClearHistory() {
    const std::string question = Text(str::kClearHistoryQuestionStart) + billName_ + Text(str::kClearHistoryQuestionEnd);
    if (MessageBox(question, Text(str::kClearHistoryCaption), fw::MessageIcon::Exclamation,
                   fw::MessageButtons::YesNo) != fw::kIdYes) {
        return;
    }
    // The bill's information record goes with its history.
    if (files_ && !UpdateBillRecords(*files_, RecordUpdate::RemoveBill, billName_, Text(str::kZeroMoney),
                                     fw::AppClock().Today())) {
        ShowStoreFailure();
        return;
    }
    ListResetContent(h::kList);
    ShowCount();
    UpdateHistoryMenu();
}

// Removes every selected line; the store frees one entry per line, all in
// one pass.
void CHistoryDlg::OnDeleteSelected() {
    const std::vector<int> selected = ListGetSelItems(h::kList, kAllSelected);
    std::vector<std::string> lines;
    lines.reserve(selected.size());
    for (int index : selected) {
        lines.push_back(ListGetText(h::kList, index));
    }
    if (files_ && !lines.empty() && !RemovePayments(*files_, billName_, lines)) {
        ShowStoreFailure();
        return;
    }
    ListDeleteStrings(h::kList, selected);
    ShowCount();
    UpdateHistoryMenu();
}

// A store that did not take a change is named to the person; the list then
// shows what the store holds.
void CHistoryDlg::ShowStoreFailure() {
    context_.ReportStoreFailure({files_->HistoryPath(), files_->InfoPath()});
    FillHistoryList();
    UpdateHistoryMenu();
}

void CHistoryDlg::OnExit() { OnOK(); }

void CHistoryDlg::OnOK() { DestroyWindow(); }

}  // namespace vendriks
