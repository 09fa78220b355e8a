#pragma once

#include <QLineEdit>

namespace vendriks::fw {

// A one-line edit control. Beyond QLineEdit it can turn typed letters into
// capitals and, when it must not scroll, take only as much text as its
// visible width shows. Both rules apply to typing and pasting alike; text
// set by the program is shown as given.
class EditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EditBox(QWidget* parent = nullptr);

    void SetUpperCase(bool on) { upperCase_ = on; }
    void SetNoScroll(bool on) { noScroll_ = on; }
    // The most characters the user may bring the text to; 0 for no limit.
    // Unlike QLineEdit's maximum length it never cuts text the program sets.
    void SetMaxChars(int maxChars) { maxChars_ = maxChars; }

    // Whether text would show in full in the visible width.
    bool Fits(const QString& text) const;

    // Every change of the text passes here; only changes the user makes
    // (typing, pasting, dropping) are checked.
    bool TakeUserInput(QString& input, int& cursor) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <typename Base>
    void AsUser(Base&& base) {
        userEditing_ = true;
        base();
        userEditing_ = false;
    }

    bool userEditing_ = false;
    bool upperCase_ = false;
    bool noScroll_ = false;
    int maxChars_ = 0;
    int shownLength_ = 0;  // the length before the change being checked
};

// Capital letters for typed text, one character for one, and only where the
// capital is itself a byte character (so "ß" and "ÿ" stay as they are).
QString UpperCaseTyped(const QString& text);

}  // namespace vendriks::fw
