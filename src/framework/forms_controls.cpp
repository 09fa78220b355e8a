#include "framework/forms_controls.h"

#include <QFontMetrics>
#include <QMouseEvent>

#include "framework/dialog_units.h"
#include "framework/resources.h"
#include "framework/text.h"

namespace vendriks::fw {

namespace {
constexpr int kPictureSize = 16;
constexpr int kPointerSize = 32;
// The smallest font a caption is shrunk to so that it fits.
constexpr int kSmallestCaptionPixels = 5;
}

QColor ToColor(const Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

QCursor LinkPointer(const FormsLook& look) {
    const QIcon picture = look.pointerIconId != 0 ? LoadIconResource(look.pointerIconId) : QIcon();
    if (picture.isNull()) {
        return QCursor(Qt::PointingHandCursor);
    }
    return QCursor(picture.pixmap(kPointerSize, kPointerSize), look.pointerHotX, look.pointerHotY);
}

Qt::Alignment ToAlignment(TextAlign align) {
    switch (align) {
    case TextAlign::Centre:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

QFont FormsFont(const FormsLook& look, const QFont& dialogFont) {
    QFont font = dialogFont;
    if (look.set) {
        font.setPixelSize(HundredthPointsToPixels(look.pointSizeHundredths));
        font.setBold(look.bold);
    }
    return font;
}

FormsLabel::FormsLabel(const ControlTemplate& control, const QFont& dialogFont, QWidget* parent)
    : QLabel(ToQString(control.text), parent) {
    // Forms captions show "&" as it is; they have no mnemonic.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    storedFont_ = FormsFont(control.look, dialogFont);
    setFont(storedFont_);
    if (control.look.set) {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, ToColor(control.look.text));
        colours.setColor(QPalette::Window, ToColor(control.look.back));
        setPalette(colours);
        setAutoFillBackground(true);
        setAlignment(ToAlignment(control.look.align) | Qt::AlignTop);
    } else {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    if ((control.style & kLinkPointer) != 0) {
        link_ = true;
        setCursor(LinkPointer(control.look));
    }
}

void FormsLabel::SetCaption(const QString& text) {
    setText(text);
    FitCaption();
}

void FormsLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    FitCaption();
}

// Wrapping breaks only between words: the caption wrapped to the label's
// width must fit it both ways, its widest word across and its lines down.
void FormsLabel::FitCaption() {
    const QSize room = contentsRect().size();
    if (room.width() <= 0 || room.height() <= 0) {
        return;
    }
    QFont font = storedFont_;
    const auto fits = [&](const QFont& f) {
        const QRect needed =
            QFontMetrics(f).boundingRect(QRect(0, 0, room.width(), 1 << 16), Qt::TextWordWrap, text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    while (!fits(font) && pixels > kSmallestCaptionPixels) {
        font.setPixelSize(--pixels);
    }
    if (font != this->font()) {
        setFont(font);
    }
}

void FormsLabel::Click() {
    if (isEnabled()) {
        emit Clicked();
    }
}

void FormsLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void FormsLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        Click();
    }
}

FormsButton::FormsButton(const ControlTemplate& control, const QFont& dialogFont, QWidget* parent)
    : QPushButton(ToQString(control.text), parent) {
    setFont(FormsFont(control.look, dialogFont));
    setAutoDefault(false);
    if (control.look.set) {
        // The stored caption colour is for the enabled button only; a
        // disabled one keeps the style's gray so that it looks grayed.
        QPalette colours = palette();
        colours.setColor(QPalette::Active, QPalette::ButtonText, ToColor(control.look.text));
        colours.setColor(QPalette::Inactive, QPalette::ButtonText, ToColor(control.look.text));
        setPalette(colours);
        if (control.look.pictureIconId != 0) {
            setIcon(LoadIconResource(control.look.pictureIconId));
            setIconSize(QSize(kPictureSize, kPictureSize));
        }
    }
    if ((control.style & kLinkPointer) != 0) {
        setCursor(LinkPointer(control.look));
    }
}

}  // namespace vendriks::fw
