// Add Bill, Rename, Delete and Delete All on the real main window: the name
// checks, what the rows keep, and how the two record stores follow.

#include <new>

#include "history/history_store.h"

#include "tests/support/bill_commands_fixture.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace cmd = res::cmd;
namespace add = res::add_bill;
namespace rn = res::rename;

using Names = std::vector<std::string>;

// Reads the name column of every row, top to bottom, so a test can check the whole list and its
// order in one comparison.
Names NamesOf(const CMainDlg& w) {
    Names names;
    for (int row = 0; row < w.Table().GetBillCount(); ++row) {
        names.push_back(w.Table().GetBillText(row, kNameColumn));
    }
    return names;
}

// PHONE and GAS, each with a payment; PHONE with an information record.
const std::string kTwoBills = BillFileOf({{"PHONE", "45", "50", "9\n30\n1998", "-12", "50"},
                                          {"GAS", "20", "05", "1\n15\n1999", "3", "07"}});
// Two of the three entries belong to PHONE, so a rename or delete of PHONE must change both and
// leave the GAS entry between them in its place.
const std::string kTwoBillsHistory = PaymentEntry("PHONE", "$45.50", "09/30/1998") +
                                     PaymentEntry("GAS", "$20.05", "01/15/1999") +
                                     PaymentEntry("PHONE", "$10.00", "10/30/1998");
// GAS comes first here while PHONE is the first row, so the checks after a rename show that a
// record is found by its name and keeps its position.
const std::string kTwoBillsInfo = InfoRecord("GAS", "ACCOUNT 7") + InfoRecord("PHONE", "ACCOUNT 1");

class NameCommandsTest : public MainWindowTest {
protected:
    // The bill file is given at log-in and the two stores are written after the window is up;
    // later checks compare them byte for byte with these texts.
    ScriptedUser& StartWithTwoBills() {
        ScriptedUser& u = StartLoggedIn(kTwoBills);
        Write(HistoryFile(), kTwoBillsHistory);
        Write(InfoFile(), kTwoBillsInfo);
        return u;
    }
};

// The typed name, and either the refusal or the name the bill gets.
struct NameCase {
    const char* name;
    const char* typed;
    const char* refusal;  // empty when accepted
    // The name the new or renamed bill is expected to show; unused when the case is refused.
    const char* stored;
};

// ---------------------------------------------------------------- Add Bill

class AddNames : public NameCommandsTest, public ::testing::WithParamInterface<NameCase> {};

// Row 1 is selected before Add so the test can see that a refusal keeps that selection and that an
// added bill does not take it.
TEST_P(AddNames, AreCheckedAndAStoredNameIsAppended) {
    const NameCase& c = GetParam();
    StartWithTwoBills()
        .ClickListRow(m::kBillList, 1)
        .Click(m::kAddButton)
        .ExpectDialog(res::kDlgAddBill)
        .Do([](fw::Dialog& d) { EXPECT_EQ(d.GetItemText(add::kNameEdit), ""); })
        .Type(add::kNameEdit, c.typed)
        .Click(res::kIdOk);
    // A refusal shows the message, then the Add dialog opens again with an empty box; Cancel on it
    // leaves the two bills untouched.
    if (*c.refusal != '\0') {
        user.ExpectMessage(c.refusal, "Bill Name", fw::MessageIcon::Stop)
            .ExpectDialog(res::kDlgAddBill)
            .Do([](fw::Dialog& d) {
                EXPECT_EQ(d.GetItemText(add::kNameEdit), "") << "the fresh dialog is empty";
                EXPECT_EQ(OwnersBills(d).GetSelectedRow(), 1) << "a refusal keeps the selection";
            })
            .Click(res::kIdCancel)
            .Do([](fw::Dialog& d) { EXPECT_EQ(NamesOf(Main(d)), (Names{"PHONE", "GAS"})); });
    } else {
        // The accepted name is appended as row 2 with zero amount, zero balance and the
        // ZeroThisMonth status, and the count label moves to 3.
        user.Do([&](fw::Dialog& d) {
            CMainDlg& w = Main(d);
            EXPECT_EQ(NamesOf(w), (Names{"PHONE", "GAS", c.stored}));
            EXPECT_EQ(RowTexts(w, 2), (std::vector<std::string>{c.stored, "December 12, 2026", "$0.00", "$0.00"}));
            EXPECT_EQ(w.Table().GetBillStatus(2), BillStatus::ZeroThisMonth);
            EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "3");
            EXPECT_EQ(w.Table().GetSelectedRow(), 1) << "the new bill is not selected";
        });
    }
    // In every case Add leaves both stores exactly as StartWithTwoBills wrote them.
    LeaveAndRun();
    EXPECT_EQ(Read(HistoryFile()), kTwoBillsHistory);
    EXPECT_EQ(Read(InfoFile()), kTwoBillsInfo);
}

