#pragma once

// Real widgets from a dialog template: one control a kind, placed in dialog
// units, named for screen readers, in template order (the Tab order). The
// dialog at run time (dialog.h) reads and writes them by id.

#include <QFont>
#include <functional>
#include <map>
#include <vector>

#include "framework/dialog_units.h"
#include "framework/templates.h"

class QButtonGroup;
class QObject;
class QWidget;

namespace vendriks::fw {

// The side of an icon control in pixels, whatever the template's size.
constexpr int kIconControlSize = 32;

// Where the built controls send what the person does with them.
struct ControlEvents {
    // A Forms label's or Forms button's Click, by control id.
    std::function<void(int controlId)> click;
    // A push button, check box or radio button: its command, by control id.
    std::function<void(int commandId)> command;
    // Watches the radio buttons' keys (the arrows within a group).
    QObject* radioKeys = nullptr;
    // Owns the radio groups.
    QObject* groupOwner = nullptr;
};

struct BuiltControls {
    // Every control with an id, and the group of each radio button.
    std::map<int, QWidget*> items;
    std::map<int, QButtonGroup*> radioGroups;
};

// Makes the template's controls as children of client, in the dialog font
// and its base units.
BuiltControls BuildControls(const DialogTemplate& dialogTemplate, QWidget* client, const QFont& font,
                            const BaseUnits& units, const ControlEvents& events);

}  // namespace vendriks::fw
