#include "framework/forms_controls.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <vector>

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

void FormsLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool follows = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (link_ && follows && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Click();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void FormsLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QStylePainter painter(this);
    QStyleOptionFocusRect focusFrame;
    focusFrame.initFrom(this);
    focusFrame.state |= QStyle::State_KeyboardFocusChange;  // a link takes the focus from the keyboard only
    focusFrame.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focusFrame);
}

// The window's first focus goes to its first control, before it shows; the
// links join the Tab order only then, after the controls (the OK button),
// in the order they were made.
void FormsLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (link_ && focusPolicy() == Qt::NoFocus) {
        JoinTabChainLast();
    }
}

void FormsLabel::JoinTabChainLast() {
    QWidget* top = window();
    std::vector<FormsLabel*> links;
    for (FormsLabel* label : top->findChildren<FormsLabel*>()) {
        if (label->IsLink() && label->focusPolicy() == Qt::NoFocus) {
            links.push_back(label);
        }
    }
    QWidget* last = nullptr;
    for (QWidget* w = top->nextInFocusChain(); w != top && w != nullptr; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && top->isAncestorOf(w)) {
            last = w;
        }
    }
    for (FormsLabel* link : links) {
        // Tab only: a click follows the link and leaves the focus where it
        // was, so that Enter still presses the default button.
        link->setFocusPolicy(Qt::TabFocus);
        if (last != nullptr) {
            QWidget::setTabOrder(last, link);
        }
        last = link;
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
