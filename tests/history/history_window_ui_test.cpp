// The payment history window on the real main window: what it lists and
// counts, Clear History and Delete Selected against the bytes of the store,
// being asked for again while open, the refresh after a payment, and every
// way of closing it, log-out included.

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include "framework/app_clock.h"
#include "history/history_store.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/store_bytes.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace h = res::history;
namespace cmd = res::cmd;

// Rows of kThreeBillsLf in the list.
constexpr int kPhoneRow = 0;
constexpr int kRentRow = 1;

const std::string kClearQuestion =
    "CLEARING THE HISTORY WILL PERMENTLY REMOVE ALL PAYMENT HISTORY FOR Phone.\nARE YOU SURE YOU WANT TO PROCEED?";

std::string Line(std::string_view date, std::string_view amount = "$10.00") { return PaymentLineText(date, amount); }

std::vector<std::string> Lines(const fw::Dialog& history) {
    std::vector<std::string> lines;
    for (int i = 0; i < history.ListGetCount(h::kList); ++i) {
        lines.push_back(history.ListGetText(h::kList, i));
    }
    return lines;
}

class HistoryWindowTest : public MainWindowTest {
protected:
    // Logs ANNA in on the three bills with the given history store, selects
    // Phone and opens its history window; the steps that follow act on it.
    ScriptedUser& OpenPhoneHistory(const std::string& historyStore) {
        StartLoggedIn(kThreeBillsLf).Do([&](fw::Dialog&) {
            if (!historyStore.empty()) {
                Write(HistoryFile(), historyStore);
            }
        });
        return user.ClickListRow(m::kBillList, kPhoneRow).ChooseMenu(cmd::kPaymentHistory).In(res::kDlgHistory);
    }

    // Checks the list, the count label and the Options items.
    static void ExpectShown(const fw::Dialog& history, const std::vector<std::string>& lines) {
        EXPECT_EQ(Lines(history), lines);
        EXPECT_EQ(history.GetItemText(h::kCountLabel), std::to_string(lines.size()));
        EXPECT_EQ(history.IsMenuItemEnabled(cmd::kClearHistory), !lines.empty());
        EXPECT_EQ(history.IsMenuItemEnabled(cmd::kDeleteSelected), !lines.empty());
    }

    // Phone's five payments among other bills' entries and a freed one.
    const std::string fivePayments_ = HistoryEntry("Phone", Line("03/01/2001")) + HistoryEntry("Gas", Line("03/01/2001")) +
                                      HistoryEntry("Phone", Line("01/02/2001")) + FreedHistoryEntry() +
                                      HistoryEntry("Phone", Line("02/03/2001")) + HistoryEntry("Phone", Line("05/04/2001")) +
                                      HistoryEntry("Phone", Line("04/05/2001"));
    // The same lines in the window's order.
    const std::vector<std::string> fiveShown_ = {Line("01/02/2001"), Line("02/03/2001"), Line("03/01/2001"),
                                                 Line("04/05/2001"), Line("05/04/2001")};
};

TEST_F(HistoryWindowTest, BillWithoutPaymentsShowsAnEmptyListCountZeroAndGraysTheOptions) {
    OpenPhoneHistory("").Do([&](fw::Dialog& history) {
        EXPECT_EQ(history.windowTitle(), "Payment History");
        EXPECT_EQ(history.GetItemText(h::kBillNameLabel), "Phone");
        EXPECT_EQ(history.GetItemText(h::kTransactionsCaption), "Transactions");
        ExpectShown(history, {});
        EXPECT_TRUE(Exists(HistoryFile())) << "opening makes a missing store, empty";
        EXPECT_EQ(SizeOf(HistoryFile()), 0u);
    });
    user.In(0).Do([](fw::Dialog& d) {
        EXPECT_NE(OpenWindow(res::kDlgHistory), nullptr);
        EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kPaymentHistory)) << "grayed while the window is open";
        EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kBillInfo));
    });
    LeaveAndRun();
}

