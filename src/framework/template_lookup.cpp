// The parts of the layer that look templates up in the program's resources,
// kept apart so that the layer links without them (its tests bring their own
// templates).

#include "framework/dialog.h"
#include "framework/menu.h"

namespace vendriks::fw {

namespace {
const DialogTemplate& TemplateOrEmpty(int templateId) {
    static const DialogTemplate missing;
    const DialogTemplate* found = FindDialogTemplate(templateId);
    return found != nullptr ? *found : missing;
}

const MenuTemplate* MenuOf(int templateId) {
    const DialogTemplate* found = FindDialogTemplate(templateId);
    return found != nullptr && found->menuId != 0 ? FindMenuTemplate(found->menuId) : nullptr;
}
}  // namespace

Dialog::Dialog(int templateId, QWidget* owner) : Dialog(TemplateOrEmpty(templateId), MenuOf(templateId), owner) {}

PopupMenu::PopupMenu(const std::string& name) : name_(name) {
    const MenuTemplate* menu = FindMenuTemplate(name);
    if (menu != nullptr) {
        Build(*menu);
    }
}

}  // namespace vendriks::fw
