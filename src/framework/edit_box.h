#pragma once

#include <QLineEdit>

namespace vendriks::fw {

// A one-line edit control. Beyond QLineEdit it refuses characters the files
// cannot hold, with a tip that says so, can turn typed letters into capitals
// and, when it must not scroll, takes only as much text as its visible width
// shows. These rules apply to typing and pasting alike; text set by the
// program is shown as given.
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
    bool TakeUserInput(QString& input, int& cursor);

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
// files hold the capital too (so "ß" and "µ" stay as they are).
QString UpperCaseTyped(const QString& text);

// Takes out of typed text the characters no byte stands for, moving the
// cursor (when given) back over those before it. Returns the first of them,
// whole where it takes two UTF-16 units, or an empty string for none.
QString TakeOutUnheld(QString& text, int* cursor = nullptr);

// Tells in a tip at the point of the box that a typed character was not
// taken, and why. An empty character is left unnamed, as a password box
// must not show what was typed.
void ShowRefusedTip(QWidget* box, QPoint at, const QString& character);

}  // namespace vendriks::fw
