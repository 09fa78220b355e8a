// A person without a mouse: from the login through a payment, a balance
// change, a rename, the bill's history and information and back out, with
// nothing but keys sent to the real main window and its dialogs.

#include <QApplication>

#include "tests/support/main_window_fixture.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;

std::vector<std::string> Row(fw::Dialog& d, int row) {
    std::vector<std::string> texts;
    for (int column = 0; column < kBillColumnCount; ++column) {
        texts.push_back(Main(d).Table().GetBillText(row, column));
    }
    return texts;
}

// The offscreen desktop has no window manager to hand the keyboard back to
// the main window when a window over it closes; this does what one does.
void GiveBackTheKeyboard(fw::Dialog& main) {
    main.activateWindow();
    ProcessEvents();
    ASSERT_EQ(QApplication::activeWindow(), &main);
}

TEST_F(MainWindowTest, KeyboardAloneRecordsAPaymentChangesABalanceRenamesAndOpensTheBillsWindows) {
    key = AddUser("ANNA", "pw", true);
    Write(BillFile(), kThreeBillsLf);  // Phone, Rent, Gas
    user.ExpectDialog(res::kDlgMain)
        .ExpectDialog(res::kDlgLogin)
        .Type(res::login::kNameCombo, "ANNA")
        .PressKey(Qt::Key_Return)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(d.focusWidget(), d.GetItem(m::kBillList)) << "the bill list has the keyboard";
            EXPECT_FALSE(d.IsMenuItemEnabled(res::cmd::kPayBill));
        })
        // The list's first key selects a bill, and the commands follow.
        .PressKey(Qt::Key_Home)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(Main(d).Table().GetSelectedRow(), 0);
            EXPECT_TRUE(d.IsMenuItemEnabled(res::cmd::kPayBill));
            EXPECT_TRUE(d.IsItemEnabled(m::kPayButton));
        })
        // Edit, Pay Bill: $10.00 paid.
        .Do(GiveBackTheKeyboard)
        .PressKey(Qt::Key_E, Qt::AltModifier)
        .PressKey(Qt::Key_P)
        .ExpectDialog(res::kDlgPay)
        .Type(res::pay::kAmountEdit, "10")
        .PressKey(Qt::Key_Return)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(Row(d, 0)[kAmountColumn], "$10.00");
            EXPECT_EQ(Row(d, 0)[kBalanceColumn], "$-22.50");
            EXPECT_EQ(Main(d).Table().GetBillStatus(0), BillStatus::PaidThisMonth);
        })
        // Edit, Balance: $5.00 more, the Increase button already checked.
        .Do(GiveBackTheKeyboard)
        .PressKey(Qt::Key_E, Qt::AltModifier)
        .PressKey(Qt::Key_B)
        .ExpectDialog(res::kDlgBalance)
        .Type(res::balance::kAmountEdit, "5")
        .PressKey(Qt::Key_Return)
        .Do([](fw::Dialog& d) { EXPECT_EQ(Row(d, 0)[kBalanceColumn], "$-17.50"); })
        // Edit, Rename Bill.
        .Do(GiveBackTheKeyboard)
        .PressKey(Qt::Key_E, Qt::AltModifier)
        .PressKey(Qt::Key_R)
        .ExpectDialog(res::kDlgRename)
        .Type(res::rename::kNewNameEdit, "mobile")
        .PressKey(Qt::Key_Return)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(Row(d, 0)[kNameColumn], "MOBILE");
            EXPECT_EQ(Main(d).Table().GetSelectedRow(), 0);
        })
        // Details, Payment History: the payment under the new name; Enter closes it.
        .Do(GiveBackTheKeyboard)
        .PressKey(Qt::Key_D, Qt::AltModifier)
        .PressKey(Qt::Key_H)
        .In(res::kDlgHistory)
        .Do([](fw::Dialog& history) {
            EXPECT_EQ(history.GetItemText(res::history::kBillNameLabel), "MOBILE");
            EXPECT_EQ(history.ListGetCount(res::history::kList), 1);
        })
        .PressKey(Qt::Key_Return)
        .In(0)
        // Details, Info: the balance as the list has it; Escape leaves it and
        // lets go of the bill, while the focus frame stays on its row.
        .Do(GiveBackTheKeyboard)
        .PressKey(Qt::Key_D, Qt::AltModifier)
        .PressKey(Qt::Key_I)
        .In(res::kDlgBillInfo)
        .Do([](fw::Dialog& info) { EXPECT_EQ(info.GetItemText(res::bill_info::kBalanceEdit), "$-17.50"); })
        .PressKey(Qt::Key_Escape)
        .In(0)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(Main(d).Table().GetSelectedRow(), -1);
            EXPECT_FALSE(d.IsMenuItemEnabled(res::cmd::kPayBill));
        })
        // Up at the top of the list selects the focus row itself.
        .Do(GiveBackTheKeyboard)
        .PressKey(Qt::Key_Up)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(Main(d).Table().GetSelectedRow(), 0);
            EXPECT_TRUE(d.IsMenuItemEnabled(res::cmd::kPayBill));
            EXPECT_TRUE(d.IsMenuItemEnabled(res::cmd::kPaymentHistory));
            EXPECT_TRUE(d.IsMenuItemEnabled(res::cmd::kBillInfo));
        });
    LeaveAndRun();
    const std::string saved = Read(BillFile());
    EXPECT_NE(saved.find("MOBILE\r\n10\r\n00\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\n-17\r\n50\r\n"), std::string::npos) << saved;
}

}  // namespace
}  // namespace vendriks::test
