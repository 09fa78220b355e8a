/*
 * Checks the Dialog class built from a DialogTemplate and an optional MenuTemplate: controls found
 * by id, text and check accessors, sorted lists, keyboard handling, menus, command routing,
 * sizing, centring and self-deleting modeless windows. SampleDlg maps one menu command and two
 * clicks to counters and counts init, OK and Cancel, so a test reads what reached it after DoModal
 * returns. Interactive tests queue steps on a ScriptedUser with ExpectDialog before calling
 * DoModal; the steps run inside the modal loop, and the last one must end the dialog. Tests that
 * set the class-wide application command handler put nullptr back afterwards.
 */
#include "framework/dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "framework/edit_box.h"
#include "framework/list_controls.h"
#include "framework/menu.h"
#include "res/resource_ids.h"
#include "tests/support/ui_scripted_user.h"

namespace vendriks::fw {
namespace {

using test::ProcessEvents;
using test::ScriptedUser;

// Template id that ExpectDialog waits for; the control ids below become the objectNames the
// tab-order test reads.
constexpr int kDlgSample = 500;
constexpr int kName = 10;
constexpr int kAmount = 11;
constexpr int kNotes = 12;
constexpr int kSaveCheck = 13;
constexpr int kFirstRadio = 14;
constexpr int kSecondRadio = 15;
constexpr int kCaptionLabel = 16;
constexpr int kLinkLabel = 17;
constexpr int kPayButton = 18;
constexpr int kNames = 19;
constexpr int kLines = 20;
constexpr int kPayments = 21;
constexpr int kPrompt = 22;
// Menu command ids; SampleDlg maps only kCmdPay, so kCmdUnhandled falls through to the application
// handler.
constexpr int kCmdPay = 32001;
constexpr int kCmdAbout = 32002;
constexpr int kCmdUnhandled = 32003;

const DialogTemplate& SampleTemplate() {
    // Built once by the static initialiser; menuId 1 matches the id of SampleMenu.
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.id = kDlgSample;
        d.caption = "Sample";
        d.w = 200;
        d.h = 160;
        d.menuId = 1;
        // Tab order comes from kTabStop in template order, so kPrompt, the combos, the list and
        // the forms controls are skipped by Tab; "&Name:" on kPrompt hands its mnemonic to kName,
        // the next control.
        d.controls = {
            Control(kPrompt, ControlKind::Static, 5, 5, 40, 8, "&Name:"),
            Control(kName, ControlKind::Edit, 50, 5, 60, 12, "", kBorder | kUpperCase | kNoScroll | kTabStop),
            Control(kAmount, ControlKind::Edit, 50, 20, 40, 12, "0.00", kBorder | kTabStop),
            Control(kNotes, ControlKind::Edit, 50, 35, 80, 30, "", kBorder | kMultiLine | kWantReturn | kTabStop),
            Control(kSaveCheck, ControlKind::CheckBox, 5, 70, 80, 10, "&Save", kTabStop),
            Control(kFirstRadio, ControlKind::RadioButton, 5, 82, 50, 10, "Increase", kGroup | kChecked | kTabStop),
            Control(kSecondRadio, ControlKind::RadioButton, 60, 82, 50, 10, "Decrease"),
            Control(kCaptionLabel, ControlKind::FormsLabel, 5, 95, 60, 8, "Caption"),
            Control(kLinkLabel, ControlKind::FormsLabel, 70, 95, 60, 8, "link", kLinkPointer),
            Control(kPayButton, ControlKind::FormsButton, 140, 5, 50, 20, "Pay"),
            Control(kNames, ControlKind::ComboBox, 140, 30, 50, 40, "", kSimpleCombo | kUpperCase),
            Control(kLines, ControlKind::ListBox, 5, 108, 80, 40, "", kSorted | kExtendedSel | kBorder),
            Control(kPayments, ControlKind::ComboBox, 90, 108, 60, 50, "", kDropDownList | kSorted),
            Control(kIdOk, ControlKind::PushButton, 150, 130, 40, 14, "&OK", kDefault | kTabStop),
            Control(kIdCancel, ControlKind::PushButton, 150, 145, 40, 14, "&Cancel", kTabStop),
        };
        return d;
    }();
    return t;
}

const MenuTemplate& SampleMenu() {
    // Pay starts grayed, so tests enable it before choosing it; kMenuHelp marks the Help menu and
    // About starts checked.
    static const MenuTemplate m{1, "",
                                {{"&Edit", 0, kMenuNone, {{"&Pay...", kCmdPay, kMenuGrayed, {}, {}},
                                                          {"", 0, kMenuSeparator, {}, {}},
                                                          {"E&xit\tAlt+F4", kCmdUnhandled, kMenuNone, {}, {}}}, {}},
                                 {"&Help", 0, kMenuHelp, {{"&About", kCmdAbout, kMenuChecked, {}, {}}}, {}}}};
    return m;
}

// Counts what reaches it; ends like a plain dialog.
class SampleDlg : public Dialog {
public:
    // MapCommand routes the menu command and MapClick routes the forms button and link clicks;
    // kCaptionLabel has no handler.
    explicit SampleDlg(QWidget* owner = nullptr) : Dialog(SampleTemplate(), &SampleMenu(), owner) {
        MapCommand(kCmdPay, &SampleDlg::OnPay);
        MapClick(kPayButton, &SampleDlg::OnPay);
        MapClick(kLinkLabel, &SampleDlg::OnLink);
    }
    int pays = 0;
    int links = 0;
    int oks = 0;
    int cancels = 0;
    int inits = 0;

protected:
    bool OnInitDialog() override {
        ++inits;
        return true;
    }
    // Calling the base keeps the normal ending, while the counter records which path ran.
    void OnOK() override {
        ++oks;
        Dialog::OnOK();
    }
    void OnCancel() override {
        ++cancels;
        Dialog::OnCancel();
    }

private:
    void OnPay() { ++pays; }
    void OnLink() { ++links; }
};

TEST(Dialog, ControlsCarryTheirIdAndAreFoundByIt) {
    SampleDlg dialog;
    for (const ControlTemplate& c : SampleTemplate().controls) {
        QWidget* w = dialog.GetItem(c.id);
        ASSERT_NE(w, nullptr) << c.id;
        // objectName is the decimal id, and the position is the template's dialog units turned
        // into pixels by the dialog's own Units.
        EXPECT_EQ(w->objectName(), QString::number(c.id));
        EXPECT_EQ(w->geometry().topLeft(), QPoint(DuToPixelsX(c.x, dialog.Units()), DuToPixelsY(c.y, dialog.Units())));
    }
    // 9999 is in no template, so every lookup by it misses.
    EXPECT_EQ(dialog.GetItem(9999), nullptr);
    // An unknown id reads as empty and ignores changes.
    dialog.SetItemText(9999, "x");
    EXPECT_EQ(dialog.GetItemText(9999), "");
    EXPECT_FALSE(dialog.IsItemEnabled(9999));
}

TEST(Dialog, TextOfEveryKindRoundTrips) {
    SampleDlg dialog;
    const struct {
        int id;
        std::string initial;
        std::string set;
    } cases[] = {
        {kPrompt, "&Name:", "Other:"},
        {kName, "", "ABC"},
        {kAmount, "0.00", "12.50"},
        {kNotes, "", "line one\r\nline two"},
        {kSaveCheck, "&Save", "Keep"},
        {kCaptionLabel, "Caption", "$99.00"},
        {kPayButton, "Pay", "Paid"},
        {kNames, "", "BOB"},
        {kIdOk, "&OK", "&Yes"},
        {kAmount, "12.50", "caf\xE9"},  // a byte above 127 survives
    };
    // Each row reads what the earlier rows left, so the last kAmount row expects "12.50" set by
    // the third row; the order of rows matters.
    for (const auto& c : cases) {
        EXPECT_EQ(dialog.GetItemText(c.id), c.initial) << c.id;
        dialog.SetItemText(c.id, c.set);
        EXPECT_EQ(dialog.GetItemText(c.id), c.set) << c.id;
    }
}

TEST(Dialog, MultiLineEditReadsLineBreaksAsCrLf) {
    SampleDlg dialog;
    // Lone "\n" and "\r\n" both read back as "\r\n": "a\nb\r\nc" becomes "a\r\nb\r\nc".
    dialog.SetItemText(kNotes, "a\nb\r\nc");
    EXPECT_EQ(dialog.GetItemText(kNotes), "a\r\nb\r\nc");
}

TEST(Dialog, RadioGroupKeepsOneChecked) {
    SampleDlg dialog;
    EXPECT_EQ(dialog.GetCheckedRadioButton(kFirstRadio, kSecondRadio), kFirstRadio);
    // Checking one button of the range clears the others in it.
    dialog.CheckRadioButton(kFirstRadio, kSecondRadio, kSecondRadio);
    EXPECT_FALSE(dialog.IsButtonChecked(kFirstRadio));
    EXPECT_TRUE(dialog.IsButtonChecked(kSecondRadio));
    dialog.CheckButton(kSecondRadio, false);
    // Unchecking the only checked button leaves none, which reads as 0.
    EXPECT_EQ(dialog.GetCheckedRadioButton(kFirstRadio, kSecondRadio), 0);
    // The check box is in no radio group.
    dialog.CheckButton(kSaveCheck, true);
    // kSaveCheck (13) lies outside the range 14 to 15, so it keeps its check.
    dialog.CheckRadioButton(kFirstRadio, kSecondRadio, kFirstRadio);
    EXPECT_TRUE(dialog.IsButtonChecked(kSaveCheck));
}

TEST(Dialog, SortedListsOrderWithoutRegardToCaseAndKeepEqualLinesInOrder) {
    SampleDlg dialog;
    // Added as b, A, c, B; ordering ignores case and equal lines keep their adding order, giving
    // A, b, B, c.
    for (const char* line : {"b", "A", "c", "B"}) {
        dialog.ListAddString(kLines, line);
        dialog.ComboAddString(kPayments, line);
    }
    const std::vector<std::string> expected{"A", "b", "B", "c"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.ListGetText(kLines, i), expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(dialog.ComboGetText(kPayments, i), expected[static_cast<std::size_t>(i)]);
    }
    // A fresh drop-down list has no selection, read as -1.
    EXPECT_EQ(dialog.ComboGetCurSel(kPayments), -1);
    dialog.ComboSetCurSel(kPayments, 3);
    // Index 3 is "c", and the drop-down list's item text is its selected line.
    EXPECT_EQ(dialog.GetItemText(kPayments), "c");
    dialog.ListSetSel(kLines, 1, true);
    dialog.ListSetSel(kLines, 3, true);
    // The second argument caps how many selected indexes come back: 100 gives both, 1 gives only
    // the first.
    EXPECT_EQ(dialog.ListGetSelItems(kLines, 100), (std::vector<int>{1, 3}));
    EXPECT_EQ(dialog.ListGetSelItems(kLines, 1), (std::vector<int>{1}));
    dialog.ListDeleteString(kLines, 1);
    EXPECT_EQ(dialog.ListGetCount(kLines), 3);
}

// Many lines deleted at once, in any order: the others keep their order and
// those of them that were selected stay selected.
TEST(Dialog, ManyListLinesDeletedAtOnceLeaveTheOthersAndTheirSelection) {
    SampleDlg dialog;
    for (const char* line : {"a", "b", "c", "d", "e", "f", "g"}) {
        dialog.ListAddString(kLines, line);
    }
    for (int line : {1, 2, 3, 5}) {
        dialog.ListSetSel(kLines, line, true);
    }
    // Lines a to g with b, c, d, f selected; duplicate 2 and out-of-range 99 and -1 do nothing, so
    // a, c, d, f go and b, e, g remain with only b, now index 0, selected.
    dialog.ListDeleteStrings(kLines, {5, 0, 2, 3, 2, 99, -1});
    std::vector<std::string> left;
    for (int i = 0; i < dialog.ListGetCount(kLines); ++i) {
        left.push_back(dialog.ListGetText(kLines, i));
    }
    EXPECT_EQ(left, (std::vector<std::string>{"b", "e", "g"}));
    EXPECT_EQ(dialog.ListGetSelItems(kLines, -1), (std::vector<int>{0}));
}

TEST(Dialog, SimpleComboPutsTheChosenLineInItsEditField) {
    ScriptedUser user;
    SampleDlg dialog;
    dialog.ComboAddString(kNames, "ANN");
    dialog.ComboAddString(kNames, "BOB");
    user.ExpectDialog(kDlgSample)
        .SelectComboLine(kNames, 1)
        .Do([](Dialog& d) { EXPECT_EQ(d.GetItemText(kNames), "BOB"); })
        .PressKey(Qt::Key_Up)
        .Do([](Dialog& d) { EXPECT_EQ(d.GetItemText(kNames), "ANN"); })
        .Type(kNames, "carl")
        .Do([](Dialog& d) { EXPECT_EQ(d.GetItemText(kNames), "CARL"); })
        .Click(kIdCancel);
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
}

TEST(Dialog, KeyboardEndsTheDialogAsItsButtonsDo) {
    const struct {
        const char* name;
        int key;
        int expectedResult;
        int oks;
        int cancels;
    } cases[] = {
        {"Enter presses the default button", Qt::Key_Return, kIdOk, 1, 0},
        {"keypad Enter too", Qt::Key_Enter, kIdOk, 1, 0},
        {"Escape cancels", Qt::Key_Escape, kIdCancel, 0, 1},
    };
    for (const auto& c : cases) {
        ScriptedUser user;
        SampleDlg dialog;
        // Typing into kAmount puts the focus in an edit first, so Return and Enter must reach the
        // default button from there.
        user.ExpectDialog(kDlgSample).Type(kAmount, "5").PressKey(c.key);
        EXPECT_EQ(dialog.DoModal(), c.expectedResult) << c.name;
        EXPECT_EQ(dialog.oks, c.oks) << c.name;
        EXPECT_EQ(dialog.cancels, c.cancels) << c.name;
    }
}

TEST(Dialog, CloseBoxIsTheCancelCommand) {
    ScriptedUser user;
    SampleDlg dialog;
    // The close box runs OnCancel, counted once, and ends with kIdCancel.
    user.ExpectDialog(kDlgSample).CloseWindow();
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(dialog.cancels, 1);
}

TEST(Dialog, EnterInAMultiLineEditThatWantsItStartsANewLine) {
    ScriptedUser user;
    SampleDlg dialog;
    // kWantReturn makes Enter in kNotes insert a line instead of pressing OK; the text reads back
    // with CRLF.
    user.ExpectDialog(kDlgSample).Type(kNotes, "one\ntwo").Click(kIdOk);
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.GetItemText(kNotes), "one\r\ntwo");
}

