// What a screen reader finds in every window, read through Qt's
// accessibility tree as an assistive technology reads it: each control's
// role and the name a person hears.

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <utility>

#include "framework/desktop_user_interface.h"
#include "framework/dialog.h"
#include "framework/forms_controls.h"
#include "framework/help_viewer.h"
#include "framework/list_controls.h"
#include "framework/message_box_dialog.h"
#include "res/resource_ids.h"
#include "tests/support/ui_scripted_user.h"

namespace vendriks::fw {
namespace {

// Hands back the interface an assistive technology would get for the object; the tests use it
// without a null check, so every object passed here must have one.
QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The name exactly as a screen reader gets it, blanks included.
std::string NameOf(QAccessibleInterface* iface) { return iface->text(QAccessible::Name).toStdString(); }

// The control as a screen reader presents it: a plain pane that only hands
// its focus on is passed over for the control inside.
QWidget* PresentedControl(QWidget* widget) {
    // Only a pane of role Client that has a focus proxy is skipped. The loop follows proxies until
    // it reaches a widget with another role or without a proxy, so a composite whose Client pane
    // forwards focus to an inner field ends at that field.
    while (Accessible(widget)->role() == QAccessible::Client && widget->focusProxy() != nullptr) {
        widget = widget->focusProxy();
    }
    return widget;
}

// The role a screen reader should announce for each template kind; a FormsLabel with the
// kLinkPointer style bit set must read as a link rather than static text.
QAccessible::Role ExpectedRole(const ControlTemplate& c) {
    switch (c.kind) {
    case ControlKind::FormsLabel:
        return (c.style & kLinkPointer) != 0 ? QAccessible::Link : QAccessible::StaticText;
    case ControlKind::Static:
        return QAccessible::StaticText;
    case ControlKind::FormsButton:
    case ControlKind::PushButton:
        return QAccessible::Button;
    case ControlKind::GroupBox:
        return QAccessible::Grouping;
    case ControlKind::Icon:
        return QAccessible::Graphic;
    case ControlKind::Edit:
        return QAccessible::EditableText;
    case ControlKind::ComboBox:
        return QAccessible::ComboBox;
    case ControlKind::ListBox:
        return QAccessible::List;
    case ControlKind::CheckBox:
        return QAccessible::CheckBox;
    case ControlKind::RadioButton:
        return QAccessible::RadioButton;
    case ControlKind::ListView:
        return QAccessible::Tree;  // a report list: rows of cells under column headers
    case ControlKind::DateBox:
        return QAccessible::SpinBox;
    case ControlKind::BarChart:
        return QAccessible::Table;  // the chart's table, which takes its focus
    }
    // Reached only for a kind value outside the listed enumerators, and such a control then fails
    // the role check against NoRole.
    return QAccessible::NoRole;
}

// Every widget-backed interface under iface that takes the focus itself (not
// through a proxy) and shows.
void CollectFocusable(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& found) {
    // A non-widget interface or a hidden one is dropped together with its whole subtree, since the
    // recursion below is skipped for it.
    auto* widget = qobject_cast<QWidget*>(iface->object());
    if (widget == nullptr || iface->state().invisible) {
        return;
    }
    // A widget with a focus proxy is left out because the focus passes on to the proxy, which is
    // collected where it appears under iface.
    if (iface->state().focusable && widget->focusProxy() == nullptr) {
        found.push_back(iface);
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        CollectFocusable(iface->child(i), found);
    }
}

// Each dialog is shown and its events are processed before the tree is read, so states such as
// invisible reflect the window a person actually sees.
TEST(Accessibility, EveryFocusableControlOfEveryWindowHasANameAndTheRoleOfItsKind) {
    for (const DialogTemplate& t : AllDialogTemplates()) {
        Dialog dialog(t.id);
        dialog.show();
        test::ProcessEvents();
        QAccessibleInterface* window = Accessible(&dialog);
        // The window itself is named by its template caption.
        EXPECT_EQ(NameOf(window), t.caption) << t.id;

        std::vector<QAccessibleInterface*> focusable;
        CollectFocusable(window, focusable);
        // Every dialog must offer at least one place that takes the focus; otherwise the name loop
        // below would pass with nothing checked.
        EXPECT_FALSE(focusable.empty()) << t.id;
        for (QAccessibleInterface* iface : focusable) {
            EXPECT_FALSE(NameOf(iface).empty()) << "dialog " << t.id << ": a focusable "
                                                << iface->object()->metaObject()->className() << " has no name";
        }
        for (const ControlTemplate& c : t.controls) {
            // Controls with id -1 are left out of the role check, and GetItem is asked only for
            // the others.
            if (c.id == -1) {
                continue;
            }
            // The role is read from the presented control, so a kind built from a pane and an
            // inner widget is judged by the widget a reader lands on.
            QAccessibleInterface* control = Accessible(PresentedControl(dialog.GetItem(c.id)));
            EXPECT_EQ(control->role(), ExpectedRole(c)) << "dialog " << t.id << " control " << c.id;
        }
        // Hidden again before the next template, so only one dialog is on screen at a time.
        dialog.hide();
    }
}

TEST(Accessibility, InputsAreNamedByTheCaptionBesideThem) {
    namespace np = res::new_password;
    namespace cp = res::change_password;
    namespace bi = res::bill_info;
    // Each key is a dialog id and a control id, and each value is the caption text beside that
    // control, which a reader must hear as its name.
    const std::map<std::pair<int, int>, std::string> names = {
        {{res::kDlgLogin, res::login::kNameCombo}, "Enter a new login name or select an existing one from the list"},
        {{res::kDlgPassword, res::password::kPasswordEdit}, "Password"},
        {{res::kDlgPassword, res::password::kSavePasswordCheck}, "Save Password"},
        {{res::kDlgNewPassword, np::kPasswordEdit}, "Password"},
        {{res::kDlgNewPassword, np::kRetypeEdit}, "Retype Password"},
        {{res::kDlgChangePassword, cp::kOldEdit}, "Old Password"},
        {{res::kDlgChangePassword, cp::kNewEdit}, "New Password"},
        {{res::kDlgChangePassword, cp::kRetypeEdit}, "Retype New Password"},
        {{res::kDlgMain, res::main_dlg::kBillList}, "Bills"},
        {{res::kDlgMain, res::main_dlg::kInfoButton}, "Info"},
        {{res::kDlgAddBill, res::add_bill::kNameEdit}, "Enter the new bill name"},
        {{res::kDlgRename, res::rename::kOldNameEdit}, "Rename"},
        {{res::kDlgRename, res::rename::kNewNameEdit}, "Rename to"},
        {{res::kDlgDelete, res::delete_bill::kNameEdit}, "Are you sure you want to delete"},
        {{res::kDlgPay, res::pay::kBillNameEdit}, "BILL NAME"},
        {{res::kDlgPay, res::pay::kAmountEdit}, "How Much do you want to pay?"},  // past the "$"
        {{res::kDlgBalance, res::balance::kBillNameEdit}, "BILL NAME"},
        {{res::kDlgBalance, res::balance::kAmountEdit}, "Dollar amount"},
        {{res::kDlgBalance, res::balance::kIncreaseRadio}, "Increase"},
        {{res::kDlgHistory, res::history::kList}, "Payment History"},
        {{res::kDlgHistory, res::history::kChart}, "Payments by Month"},
        {{res::kDlgSpending, res::spending::kYearCombo}, "Year"},
        {{res::kDlgSpending, res::spending::kChart}, "Spending by Month"},
        {{res::kDlgBillInfo, bi::kAccountEdit}, "Account Number"},
        {{res::kDlgBillInfo, bi::kContactEdit}, "Contact Number(s)"},
        {{res::kDlgBillInfo, bi::kNotesEdit}, "Additional information"},
        {{res::kDlgBillInfo, bi::kHistoryCombo}, "Payment History"},
        {{res::kDlgBillInfo, bi::kBalanceEdit}, "Balance"},
        {{res::kDlgSupport, res::support::kWebLink}, "www.vendriks.example"},
    };
    for (const auto& [where, name] : names) {
        Dialog dialog(where.first);
        // The named control is the presented one, found the same way as in the role test.
        QWidget* control = PresentedControl(dialog.GetItem(where.second));
        EXPECT_EQ(NameOf(Accessible(control)), name) << "dialog " << where.first << " control " << where.second;
        // The field a person types in carries the name too.
        QWidget* focus = control;
        // PresentedControl stops at the first role other than Client, but this loop follows every
        // proxy to its end, so the check also covers the widget that really receives the
        // keystrokes.
        while (focus->focusProxy() != nullptr) {
            focus = focus->focusProxy();
        }
        EXPECT_EQ(NameOf(Accessible(focus)), name) << "dialog " << where.first << " control " << where.second;
    }
}

// What the eye reads beside each other is one name: a value with its
// caption, a button's caption without the blanks that space its picture.
TEST(Accessibility, ValuesAreNamedWithTheirCaptionsAndButtonsWithoutBlanks) {
    namespace m = res::main_dlg;
    Dialog main(res::kDlgMain);
    // Values are set before the names are read, because a value's name joins its caption, one
    // blank and the value; for example "Bill Count:" and "3" read as "Bill Count: 3".
    main.SetItemText(m::kBillCountLabel, "3");
    main.SetItemText(m::kBalanceTotalLabel, "$-61.20");
    main.SetItemText(m::kPaidThisMonthLabel, "$61.20");
    main.SetItemText(m::kLoginIdLabel, "ANNA");
    const std::map<int, std::string> names = {
        {m::kBillCountLabel, "Bill Count: 3"},
        {m::kBalanceTotalLabel, "Balance Total: $-61.20"},
        {m::kPaidThisMonthLabel, "Total Payments this month: $61.20"},
        {m::kBillCountCaption, "Bill Count:"},  // the caption itself reads as it stands
        {m::kLoginIdLabel, "ANNA"},             // no caption before it
        {m::kInfoButton, "Info"},
        {m::kAddButton, "Add"},
    };
    for (const auto& [id, name] : names) {
        EXPECT_EQ(NameOf(Accessible(main.GetItem(id))), name) << "control " << id;
    }
    // The accessible name drops the leading blank, while the text the dialog itself reports still
    // keeps " Info".
    EXPECT_EQ(main.GetItemText(m::kInfoButton), " Info") << "the caption drawn keeps its spacing";

    Dialog password(res::kDlgPassword);
    password.SetItemText(res::password::kLoginIdLabel, "ANNA");
    // The same joining of caption and value holds in the password dialog.
    EXPECT_EQ(NameOf(Accessible(password.GetItem(res::password::kLoginIdLabel))), "Login id: ANNA");
}

TEST(Accessibility, ADropDownListIsNamedByItsCaptionWhateverLineIsChosen) {
    namespace bi = res::bill_info;
    Dialog info(res::kDlgBillInfo);
    // Two lines are added and the first one is selected; the name must come from the caption,
    // never from the chosen line.
    info.ComboAddStrings(bi::kHistoryCombo, {"12/13/2026  -- $61.20", "11/13/2026  -- $61.20"});
    info.ComboSetCurSel(bi::kHistoryCombo, 0);
    info.show();
    test::ProcessEvents();
    auto* combo = info.Item<ComboBox>(bi::kHistoryCombo);
    // What a reader meets is the drop-down inside the pane: it has the ComboBox role, the caption
    // as its name, the chosen line as its value, and it takes the focus.
    QAccessibleInterface* list = Accessible(combo->DropDown());
    EXPECT_EQ(list->role(), QAccessible::ComboBox);
    EXPECT_EQ(NameOf(list), "Payment History");
    EXPECT_EQ(list->text(QAccessible::Value).toStdString(), "11/13/2026  -- $61.20");
    EXPECT_TRUE(list->state().focusable);
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->role(), QAccessible::List) << "the lines that drop down";
    // The surrounding pane is not focusable itself, so the focus reaches only the drop-down.
    EXPECT_FALSE(Accessible(combo)->state().focusable) << "the pane around it takes no focus of its own";
}

TEST(Accessibility, WindowsAreDialogsExceptTheApplicationsWindowAndTheHelpWindow) {
    // The main dialog reads as a Window, and the pay dialog opened over it reads as a Dialog.
    Dialog main(res::kDlgMain);
    EXPECT_EQ(Accessible(&main)->role(), QAccessible::Window);
    Dialog pay(res::kDlgPay, &main);
    EXPECT_EQ(Accessible(&pay)->role(), QAccessible::Dialog);

    HelpViewer* help = HelpViewer::Open(nullptr, std::string());
    ASSERT_NE(help, nullptr);
    QAccessibleInterface* window = Accessible(help);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), help->windowTitle());
    // The help text lives in the browser, which is read as a Document with a fixed name instead of
    // the window title.
    QAccessibleInterface* document = Accessible(help->Browser());
    EXPECT_EQ(document->role(), QAccessible::Document);
    EXPECT_EQ(NameOf(document), "Vendriks Help");
    QAccessibleTextInterface* text = document->textInterface();
    ASSERT_NE(text, nullptr) << "a screen reader reads the help through the text interface";
    // More than 100 characters, so an empty help document cannot pass the equality check that
    // follows.
    EXPECT_GT(text->characterCount(), 100);
    EXPECT_EQ(text->text(0, text->characterCount()), help->Browser()->toPlainText());
    // Closed and its events processed, so the help window is gone before the next test starts.
    HelpViewer::CloseOpen();
    test::ProcessEvents();
}