// Lines sort as text, month first: 12/01/1998 comes after 01/05/1999. The
// window reads every record, so it also finds an entry behind a damaged,
// unpaired record.
TEST_F(HistoryWindowTest, ListsTheBillsLinesSortedAsTextWithTheirCount) {
    const std::string store = HistoryEntry("Phone", Line("12/01/1998", "$45.50")) +
                              HistoryEntry("Rent", Line("01/01/1999", "$700.00")) +
                              HistoryEntry("Phone", Line("01/05/1999", "$3.10")) + FreedHistoryEntry() +
                              HistoryEntry("Phone", Line("01/05/1998", "$12.00")) + StoreField("[Gas]") +
                              HistoryEntry("Phone", Line("03/15/2000", "$0.01"));
    OpenPhoneHistory(store).Do([](fw::Dialog& history) {
        ExpectShown(history, {Line("01/05/1998", "$12.00"), Line("01/05/1999", "$3.10"),
                              Line("03/15/2000", "$0.01"), Line("12/01/1998", "$45.50")});
    });
    LeaveAndRun();
}

// Asked for again, even for another bill, the open window comes to the
// front and keeps its bill; a payment of its bill shows in sorted place, a
// payment of another bill changes nothing.
TEST_F(HistoryWindowTest, AgainWhileOpenKeepsTheBillAndAPaymentShowsInItsSortedPlace) {
    QPointer<fw::Dialog> opened;
    const std::string today = Line("12/12/2026", "$7.00");  // the tests' today
    const auto pay = [&](int row) -> ScriptedUser& {
        return user.In(0)
            .ClickListRow(m::kBillList, row)
            .ChooseMenu(cmd::kPayBill)
            .ExpectDialog(res::kDlgPay)
            .Type(res::pay::kAmountEdit, "7")
            .Click(res::kIdOk);
    };
    OpenPhoneHistory(fivePayments_).Do([&](fw::Dialog& history) { opened = &history; });
    user.In(0)
        .ClickListRow(m::kBillList, kRentRow)
        .Do([&](fw::Dialog& d) {
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kPaymentHistory)) << "a new selection keeps it grayed";
            d.SendCommand(cmd::kPaymentHistory);
            EXPECT_EQ(OpenWindow(res::kDlgHistory), opened.data());
            EXPECT_EQ(QApplication::activeWindow(), opened.data());
        })
        .In(res::kDlgHistory)
        .Do([&](fw::Dialog& history) {
            EXPECT_EQ(history.GetItemText(h::kBillNameLabel), "Phone");
            ExpectShown(history, fiveShown_);
        })
        .In(0);
    pay(kRentRow).In(res::kDlgHistory).Do([&](fw::Dialog& history) { ExpectShown(history, fiveShown_); });
    pay(kPhoneRow)
        .In(res::kDlgHistory)
        .Do([&](fw::Dialog& history) {
            std::vector<std::string> shown = fiveShown_;
            shown.push_back(today);  // 12/12/2026 sorts after 05/04/2001
            ExpectShown(history, shown);
        });
    LeaveAndRun();
}

TEST_F(HistoryWindowTest, ClearHistoryAskedNoKeepsAllAndYesFreesTheHistoryAndTheInformation) {
    const std::string info = InfoRecordBytes("Gas", "1", "", "") + InfoRecordBytes("Phone", "555-0100", "", "old");
    const std::string freedStore = FreedHistoryEntry() + HistoryEntry("Gas", Line("03/01/2001")) +
                                   FreedHistoryEntry() + FreedHistoryEntry() + FreedHistoryEntry() +
                                   FreedHistoryEntry() + FreedHistoryEntry();
    OpenPhoneHistory(fivePayments_)
        .Do([&](fw::Dialog&) { Write(InfoFile(), info); })
        .ChooseMenu(cmd::kClearHistory)
        .ExpectMessage(kClearQuestion, "Clear History", fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo,
                       fw::kIdNo)
        .Do([&](fw::Dialog& history) {
            ExpectShown(history, fiveShown_);
            EXPECT_EQ(Read(HistoryFile()), fivePayments_);
            EXPECT_EQ(Read(InfoFile()), info);
        })
        .ChooseMenu(cmd::kClearHistory)
        .ExpectMessage(kClearQuestion, "Clear History", fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo,
                       fw::kIdYes)
        .Do([&](fw::Dialog& history) {
            ExpectShown(history, {});
            EXPECT_EQ(Read(HistoryFile()), freedStore);
            EXPECT_EQ(Read(InfoFile()), InfoRecordBytes("Gas", "1", "", "") + FreedInfoRecord());
        })
        .Click(res::kIdOk)
        .In(0)
        .ChooseMenu(cmd::kBillInfo)
        .In(res::kDlgBillInfo)
        .Do([](fw::Dialog& infoWindow) {
            EXPECT_EQ(infoWindow.GetItemText(res::bill_info::kAccountEdit), "");
            EXPECT_EQ(infoWindow.GetItemText(res::bill_info::kNotesEdit), "");
            EXPECT_EQ(infoWindow.ComboGetCount(res::bill_info::kHistoryCombo), 0);
        })
        .Click(res::kIdCancel);
    LeaveAndRun();
}