// The duplicate check ignores letter case and leading blanks but not a trailing blank, so "  GAS"
// and "gas" are refused while "GAS " is stored as a new bill. Accepted names are capitalized and
// cut to 25 characters, so 30 typed I's store 25.
INSTANTIATE_TEST_SUITE_P(
    BillCommands, AddNames,
    ::testing::Values(NameCase{"Empty", "", "PLEASE TYPE A NAME", ""},
                      NameCase{"Blanks", "   ", "INVALID NAME FOR BILL!!", ""},
                      NameCase{"Taken", "PHONE", "BILL ALREADY IN LIST", ""},
                      NameCase{"TakenInSmallLetters", "gas", "BILL ALREADY IN LIST", ""},
                      NameCase{"TakenAfterLeadingBlanks", "  GAS", "BILL ALREADY IN LIST", ""},
                      NameCase{"LeadingBlanksDropped", "  WATER", "", "WATER"},
                      NameCase{"TrailingBlankKept", "GAS ", "", "GAS "},
                      NameCase{"Capitals", "rent [2]", "", "RENT [2]"},
                      NameCase{"CodePageCapitals", "Gas \x80" "5 Zo\xEB \x9A\x9C\xFF", "", "GAS \x80" "5 ZO\xCB \x8A\x8C\x9F"},
                      NameCase{"TwentyFiveTaken", "IIIIIIIIIIIIIIIIIIIIIIIIIIIIII", "", "IIIIIIIIIIIIIIIIIIIIIIIII"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// With no bills, Delete All starts disabled. A right-click below the rows (row -1) gives the
// no-bill pop-up, and its Add command makes RENT the only row, enables Delete All and leaves no
// row selected.
TEST_F(NameCommandsTest, AddOnAnEmptyListOffersDeleteAll) {
    StartLoggedIn()
        .Do([](fw::Dialog& d) { EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kDeleteAll)); })
        .RightClickListRow(m::kBillList, -1)
        .ExpectPopup(res::kPopupNoBill, cmd::kAddBill)
        .ExpectDialog(res::kDlgAddBill)
        .Type(add::kNameEdit, "rent")
        .Click(res::kIdOk)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(NamesOf(Main(d)), Names{"RENT"});
            EXPECT_EQ(d.GetItemText(m::kBillCountLabel), "1");
            EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kDeleteAll));
            ExpectSelectionCommands(Main(d), false);
        });
    LeaveAndRun();
}

// ---------------------------------------------------------------- Rename

class RenameNames : public NameCommandsTest, public ::testing::WithParamInterface<NameCase> {};