TEST(Dialog, FocusStartsInTheFirstInputAndTabFollowsTheLayout) {
    ScriptedUser user;
    SampleDlg dialog;
    std::vector<QString> visited;
    // The first focus is recorded before any Tab, so eight presses give nine entries.
    user.ExpectDialog(kDlgSample).Do([&](Dialog& d) { visited.push_back(d.focusWidget()->objectName()); });
    for (int i = 0; i < 8; ++i) {
        user.PressKey(Qt::Key_Tab).Do([&](Dialog& d) { visited.push_back(d.focusWidget()->objectName()); });
    }
    user.Click(kIdCancel);
    dialog.DoModal();
    // Only tab stops, in template order, then the links, round to the first again.
    const std::vector<QString> expected{"10", "11", "12", "13", "14", "1", "2", "17", "10"};
    EXPECT_EQ(visited, expected);
}

// A link reached with Tab shows a focus frame and is followed with Space or
// Enter; Enter elsewhere is still the default button.
TEST(Dialog, ALinkWithTheFocusIsFollowedWithSpaceOrEnterAndShowsItsFocus) {
    ScriptedUser user;
    SampleDlg dialog;
    QImage unfocused;
    user.ExpectDialog(kDlgSample)
        .Do([&](Dialog& d) { unfocused = d.GetItem(kLinkLabel)->grab().toImage(); })
        .Do([](Dialog& d) { d.SetFocusTo(kLinkLabel); })
        .Do([&](Dialog& d) {
            QWidget* link = d.GetItem(kLinkLabel);
            ASSERT_TRUE(link->hasFocus());
            EXPECT_NE(link->grab().toImage(), unfocused) << "no focus is seen on the link";
        })
        .PressKey(Qt::Key_Space)
        .PressKey(Qt::Key_Return)
        .Do([](Dialog& d) { EXPECT_FALSE(d.HasEnded()) << "Enter on a link pressed the default button"; })
        .Click(kIdCancel);
    dialog.DoModal();
    EXPECT_EQ(dialog.links, 2);
    EXPECT_EQ(dialog.oks, 0);
}