TEST(Accessibility, ARadioButtonReadsAsCheckedOrNotAndAPressChecksIt) {
    Dialog dialog(res::kDlgBalance);
    QAccessibleInterface* increase = Accessible(dialog.GetItem(res::balance::kIncreaseRadio));
    QAccessibleInterface* decrease = Accessible(dialog.GetItem(res::balance::kDecreaseRadio));
    // A fresh balance dialog starts with Increase checked and Decrease not.
    EXPECT_TRUE(increase->state().checked);
    EXPECT_FALSE(decrease->state().checked);
    ASSERT_NE(decrease->actionInterface(), nullptr);
    // Toggling Decrease through its action interface must check it and clear Increase, as the
    // interfaces taken earlier now report.
    decrease->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(dialog.IsButtonChecked(res::balance::kDecreaseRadio));
    EXPECT_FALSE(increase->state().checked);
}

TEST(Accessibility, PressingALinkLabelClicksIt) {
    Dialog dialog(res::kDlgSupport);
    auto* link = qobject_cast<FormsLabel*>(dialog.GetItem(res::support::kWebLink));
    ASSERT_NE(link, nullptr);
    int clicks = 0;
    // Each press that reaches the label raises Clicked and is counted here.
    QObject::connect(link, &FormsLabel::Clicked, [&clicks] { ++clicks; });
    QAccessibleInterface* iface = Accessible(link);
    EXPECT_TRUE(iface->state().linked);
    ASSERT_NE(iface->actionInterface(), nullptr);
    // The link offers exactly one action, press.
    EXPECT_EQ(iface->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    // Once the link is disabled, the same press must leave the count at 1.
    link->setEnabled(false);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1) << "a disabled link does nothing";
    // A caption that is no link offers nothing to press.
    QAccessibleInterface* caption = Accessible(dialog.GetItem(res::support::kCaption));
    EXPECT_EQ(caption->role(), QAccessible::StaticText);
    // A caption may either lack an action interface or offer an empty list, and both are accepted.
    EXPECT_TRUE(caption->actionInterface() == nullptr || caption->actionInterface()->actionNames().isEmpty());
}

