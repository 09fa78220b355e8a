#include "framework/edit_box.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include "framework/text.h"

namespace vendriks::fw {

namespace {
// QLineEdit keeps this margin on each side of its text, and the cursor needs
// one more pixel at the end.
constexpr int kInnerMargin = 2;
constexpr int kCursorWidth = 1;
}  // namespace

QString UpperCaseTyped(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        const QChar upper = c.toUpper();
        if (IsByteCharacter(upper)) {
            c = upper;
        }
    }
    return result;
}

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &EditBox::OnTextEdited);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!reverting_) {
            accepted_ = text;
        }
    });
}

bool EditBox::Fits(const QString& text) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    const int available = contents.width() - margins.left() - margins.right() - 2 * kInnerMargin - kCursorWidth;
    QString shown = text;
    if (echoMode() == QLineEdit::Password || echoMode() == QLineEdit::PasswordEchoOnEdit) {
        const QChar mask(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, this));
        shown = QString(text.size(), mask);
    }
    return fontMetrics().horizontalAdvance(shown) <= available;
}

QString EditBox::Filtered(const QString& text) const {
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (IsByteCharacter(c)) {
            result.append(c);
        }
    }
    return upperCase_ ? UpperCaseTyped(result) : result;
}

void EditBox::OnTextEdited(const QString& text) {
    if (reverting_) {
        return;
    }
    const QString filtered = Filtered(text);
    const bool refused = noScroll_ && !Fits(filtered) && filtered.size() >= accepted_.size();
    if (!refused && filtered == text) {
        accepted_ = text;
        return;
    }
    reverting_ = true;
    const int cursor = cursorPosition();
    if (refused) {
        // What was typed does not fit: keep the text as it was before.
        const int removed = static_cast<int>(text.size() - accepted_.size());
        setText(accepted_);
        setCursorPosition(qBound(0, cursor - removed, static_cast<int>(accepted_.size())));
    } else {
        const int dropped = static_cast<int>(text.size() - filtered.size());
        setText(filtered);
        setCursorPosition(qBound(0, cursor - dropped, static_cast<int>(filtered.size())));
        accepted_ = filtered;
    }
    reverting_ = false;
}

}  // namespace vendriks::fw
