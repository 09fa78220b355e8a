#include "framework/message_box_dialog.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QIcon>
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "framework/dialog_units.h"
#include "framework/template_builder.h"
#include "framework/text.h"

namespace vendriks::fw {

namespace {

// The box's measures, in dialog units.
constexpr int kMargin = 8;          // round the body and under the buttons
constexpr int kIconGap = 8;         // between the icon and the text
constexpr int kMaxTextWidth = 240;  // longer lines wrap
constexpr int kBodyGap = 10;        // between the body and the buttons
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;
// Beside the caption, room for the title bar's close box.
constexpr int kTitleBarRoom = 40;

// The text is drawn as the static control draws it: left and top aligned,
// wrapped between words.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

struct BoxButton {
    int id;
    const char* text;
};

constexpr BoxButton kOkButton{kIdOk, "OK"};
constexpr BoxButton kYesButton{kIdYes, "&Yes"};
constexpr BoxButton kNoButton{kIdNo, "&No"};

// The first button is the default one.
std::vector<BoxButton> ButtonsOf(MessageButtons buttons) {
    if (buttons == MessageButtons::YesNo) {
        return {kYesButton, kNoButton};
    }
    return {kOkButton};
}

int EscapeResultOf(MessageButtons buttons) { return buttons == MessageButtons::YesNo ? kIdNo : kIdOk; }

// The fewest dialog units that hold the pixels.
int PixelsToDuX(int pixels, const BaseUnits& units) { return (pixels * 4 + units.x - 1) / units.x; }
int PixelsToDuY(int pixels, const BaseUnits& units) { return (pixels * 8 + units.y - 1) / units.y; }

// The icon and the text side by side, centred on each other, and the
// buttons centred under them; the box as wide as the widest of the text,
// the buttons and the caption.
std::unique_ptr<const DialogTemplate> BoxTemplate(const std::string& text, const std::string& caption,
                                                  MessageIcon icon, MessageButtons buttons) {
    DialogTemplate box;
    box.caption = caption;
    const QFont font = DialogFont(box.fontName, box.pointSize);
    const BaseUnits units = BaseUnitsOf(font);
    const QFontMetrics metrics(font);

    const QRect room(0, 0, DuToPixelsX(kMaxTextWidth, units), INT_MAX / 2);
    const QRect need = metrics.boundingRect(room, kTextFlags, ToQString(text));
    const int textWidth = PixelsToDuX(need.width(), units);
    const int textHeight = PixelsToDuY(std::max(need.height(), metrics.height()), units);
    const bool hasIcon = icon != MessageIcon::None;
    const int iconWidth = hasIcon ? PixelsToDuX(kIconControlSize, units) : 0;
    const int iconHeight = hasIcon ? PixelsToDuY(kIconControlSize, units) : 0;
    const int bodyHeight = std::max(textHeight, iconHeight);
    const int textX = kMargin + (hasIcon ? iconWidth + kIconGap : 0);

    const std::vector<BoxButton> shown = ButtonsOf(buttons);
    const int count = static_cast<int>(shown.size());
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int captionWidth = PixelsToDuX(metrics.horizontalAdvance(ToQString(caption)), units) + kTitleBarRoom;
    box.w = std::max({textX + textWidth + kMargin, rowWidth + 2 * kMargin, captionWidth});
    const int rowY = kMargin + bodyHeight + kBodyGap;
    box.h = rowY + kButtonHeight + kMargin;

    if (hasIcon) {
        box.controls.push_back(Control(MessageBoxDialog::kIconId, ControlKind::Icon, kMargin,
                                       kMargin + (bodyHeight - iconHeight) / 2, iconWidth, iconHeight, "", kNoStyle));
    }
    box.controls.push_back(Control(MessageBoxDialog::kTextId, ControlKind::Static, textX,
                                   kMargin + (bodyHeight - textHeight) / 2, textWidth, textHeight, text, kNoPrefix));
    int x = (box.w - rowWidth) / 2;
    for (const BoxButton& button : shown) {
        const bool first = button.id == shown.front().id;
        box.controls.push_back(Control(button.id, ControlKind::PushButton, x, rowY, kButtonWidth, kButtonHeight,
                                       button.text, kTabStop | (first ? kDefault | kGroup : kNoStyle)));
        x += kButtonWidth + kButtonGap;
    }
    return std::make_unique<const DialogTemplate>(std::move(box));
}

}  // namespace

MessageBoxDialog::MessageBoxDialog(const std::string& text, const std::string& caption, MessageIcon icon,
                                   MessageButtons buttons, QWidget* owner)
    : Dialog(BoxTemplate(text, caption, icon, buttons), owner), escapeResult_(EscapeResultOf(buttons)) {
    if (auto* picture = Item<QLabel>(kIconId)) {
        const QIcon kind(ToQString(MessageIconPath(DescribeIcon(icon))));
        picture->setPixmap(kind.pixmap(kIconControlSize, kIconControlSize));
    }
}

bool MessageBoxDialog::OnCommand(int id) {
    if (id == kIdCancel) {
        id = escapeResult_;  // Escape and the close box
    }
    if (id == kIdOk || id == kIdYes || id == kIdNo) {
        EndDialog(id);
        return true;
    }
    return Dialog::OnCommand(id);
}

void MessageBoxDialog::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::AltModifier);
    if (modifiers == Qt::NoModifier) {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
            if (!mnemonic.isEmpty() && mnemonic[0].key() == event->key() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    Dialog::keyPressEvent(event);
}

}  // namespace vendriks::fw
