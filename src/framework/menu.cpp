/*
 * Builds Qt menus from menu templates and keeps, by command id, the actions made for leaf items,
 * so that callers can enable, check, rename and query them later. MenuItems::Build walks a
 * template recursively, adding separators, submenus that take their parent's font, and leaf
 * actions whose triggered signal calls back with the item's id. MenuBar lays out the bar and moves
 * the Help items to its right end with a separator that its style honours. PopupMenu builds into
 * its own QMenu and records the chosen id instead of dispatching it. FollowEnabled ties one set's
 * actions to another set's enabled state.
 */
#include "framework/menu.h"

#include <QProxyStyle>

#include "framework/dialog_units.h"
#include "framework/text.h"

namespace vendriks::fw {

// Each setter returns whether the id names an item; an unknown id changes nothing and gives false.
bool MenuItems::Enable(int commandId, bool on) {
    QAction* action = Action(commandId);
    if (action != nullptr) {
        action->setEnabled(on);
    }
    return action != nullptr;
}

bool MenuItems::Check(int commandId, bool on) {
    QAction* action = Action(commandId);
    if (action != nullptr) {
        // An item that the template did not make checkable becomes checkable here, since a plain
        // action ignores setChecked.
        action->setCheckable(true);
        action->setChecked(on);
    }
    return action != nullptr;
}

bool MenuItems::Has(int commandId) const { return Action(commandId) != nullptr; }

bool MenuItems::IsEnabled(int commandId) const {
    const QAction* action = Action(commandId);
    return action != nullptr && action->isEnabled();
}

bool MenuItems::IsChecked(int commandId) const {
    const QAction* action = Action(commandId);
    return action != nullptr && action->isChecked();
}

QAction* MenuItems::Action(int commandId) const {
    const auto found = actions_.find(commandId);
    return found != actions_.end() ? found->second : nullptr;
}

bool MenuItems::SetText(int commandId, const std::string& text) {
    QAction* action = Action(commandId);
    if (action != nullptr) {
        action->setText(ToQString(text));
    }
    return action != nullptr;
}

std::string MenuItems::Text(int commandId) const {
    const QAction* action = Action(commandId);
    return action != nullptr ? ToStdString(action->text()) : std::string();
}

std::vector<int> MenuItems::CommandIds() const {
    std::vector<int> ids;
    for (const auto& entry : actions_) {
        ids.push_back(entry.first);
    }
    return ids;
}

void MenuItems::Build(QMenu& menu, const std::vector<MenuItemTemplate>& items,
                      const std::function<void(int)>& onCommand) {
    for (const MenuItemTemplate& item : items) {
        // A separator item adds only the line; its other fields are not read.
        if ((item.flags & kMenuSeparator) != 0) {
            menu.addSeparator();
            continue;
        }
        if (!item.children.empty()) {
            QMenu* sub = menu.addMenu(ToQString(item.text));
            // A submenu drops down as a window of its own, so it copies the parent's font; a
            // grayed submenu disables everything in it.
            sub->setFont(menu.font());
            sub->setEnabled((item.flags & kMenuGrayed) == 0);
            Build(*sub, item.children, onCommand);
            continue;
        }
        // Text after a tab is drawn right-aligned as the accelerator hint.
        QAction* action = menu.addAction(ToQString(item.text));
        action->setCheckable((item.flags & kMenuChecked) != 0);
        action->setChecked((item.flags & kMenuChecked) != 0);
        action->setEnabled((item.flags & kMenuGrayed) == 0);
        // Each key string becomes one shortcut, so an item can have several; an item with no keys
        // gets no shortcut.
        QList<QKeySequence> keys;
        for (const std::string& key : item.keys) keys.push_back(QKeySequence(ToQString(key)));
        action->setShortcuts(keys);
        const int id = item.id;
        // The id is copied into the lambda, and the action is the context object, so the
        // connection ends when the action is deleted.
        QObject::connect(action, &QAction::triggered, action, [onCommand, id] { onCommand(id); });
        actions_.emplace(id, action);
    }
}

void MenuItems::FollowEnabled(const MenuItems& commands) {
    for (const auto& entry : actions_) {
        QAction* action = entry.second;
        QAction* command = commands.Action(entry.first);
        // Ids missing from commands are skipped, and so is an action that is the command itself,
        // which would otherwise follow its own state.
        if (command == nullptr || command == action) {
            continue;
        }
        // The state is copied once now and again on every change to the command; with the action
        // as context, the connection ends when the action goes.
        action->setEnabled(command->isEnabled());
        QObject::connect(command, &QAction::changed, action,
                         [action, command] { action->setEnabled(command->isEnabled()); });
    }
}

namespace {
// A separator in the bar sends the menus after it to the right end, so that
// the Help menu stands there as one of the bar's own menus: reached with the
// arrow keys from the others and read by a screen reader with them.
class RightEndAfterSeparatorStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only with this hint does the bar honour a separator by moving the menus after it to the
        // right; every other hint is the base style's.
        if (hint == SH_DrawMenuBarSeparator) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}  // namespace

// A menu drops down as a window of its own, which takes the desktop's menu
// font unless it is given one: every menu shows the font of its window.
MenuBar::MenuBar(const MenuTemplate& menu, std::function<void(int)> onCommand, QWidget* parent) : QMenuBar(parent) {
    // The bar stays inside the window instead of going to the platform's own menu bar.
    setNativeMenuBar(false);
    if (parent != nullptr) {
        setFont(parent->font());
    }
    auto* style = new RightEndAfterSeparatorStyle;
    // Parenting the style to the bar deletes it with the bar, since setStyle does not give the
    // widget ownership.
    style->setParent(this);
    setStyle(style);
    bool atRightEnd = false;
    for (const MenuItemTemplate& item : menu.items) {
        QMenuBar* bar = this;
        // Only the first Help item adds the separator; any later top items follow it at the right
        // end as well.
        if ((item.flags & kMenuHelp) != 0 && !atRightEnd) {
            addSeparator();
            atRightEnd = true;
        }
        // A top item without children becomes an action on the bar itself and is not recorded in
        // items_, so Enable and the other lookups cannot reach it.
        if (item.children.empty()) {
            QAction* action = bar->addAction(ToQString(item.text));
            action->setEnabled((item.flags & kMenuGrayed) == 0);
            const int id = item.id;
            connect(action, &QAction::triggered, this, [onCommand, id] { onCommand(id); });
            continue;
        }
        QMenu* top = bar->addMenu(ToQString(item.text));
        top->setFont(font());
        top->setEnabled((item.flags & kMenuGrayed) == 0);
        items_.Build(*top, item.children, onCommand);
    }
}

PopupMenu::PopupMenu(const MenuTemplate& menu) { Build(menu); }

// Pop-up menus show the font of the dialogs.
void PopupMenu::Build(const MenuTemplate& menu) {
    valid_ = true;
    // A default DialogTemplate supplies the dialogs' font name and point size.
    const DialogTemplate dialogs;
    menu_.setFont(DialogFont(dialogs.fontName, dialogs.pointSize));
    name_ = menu.name;
    // A template holding a single top item with children is treated as a wrapper, and its children
    // become the menu's items; for example, File with Open and Save shows Open and Save directly.
    const bool wrapped = menu.items.size() == 1 && !menu.items.front().children.empty();
    const std::vector<MenuItemTemplate>& items = wrapped ? menu.items.front().children : menu.items;
    // Choosing an item records its id in chosen_ instead of running a command.
    items_.Build(menu_, items, [this](int id) { chosen_ = id; });
}

bool PopupMenu::Choose(int commandId) {
    QAction* action = items_.Action(commandId);
    // A missing or grayed item is refused; otherwise trigger takes the same path as a click, which
    // sets chosen_.
    if (action == nullptr || !action->isEnabled()) {
        return false;
    }
    action->trigger();
    return true;
}

}  // namespace vendriks::fw
