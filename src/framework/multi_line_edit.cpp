#include "framework/multi_line_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>

#include "framework/edit_box.h"

namespace vendriks::fw {

namespace {
const QString kStoredLineBreak = QStringLiteral("\r\n");
// An edit control keeps about a pixel between its border and its text;
// QTextEdit's own four would leave a box two lines high room for one.
constexpr int kTextMargin = 1;
}  // namespace

MultiLineEdit::MultiLineEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(kTextMargin);
}

void MultiLineEdit::SetNoScroll(bool on) {
    noScroll_ = on;
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(policy);
}

QString MultiLineEdit::Text() const {
    QString text = toPlainText();
    text.replace(QChar('\n'), kStoredLineBreak);
    return text;
}

void MultiLineEdit::SetText(const QString& text) {
    QString plain = text;
    plain.replace(kStoredLineBreak, QStringLiteral("\n"));
    plain.remove(QChar('\r'));
    setPlainText(plain);
}

bool MultiLineEdit::FitsVisibleArea() const {
    return document()->size().height() <= viewport()->height();
}

bool MultiLineEdit::Acceptable() const {
    if (maxChars_ > 0 && Text().size() > maxChars_) {
        return false;
    }
    return !noScroll_ || FitsVisibleArea();
}

// Runs an edit and takes it back when the result breaks a limit; edits that
// make the text shorter are always kept.
void MultiLineEdit::EditChecked(const std::function<void()>& edit) {
    const QString before = toPlainText();
    const int cursor = textCursor().position();
    edit();
    const QString after = toPlainText();
    if (after == before || after.size() < before.size() || Acceptable()) {
        return;
    }
    setPlainText(before);
    QTextCursor restored = textCursor();
    restored.setPosition(qBound(0, cursor, static_cast<int>(before.size())));
    setTextCursor(restored);
}

// Typed text as the box takes it: without the characters the files cannot
// hold, which a tip names, and in capitals where the box wants them.
QString MultiLineEdit::TakeTyped(QString text) {
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QChar::LineSeparator, QChar('\n'));
    const QString refused = TakeOutUnheld(text);
    if (!refused.isEmpty()) {
        ShowRefusedTip(viewport(), cursorRect().bottomLeft(), refused);
    }
    return upperCase_ ? UpperCaseTyped(text) : text;
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (!wantReturn_ || isReadOnly())) {
        event->ignore();  // the dialog's default button
        return;
    }
    const QString typed = isReadOnly() ? event->text() : TakeTyped(event->text());
    if (typed.isEmpty() && !event->text().isEmpty()) {
        return;  // nothing the box can take
    }
    if (typed != event->text()) {
        QKeyEvent taken(event->type(), event->key(), event->modifiers(), typed, event->isAutoRepeat(),
                        static_cast<ushort>(event->count()));
        EditChecked([&] { QTextEdit::keyPressEvent(&taken); });
        return;
    }
    EditChecked([&] { QTextEdit::keyPressEvent(event); });
}

void MultiLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = TakeTyped(event->commitString());
    if (commit == event->commitString()) {
        EditChecked([&] { QTextEdit::inputMethodEvent(event); });
        return;
    }
    QInputMethodEvent taken(event->preeditString(), event->attributes());
    taken.setCommitString(commit, event->replacementStart(), event->replacementLength());
    EditChecked([&] { QTextEdit::inputMethodEvent(&taken); });
}

void MultiLineEdit::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) {
        return;
    }
    QString text = source->text();
    text.remove(QChar('\r'));
    text = TakeTyped(text);
    EditChecked([&] { insertPlainText(text); });
}

}  // namespace vendriks::fw
