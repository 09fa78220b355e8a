#include "history/history_dlg.h"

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
    // Undo and Redo work here as in the main window.
    MapCommand(cmd::kUndo, &CHistoryDlg::OnUndo);
    MapCommand(cmd::kRedo, &CHistoryDlg::OnRedo);
    AddShortcut(res::keys::kUndo, cmd::kUndo);
    AddShortcut(res::keys::kRedo, cmd::kRedo);
    AddShortcut(res::keys::kRedoAlso, cmd::kRedo);
}

void CHistoryDlg::OnUndo() { context_.UndoLast(); }
void CHistoryDlg::OnRedo() { context_.RedoLast(); }

bool CHistoryDlg::OnInitDialog() {
    CBillWindowDlg::OnInitDialog();
    FillHistoryList();
    UpdateHistoryMenu();
    return true;
}

void CHistoryDlg::FillHistoryList() {
    ListResetContent(h::kList);
    if (const std::optional<UserFiles>& files = context_.Files()) {
        ListAddStrings(h::kList, ReadPaymentLines(*files, billName_));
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
    // The bill's information record goes with its history; the list
    // follows the session, whether the change was made or not.
    context_.Told(context_.Person().ClearHistory(billName_), ChangeScope::kBill);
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
    if (!lines.empty()) {
        context_.Told(context_.Person().DeletePayments(billName_, lines), ChangeScope::kBill);
    }
}

void CHistoryDlg::FollowSession() {
    FillHistoryList();
    UpdateHistoryMenu();
}

void CHistoryDlg::OnExit() { OnOK(); }

void CHistoryDlg::OnOK() { DestroyWindow(); }

}  // namespace vendriks
