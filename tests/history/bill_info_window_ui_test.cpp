// The bill information window on the real main window: what it shows, what
// OK writes to the store byte for byte (appended or rewritten in place, or
// anew when the record went away meanwhile), Cancel writing nothing, the
// limits of its edits, the keyboard, and log-out closing both windows.

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTest>

#include "framework/app_clock.h"
#include "framework/edit_box.h"
#include "framework/multi_line_edit.h"
#include "history/history_store.h"
#include "tests/support/committed_change.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/store_bytes.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace bi = res::bill_info;
namespace cmd = res::cmd;

// Rows of kThreeBillsLf in the list; Phone's balance is $-12.50.
constexpr int kPhoneRow = 0;

const std::string kGasRecord = InfoRecordBytes("Gas", "G-7", "", "meter in the cellar");

std::vector<std::string> ComboLines(const fw::Dialog& info) {
    std::vector<std::string> lines;
    for (int i = 0; i < info.ComboGetCount(bi::kHistoryCombo); ++i) {
        lines.push_back(info.ComboGetText(bi::kHistoryCombo, i));
    }
    return lines;
}

class BillInfoWindowTest : public MainWindowTest {
protected:
    // Logs ANNA in on the three bills with the given stores and selects
    // Phone; the steps that follow act on the main window.
    ScriptedUser& StartWithStores(const std::string& infoStore, const std::string& historyStore = "") {
        return StartLoggedIn(kThreeBillsLf)
            .Do([=](fw::Dialog&) {
                Write(InfoFile(), infoStore);
                Write(HistoryFile(), historyStore);
            })
            .ClickListRow(m::kBillList, kPhoneRow);
    }
    // The Info button opens the window; the steps that follow act on it.
    ScriptedUser& OpenInfo() { return user.In(0).Click(m::kInfoButton).In(res::kDlgBillInfo); }
};

TEST_F(BillInfoWindowTest, FirstOkAppendsOneRecordAndTheNextOpeningRewritesItInPlace) {
    const std::string firstPhone = InfoRecordBytes("Phone", "AC-1", "555-0100\r\n555-0199", "line one\r\n\r\nline three");
    StartWithStores(kGasRecord);
    OpenInfo()
        .Do([](fw::Dialog& info) {
            EXPECT_EQ(info.windowTitle(), "Bill Info");
            EXPECT_EQ(info.GetItemText(bi::kBillNameLabel), "Phone");
            EXPECT_EQ(info.GetItemText(bi::kBalanceEdit), "$-12.50");
            EXPECT_EQ(info.GetItemText(bi::kAccountEdit), "");
            EXPECT_EQ(info.ComboGetCount(bi::kHistoryCombo), 0);
        })
        .In(0)
        .Do([](fw::Dialog& d) {
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kBillInfo));
            EXPECT_FALSE(d.IsItemEnabled(m::kInfoButton));
        })
        .In(res::kDlgBillInfo)
        .Type(bi::kAccountEdit, "AC-1")
        .Type(bi::kContactEdit, "555-0100\n555-0199")
        .Type(bi::kNotesEdit, "line one\n\nline three")
        .Click(res::kIdOk)
        .In(0)
        .Do([&](fw::Dialog& d) {
            ProcessEvents();
            EXPECT_EQ(Read(InfoFile()), kGasRecord + firstPhone);
            EXPECT_EQ(OpenWindow(res::kDlgBillInfo), nullptr);
            EXPECT_EQ(Main(d).Table().GetSelectedRow(), kPhoneRow) << "OK keeps the selection";
            EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kBillInfo));
            EXPECT_TRUE(d.IsItemEnabled(m::kInfoButton));
        });
    OpenInfo()
        .Do([](fw::Dialog& info) {
            EXPECT_EQ(info.GetItemText(bi::kAccountEdit), "AC-1");
            EXPECT_EQ(info.GetItemText(bi::kContactEdit), "555-0100\r\n555-0199");
            EXPECT_EQ(info.GetItemText(bi::kNotesEdit), "line one\r\n\r\nline three");
        })
        .Type(bi::kAccountEdit, "AC-2")
        .Click(res::kIdOk)
        .In(0)
        .Do([&](fw::Dialog&) {
            EXPECT_EQ(Read(InfoFile()), kGasRecord + InfoRecordBytes("Phone", "AC-2", "555-0100\r\n555-0199",
                                                                     "line one\r\n\r\nline three"));
        });
    // OK writes even when nothing was typed: Rent gets a record of empty fields.
    user.ClickListRow(m::kBillList, 1);
    OpenInfo().Click(res::kIdOk).In(0).Do([&](fw::Dialog&) {
        EXPECT_EQ(Read(InfoFile()), kGasRecord +
                                        InfoRecordBytes("Phone", "AC-2", "555-0100\r\n555-0199", "line one\r\n\r\nline three") +
                                        InfoRecordBytes("Rent", "", "", ""));
    });
    LeaveAndRun();
}