// PHONE, row 0, is renamed. Both edit boxes open showing PHONE, and the new name must replace it
// in the row and in the matching records of both stores.
TEST_P(RenameNames, AreCheckedAndTheRecordsFollowTheNewName) {
    const NameCase& c = GetParam();
    StartWithTwoBills()
        .ClickListRow(m::kBillList, 0)
        .ChooseMenu(cmd::kRenameBill)
        .ExpectDialog(res::kDlgRename)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(d.GetItemText(rn::kOldNameEdit), "PHONE");
            EXPECT_EQ(d.GetItemText(rn::kNewNameEdit), "PHONE");
        });
    // This way the ItsOwnName case submits the prefilled text unchanged, and it is still refused.
    if (std::string(c.typed) != "PHONE") {  // else the name shown is left as it is
        user.Type(rn::kNewNameEdit, c.typed);
    }
    user.Click(res::kIdOk);
    // A refused rename reopens the dialog with the current name in both boxes, keeps row 0
    // selected and writes neither store.
    if (*c.refusal != '\0') {
        user.ExpectMessage(c.refusal, "Rename", fw::MessageIcon::Stop)
            .ExpectDialog(res::kDlgRename)
            .Do([](fw::Dialog& d) {
                EXPECT_EQ(d.GetItemText(rn::kOldNameEdit), "PHONE");
                EXPECT_EQ(d.GetItemText(rn::kNewNameEdit), "PHONE") << "the fresh dialog shows the current name";
                EXPECT_EQ(OwnersBills(d).GetSelectedRow(), 0);
            })
            .Click(res::kIdCancel)
            .Do([&](fw::Dialog& d) {
                EXPECT_EQ(NamesOf(Main(d)), (Names{"PHONE", "GAS"}));
                EXPECT_EQ(Read(HistoryFile()), kTwoBillsHistory);
                EXPECT_EQ(Read(InfoFile()), kTwoBillsInfo);
            });
    } else {
        // On success the row keeps its date, amounts and NotPaidThisMonth status and stays
        // selected. Both PHONE history entries take the new name in place, and the GAS entries are
        // untouched.
        user.Do([&](fw::Dialog& d) {
            CMainDlg& w = Main(d);
            EXPECT_EQ(RowTexts(w, 0),
                      (std::vector<std::string>{c.stored, "September 30, 1998", "$45.50", "$-12.50"}));
            EXPECT_EQ(w.Table().GetBillStatus(0), BillStatus::NotPaidThisMonth);
            EXPECT_EQ(w.Table().GetSelectedRow(), 0);
            EXPECT_EQ(Read(HistoryFile()), PaymentEntry(c.stored, "$45.50", "09/30/1998") +
                                               PaymentEntry("GAS", "$20.05", "01/15/1999") +
                                               PaymentEntry(c.stored, "$10.00", "10/30/1998"));
            EXPECT_EQ(Read(InfoFile()), InfoRecord("GAS", "ACCOUNT 7") + InfoRecord(c.stored, "ACCOUNT 1"));
        });
    }
    LeaveAndRun();
}

// Rename refuses the bill's own name with the same message as another bill's name, and its
// messages differ from Add's. "PHONE " with a trailing blank counts as a different name, and "CELL
// PHONE OF THE WHOLE HOUSE" is cut to its first 25 characters.
INSTANTIATE_TEST_SUITE_P(
    BillCommands, RenameNames,
    ::testing::Values(NameCase{"Empty", "", "PLEASE TYPE A NAME", ""},
                      NameCase{"Blanks", "  ", "INVALID NAME FOR BILL!!", ""},
                      NameCase{"AnotherBillsName", "GAS", "NAME ALREADY EXISTS!! CHOOSE A DIFFERENT NAME", ""},
                      NameCase{"ItsOwnName", "PHONE", "NAME ALREADY EXISTS!! CHOOSE A DIFFERENT NAME", ""},
                      NameCase{"LeadingBlanksDropped", "  CELL", "", "CELL"},
                      NameCase{"TrailingBlankKept", "PHONE ", "", "PHONE "},
                      NameCase{"TwentyFiveTaken", "CELL PHONE OF THE WHOLE HOUSE", "", "CELL PHONE OF THE WHOLE H"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Delete

TEST_F(NameCommandsTest, DeleteAnsweredNoKeepsTheBillAndDeselectsIt) {
    // Answering No to Delete keeps the bill but clears the selection, so the commands on a
    // selected bill are off again; neither store is written.
    StartWithTwoBills()
        .ClickListRow(m::kBillList, 0)
        .Click(m::kDeleteButton)
        .ExpectDialog(res::kDlgDelete)
        .Do([](fw::Dialog& d) { EXPECT_EQ(d.GetItemText(res::delete_bill::kNameEdit), "PHONE"); })
        .Click(res::kIdCancel)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(NamesOf(Main(d)), (Names{"PHONE", "GAS"}));
            ExpectSelectionCommands(Main(d), false);
        });
    LeaveAndRun();
    EXPECT_EQ(Read(HistoryFile()), kTwoBillsHistory);
    EXPECT_EQ(Read(InfoFile()), kTwoBillsInfo);
}

// Here Delete is reached from the pop-up menu of row 0 rather than the button.
TEST_F(NameCommandsTest, DeleteAnsweredYesFreesTheRecordsSoANewBillOfThatNameStartsEmpty) {
    StartWithTwoBills()
        .ClickListRow(m::kBillList, 0)
        .RightClickListRow(m::kBillList, 0)
        .ExpectPopup(res::kPopupBill, cmd::kDeleteBill)
        .ExpectDialog(res::kDlgDelete)
        .Click(res::kIdOk)
        .Do([&](fw::Dialog& d) {
            CMainDlg& w = Main(d);
            EXPECT_EQ(NamesOf(w), Names{"GAS"});
            EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "1");
            // The totals are now GAS's alone: its balance of $3.07 and its payment of $20.05.
            EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$3.07");
            EXPECT_EQ(w.GetItemText(m::kTotalPaymentsLabel), "$20.05");
            ExpectSelectionCommands(w, false);
            // Each PHONE entry is replaced in place by a freed entry, so the GAS entry keeps its
            // position between them. PHONE's info record is replaced, after GAS's record, by the
            // empty field StoreField builds.
            EXPECT_EQ(Read(HistoryFile()), FreedHistoryEntry() + PaymentEntry("GAS", "$20.05", "01/15/1999") + FreedHistoryEntry());
            EXPECT_EQ(Read(InfoFile()), InfoRecord("GAS", "ACCOUNT 7") + StoreField("[]", 560));
        })
        .Click(m::kAddButton)
        .ExpectDialog(res::kDlgAddBill)
        .Type(add::kNameEdit, "PHONE")
        .Click(res::kIdOk)
        .Do([](fw::Dialog& d) { EXPECT_EQ(NamesOf(Main(d)), (Names{"GAS", "PHONE"})); });
    LeaveAndRun();
    // A new bill named PHONE finds no payment lines, so the freed entries are not read back as the
    // old bill's payments.
    EXPECT_EQ(ReadPaymentLines(UserFiles{dir.Path(), key}, "PHONE"), std::vector<std::string>{});
}