TEST(Dialog, ArrowKeysMoveThroughARadioGroupAndCheckAsTheyGo) {
    ScriptedUser user;
    SampleDlg dialog;
    user.ExpectDialog(kDlgSample)
        .Do([](Dialog& d) { d.SetFocusTo(kFirstRadio); })
        .PressKey(Qt::Key_Down)
        .Do([](Dialog& d) {
            EXPECT_EQ(d.focusWidget(), d.GetItem(kSecondRadio));
            EXPECT_EQ(d.GetCheckedRadioButton(kFirstRadio, kSecondRadio), kSecondRadio);
        })
        .Click(kIdCancel);
    dialog.DoModal();
}

TEST(Dialog, MnemonicOfAStaticMovesTheFocusToItsInput) {
    ScriptedUser user;
    SampleDlg dialog;
    user.ExpectDialog(kDlgSample)
        .Do([](Dialog& d) { d.SetFocusTo(kAmount); })
        .PressKey(Qt::Key_N, Qt::AltModifier)
        .Do([](Dialog& d) { EXPECT_EQ(d.focusWidget(), d.GetItem(kName)); })
        .PressKey(Qt::Key_S, Qt::AltModifier)
        // A button's mnemonic clicks it after a short press animation.
        .Do([](Dialog& d) { EXPECT_TRUE(QTest::qWaitFor([&] { return d.IsButtonChecked(kSaveCheck); }, 1000)); })
        .Click(kIdCancel);
    dialog.DoModal();
}

