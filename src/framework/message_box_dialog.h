#pragma once

// The message box as a dialog of the layer: the text beside one of the four
// message icons, over a row of buttons, in the dialogs' font and face like
// every other window of the program. Its template is laid out at run time to
// fit the text.
//
// Keys as on any message box: Return presses the default button (OK or
// Yes), Escape and the close box answer OK or No, and a button's mnemonic
// letter presses it with or without Alt.

#include <string>

#include "framework/dialog.h"

namespace vendriks::fw {

class MessageBoxDialog : public Dialog {
    Q_OBJECT
public:
    // Control ids of the text and the icon; each button's id is the result
    // it ends the box with (kIdOk, kIdYes, kIdNo).
    static constexpr int kTextId = 0xFFFF;
    static constexpr int kIconId = 20;

    MessageBoxDialog(const std::string& text, const std::string& caption, MessageIcon icon, MessageButtons buttons,
                     QWidget* owner);

protected:
    bool OnCommand(int id) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int escapeResult_;
};

}  // namespace vendriks::fw
