// The menu bars of the main window and the payment history and spending
// windows, and the two pop-up menus of the bill list.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/templates.h"
#include "res/resource_ids.h"

namespace vendriks::fw {
namespace {

namespace cmd = res::cmd;

// Builds a plain command item from its text, command id and flags, which are none by default. The
// sub-item and key lists are left empty. A label such as "E&xit\tAlt+F4" therefore shows its
// shortcut only in its text, because the item's key list stays empty.
MenuItemTemplate Item(const char* text, int id, std::uint32_t flags = kMenuNone) {
    return {text, id, flags, {}, {}};
}

// An item chosen by keys as well, the first of them shown beside it.
MenuItemTemplate KeyItem(const char* text, int id, std::vector<std::string> keys, std::uint32_t flags = kMenuNone) {
    // The key vector is moved into the item and keeps the order given. For Redo, kRedo therefore
    // comes before kRedoAlso.
    return {text, id, flags, {}, std::move(keys)};
}

// A separator has no text and command id 0. Only its kMenuSeparator flag sets it apart from an
// item.
MenuItemTemplate Separator() {
    return {"", 0, kMenuSeparator, {}, {}};
}

// A sub-menu has command id 0 and no keys of its own, and its children are moved in. A flag given
// here, such as kMenuHelp on the main menu's Help entry, belongs to the sub-menu itself.
MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> children,
                       std::uint32_t flags = kMenuNone) {
    return {text, 0, flags, std::move(children), {}};
}

// The main window's bar is numbered kMenuMain and left unnamed; FindMenuTemplate relies on that to
// tell bars from pop-ups. Ten items start grayed, among them Undo and Redo, while Show Day and
// Save Password start checked.
MenuTemplate MainMenu() {
    return {res::kMenuMain, "",
            {
                Popup("&File", {Item("&Log Out", cmd::kLogOut), Separator(),
                                Item("&Save Changes", cmd::kSaveChanges),
                                Item("Restore &Backup...", cmd::kRestoreBackup), Separator(),
                                Item("E&xit\tAlt+F4", cmd::kExit)}),
                Popup("&Edit", {KeyItem("&Undo", cmd::kUndo, {res::keys::kUndo}, kMenuGrayed),
                                KeyItem("R&edo", cmd::kRedo, {res::keys::kRedo, res::keys::kRedoAlso}, kMenuGrayed),
                                Separator(), Item("&Add Bill...", cmd::kAddBill), Separator(),
                                Item("&Pay Bill...", cmd::kPayBill, kMenuGrayed),
                                Item("&Balance...", cmd::kModifyBalance, kMenuGrayed),
                                Item("&Delete Bill", cmd::kDeleteBill, kMenuGrayed), Separator(),
                                Item("&Rename Bill...", cmd::kRenameBill, kMenuGrayed)}),
                Popup("&Options", {Item("Show &Day", cmd::kShowDay, kMenuChecked), Separator(),
                                   Item("&Change Password...", cmd::kChangePassword),
                                   Item("&Save Password", cmd::kSavePassword, kMenuChecked)}),
                Popup("&Advance", {Item("Delete &All Bills", cmd::kDeleteAll), Separator(),
                                   Item("&Reset Balance to Zero", cmd::kResetBalance, kMenuGrayed)}),
                Popup("&Details", {Item("&Info", cmd::kBillInfo, kMenuGrayed),
                                   Item("Payment &History", cmd::kPaymentHistory, kMenuGrayed),
                                   Item("S&pending", cmd::kSpending), Separator(),
                                   Item("&Schedule...", cmd::kSchedule, kMenuGrayed),
                                   Item("&Upcoming Bills", cmd::kUpcomingBills)}),
                Popup("&Help",
                      {Item("&Contents", cmd::kHelpContents), Item("&Help Topics", cmd::kHelpTopics),
                       Separator(), Item("&Support", cmd::kSupport), Separator(),
                       Item("&About", cmd::kAbout)},
                      kMenuHelp),
            }};
}

// The payment history window's bar uses the same kSavePicture id as the spending bar. Its exit
// command, kHistoryExit, is its own.
MenuTemplate HistoryMenu() {
    return {res::kMenuHistory, "",
            {
                Popup("&File", {Item("Save &Picture...", cmd::kSavePicture), Separator(),
                                Item("E&xit\tAlt+F4", cmd::kHistoryExit)}),
                Popup("&Options", {Item("&Clear History", cmd::kClearHistory),
                                   Item("&Delete Selected", cmd::kDeleteSelected)}),
            }};
}

// This bar holds a File menu only. Its exit sends kSpendingExit, distinct from the main and
// history exits.
MenuTemplate SpendingMenu() {
    return {res::kMenuSpending, "",
            {
                Popup("&File", {Item("Save &Picture...", cmd::kSavePicture), Separator(),
                                Item("E&xit\tAlt+F4", cmd::kSpendingExit)}),
            }};
}

// A pop-up menu resource holds one sub-menu; that sub-menu is what is shown.
MenuTemplate BillPopupMenu() {
    // Pop-ups take id 0 and are found only by name. The Bill menu nests a Balance sub-menu and
    // reuses the main menu's command ids, so each choice sends the same command as its main-menu
    // twin. Unlike there, none of its items starts grayed.
    return {0, res::kPopupBill,
            {Popup("Bill", {Item("&Pay...", cmd::kPayBill),
                            Popup("&Balance", {Item("&Modify...", cmd::kModifyBalance),
                                               Item("&Reset Balance", cmd::kResetBalance)}),
                            Item("&Delete", cmd::kDeleteBill), Item("Re&name...", cmd::kRenameBill),
                            Separator(), Item("Payment &History", cmd::kPaymentHistory),
                            Item("&Info", cmd::kBillInfo)})}};
}

// Its Show Day item carries no kMenuChecked flag, unlike the main menu's, though it sends the same
// kShowDay command.
MenuTemplate ListPopupMenu() {
    return {0, res::kPopupNoBill,
            {Popup("List", {Item("&Add Bill...", cmd::kAddBill), Separator(),
                            Item("&Show Day", cmd::kShowDay), Separator(),
                            Item("Delete &All", cmd::kDeleteAll)})}};
}

// The five templates are built once, on the first call, and never changed afterwards. The pointers
// FindMenuTemplate returns therefore stay valid for the rest of the program. C++ runs a local
// static's initialisation once, even when threads race on the first call.
const std::vector<MenuTemplate>& AllMenus() {
    // This order is the search order of both lookups, so with duplicate ids or names the earlier
    // template wins.
    static const std::vector<MenuTemplate> menus = {MainMenu(), HistoryMenu(), SpendingMenu(), BillPopupMenu(),
                                                    ListPopupMenu()};
    return menus;
}

}  // namespace

const MenuTemplate* FindMenuTemplate(int id) {
    // Without this guard, id 0 would match BillPopupMenu, the first template with id 0, and a
    // lookup by number would return a pop-up.
    if (id == 0) {
        return nullptr;  // pop-up menus have no number
    }
    for (const MenuTemplate& menu : AllMenus()) {
        if (menu.id == id) {
            return &menu;
        }
    }
    // An id that matches no bar also gives nullptr, so callers must check the result.
    return nullptr;
}

const MenuTemplate* FindMenuTemplate(const std::string& name) {
    // Without this guard, an empty name would match MainMenu, the first unnamed template.
    if (name.empty()) {
        return nullptr;  // menu bars have no name
    }
    for (const MenuTemplate& menu : AllMenus()) {
        // The comparison is exact and case-sensitive, so "popupmenu1" finds nothing.
        if (menu.name == name) {
            return &menu;
        }
    }
    return nullptr;
}

}  // namespace vendriks::fw
