#pragma once

// What the tests of the bill commands share: bill data files of a few
// bills, the bytes of the two record stores, and the state of the commands
// that need a selected bill.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/store_bytes.h"

namespace vendriks::test {

// One bill of a bill data file: the name, its last payment on a date and
// its balance, in the file's own fields (balance "-12" and "50" is $-12.50).
struct StoredBill {
    std::string name;
    std::string amountDollars = "0";
    std::string amountCents = "00";
    std::string date = "12\n1\n2026";  // month, day, year
    std::string balanceDollars = "0";
    std::string balanceCents = "00";
};

inline std::string BillFileOf(std::initializer_list<StoredBill> bills) {
    std::string file = "108\n";
    for (const StoredBill& b : bills) {
        file += b.name + "\n" + b.amountDollars + "\n" + b.amountCents + "\n" + b.date + "\n" + b.balanceDollars +
                "\n" + b.balanceCents + "\n";
    }
    return file;
}

// One history entry: the bill's header, then the line of a payment made on
// the day the tests run (December 12, 2026).
inline std::string PaymentEntry(const std::string& billName, const std::string& amountText,
                                const std::string& date = "12/12/2026") {
    return HistoryEntry(billName, PaymentLineText(date, amountText));
}

// One information record: the header and a body of the given text.
inline std::string InfoRecord(const std::string& billName, const std::string& body) {
    return StoreField("[" + billName + "]") + StoreField(body, 480);
}

// The commands and Forms buttons that need a selected bill, all enabled or
// all disabled.
inline void ExpectSelectionCommands(const CMainDlg& w, bool on) {
    for (int id : {res::cmd::kPayBill, res::cmd::kModifyBalance, res::cmd::kDeleteBill, res::cmd::kRenameBill,
                   res::cmd::kPaymentHistory, res::cmd::kBillInfo}) {
        EXPECT_EQ(w.IsMenuItemEnabled(id), on) << "menu command " << id;
    }
    for (int id : {res::main_dlg::kPayButton, res::main_dlg::kBalanceButton, res::main_dlg::kDeleteButton,
                   res::main_dlg::kInfoButton}) {
        EXPECT_EQ(w.IsItemEnabled(id), on) << "button " << id;
    }
    if (!on) {
        EXPECT_FALSE(w.IsMenuItemEnabled(res::cmd::kResetBalance));
        EXPECT_LT(w.Table().GetSelectedRow(), 0);
    }
}

// The texts of one row.
inline std::vector<std::string> RowTexts(const CMainDlg& w, int row) {
    std::vector<std::string> texts;
    for (int c = 0; c < kBillColumnCount; ++c) {
        texts.push_back(w.Table().GetBillText(row, c));
    }
    return texts;
}

}  // namespace vendriks::test
