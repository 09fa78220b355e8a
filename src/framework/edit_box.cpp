#include "framework/edit_box.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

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

namespace {
// Runs every user edit of an EditBox through its rules.
class EditRules : public QValidator {
public:
    explicit EditRules(EditBox* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int& cursor) const override {
        return edit_->TakeUserInput(input, cursor) ? Acceptable : Invalid;
    }

private:
    EditBox* edit_;
};
}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new EditRules(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { shownLength_ = static_cast<int>(text.size()); });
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

void EditBox::keyPressEvent(QKeyEvent* event) {
    AsUser([&] { QLineEdit::keyPressEvent(event); });
}
void EditBox::inputMethodEvent(QInputMethodEvent* event) {
    AsUser([&] { QLineEdit::inputMethodEvent(event); });
}
void EditBox::dropEvent(QDropEvent* event) {
    AsUser([&] { QLineEdit::dropEvent(event); });
}
void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    AsUser([&] { QLineEdit::contextMenuEvent(event); });
}
void EditBox::mouseReleaseEvent(QMouseEvent* event) {
    AsUser([&] { QLineEdit::mouseReleaseEvent(event); });  // pasting the selection
}

bool EditBox::TakeUserInput(QString& input, int& cursor) const {
    if (!userEditing_) {
        return true;  // the program's own text is shown as given
    }
    QString kept;
    kept.reserve(input.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (IsByteCharacter(input[i])) {
            kept.append(input[i]);
        } else if (i < cursor) {
            --cursor;
        }
    }
    input = upperCase_ ? UpperCaseTyped(kept) : kept;
    // Shortening is always allowed, even when the program put in more
    // than fits; growing must stay within the limit and the visible width.
    if (input.size() < shownLength_) {
        return true;
    }
    if (maxChars_ > 0 && input.size() > maxChars_) {
        return false;
    }
    return !noScroll_ || Fits(input);
}

}  // namespace vendriks::fw