TEST(Accessibility, AMessageBoxReadsItsCaptionTextAndButtons) {
    DesktopUserInterface desktop;
    std::string name;
    std::string text;
    std::vector<std::string> buttons;
    // MessageBox is modal and returns only once it closes, so the checks are queued on a
    // zero-delay timer that fires inside its event loop. The timer reads the active modal widget,
    // records its name, text and buttons, and then clicks No to end the loop.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QAccessibleInterface* box = Accessible(modal);
        EXPECT_EQ(box->role(), QAccessible::AlertMessage);
        name = NameOf(box);
        text = box->text(QAccessible::Value).toStdString();
        // The buttons are collected in the order findChildren returns them, which the comparison
        // below expects to be Yes and then No.
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            QAccessibleInterface* iface = Accessible(button);
            EXPECT_EQ(iface->role(), QAccessible::Button);
            buttons.push_back(NameOf(iface));
        }
        // The No click makes MessageBox return kIdNo, which the call below checks.
        qobject_cast<QPushButton*>(qobject_cast<MessageBoxDialog*>(modal)->GetItem(kIdNo))->click();
    });
    EXPECT_EQ(desktop.MessageBox(nullptr, "ARE YOU SURE YOU WANT TO DELETE ALL BILLS FROM THIS LIST?", "Delete all",
                                 MessageIcon::Exclamation, MessageButtons::YesNo),
              kIdNo);
    // The values recorded inside the timer are checked only after the modal box has returned.
    EXPECT_EQ(name, "Delete all");
    EXPECT_EQ(text, "ARE YOU SURE YOU WANT TO DELETE ALL BILLS FROM THIS LIST?");
    EXPECT_EQ(buttons, (std::vector<std::string>{"Yes", "No"}));
}

}  // namespace
}  // namespace vendriks::fw