TEST(Dialog, CommandReachesItsHandlerFromTheMenuAndTheFormsButton) {
    ScriptedUser user;
    SampleDlg dialog;
    // The menu and the first button click give pays 2; the caption label and the disabled button
    // add nothing.
    user.ExpectDialog(kDlgSample)
        .Do([](Dialog& d) { d.EnableMenuItem(kCmdPay, true); })
        .ChooseMenu(kCmdPay)
        .Click(kPayButton)
        .Click(kCaptionLabel)  // a label without a handler does nothing
        .Click(kLinkLabel)
        .Do([](Dialog& d) { d.EnableItem(kPayButton, false); })
        .Click(kPayButton)  // a disabled button sends no Click
        .Click(kIdCancel);
    dialog.DoModal();
    EXPECT_EQ(dialog.pays, 2);
    EXPECT_EQ(dialog.links, 1);
}

TEST(Dialog, DisabledFormsButtonShowsItsCaptionGrayed) {
    // Built from the program's main dialog resource rather than the sample template.
    Dialog dialog(res::kDlgMain);
    const auto* pay = dialog.Item<QPushButton>(res::main_dlg::kPayButton);
    ASSERT_NE(pay, nullptr);
    // The stored caption colour holds only for the active state; the disabled state must differ
    // from it.
    const QColor stored(0, 0x80, 0xC0);
    EXPECT_EQ(pay->palette().color(QPalette::Active, QPalette::ButtonText), stored);
    EXPECT_NE(pay->palette().color(QPalette::Disabled, QPalette::ButtonText), stored);
}

