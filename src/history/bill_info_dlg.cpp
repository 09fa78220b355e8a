#include "history/bill_info_dlg.h"

#include "bills/bill.h"
#include "history/history_store.h"
#include "history/info_store.h"
#include "res/resource_ids.h"

namespace vendriks {
namespace {

namespace bi = res::bill_info;

}  // namespace

CBillInfoDlg::CBillInfoDlg(BillContext& context, QWidget* owner)
    : CBillWindowDlg(res::kDlgBillInfo, bi::kBillNameLabel, context, owner) {}

bool CBillInfoDlg::OnInitDialog() {
    CBillWindowDlg::OnInitDialog();
    SetItemText(bi::kBalanceEdit, context_.SelectedText(kBalanceColumn));
    ShowRecord();
    ShowPayments();
    return true;
}

void CBillInfoDlg::ShowRecord() {
    const std::optional<UserFiles>& files = context_.Files();
    if (!files) {
        return;
    }
    const InfoLookup info = ReadInfoRecord(*files, billName_);
    found_ = info.found;
    SetItemText(bi::kAccountEdit, info.record.accountNumber);
    SetItemText(bi::kContactEdit, info.record.contactNumbers);
    SetItemText(bi::kNotesEdit, info.record.additionalInfo);
}

// The payments in short form, sorted as text; the last one in that order is
// shown, which is not always the latest payment.
void CBillInfoDlg::ShowPayments() {
    const std::optional<UserFiles>& files = context_.Files();
    if (!files) {
        return;
    }
    std::vector<std::string> shortLines;
    for (const std::string& line : ReadPaymentLines(*files, billName_)) {
        shortLines.push_back(ShortPaymentLine(line));
    }
    ComboAddStrings(bi::kHistoryCombo, shortLines);
    ComboSetCurSel(bi::kHistoryCombo, ComboGetCount(bi::kHistoryCombo) - 1);
}

// The edits take no more than the record keeps, so the texts are stored
// whole. A record that went away while the window was open (its bill was
// deleted, renamed or had its history cleared) is written anew at the end.
void CBillInfoDlg::OnOK() {
    if (context_.Files()) {
        const InfoRecord record{GetItemText(bi::kAccountEdit), GetItemText(bi::kContactEdit),
                                GetItemText(bi::kNotesEdit)};
        if (!context_.Told(context_.Person().SaveBillInfo(billName_, record, found_), ChangeScope::kBill)) {
            // The window stays open with the texts, so nothing typed is lost.
            return;
        }
    }
    DestroyWindow();
}

}  // namespace vendriks
