#include "commands/add_bill_dlg.h"

#include "framework/app_clock.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace str = res::str;

CAddBillDlg::CAddBillDlg(CMainDlg& mainWindow) : CBillDlg(res::kDlgAddBill, mainWindow) {}

void CAddBillDlg::OnOK() {
    static constexpr NameRefusals kRefusals{str::kTypeAName, str::kInvalidBillName, str::kBillAlreadyInList,
                                            str::kBillNameCaption};
    const std::string name = TakeNewBillName(res::add_bill::kNameEdit, kRefusals);
    if (name.empty()) {
        return;  // refused
    }
    AddNewBill(MainWindow().Table(), name, fw::AppClock().Today(), MainWindow().IsShowDay());
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