TEST(Dialog, CommandsNoWindowHandlesGoToTheApplication) {
    std::vector<int> reached;
    // The handler returns true; kCmdPay is handled by SampleDlg and never reaches it.
    Dialog::SetApplicationCommandHandler([&](int id) {
        reached.push_back(id);
        return true;
    });
    SampleDlg dialog;
    dialog.SendCommand(kCmdUnhandled);
    dialog.SendCommand(kCmdPay);
    Dialog::SetApplicationCommandHandler(nullptr);
    EXPECT_EQ(reached, std::vector<int>{kCmdUnhandled});
    EXPECT_EQ(dialog.pays, 1);
}

TEST(Dialog, MenusWorkFromTheKeyboardAlone) {
    std::vector<int> reached;
    // Alt+E opens Edit and X chooses E&xit, whose id has no dialog handler, so it reaches the
    // application handler.
    Dialog::SetApplicationCommandHandler([&](int id) {
        reached.push_back(id);
        return true;
    });
    ScriptedUser user;
    SampleDlg dialog;
    user.ExpectDialog(kDlgSample)
        .PressKey(Qt::Key_E, Qt::AltModifier)
        .PressKey(Qt::Key_X)  // E&xit
        .PressKey(Qt::Key_H, Qt::AltModifier)
        .Do([](Dialog&) { EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "the Help menu at the right end"; })
        .PressKey(Qt::Key_Escape)
        .PressKey(Qt::Key_Escape)
        .Do([](Dialog& d) { EXPECT_FALSE(d.HasEnded()) << "Escape closed the menu, not the dialog"; })
        .PressKey(Qt::Key_Escape);
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    Dialog::SetApplicationCommandHandler(nullptr);
    EXPECT_EQ(reached, std::vector<int>{kCmdUnhandled});
}

