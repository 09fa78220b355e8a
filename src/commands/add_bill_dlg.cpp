/*
 * Add Bill's OK step takes a new name through TakeNewBillName with this dialog's refusal messages,
 * adds a bill of that name dated today through the person's bills, reports the change, and closes
 * the dialog.
 */
#include "commands/add_bill_dlg.h"

#include "framework/app_clock.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace str = res::str;

CAddBillDlg::CAddBillDlg(BillContext& context, QWidget* owner) : CBillDlg(res::kDlgAddBill, context, owner) {}

void CAddBillDlg::OnOK() {
    static constexpr NameRefusals kRefusals{str::kTypeAName, str::kInvalidBillName, str::kBillAlreadyInList,
                                            str::kBillNameCaption};
    const std::string name = TakeNewBillName(res::add_bill::kNameEdit, kRefusals);
    if (name.empty()) {
        // Returning without EndDialog keeps the dialog open for another name.
        return;  // refused
    }
    Context().Told(Context().Person().AddBill(name, fw::AppClock().Today()), ChangeScope::kBills);
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