// A store that cannot be written is told, naming it; the bill stays, so
// that its records and the list never part.
TEST_F(NameCommandsTest, DeleteAndRenameKeepTheBillWhenTheStoresCannotBeWritten) {
    // The history file must not exist yet for create_directory to put a folder at its path, which
    // is why this test does not use StartWithTwoBills. The folder then makes the saves of the
    // history store fail for both Delete and Rename.
    StartLoggedIn(kTwoBills)
        .Do([&](fw::Dialog&) { std::filesystem::create_directory(PathOf(HistoryFile())); })
        .ClickListRow(m::kBillList, 1)
        .Click(m::kDeleteButton)
        .ExpectDialog(res::kDlgDelete)
        .PressKey(Qt::Key_Return)
        .ExpectMessage("Vendriks could not save the file " + PathOf(HistoryFile()).string() +
                           ": it is not a regular file (a folder, pipe or device).\n\n"
                           "Nothing was changed; the bill is as it was before.",
                       "Vendriks save error", fw::MessageIcon::Stop)
        .Do([](fw::Dialog& d) { EXPECT_EQ(NamesOf(Main(d)), (Names{"PHONE", "GAS"})); })
        .ClickListRow(m::kBillList, 1)
        .ChooseMenu(cmd::kRenameBill)
        .ExpectDialog(res::kDlgRename)
        .Type(res::rename::kNewNameEdit, "OIL")
        .Click(res::kIdOk)
        .ExpectMessage("Vendriks could not save the file " + PathOf(HistoryFile()).string() +
                           ": it is not a regular file (a folder, pipe or device).\n\n"
                           "Nothing was changed; the bill is as it was before.",
                       "Vendriks save error", fw::MessageIcon::Stop)
        .Do([](fw::Dialog& d) { EXPECT_EQ(NamesOf(Main(d)), (Names{"PHONE", "GAS"})); });
    LeaveAndRun();
}

// ---------------------------------------------------------------- Delete All