TEST(Dialog, MenuItemsAreCheckedAndGrayedByCommandId) {
    SampleDlg dialog;
    // Grayed and checked states come from the menu template flags; the setters return false for an
    // id no item has, such as 4242.
    EXPECT_FALSE(dialog.IsMenuItemEnabled(kCmdPay));
    EXPECT_TRUE(dialog.IsMenuItemChecked(kCmdAbout));
    EXPECT_TRUE(dialog.EnableMenuItem(kCmdPay, true));
    EXPECT_TRUE(dialog.CheckMenuItem(kCmdAbout, false));
    EXPECT_TRUE(dialog.IsMenuItemEnabled(kCmdPay));
    EXPECT_FALSE(dialog.IsMenuItemChecked(kCmdAbout));
    EXPECT_FALSE(dialog.EnableMenuItem(4242, true));
    // Item text keeps its "&" and the tab with the accelerator text.
    EXPECT_EQ(dialog.GetMenuBar()->Items().Text(kCmdUnhandled), "E&xit\tAlt+F4");
    // The Help menu stands at the right end of the bar, one of its menus.
    MenuBar* bar = dialog.GetMenuBar();
    ASSERT_FALSE(bar->actions().isEmpty());
    QAction* help = bar->actions().back();
    EXPECT_EQ(help->text(), "&Help");
    // The dialog is shown and events run before action geometry is read.
    dialog.show();
    test::ProcessEvents();
    // The Help action's right edge must lie within 16 pixels of the bar's right edge, and the
    // first menu must end left of it.
    constexpr int kRightMargin = 16;
    EXPECT_GT(bar->actionGeometry(help).right(), bar->width() - kRightMargin)
        << "the Help menu is not at the right end";
    EXPECT_LT(bar->actionGeometry(bar->actions().front()).right(), bar->actionGeometry(help).left());
}

