#pragma once

// What a screen reader hears of the layer's controls. Qt's own accessibility
// names most of them from their texts; this adds what it cannot know: the
// name of an input from the caption beside it, the role of a radio button
// whose group (not the button) keeps it exclusive, the combo box that a
// simple combo is, and the link that a clickable Forms label is.

#include <QString>

namespace vendriks::fw {

// Installs the layer's accessibility interfaces with Qt once; every dialog
// calls it as it is built.
void InstallAccessibility();

// The text without the "&" marks of a mnemonic; "&&" stands for one "&".
QString WithoutMnemonic(const QString& text);

// The name a caption gives the control beside it: its text without the
// mnemonic marks, surrounding blanks and a closing colon or full stop
// ("&Password:" names "Password").
QString CaptionName(const QString& caption);

}  // namespace vendriks::fw