// A store that does not take Clear History is named to the person; the list
// then shows what the history store holds.
TEST_F(HistoryWindowTest, ClearHistoryThatAStoreDoesNotTakeIsToldAndTheListShowsTheStore) {
    OpenPhoneHistory(fivePayments_)
        .Do([&](fw::Dialog&) { std::filesystem::create_directory(PathOf(InfoFile())); })
        .ChooseMenu(cmd::kClearHistory)
        .ExpectMessage(kClearQuestion, "Clear History", fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo,
                       fw::kIdYes)
        .ExpectMessage("Vendriks could not save the file " + PathOf(InfoFile()).string() +
                           ": it is not a regular file (a folder, pipe or device).\n\n"
                           "Nothing was changed; the bill is as it was before.",
                       "Vendriks save error", fw::MessageIcon::Stop)
        .Do([&](fw::Dialog& history) {
            EXPECT_EQ(history.ListGetCount(res::history::kList),
                      static_cast<int>(ReadPaymentLines(UserFiles{dir.Path(), key}, "Phone").size()));
        })
        .Click(res::kIdOk);
    LeaveAndRun();
}

TEST_F(HistoryWindowTest, DeleteSelectedFreesExactlyTheSelectedLinesAndNothingWhenNoneIs) {
    std::string before;
    OpenPhoneHistory(fivePayments_)
        .SelectListLines(h::kList, {0, 2, 4})  // 01/02, 03/01 and 05/04
        .ChooseMenu(cmd::kDeleteSelected)
        .Do([&](fw::Dialog& history) {
            ExpectShown(history, {Line("02/03/2001"), Line("04/05/2001")});
            EXPECT_EQ(Read(HistoryFile()), FreedHistoryEntry() + HistoryEntry("Gas", Line("03/01/2001")) +
                                               FreedHistoryEntry() + FreedHistoryEntry() +
                                               HistoryEntry("Phone", Line("02/03/2001")) + FreedHistoryEntry() +
                                               HistoryEntry("Phone", Line("04/05/2001")));
            EXPECT_TRUE(history.ListGetSelItems(h::kList, -1).empty());
            before = Read(HistoryFile());
        })
        .ChooseMenu(cmd::kDeleteSelected)  // nothing selected
        .Do([&](fw::Dialog& history) {
            ExpectShown(history, {Line("02/03/2001"), Line("04/05/2001")});
            EXPECT_EQ(Read(HistoryFile()), before);
        });
    LeaveAndRun();
}

// Equal lines cannot be told apart: removing one frees the first such entry
// in the file, removing both frees both.
TEST_F(HistoryWindowTest, DeleteSelectedOfEqualLinesFreesTheFirstMatchingEntries) {
    const std::string same = Line("06/06/2006");
    const std::string store =
        HistoryEntry("Phone", same) + HistoryEntry("Gas", same) + HistoryEntry("Phone", same);
    OpenPhoneHistory(store)
        .SelectListLines(h::kList, {1})
        .ChooseMenu(cmd::kDeleteSelected)
        .Do([&](fw::Dialog& history) {
            ExpectShown(history, {same});
            EXPECT_EQ(Read(HistoryFile()), FreedHistoryEntry() + HistoryEntry("Gas", same) + HistoryEntry("Phone", same));
        })
        .SelectListLines(h::kList, {0})
        .ChooseMenu(cmd::kDeleteSelected)
        .Do([&](fw::Dialog& history) {
            ExpectShown(history, {});
            EXPECT_EQ(Read(HistoryFile()), FreedHistoryEntry() + HistoryEntry("Gas", same) + FreedHistoryEntry());
        });
    LeaveAndRun();
}

