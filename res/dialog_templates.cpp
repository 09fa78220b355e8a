// Every dialog of Vendriks as a template: controls placed in dialog units and
// addressed by id. The order of the controls is their creation and tab order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/field_limits.h"
#include "framework/templates.h"
#include "res/resource_ids.h"
#include "res/support_contact.h"

namespace vendriks::fw {
namespace {

// ------------------------------------------------------------ looks

constexpr Rgb kLightGrey{192, 192, 192};
// Black is the text colour of the plain, title and totals-value looks. Every look's back colour is
// kLightGrey, which Look fills in itself.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kButtonCaption{0x00, 0x80, 0xC0};
constexpr Rgb kLoginIdText{0x25, 0xAD, 0xB8};
constexpr Rgb kDateText{0x4E, 0x88, 0x9E};

// Sizes are in hundredths of a point because Look stores them unchanged in pointSizeHundredths;
// dividing by 100 gives the point size shown to the person.
constexpr int kNormalPoints = 825;    // 8.25 point
constexpr int kTitlePoints = 975;     // 9.75 point, the bill-name and version titles
constexpr int kLoginIdPoints = 1125;  // 11.25 point

// Builds a look with set turned on, the light grey back colour, and the given text colour, size,
// weight and alignment. The picture id defaults to 0 and is non-zero only for command buttons. The
// pointer fields keep whatever FormsLook starts with unless WithLinkPointer fills them.
constexpr FormsLook Look(Rgb text, int points, bool bold, TextAlign align, int pictureIconId = 0) {
    FormsLook look;
    look.set = true;
    look.text = text;
    look.back = kLightGrey;
    look.pointSizeHundredths = points;
    look.bold = bold;
    look.align = align;
    look.pictureIconId = pictureIconId;
    return look;
}

// Links and command buttons carry the pointing-hand picture as their pointer.
constexpr FormsLook WithLinkPointer(FormsLook look) {
    // The look is taken and returned by value, so wrapping kLink's base look leaves every other
    // constant untouched. Being constexpr lets the link and button looks be built as compile-time
    // constants.
    look.pointerIconId = res::kCursorLink;
    look.pointerHotX = res::kCursorLinkHotSpotX;
    look.pointerHotY = res::kCursorLinkHotSpotY;
    return look;
}

// The dialogs' captions and prompts share one plain look; the main window's
// totals have looks of their own.
constexpr FormsLook kPlain = Look(kBlack, kNormalPoints, false, TextAlign::Left);
// Centred plain text is used for single-line captions that span a whole dialog, such as the
// Support dialog's lines and the Rename dialog's "Rename" and "to".
constexpr FormsLook kPlainCentred = Look(kBlack, kNormalPoints, false, TextAlign::Centre);
constexpr FormsLook kTitle = Look(kBlack, kTitlePoints, true, TextAlign::Centre);
constexpr FormsLook kTitleLeft = Look(kBlack, kTitlePoints, true, TextAlign::Left);
// kLink is LinkLabel's default look. kLinkAfterCaption is left-aligned so the text begins right
// after a caption on the same line, as the About dialog's mail address does after "E-Mail : ".
constexpr FormsLook kLink = WithLinkPointer(Look(kBlue, kNormalPoints, false, TextAlign::Centre));
constexpr FormsLook kLinkAfterCaption = WithLinkPointer(Look(kBlue, kNormalPoints, false, TextAlign::Left));
constexpr FormsLook kTotalsCaption = Look(kBlue, kNormalPoints, true, TextAlign::Centre);
// Right alignment is for the two-line "Total Payments this month:" caption, so its words end
// against the value label beside it.
constexpr FormsLook kTotalsCaptionRight = Look(kBlue, kNormalPoints, true, TextAlign::Right);
constexpr FormsLook kTotalsValue = Look(kBlack, kNormalPoints, true, TextAlign::Left);
constexpr FormsLook kLoginId = Look(kLoginIdText, kLoginIdPoints, true, TextAlign::Left);
constexpr FormsLook kToday = Look(kDateText, kNormalPoints, true, TextAlign::Centre);

// Each main-window command button gets the bold button-caption colour, centred text, its own
// picture and the pointing-hand pointer.
constexpr FormsLook ButtonLook(int pictureIconId) {
    return WithLinkPointer(Look(kButtonCaption, kNormalPoints, true, TextAlign::Centre, pictureIconId));
}

// ------------------------------------------------------------ sizes

constexpr int kNoId = -1;
// Button gives every push button it makes this 50 by 14 unit size. CommandButton and the
// schedule's wider Remove button set their own sizes instead.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
// Pictures are square, so one constant gives both width and height.
constexpr int kIconSize = 20;
// What the boxes take is what the files and the command rules keep.
constexpr int kPasswordChars = static_cast<int>(kMaxUserFieldText);
// Narrow letters could fit more of a name in the box than the users file keeps.
constexpr int kLoginNameChars = static_cast<int>(kMaxUserFieldText);
// Taking the length limits from the field-limit constants means a box cannot accept more
// characters than the matching command reads from it.
constexpr int kBillNameChars = static_cast<int>(kBillNameTakeLength);
constexpr int kPayAmountChars = static_cast<int>(kPayAmountTakeLength);
constexpr int kBalanceAmountChars = static_cast<int>(kBalanceAmountTakeLength);
// Information fields keep one byte for their terminating zero.
constexpr int kAccountChars = static_cast<int>(kAccountNumberSize) - 1;
// For example, a field of 40 bytes would allow 39 typed characters, leaving the last byte for the
// zero.
constexpr int kContactChars = static_cast<int>(kContactNumbersSize) - 1;
constexpr int kNotesChars = static_cast<int>(kAdditionalInfoSize) - 1;

// Base style for the single-line inputs of the schedule and bill-info dialogs; each use there also
// adds kNoScroll.
constexpr std::uint32_t kInputEdit = kBorder | kTabStop;
// Password boxes of different widths would let a person set a password that
// the narrower login prompt cannot take back; they scroll instead, so every
// box takes the whole password the users file keeps.
constexpr std::uint32_t kPasswordEdit = kBorder | kPassword | kTabStop;
// Bill names are forced to upper case and do not scroll. Together with maxChars, this keeps the
// typed name within both the box and the length the add and rename commands take.
constexpr std::uint32_t kBillNameEdit = kBorder | kCentre | kUpperCase | kNoScroll | kTabStop;
// Boxes that only show the chosen bill's name have no border and no tab stop. Horizontal scrolling
// lets a name longer than the box still be read in full.
constexpr std::uint32_t kShownNameEdit = kReadOnly | kCentre | kHScroll;
// With kWantReturn, Return starts a new line in these boxes instead of pressing the dialog's
// default button. The bill-info dialog uses this style for both the contact and the notes boxes.
constexpr std::uint32_t kNotesEdit = kBorder | kMultiLine | kWantReturn | kNoScroll | kTabStop;
// Adds visibility and a minimise box to the caption and system menu. Upcoming, history, bill-info
// and spending windows use it.
constexpr std::uint32_t kModelessWindow = kCaption | kSystemMenu | kMinimizeBox | kVisible;

// ------------------------------------------------------------ controls

ControlTemplate Label(int id, int x, int y, int w, int h, std::string text, const FormsLook& look,
                      std::uint32_t style = kNoStyle) {
    // The style defaults to kNoStyle; the look is attached after Control builds the label.
    ControlTemplate c = Control(id, ControlKind::FormsLabel, x, y, w, h, std::move(text), style);
    c.look = look;
    return c;
}

// The kLinkPointer style is set alongside the look's pointer fields, so a link carries the
// pointing hand both ways.
ControlTemplate LinkLabel(int id, int x, int y, int w, int h, std::string text, const FormsLook& look = kLink) {
    return Label(id, x, y, w, h, std::move(text), look, kLinkPointer);
}

// Every command button shares one x position and size, so only y varies. The main window stacks
// them 30 units apart, from y 18 to y 168.
ControlTemplate CommandButton(int id, int y, std::string caption, int pictureIconId) {
    constexpr int kX = 265, kW = 62, kH = 21;
    ControlTemplate c = Control(id, ControlKind::FormsButton, kX, y, kW, kH, std::move(caption),
                                kTabStop | kLinkPointer);
    c.look = ButtonLook(pictureIconId);
    return c;
}

// Static text gets kNoId, so no code can address it by id. Texts that code must reach are built as
// labelled controls with their own ids instead.
ControlTemplate Static(int x, int y, int w, int h, std::string text, std::uint32_t style = kNoStyle) {
    return Control(kNoId, ControlKind::Static, x, y, w, h, std::move(text), style);
}

// Groups have no id, and their title defaults to empty, as in the main window's two frames.
ControlTemplate Group(int x, int y, int w, int h, std::string title = "") {
    return Control(kNoId, ControlKind::GroupBox, x, y, w, h, std::move(title));
}

// The text is empty, and iconId is set after Control returns because Control takes no icon
// argument.
ControlTemplate Picture(int iconId, int x, int y) {
    ControlTemplate c = Control(kNoId, ControlKind::Icon, x, y, kIconSize, kIconSize, "");
    c.iconId = iconId;
    return c;
}

// maxChars defaults to 0. The read-only name boxes and the bill-info balance box are built without
// a limit argument and so carry 0.
ControlTemplate Edit(int id, int x, int y, int w, int h, std::uint32_t style, int maxChars = 0) {
    ControlTemplate c = Control(id, ControlKind::Edit, x, y, w, h, "", style);
    c.maxChars = maxChars;
    return c;
}

// A screen reader names an input by the caption before it; these are for
// inputs that have none, or whose caption alone does not say what they hold.
ControlTemplate Named(ControlTemplate c, std::string accessibleName) {
    // Takes the control by value, sets only its accessible name and returns the copy, so it can
    // wrap any builder call in place.
    c.accessibleName = std::move(accessibleName);
    return c;
}

// kTabStop is always added to whatever style is passed, so no push button made here can be skipped
// by Tab.
ControlTemplate Button(int id, int x, int y, std::string text, std::uint32_t style = kNoStyle) {
    return Control(id, ControlKind::PushButton, x, y, kButtonWidth, kButtonHeight, std::move(text),
                   style | kTabStop);
}

// A plain Button with kDefault, which makes it the dialog's default button.
ControlTemplate DefaultButton(int id, int x, int y, std::string text) {
    return Button(id, x, y, std::move(text), kDefault);
}

// Only identity, caption, size and style are set here. Each dialog function fills in controls, and
// some fill in menuId, after this returns. The default style has a caption and a system menu only.
DialogTemplate Dialog(int id, std::string caption, int w, int h,
                      std::uint32_t style = kCaption | kSystemMenu) {
    DialogTemplate d;
    d.id = id;
    d.caption = std::move(caption);
    d.w = w;
    d.h = h;
    d.style = style;
    return d;
}

// ------------------------------------------------------------ application

DialogTemplate AboutDialog() {
    namespace about = res::about;
    // The About dialog is 166 by 182 units. Its OK button at x 58 and width 50 sits centred in
    // that width.
    DialogTemplate d = Dialog(res::kDlgAbout, "About Vendriks", 166, 182);
    d.controls = {
        Picture(res::kIconPaid, 7, 7),
        Label(about::kVersionLabel, 32, 11, 127, 12, "Vendriks Version 1.08", kTitleLeft),
        Label(about::kMakerLabel, 7, 34, 152, 10, "Copyright 1998 Vendriks Software", kPlainCentred),
        Static(7, 48, 152, 8, "Free to use and to share unchanged.", kCentre),
        Static(7, 64, 152, 8, "Report any bugs to:"),
        Static(7, 74, 152, 8, "Vendriks Software"),
        Static(7, 88, 32, 8, "E-Mail : "),
        // The address follows its caption on the same line.
        LinkLabel(about::kMailLink, 40, 87, 119, 10, res::kSupportMailAddress, kLinkAfterCaption),
        Static(7, 104, 152, 8, "12 Example Road"),
        Static(7, 114, 152, 8, "Exampletown EX1 2AB"),
        Static(7, 130, 152, 8, "Thank you for using Vendriks!", kCentre),
        DefaultButton(res::kIdOk, 58, 158, "&OK"),
    };
    return d;
}

// The Support dialog adds kVisible to the default caption and system menu.
DialogTemplate SupportDialog() {
    namespace support = res::support;
    // The two link lines are created between their captions, so Tab reaches them in reading order.
    DialogTemplate d = Dialog(res::kDlgSupport, "Support Info", 142, 76, kCaption | kSystemMenu | kVisible);
    d.controls = {
        Label(support::kCaption, 7, 6, 128, 10, "For Support Please go to  URL:", kPlainCentred),
        LinkLabel(support::kWebLink, 7, 18, 128, 10, res::kWebSiteAddress),
        Label(support::kMailCaption, 7, 31, 128, 10, "or email", kPlainCentred),
        LinkLabel(support::kMailLink, 7, 43, 128, 10, res::kSupportMailAddress),
        DefaultButton(res::kIdOk, 46, 57, "&OK"),
    };
    return d;
}

// ------------------------------------------------------------ login and passwords

DialogTemplate LoginDialog() {
    namespace login = res::login;
    // Only kCaption is given, so unlike the default dialog style this one has no system menu. It
    // is closed through its Log In and Exit buttons.
    DialogTemplate d = Dialog(res::kDlgLogin, "Vendrik Login", 153, 89, kCaption);
    // A simple combo box shows its list below the edit part at all times. Upper case and no
    // scrolling keep a typed name within kLoginNameChars.
    ControlTemplate names = Control(login::kNameCombo, ControlKind::ComboBox, 12, 37, 56, 34, "",
                                    kSimpleCombo | kUpperCase | kNoScroll | kTabStop);
    // maxChars is set directly because Control takes no length limit.
    names.maxChars = kLoginNameChars;
    d.controls = {
        Group(5, 3, 143, 81, "Login"),
        Label(login::kPrompt, 12, 13, 129, 18,
              "Enter a new login name or select an existing one from the list.", kPlain),
        names,
        DefaultButton(res::kIdOk, 84, 39, "&Log In"),
        Button(res::kIdCancel, 84, 59, "&Exit"),
    };
    return d;
}

DialogTemplate PasswordDialog() {
    namespace pw = res::password;
    // The password box here is narrow, at 37 units. By kPasswordEdit it scrolls, so it still takes
    // as many characters as the wider boxes of the other password dialogs.
    DialogTemplate d = Dialog(res::kDlgPassword, "Password", 150, 84);
    // The second label holds a twelve-character sample in the place where the login id is shown.
    d.controls = {
        Group(5, 3, 140, 57, "Please enter your password"),
        Label(pw::kLoginIdCaption, 12, 15, 38, 10, "Login id:", kPlain),
        Label(pw::kLoginIdLabel, 54, 15, 84, 10, "123456789012", kPlain),
        Label(pw::kPasswordCaption, 12, 31, 38, 10, "Password:", kPlain),
        Edit(pw::kPasswordEdit, 54, 30, 37, 12, kPasswordEdit, kPasswordChars),
        Control(pw::kSavePasswordCheck, ControlKind::CheckBox, 12, 45, 80, 10, "&Save Password", kTabStop),
        DefaultButton(res::kIdOk, 20, 64, "&OK"),
        Button(res::kIdCancel, 80, 64, "&Cancel"),
    };
    return d;
}

DialogTemplate NewPasswordDialog() {
    namespace np = res::new_password;
    // The new-password dialog has one box for the password and one for retyping it, both with the
    // same style and limit.
    DialogTemplate d = Dialog(res::kDlgNewPassword, "New Password Setup", 145, 95);
    d.controls = {
        Group(5, 3, 135, 68, "Please Enter a Password"),
        Label(np::kLoginIdCaption, 10, 15, 60, 10, "Login id:", kPlain),
        Label(np::kLoginIdLabel, 72, 15, 62, 10, "123456789012", kPlain),
        Label(np::kPasswordCaption, 10, 32, 60, 10, "Password:", kPlain),
        Edit(np::kPasswordEdit, 72, 31, 62, 12, kPasswordEdit, kPasswordChars),
        Label(np::kRetypeCaption, 10, 50, 60, 10, "Retype Password:", kPlain),
        Edit(np::kRetypeEdit, 72, 49, 62, 12, kPasswordEdit, kPasswordChars),
        DefaultButton(res::kIdOk, 17, 76, "&OK"),
        Button(res::kIdCancel, 78, 76, "&Cancel"),
    };
    return d;
}

DialogTemplate ChangePasswordDialog() {
    namespace cp = res::change_password;
    // The change-password dialog asks for the old password and the new one twice, all three with
    // the same style and limit, so none can hold less than the others.
    DialogTemplate d = Dialog(res::kDlgChangePassword, "Change Password", 172, 109);
    d.controls = {
        Group(5, 3, 162, 80, "Change Password"),
        Label(cp::kOldCaption, 12, 17, 78, 10, "Old Password", kPlain),
        Edit(cp::kOldEdit, 92, 16, 68, 12, kPasswordEdit, kPasswordChars),
        Label(cp::kNewCaption, 12, 37, 78, 10, "New Password", kPlain),
        Edit(cp::kNewEdit, 92, 36, 68, 12, kPasswordEdit, kPasswordChars),
        Label(cp::kRetypeCaption, 12, 57, 78, 10, "Retype New Password", kPlain),
        Edit(cp::kRetypeEdit, 92, 56, 68, 12, kPasswordEdit, kPasswordChars),
        DefaultButton(res::kIdOk, 29, 89, "&OK"),
        Button(res::kIdCancel, 93, 89, "&Cancel"),
    };
    return d;
}

// ------------------------------------------------------------ main window

DialogTemplate MainDialog() {
    namespace m = res::main_dlg;
    // The main window is centred on the screen, has a minimise box and is marked as an application
    // window. Its menu is given by menuId below.
    DialogTemplate d = Dialog(res::kDlgMain, "Vendrik    Version 1.08", 332, 263,
                              kCaption | kSystemMenu | kMinimizeBox | kCentreOnScreen | kAppWindow);
    d.menuId = res::kMenuMain;
    // The bill list comes first, so it is first in tab order. The six command buttons follow in
    // their top-to-bottom order. In the totals frame, the 15-unit-tall this-month caption holds
    // two lines, and its value at y 220 lines up with the second of them.
    d.controls = {
        Named(Control(m::kBillList, ControlKind::ListView, 7, 7, 253, 182, "", kBorder | kSingleSel | kTabStop),
              "Bills"),
        CommandButton(m::kPayButton, 18, "Pay", res::kIconPayButton),
        CommandButton(m::kBalanceButton, 48, "Balance", res::kIconBalanceButton),
        CommandButton(m::kInfoButton, 78, " Info", res::kIconInfoButton),
        CommandButton(m::kAddButton, 108, " Add", res::kIconAddButton),
        CommandButton(m::kDeleteButton, 138, "Delete", res::kIconDeleteButton),
        CommandButton(m::kExitButton, 168, "Exit", res::kIconExitButton),
        Picture(res::kIconMain, 299, 210),
        Group(6, 193, 320, 38),
        Label(m::kBillCountCaption, 7, 201, 43, 8, "Bill Count:", kTotalsCaption),
        Label(m::kBillCountLabel, 54, 201, 22, 8, "0", kTotalsValue),
        Label(m::kTotalPaymentsCaption, 77, 201, 62, 8, "Total Payments:", kTotalsCaption),
        Label(m::kTotalPaymentsLabel, 141, 201, 59, 8, "$99999999.99", kTotalsValue),
        Label(m::kBalanceTotalCaption, 203, 201, 59, 8, "Balance Total:", kTotalsCaption),
        Label(m::kBalanceTotalLabel, 263, 201, 57, 8, "$99999999.99", kTotalsValue),
        Label(m::kPaidThisMonthCaption, 77, 212, 61, 15, "Total Payments this month:", kTotalsCaptionRight),
        Label(m::kPaidThisMonthLabel, 141, 220, 59, 8, "$99999999.99", kTotalsValue),
        Group(5, 234, 320, 22),
        Label(m::kLoginIdLabel, 11, 243, 71, 11, "LOGIN ID", kLoginId),
        Label(m::kDateLabel, 168, 243, 152, 11, "WEDNESDAY, SEPTEMBER 30, 2000", kToday),
    };
    return d;
}

// ------------------------------------------------------------ bill commands

DialogTemplate AddBillDialog() {
    namespace add = res::add_bill;
    // The add-bill dialog has a picture, one prompt, the name box and OK and Cancel, both at y 47.
    DialogTemplate d = Dialog(res::kDlgAddBill, "Add a new bill", 158, 69);
    d.controls = {
        Picture(res::kIconZero, 7, 7),
        Label(add::kPrompt, 32, 9, 119, 10, "Enter the new bill name.", kPlain),
        Edit(add::kNameEdit, 32, 25, 119, 12, kBillNameEdit, kBillNameChars),
        DefaultButton(res::kIdOk, 32, 47, "&OK"),
        Button(res::kIdCancel, 101, 47, "&Cancel"),
    };
    return d;
}

DialogTemplate RenameDialog() {
    namespace rn = res::rename;
    // The current name is shown read-only, and the new name is typed below it.
    DialogTemplate d = Dialog(res::kDlgRename, "Rename", 169, 84);
    // The new-name box is given the accessible name "Rename to" because the caption before it says
    // only "to".
    d.controls = {
        Label(rn::kCaption, 7, 6, 155, 10, "Rename", kPlainCentred),
        Edit(rn::kOldNameEdit, 7, 18, 155, 12, kShownNameEdit),
        Label(rn::kToCaption, 7, 33, 155, 10, "to", kPlainCentred),
        Named(Edit(rn::kNewNameEdit, 7, 45, 155, 12, kBillNameEdit, kBillNameChars), "Rename to"),
        DefaultButton(res::kIdOk, 27, 64, "&OK"),
        Button(res::kIdCancel, 92, 64, "&Cancel"),
    };
    return d;
}

DialogTemplate DeleteDialog() {
    namespace del = res::delete_bill;
    // In the delete dialog, Yes is the default button, so Return confirms the deletion.
    DialogTemplate d = Dialog(res::kDlgDelete, "Delete", 174, 63);
    d.controls = {
        Picture(res::kIconNotPaid, 7, 7),
        Label(del::kQuestion, 32, 8, 135, 10, "Are you sure you want to delete", kPlain),
        Edit(del::kNameEdit, 32, 21, 135, 12, kShownNameEdit),
        DefaultButton(res::kIdOk, 37, 42, "&Yes"),
        Button(res::kIdCancel, 97, 42, "&No"),
    };
    return d;
}

DialogTemplate PayDialog() {
    namespace pay = res::pay;
    DialogTemplate d = Dialog(res::kDlgPay, "Pay", 173, 98);
    // The amount box is sunken and limited to kPayAmountChars. The date box has no caption control
    // of its own with an id, so it is given the name "Date paid".
    d.controls = {
        Picture(res::kIconPaid, 7, 7),
        Label(pay::kBillNameCaption, 32, 10, 44, 10, "BILL NAME:", kPlain),
        Edit(pay::kBillNameEdit, 79, 9, 87, 12, kShownNameEdit),
        Static(7, 32, 159, 8, "How Much do you want to pay?", kCentre),
        Static(50, 47, 10, 8, "$", kRight),
        Edit(pay::kAmountEdit, 62, 45, 48, 12, kBorder | kSunken | kNoScroll | kTabStop, kPayAmountChars),
        // The day the payment was made: today unless the person picks an
        // earlier one.
        Static(22, 63, 38, 8, "&Date:", kRight),
        Named(Control(pay::kDateBox, ControlKind::DateBox, 62, 61, 60, 12, "", kTabStop), "Date paid"),
        DefaultButton(res::kIdOk, 30, 79, "&OK"),
        Button(res::kIdCancel, 93, 79, "&Cancel"),
    };
    return d;
}

DialogTemplate BalanceDialog() {
    namespace bal = res::balance;
    // Apart from the radio pair, the balance dialog's amount box takes kBalanceAmountChars.
    DialogTemplate d = Dialog(res::kDlgBalance, "Balance", 171, 87);
    // Increase carries kGroup, kTabStop and kChecked. It opens the radio pair, is where Tab enters
    // it, and is the choice already made when the dialog opens.
    d.controls = {
        Picture(res::kIconBalance, 7, 7),
        Label(bal::kQuestion, 32, 8, 132, 10, "Increase or decrease dollar amount?", kPlain),
        Label(bal::kBillNameCaption, 32, 23, 44, 10, "BILL NAME:", kPlain),
        Edit(bal::kBillNameEdit, 78, 22, 86, 12, kShownNameEdit),
        Static(30, 43, 8, 8, "$", kRight),
        Named(Edit(bal::kAmountEdit, 40, 41, 50, 12, kBorder | kNoScroll | kTabStop, kBalanceAmountChars),
              "Dollar amount"),
        Control(bal::kIncreaseRadio, ControlKind::RadioButton, 104, 38, 60, 10, "Increase",
                kGroup | kTabStop | kChecked),
        Control(bal::kDecreaseRadio, ControlKind::RadioButton, 104, 50, 60, 10, "Decrease"),
        // The OK button starts a new group, which closes the radio pair.
        Button(res::kIdOk, 30, 67, "&OK", kDefault | kGroup),
        Button(res::kIdCancel, 91, 67, "&Cancel"),
    };
    return d;
}

// ------------------------------------------------------------ schedules

DialogTemplate ScheduleDialog() {
    namespace sc = res::schedule;
    // Two characters allow a due day, or a number of reminder days, of up to 99.
    constexpr int kDayChars = 2;
    // The expected amount takes as many characters as a payment amount.
    constexpr int kAmountChars = kPayAmountChars;
    DialogTemplate d = Dialog(res::kDlgSchedule, "Schedule", 196, 118);
    // The Remove Schedule button is built with Control, not Button, because it is 72 units wide
    // rather than kButtonWidth. It sets kTabStop itself for the same reason.
    d.controls = {
        Picture(res::kIconZero, 7, 7),
        Label(sc::kBillNameCaption, 32, 10, 44, 10, "BILL NAME:", kPlain),
        Edit(sc::kBillNameEdit, 79, 9, 110, 12, kShownNameEdit),
        Static(7, 32, 70, 8, "Due &day:"),
        Edit(sc::kDueDayEdit, 79, 30, 24, 12, kInputEdit | kNoScroll, kDayChars),
        Static(7, 49, 70, 8, "E&very:"),
        Control(sc::kPeriodCombo, ControlKind::ComboBox, 79, 47, 60, 70, "", kDropDownList | kVScroll | kTabStop),
        Static(7, 66, 70, 8, "E&xpected amount:"),
        Static(71, 66, 6, 8, "$", kRight),
        Edit(sc::kExpectedEdit, 79, 64, 48, 12, kInputEdit | kNoScroll, kAmountChars),
        Static(7, 83, 70, 8, "&Remind:"),
        Edit(sc::kRemindEdit, 79, 81, 24, 12, kInputEdit | kNoScroll, kDayChars),
        Static(107, 83, 82, 8, "days before"),
        DefaultButton(res::kIdOk, 7, 99, "&OK"),
        Button(res::kIdCancel, 62, 99, "&Cancel"),
        Control(sc::kRemoveButton, ControlKind::PushButton, 117, 99, 72, kButtonHeight, "Re&move Schedule", kTabStop),
    };
    return d;
}

DialogTemplate UpcomingDialog() {
    namespace up = res::upcoming;
    // The upcoming-bills window has no menu. Its list has single selection, so Pay acts on one
    // bill at a time.
    DialogTemplate d = Dialog(res::kDlgUpcoming, "Upcoming Bills", 340, 172, kModelessWindow);
    d.controls = {
        Named(Control(up::kList, ControlKind::ListView, 7, 7, 326, 136, "", kBorder | kSingleSel | kTabStop),
              "Upcoming Bills"),
        // Return pays the selected bill.
        DefaultButton(res::kIdOk, 224, 150, "&Pay"),
        Button(res::kIdCancel, 283, 150, "&Close"),
    };
    return d;
}

// ------------------------------------------------------------ history and information

DialogTemplate HistoryDialog() {
    namespace h = res::history;
    DialogTemplate d = Dialog(res::kDlgHistory, "Payment History", 403, 191, kModelessWindow);
    // The history window has its own menu.
    d.menuId = res::kMenuHistory;
    // The history list is sorted and allows extended selection, so several entries can be chosen
    // at once. The chart has a tab stop, so it can be reached from the keyboard.
    d.controls = {
        Label(h::kBillNameLabel, 7, 7, 162, 15, "Bill Name", kTitle),
        // The caption above the list is the bill's name, set as the window opens.
        Named(Control(h::kList, ControlKind::ListBox, 7, 27, 162, 132, "",
                      kSorted | kExtendedSel | kVScroll | kBorder | kTabStop),
              "Payment History"),
        // The last two years of the list, month by month, beside it.
        Named(Control(h::kChart, ControlKind::BarChart, 176, 7, 220, 152, "", kTabStop), "Payments by Month"),
        Picture(res::kIconPaid, 7, 162),
        Label(h::kCountLabel, 31, 168, 24, 11, "Count:", kPlain),
        Label(h::kTransactionsCaption, 59, 168, 52, 11, "Transactions", kPlain),
        DefaultButton(res::kIdOk, 119, 166, "&Close"),
    };
    return d;
}

DialogTemplate BillInfoDialog() {
    namespace bi = res::bill_info;
    DialogTemplate d = Dialog(res::kDlgBillInfo, "Bill Info", 207, 247, kModelessWindow);
    // The contact and notes boxes share kNotesEdit but differ in height and limit. The balance box
    // is read-only and has no limit.
    d.controls = {
        Label(bi::kBillNameLabel, 7, 7, 193, 15, "Bill Name", kTitle),
        Label(bi::kAccountCaption, 10, 36, 73, 10, "Account Number", kPlain),
        Edit(bi::kAccountEdit, 80, 36, 105, 12, kInputEdit | kNoScroll, kAccountChars),
        Label(bi::kContactCaption, 10, 58, 57, 19, "Contact Number(s)", kPlain),
        Edit(bi::kContactEdit, 70, 57, 115, 20, kNotesEdit, kContactChars),
        Label(bi::kNotesCaption, 10, 86, 51, 19, "Additional information", kPlain),
        Edit(bi::kNotesEdit, 70, 85, 115, 70, kNotesEdit, kNotesChars),
        Picture(res::kIconBillInfo, 24, 119),
        Label(bi::kHistoryCaption, 7, 160, 67, 10, "Payment History", kPlain),
        Control(bi::kHistoryCombo, ControlKind::ComboBox, 80, 158, 106, 64, "",
                kDropDownList | kSorted | kVScroll | kTabStop),
        Label(bi::kBalanceCaption, 10, 181, 37, 13, "Balance", kPlain),
        Edit(bi::kBalanceEdit, 53, 181, 38, 13, kReadOnly | kHScroll),
        DefaultButton(res::kIdOk, 43, 222, "&OK"),
        Button(res::kIdCancel, 114, 222, "&Cancel"),
    };
    return d;
}

DialogTemplate SpendingDialog() {
    namespace sp = res::spending;
    DialogTemplate d = Dialog(res::kDlgSpending, "Spending", 344, 250, kModelessWindow);
    // The spending window has its own menu.
    d.menuId = res::kMenuSpending;
    // The year caption is built with Control so it has an id, unlike Static text. The total and
    // average labels start empty.
    d.controls = {
        Control(sp::kYearCaption, ControlKind::Static, 7, 9, 20, 8, "&Year:"),
        Control(sp::kYearCombo, ControlKind::ComboBox, 30, 7, 50, 120, "", kDropDownList | kVScroll | kTabStop),
        Named(Control(sp::kChart, ControlKind::BarChart, 7, 25, 330, 196, "", kTabStop), "Spending by Month"),
        Label(sp::kTotalCaption, 7, 230, 24, 11, "Total:", kPlain),
        Label(sp::kTotalLabel, 33, 230, 70, 11, "", kPlain),
        Label(sp::kAverageCaption, 110, 230, 62, 11, "Monthly average:", kPlain),
        Label(sp::kAverageLabel, 174, 230, 70, 11, "", kPlain),
        DefaultButton(res::kIdOk, 287, 228, "&Close"),
    };
    return d;
}

DialogTemplate RestoreBackupDialog() {
    namespace rb = res::restore_backup;
    // The restore dialog lists backups with single selection, so one backup is restored at a time.
    DialogTemplate d = Dialog(res::kDlgRestoreBackup, "Restore Backup", 220, 160);
    d.controls = {
        Control(rb::kPrompt, ControlKind::Static, 7, 7, 206, 8, "Choose the backup whose files you want back:"),
        Named(Control(rb::kList, ControlKind::ListView, 7, 19, 206, 113, "", kBorder | kSingleSel | kTabStop),
              "Backups"),
        DefaultButton(res::kIdOk, 56, 139, "&Restore"),
        Button(res::kIdCancel, 114, 139, "&Cancel"),
    };
    return d;
}

}  // namespace

const std::vector<DialogTemplate>& AllDialogTemplates() {
    // The function-local static is built on the first call and kept for the rest of the program,
    // so references and pointers into it stay valid. Its order is the order in which
    // FindDialogTemplate searches.
    static const std::vector<DialogTemplate> dialogs = {
        AboutDialog(),    PasswordDialog(), ChangePasswordDialog(), PayDialog(),
        AddBillDialog(),  NewPasswordDialog(), DeleteDialog(),      RenameDialog(),
        SupportDialog(),  HistoryDialog(),  BalanceDialog(),        MainDialog(),
        BillInfoDialog(), LoginDialog(),       ScheduleDialog(),      UpcomingDialog(),
        SpendingDialog(), RestoreBackupDialog(),
    };
    return dialogs;
}

// Searches from the start of the list and returns the first template with the id, so if two shared
// an id the later one could never be found. It returns nullptr when no template matches.
const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate& dialog : AllDialogTemplates()) {
        if (dialog.id == id) {
            // The pointer points into the static vector, so it remains valid after this function
            // returns.
            return &dialog;
        }
    }
    return nullptr;
}

}  // namespace vendriks::fw