TEST_F(NameCommandsTest, DeleteAllAnsweredNoKeepsEveryBillAndDeselects) {
    // The confirmation is answered No: all bills stay, the selection goes, and Delete All remains
    // enabled because bills remain.
    StartWithTwoBills()
        .ClickListRow(m::kBillList, 1)
        .ChooseMenu(cmd::kDeleteAll)
        .ExpectMessage("ARE YOU SURE YOU WANT TO DELETE ALL BILLS FROM THIS LIST?", "Delete all",
                       fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo, fw::kIdNo)
        .Do([](fw::Dialog& d) {
            EXPECT_EQ(NamesOf(Main(d)), (Names{"PHONE", "GAS"}));
            ExpectSelectionCommands(Main(d), false);
            EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kDeleteAll));
        });
    LeaveAndRun();
    EXPECT_EQ(Read(HistoryFile()), kTwoBillsHistory);
    EXPECT_EQ(Read(InfoFile()), kTwoBillsInfo);
}

// Answered Yes from the no-bill pop-up, Delete All empties the list and truncates both stores to
// zero bytes without removing them. It also saves the bill file holding only its first line before
// the command returns.
TEST_F(NameCommandsTest, DeleteAllAnsweredYesEmptiesTheListAndBothStores) {
    StartWithTwoBills()
        .RightClickListRow(m::kBillList, -1)
        .ExpectPopup(res::kPopupNoBill, cmd::kDeleteAll)
        .ExpectMessage("ARE YOU SURE YOU WANT TO DELETE ALL BILLS FROM THIS LIST?", "Delete all",
                       fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo, fw::kIdYes)
        .Do([&](fw::Dialog& d) {
            CMainDlg& w = Main(d);
            EXPECT_EQ(w.Table().GetBillCount(), 0);
            EXPECT_EQ(w.GetItemText(m::kBillCountLabel), "0");
            EXPECT_EQ(w.GetItemText(m::kBalanceTotalLabel), "$0.00");
            EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kDeleteAll));
            ExpectSelectionCommands(w, false);
            EXPECT_TRUE(Exists(HistoryFile()));
            EXPECT_TRUE(Exists(InfoFile()));
            EXPECT_EQ(SizeOf(HistoryFile()), 0u);
            EXPECT_EQ(SizeOf(InfoFile()), 0u);
            EXPECT_EQ(Read(BillFile()), "108\r\n") << "the empty list is on disk when the command ends";
            // With the list now empty, a second Delete All stops at the empty-list guard.
            d.SendCommand(cmd::kDeleteAll);
        })
        .ExpectMessage("No Bills in list", "List", fw::MessageIcon::Stop);
    LeaveAndRun();
    EXPECT_EQ(Read(BillFile()), "108\r\n");
}

// An observer that throws bad_alloc from AfterBillsReset, so Delete All fails partway through its
// run.
class FailingReset : public BillTableObserver {
public:
    void AfterBillsReset() override { throw std::bad_alloc(); }
};

// An error raised while the bills go ends the command with the exception
// box; the command is undone, in the list and in the files alike.
TEST_F(NameCommandsTest, DeleteAllTellsAnErrorRaisedWhileItRuns) {
    // The observer is a local, so it is removed in the last step before the window closes. The
    // history text is captured before Delete All so it can be compared after the failure.
    FailingReset failing;
    std::string history;
    StartWithTwoBills()
        .Do([&](fw::Dialog& d) {
            history = Read(HistoryFile());
            Main(d).Table().AddObserver(&failing);
        })
        .ChooseMenu(cmd::kDeleteAll)
        .ExpectMessage("ARE YOU SURE YOU WANT TO DELETE ALL BILLS FROM THIS LIST?", "Delete all",
                       fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo, fw::kIdYes)
        .ExpectMessage("EXCEPTION ERROR", "ERROR", fw::MessageIcon::Stop)
        .Do([&](fw::Dialog& d) {
            Main(d).Table().RemoveObserver(&failing);
            // Both bills are back and the window is still open, so the exception ended only the
            // command.
            EXPECT_EQ(Main(d).Table().GetBillCount(), 2);
            EXPECT_FALSE(d.HasEnded());
            EXPECT_EQ(Read(HistoryFile()), history) << "the stores keep what they held";
        });
    LeaveAndRun();
}

}  // namespace
}  // namespace vendriks::test