// Texts written elsewhere in the files' code page show as their characters,
// and OK writes them back byte for byte, the unassigned bytes too.
TEST_F(BillInfoWindowTest, CodePageTextsShowAsTheirCharactersAndComeBackWhole) {
    const std::string phone = InfoRecordBytes("Phone", "\x80-1", "\x81\x8D\x8F\x90\x9D", "\x93Zo\xEB\x94 \x85 \x96 \x8A\x9C\x99");
    StartWithStores(kGasRecord + phone);
    OpenInfo()
        .Do([](fw::Dialog& info) {
            EXPECT_EQ(info.Item<fw::EditBox>(bi::kAccountEdit)->text(), QString::fromUtf16(u"\u20AC-1"));
            EXPECT_EQ(info.Item<fw::MultiLineEdit>(bi::kNotesEdit)->toPlainText(),
                      QString::fromUtf16(u"\u201CZo\u00EB\u201D \u2026 \u2013 \u0160\u0153\u2122"));
        })
        .Click(res::kIdOk)
        .In(0)
        .Do([&](fw::Dialog&) {
            ProcessEvents();
            EXPECT_EQ(Read(InfoFile()), kGasRecord + phone);
        });
    LeaveAndRun();
}

// A store that does not take the texts is named to the person, and the
// window stays open with what was typed, so that nothing is lost.
TEST_F(BillInfoWindowTest, OkThatTheStoreDoesNotTakeKeepsTheWindowAndItsTexts) {
    StartWithStores(kGasRecord);
    OpenInfo()
        .Type(bi::kAccountEdit, "AC-9")
        .Do([&](fw::Dialog&) {
            std::filesystem::remove(PathOf(InfoFile()));
            std::filesystem::create_directory(PathOf(InfoFile()));
        })
        .Click(res::kIdOk)
        .ExpectMessage("Vendriks could not save the file " + PathOf(InfoFile()).string() +
                           ": it is not a regular file (a folder, pipe or device).\n\n"
                           "Nothing was changed; the bill is as it was before.",
                       "Vendriks save error", fw::MessageIcon::Stop)
        .Do([](fw::Dialog& info) {
            EXPECT_FALSE(info.HasEnded());
            EXPECT_EQ(info.GetItemText(bi::kAccountEdit), "AC-9");
        })
        .Click(res::kIdCancel);
    LeaveAndRun();
}

// The payments in short form (characters 12 to 31 left out), sorted as
// text, the last of that order selected; other bills' entries are left out.
TEST_F(BillInfoWindowTest, PaymentsShowInShortFormSortedWithTheLastSelected) {
    const std::string history = HistoryEntry("Phone", PaymentLineText("12/01/1998", "$45.50")) +
                                HistoryEntry("Gas", PaymentLineText("12/31/1999", "$1.00")) +
                                HistoryEntry("Phone", PaymentLineText("01/15/1999", "$12.34")) +
                                HistoryEntry("Phone", PaymentLineText("03/02/2026", "$-0.50"));
    StartWithStores("", history);
    OpenInfo()
        .Do([](fw::Dialog& info) {
            EXPECT_EQ(ComboLines(info), (std::vector<std::string>{"01/15/1999  -- $12.34", "03/02/2026  -- $-0.50",
                                                                   "12/01/1998  -- $45.50"}));
            EXPECT_EQ(info.ComboGetCurSel(bi::kHistoryCombo), 2);
            EXPECT_EQ(info.GetItemText(bi::kHistoryCombo), "12/01/1998  -- $45.50");
        })
        .Click(res::kIdCancel);
    LeaveAndRun();
}

