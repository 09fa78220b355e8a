// The gallery of the bill commands: the README's picture of the main
// window and a picture of each bill dialog, made with the commands as a
// person makes them, kept under the build tree's artefacts to look at.

#include <QDir>
#include <QPixmap>

#include "res/resource_ids.h"
#include "tests/support/main_window_fixture.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace cmd = res::cmd;

class BillCommandsGallery : public MainWindowTest {};

// The list of the README's picture, made with the commands as a person
// makes it; the main window and each bill dialog on the way are kept as
// pictures to look at.
TEST_F(BillCommandsGallery, AListMadeWithTheCommandsIsKeptAsAPicture) {
    const QString artefacts = QStringLiteral(VENDRIKS_ARTEFACT_DIR);
    QDir().mkpath(artefacts);
    const auto keep = [&](const char* name) {
        return [&artefacts, name](fw::Dialog& d) {
            EXPECT_TRUE(d.grab().save(artefacts + QStringLiteral("/") + QString::fromLatin1(name)));
        };
    };
    const auto add = [&](const std::string& name) {
        user.In(0).Click(m::kAddButton).ExpectDialog(res::kDlgAddBill).Type(res::add_bill::kNameEdit, name);
        if (name == "rent") {
            user.Do(keep("add_bill_dialog.png"));
        }
        user.Click(res::kIdOk);
    };
    const auto pay = [&](int row, const std::string& amount) {
        user.In(0).ClickListRow(m::kBillList, row).Click(m::kPayButton).ExpectDialog(res::kDlgPay).Type(
            res::pay::kAmountEdit, amount);
        if (row == 0) {
            user.Do(keep("pay_dialog.png"));
        }
        user.Click(res::kIdOk);
    };
    const auto raise = [&](int row, const std::string& amount) {
        user.In(0).ClickListRow(m::kBillList, row).Click(m::kBalanceButton).ExpectDialog(res::kDlgBalance).Type(
            res::balance::kAmountEdit, amount);
        if (row == 0) {
            user.Do(keep("balance_dialog.png"));
        }
        user.Click(res::kIdOk);
    };
    StartLoggedIn();
    for (const char* name : {"rent", "electricity", "phone", "car insurance", "water"}) {
        add(name);
    }
    raise(0, "700");
    raise(1, "120");
    raise(3, "250");
    pay(0, "700");
    pay(1, "61.20");
    pay(2, "45.50");
    user.In(0)
        .ClickListRow(m::kBillList, 4)
        .ChooseMenu(cmd::kRenameBill)
        .ExpectDialog(res::kDlgRename)
        .Type(res::rename::kNewNameEdit, "city water")
        .Do(keep("rename_dialog.png"))
        .Click(res::kIdOk)
        .Click(m::kDeleteButton)
        .ExpectDialog(res::kDlgDelete)
        .Do(keep("delete_dialog.png"))
        .Click(res::kIdCancel)
        .ClickListRow(m::kBillList, 1)
        .Do([&](fw::Dialog& d) {
            const CMainDlg& w = Main(d);
            EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "5");
            EXPECT_EQ(w.GetItemText(m::kTotalPaymentsLabel), "$806.70");
            EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$263.30");
            keep("bill_commands_window.png")(d);
        });
    LeaveAndRun();
    EXPECT_FALSE(QPixmap(artefacts + QStringLiteral("/bill_commands_window.png")).isNull());
}

}  // namespace
}  // namespace vendriks::test
