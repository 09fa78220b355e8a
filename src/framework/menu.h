#pragma once

// Menus built from menu templates: a window's menu bar and the pop-up menus
// shown at the cursor. Items are found, checked and grayed by command id.

#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/templates.h"

namespace vendriks::fw {

// The command items of a built menu, by command id.
class MenuItems {
public:
    // False when there is no such item.
    bool Enable(int commandId, bool on);
    bool Check(int commandId, bool on);
    bool Has(int commandId) const;
    bool IsEnabled(int commandId) const;
    bool IsChecked(int commandId) const;
    QAction* Action(int commandId) const;
    // The item text as the template gives it ("&" and "\t" included), or as
    // SetText last set it.
    std::string Text(int commandId) const;
    bool SetText(int commandId, const std::string& text);
    std::vector<int> CommandIds() const;

    // Adds the template's items to menu; chosen items call onCommand.
    void Build(QMenu& menu, const std::vector<MenuItemTemplate>& items, const std::function<void(int)>& onCommand);

    // Each item that commands also has is enabled and grayed with that item
    // from now on, so that a command has one state wherever it is offered.
    void FollowEnabled(const MenuItems& commands);

private:
    std::map<int, QAction*> actions_;
};

// A window's menu bar. The Help menu goes to the right end.
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    MenuBar(const MenuTemplate& menu, std::function<void(int)> onCommand, QWidget* parent);
    MenuItems& Items() { return items_; }
    const MenuItems& Items() const { return items_; }

private:
    MenuItems items_;
};

// A pop-up menu loaded by name. A template whose only item is a sub-menu
// shows that sub-menu's items, the way pop-ups are kept in the resources.
class PopupMenu {
public:
    explicit PopupMenu(const MenuTemplate& menu);
    // Loads the named template; IsValid is false when there is none.
    explicit PopupMenu(const std::string& name);

    bool IsValid() const { return valid_; }
    const std::string& Name() const { return name_; }
    MenuItems& Items() { return items_; }
    const MenuItems& Items() const { return items_; }
    QMenu& Menu() { return menu_; }

    // The command whose action was triggered, 0 when none was chosen.
    int ChosenCommand() const { return chosen_; }
    // Chooses an item as a click would: only an enabled item counts.
    bool Choose(int commandId);

private:
    void Build(const MenuTemplate& menu);

    bool valid_ = false;
    std::string name_;
    QMenu menu_;
    MenuItems items_;
    int chosen_ = 0;
};

}  // namespace vendriks::fw