struct WayToCancel {
    const char* name;
    std::function<void(ScriptedUser&)> cancel;
};

class BillInfoWindowCancel : public BillInfoWindowTest, public ::testing::WithParamInterface<WayToCancel> {};

TEST_P(BillInfoWindowCancel, WritesNothingAndClearsTheSelection) {
    const std::string store = kGasRecord + InfoRecordBytes("Phone", "AC-1", "", "");
    QPointer<fw::Dialog> window;
    StartWithStores(store);
    OpenInfo().Do([&](fw::Dialog& info) { window = &info; }).Type(bi::kAccountEdit, "changed").Type(bi::kNotesEdit, "new");
    GetParam().cancel(user);
    user.In(0).Do([&](fw::Dialog& d) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "a closed window deletes itself";
        EXPECT_EQ(Read(InfoFile()), store);
        EXPECT_EQ(OpenWindow(res::kDlgBillInfo), nullptr);
        EXPECT_EQ(Main(d).Table().GetSelectedRow(), -1);
        EXPECT_FALSE(d.IsItemEnabled(m::kInfoButton)) << "no bill is selected";
    });
    LeaveAndRun();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, BillInfoWindowCancel,
    ::testing::Values(WayToCancel{"CancelButton", [](ScriptedUser& u) { u.Click(res::kIdCancel); }},
                      WayToCancel{"Escape", [](ScriptedUser& u) { u.PressKey(Qt::Key_Escape); }},
                      WayToCancel{"AltC",
                                  [](ScriptedUser& u) {
                                      // The button is pressed after its short press animation.
                                      u.PressKey(Qt::Key_C, Qt::AltModifier).In(0).Do([](fw::Dialog&) {
                                          EXPECT_TRUE(QTest::qWaitFor([&] { return OpenWindow(res::kDlgBillInfo) == nullptr; }, 1000));
                                      });
                                  }},
                      WayToCancel{"CloseBox", [](ScriptedUser& u) { u.CloseWindow(); }}),
    [](const ::testing::TestParamInfo<WayToCancel>& info) { return std::string(info.param.name); });

// A deleted bill's record stays freed in its place; the bill of the same
// name added later gets a new record at the end.
TEST_F(BillInfoWindowTest, BillDeletedAndAddedAgainGetsANewRecordAtTheEnd) {
    StartWithStores(InfoRecordBytes("Phone", "AC-1", "", "") + kGasRecord)
        .Do([this](fw::Dialog&) {
            // What deleting the bill does to the stores.
            ASSERT_TRUE(test::Committed(Files(), [this](Transaction& change) {
                return RemoveBillRecords(change, Files(), "Phone");
            }));
        });
    OpenInfo()
        .Do([](fw::Dialog& info) { EXPECT_EQ(info.GetItemText(bi::kAccountEdit), ""); })
        .Type(bi::kAccountEdit, "AC-9")
        .Click(res::kIdOk)
        .In(0)
        .Do([&](fw::Dialog&) {
            EXPECT_EQ(Read(InfoFile()), FreedInfoRecord() + kGasRecord + InfoRecordBytes("Phone", "AC-9", "", ""));
        });
    LeaveAndRun();
}

// The history cleared in the other window while this one is open frees the
// record this one read; OK then keeps what was typed in a new record at the
// end rather than losing it.
TEST_F(BillInfoWindowTest, RecordFreedWhileOpenIsStoredAnewAtTheEnd) {
    StartWithStores(InfoRecordBytes("Phone", "AC-1", "", ""), HistoryEntry("Phone", PaymentLineText("01/01/2001", "$1.00")));
    OpenInfo().Type(bi::kNotesEdit, "typed while the history was cleared");
    user.In(0)
        .ChooseMenu(cmd::kPaymentHistory)
        .In(res::kDlgHistory)
        .ChooseMenu(cmd::kClearHistory)
        .ExpectMessage("CLEARING THE HISTORY WILL PERMENTLY REMOVE ALL PAYMENT HISTORY FOR Phone.\n"
                       "ARE YOU SURE YOU WANT TO PROCEED?",
                       "Clear History", fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo, fw::kIdYes)
        .Click(res::kIdOk)
        .In(res::kDlgBillInfo)
        .Click(res::kIdOk)
        .In(0)
        .Do([&](fw::Dialog&) {
            EXPECT_EQ(Read(InfoFile()),
                      FreedInfoRecord() + InfoRecordBytes("Phone", "AC-1", "", "typed while the history was cleared"));
        });
    LeaveAndRun();
}