TEST(Dialog, IsAFixedSizeWindowOfItsTemplateSizeWithoutMaximizeButton) {
    SampleDlg dialog;
    const int menuHeight = dialog.GetMenuBar()->height();
    // Height is the template's 160 units in pixels plus the menu bar height, which sits above the
    // client area.
    EXPECT_EQ(dialog.size(), QSize(DuToPixelsX(200, dialog.Units()), DuToPixelsY(160, dialog.Units()) + menuHeight));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog.windowTitle(), "Sample");
}

TEST(Dialog, ModalDialogIsCentredOverItsOwner) {
    ScriptedUser user;
    SampleDlg owner;
    // The owner is moved and shown so its frame geometry is real before the dialog centres on it.
    owner.move(100, 80);
    owner.show();
    ProcessEvents();
    SampleDlg dialog(&owner);
    user.ExpectDialog(kDlgSample)
        .Do([&](Dialog& d) {
            // Halving odd differences may leave the centres a pixel apart.
            EXPECT_NEAR(d.frameGeometry().center().x(), owner.frameGeometry().center().x(), 1);
            EXPECT_NEAR(d.frameGeometry().center().y(), owner.frameGeometry().center().y(), 1);
            EXPECT_EQ(d.Owner(), &owner);
        })
        .Click(kIdOk);
    dialog.DoModal();
}

// Owns itself once created, as the program's modeless windows do.
class SelfOwnedDlg : public SampleDlg {
public:
    explicit SelfOwnedDlg(QWidget* owner, bool* destroyedFlag) : SampleDlg(owner), destroyed_(destroyedFlag) {}

protected:
    // OK and Cancel destroy the window instead of ending a modal loop.
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    // Runs once the window is gone; it sets the test's flag and schedules deletion of the object.
    void PostNcDestroy() override {
        *destroyed_ = true;
        DeleteLater();
    }

private:
    bool* destroyed_;
};

TEST(Dialog, ModelessWindowDeletesItselfAfterItCloses) {
    SampleDlg owner;
    owner.show();
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        bool destroyed = false;
        // QPointer turns null once the object is deleted, which the end of the loop checks.
        QPointer<SelfOwnedDlg> window = new SelfOwnedDlg(&owner, &destroyed);
        ASSERT_TRUE(window->Create());
        window->show();
        ProcessEvents();
        // Create ran OnInitDialog exactly once.
        EXPECT_EQ(window->inits, 1);
        QTest::keyClick(window->focusWidget(), static_cast<Qt::Key>(key));
        // The flag is set by the key press itself, while deletion waits for the DeferredDelete
        // events sent below.
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << key;
    }
}

TEST(Dialog, FirstPaintHookRunsOnceAfterTheWindowShows) {
    class PaintedDlg : public SampleDlg {
    public:
        int firstPaints = 0;

    protected:
        void OnFirstPaint() override { ++firstPaints; }
    };
    ScriptedUser user;
    PaintedDlg dialog;
    user.ExpectDialog(kDlgSample)
        .Do([](Dialog& d) { d.repaint(); })
        .Do([&](Dialog&) { EXPECT_EQ(dialog.firstPaints, 1); })
        .Click(kIdOk);
    dialog.DoModal();
    EXPECT_EQ(dialog.firstPaints, 1);
}

}  // namespace
}  // namespace vendriks::fw
