/*
 * Holds which UserInterface is in use and names message icons and button sets in words; an
 * installed implementation wins over the desktop one, which is built on first use.
 */
#include "framework/user_interface.h"

#include "framework/desktop_user_interface.h"

namespace vendriks::fw {

namespace {
UserInterface* installed = nullptr;
}

UserInterface& GetUserInterface() {
    static DesktopUserInterface desktop;
    return installed != nullptr ? *installed : desktop;
}

void SetUserInterface(UserInterface* ui) { installed = ui; }

std::string DescribeIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return "stop";
    case MessageIcon::Exclamation:
        return "exclamation";
    case MessageIcon::Question:
        return "question";
    case MessageIcon::Information:
        return "information";
    case MessageIcon::None:
        break;
    }
    // None, or any value the switch does not list, reads as "none".
    return "none";
}

std::string DescribeButtons(MessageButtons buttons) { return buttons == MessageButtons::YesNo ? "Yes/No" : "OK"; }

}  // namespace vendriks::fw