struct EditLimit {
    const char* name;
    int editId;
    const char* typed;  // repeated until far more than the field keeps
    std::size_t fieldChars;
};

class BillInfoWindowLimits : public BillInfoWindowTest, public ::testing::WithParamInterface<EditLimit> {};

// Each edit takes only what its field keeps (a line break counting two) and
// what its visible area shows, so the stored text is the shown text, whole.
TEST_P(BillInfoWindowLimits, TheLongestTextAnEditTakesIsStoredWhole) {
    const EditLimit limit = GetParam();
    std::string typed;
    while (typed.size() < 2 * limit.fieldChars) {
        typed += limit.typed;
    }
    std::string shown;
    StartWithStores("");
    OpenInfo()
        .Type(limit.editId, typed)
        .Do([&](fw::Dialog& info) {
            shown = info.GetItemText(limit.editId);
            EXPECT_LE(shown.size(), limit.fieldChars);
            EXPECT_FALSE(shown.empty());
        })
        .Click(res::kIdOk);
    user.In(0).Do([&](fw::Dialog&) {
        const std::string record = Read(InfoFile());
        ASSERT_EQ(record.size(), 560u);
        const std::size_t offset = limit.editId == bi::kAccountEdit ? 80 : limit.editId == bi::kContactEdit ? 160 : 240;
        EXPECT_EQ(std::string(record.c_str() + offset), shown);
    });
    LeaveAndRun();
}

INSTANTIATE_TEST_SUITE_P(
    EveryEdit, BillInfoWindowLimits,
    ::testing::Values(EditLimit{"AccountNarrow", bi::kAccountEdit, "i", 79},
                      EditLimit{"AccountWide", bi::kAccountEdit, "W", 79},
                      EditLimit{"ContactNarrow", bi::kContactEdit, "i", 79},
                      EditLimit{"ContactLines", bi::kContactEdit, "1\n", 79},
                      EditLimit{"NotesNarrow", bi::kNotesEdit, "i", 319},
                      EditLimit{"NotesWords", bi::kNotesEdit, "paid by card ", 319},
                      EditLimit{"NotesShortLines", bi::kNotesEdit, "i\n", 319},
                      EditLimit{"NotesLongLines", bi::kNotesEdit, "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii\n", 319}),
    [](const ::testing::TestParamInfo<EditLimit>& info) { return std::string(info.param.name); });

// From the keyboard alone: the focus starts in the account number, Tab goes
// on in the window's order, Enter makes a new line in the multi-line edits
// and elsewhere presses OK.
TEST_F(BillInfoWindowTest, UsableFromTheKeyboardAlone) {
    StartWithStores("", HistoryEntry("Phone", PaymentLineText("01/01/2001", "$1.00")));
    OpenInfo()
        .Do([](fw::Dialog& info) { EXPECT_EQ(info.focusWidget(), info.GetItem(bi::kAccountEdit)); })
        .PressKey(Qt::Key_1)
        .PressKey(Qt::Key_Tab)
        .PressKey(Qt::Key_2)
        .PressKey(Qt::Key_Return)
        .PressKey(Qt::Key_3)
        .PressKey(Qt::Key_Tab)
        .PressKey(Qt::Key_4)
        .PressKey(Qt::Key_Tab)
        .Do([](fw::Dialog& info) {
            EXPECT_TRUE(info.GetItem(bi::kHistoryCombo)->isAncestorOf(info.focusWidget()) ||
                        info.focusWidget() == info.GetItem(bi::kHistoryCombo));
        })
        .PressKey(Qt::Key_Return)
        .In(0)
        .Do([&](fw::Dialog&) {
            EXPECT_EQ(OpenWindow(res::kDlgBillInfo), nullptr);
            EXPECT_EQ(Read(InfoFile()), InfoRecordBytes("Phone", "1", "2\r\n3", "4"));
        });
    LeaveAndRun();
}