// Every selected line goes, not only the first hundred; the window is worked
// from the keyboard alone: the focus starts in the list, Ctrl+A selects every
// line, Alt+O opens the Options menu and D chooses Delete Selected.
TEST_F(HistoryWindowTest, DeleteSelectedOf150LinesFromTheKeyboardRemovesEveryOne) {
    std::string store;
    for (int i = 0; i < 150; ++i) {
        store += HistoryEntry("Phone", Line("01/01/2000", "$" + std::to_string(i) + ".00"));
    }
    store += HistoryEntry("Gas", Line("01/01/2000"));
    std::string freed;
    for (int i = 0; i < 150; ++i) {
        freed += FreedHistoryEntry();
    }
    OpenPhoneHistory(store)
        .Do([](fw::Dialog& history) {
            EXPECT_EQ(history.ListGetCount(h::kList), 150);
            EXPECT_EQ(history.focusWidget(), history.GetItem(h::kList));
        })
        .PressKey(Qt::Key_A, Qt::ControlModifier)
        .Do([](fw::Dialog& history) { EXPECT_EQ(history.ListGetSelItems(h::kList, -1).size(), 150u); })
        .PressKey(Qt::Key_O, Qt::AltModifier)
        .PressKey(Qt::Key_D)
        .Do([&](fw::Dialog& history) {
            ExpectShown(history, {});
            EXPECT_EQ(Read(HistoryFile()), freed + HistoryEntry("Gas", Line("01/01/2000")));
        })
        .PressKey(Qt::Key_Return)  // Close, the default button
        .In(0)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(OpenWindow(res::kDlgHistory), nullptr);
            EXPECT_EQ(Main(d).Table().GetSelectedRow(), kPhoneRow);
        });
    LeaveAndRun();
}

struct WayToClose {
    const char* name;
    std::function<void(ScriptedUser&)> close;
    bool keepsSelection;
};

class HistoryWindowClosing : public HistoryWindowTest, public ::testing::WithParamInterface<WayToClose> {};

// Close and File, Exit keep the main window's selection; Escape and the
// close box clear it. Every way offers the command again as the selection
// allows, and the window deletes itself.
TEST_P(HistoryWindowClosing, ReportsClosedAndKeepsOrClearsTheSelection) {
    QPointer<fw::Dialog> window;
    OpenPhoneHistory(fivePayments_).Do([&](fw::Dialog& history) { window = &history; });
    GetParam().close(user);
    user.In(0).Do([&](fw::Dialog& d) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "a closed window deletes itself";
        EXPECT_EQ(OpenWindow(res::kDlgHistory), nullptr);
        const bool kept = GetParam().keepsSelection;
        EXPECT_EQ(Main(d).Table().GetSelectedRow(), kept ? kPhoneRow : -1);
        EXPECT_EQ(d.IsMenuItemEnabled(cmd::kPaymentHistory), kept);
        EXPECT_EQ(d.IsMenuItemEnabled(cmd::kPayBill), kept);
        EXPECT_EQ(Read(HistoryFile()), fivePayments_);
    });
    LeaveAndRun();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, HistoryWindowClosing,
    ::testing::Values(WayToClose{"CloseButton", [](ScriptedUser& u) { u.Click(res::kIdOk); }, true},
                      WayToClose{"FileExit", [](ScriptedUser& u) { u.ChooseMenu(cmd::kHistoryExit); }, true},
                      WayToClose{"Escape", [](ScriptedUser& u) { u.PressKey(Qt::Key_Escape); }, false},
                      WayToClose{"CloseBox", [](ScriptedUser& u) { u.CloseWindow(); }, false}),
    [](const ::testing::TestParamInfo<WayToClose>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vendriks::test
