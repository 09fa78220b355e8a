/*
 * Filters what the user types into an EditBox. The validator installed in the constructor sends
 * every change of the text to TakeUserInput. TakeUserInput checks a change only while one of the
 * overridden user events is running, because AsUser raises userEditing_ around each base handler.
 * A checked change loses the characters no byte stands for, and the tip names the first of them.
 * It then gets capitals if the box asks for them. A shorter text is always taken; a longer one
 * must keep within the character limit and, for a box that must not scroll, the visible width.
 */
#include "framework/edit_box.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QValidator>

#include "framework/text.h"

namespace vendriks::fw {

namespace {
// QLineEdit keeps this margin on each side of its text, and the cursor needs
// one more pixel at the end.
constexpr int kInnerMargin = 2;
constexpr int kCursorWidth = 1;

const QString kRefusedTip = QStringLiteral("\"%1\" was not typed: the data files hold Western European characters only.");
const QString kRefusedUnnamedTip =
    QStringLiteral("A character was not typed: the data files hold Western European characters only.");
}  // namespace

QString UpperCaseTyped(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (const std::optional<unsigned char> byte = ByteOfCharacter(c.unicode())) {
            c = QChar(static_cast<char16_t>(CharacterOfByte(CapitalOfByte(*byte))));
        }
    }
    return result;
}

QString TakeOutUnheld(QString& text, int* cursor) {
    const qsizetype cursorAt = cursor != nullptr ? *cursor : 0;
    QString refused;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsByteCharacter(text[i])) {
            kept.append(text[i]);
            continue;
        }
        // A surrogate pair is refused and skipped as one character, so the tip never names half of
        // it.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        if (refused.isEmpty()) {
            refused = text.mid(i, length);
        }
        // Only units that lay before the original cursor move it back. With the cursor at 5 and
        // one unit taken out at 2, qBound(0, 3, 1) gives 1 and the cursor ends at 4. A pair at 4,
        // with the cursor between its halves, moves it back by 1.
        if (cursor != nullptr) {
            *cursor -= static_cast<int>(qBound(qsizetype(0), cursorAt - i, length));
        }
        // Steps over the low half of a pair; the loop's own increment adds the last step.
        i += length - 1;
    }
    text = kept;
    return refused;
}

void ShowRefusedTip(QWidget* box, QPoint at, const QString& character) {
    const QString tip = character.isEmpty() ? kRefusedUnnamedTip : kRefusedTip.arg(character);
    QToolTip::showText(box->mapToGlobal(at), tip, box);
}

namespace {
// Runs every user edit of an EditBox through its rules.
class EditRules : public QValidator {
public:
    explicit EditRules(EditBox* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int& cursor) const override {
        // Invalid makes QLineEdit drop the whole change, so the previous text stays.
        return edit_->TakeUserInput(input, cursor) ? Acceptable : Invalid;
    }

private:
    EditBox* edit_;
};
}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
    // The validator is a child of the box, so Qt deletes it with the box.
    setValidator(new EditRules(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { shownLength_ = static_cast<int>(text.size()); });
}

bool EditBox::Fits(const QString& text) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    // Example: contents 100 pixels wide with no text margins leave 100 − 4 − 1 = 95 pixels for
    // text.
    const int available = contents.width() - margins.left() - margins.right() - 2 * kInnerMargin - kCursorWidth;
    QString shown = text;
    // Password boxes draw mask characters, so the width of the mask characters is measured in
    // place of the real text.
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

bool EditBox::TakeUserInput(QString& input, int& cursor) {
    if (!userEditing_) {
        return true;  // the program's own text is shown as given
    }
    const QString refused = TakeOutUnheld(input, &cursor);
    if (!refused.isEmpty()) {
        // A box that does not show its text plainly gets the unnamed tip.
        ShowRefusedTip(this, cursorRect().bottomLeft(), echoMode() == QLineEdit::Normal ? refused : QString());
    }
    if (upperCase_) {
        input = UpperCaseTyped(input);
    }
    // Shortening is always allowed, even when the program put in more
    // than fits; growing must stay within the limit and the visible width.
    if (input.size() < shownLength_) {
        return true;
    }
    // With maxChars_ at 10, growing from 10 to 11 characters is refused, while a 12-character text
    // set by the program can still be cut to 11.
    if (maxChars_ > 0 && input.size() > maxChars_) {
        return false;
    }
    return !noScroll_ || Fits(input);
}

}  // namespace vendriks::fw