// Both windows open beside the main window, which stays usable: another
// bill can be selected and worked on. Their pictures go to the build tree
// for people to look at.
TEST_F(BillInfoWindowTest, BothWindowsOpenBesideAMainWindowThatStaysUsable) {
    const QString artefacts = QStringLiteral(VENDRIKS_ARTEFACT_DIR);
    QDir().mkpath(artefacts);
    const std::string history = HistoryEntry("Phone", PaymentLineText("10/02/2026", "$45.50")) +
                                HistoryEntry("Rent", PaymentLineText("11/01/2026", "$700.00")) +
                                HistoryEntry("Phone", PaymentLineText("11/03/2026", "$45.50")) +
                                HistoryEntry("Phone", PaymentLineText("12/01/2026", "$52.25")) +
                                HistoryEntry("Phone", PaymentLineText("09/01/2026", "$38.00"));
    StartWithStores(InfoRecordBytes("Phone", "4471-0032-88", "555-0100 (billing)\r\n555-0199 (faults)",
                                    "Paid by card on the 1st.\r\nContract ends June 2027."),
                    history)
        .ChooseMenu(cmd::kPaymentHistory)
        .In(res::kDlgHistory)
        .SelectListLines(res::history::kList, {3})
        .Do([&](fw::Dialog& w) { EXPECT_TRUE(w.grab().save(artefacts + QStringLiteral("/history_window.png"))); });
    OpenInfo().Do([&](fw::Dialog& w) {
        EXPECT_EQ(w.GetItemText(bi::kHistoryCombo), "12/01/2026  -- $52.25");
        EXPECT_TRUE(w.grab().save(artefacts + QStringLiteral("/bill_info_window.png")));
    });
    user.In(0)
        .ClickListRow(m::kBillList, 1)  // Rent
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(Main(d).Table().GetSelectedBillText(kNameColumn), "Rent");
            EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kPayBill));
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kPaymentHistory));
            EXPECT_FALSE(d.IsItemEnabled(m::kInfoButton));
            EXPECT_TRUE(OpenWindow(res::kDlgHistory)->isVisible());
            EXPECT_TRUE(OpenWindow(res::kDlgBillInfo)->isVisible());
        });
    LeaveAndRun();
}

// Log-out closes the history window as its Close button does and the
// information window without saving; both commands are offered again after
// the next login.
TEST_F(BillInfoWindowTest, LogOutClosesBothWindowsTheInformationUnsaved) {
    const std::string store = InfoRecordBytes("Phone", "AC-1", "", "");
    QPointer<fw::Dialog> history;
    QPointer<fw::Dialog> info;
    StartWithStores(store).ChooseMenu(cmd::kPaymentHistory).In(res::kDlgHistory).Do([&](fw::Dialog& w) { history = &w; });
    OpenInfo().Do([&](fw::Dialog& w) { info = &w; }).Type(bi::kAccountEdit, "not saved");
    user.In(0)
        .ChooseMenu(cmd::kLogOut)
        .ExpectDialog(res::kDlgLogin)
        .Do([&](fw::Dialog&) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(OpenWindow(res::kDlgHistory), nullptr);
            EXPECT_EQ(OpenWindow(res::kDlgBillInfo), nullptr);
            EXPECT_TRUE(history.isNull());
            EXPECT_TRUE(info.isNull());
            EXPECT_EQ(Read(InfoFile()), store);
        })
        .Type(res::login::kNameCombo, "ANNA")
        .Click(res::kIdOk)
        .ClickListRow(m::kBillList, kPhoneRow)
        .Do([](fw::Dialog& d) {
            EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kPaymentHistory));
            EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kBillInfo));
        });
    OpenInfo().Do([](fw::Dialog& w) { EXPECT_EQ(w.GetItemText(bi::kAccountEdit), "AC-1"); }).Click(res::kIdCancel);
    LeaveAndRun();
}

}  // namespace
}  // namespace vendriks::test
