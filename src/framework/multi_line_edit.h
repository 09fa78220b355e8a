#pragma once

#include <QTextEdit>
#include <functional>

namespace vendriks::fw {

// A multi-line edit control with word wrap. Enter starts a new line only when
// asked to (otherwise it is left to the dialog's default button), Tab moves
// the focus, a box that must not scroll takes only what fits its visible
// area, and characters the files cannot hold are refused with a tip, as in
// an EditBox. Line breaks read back as CR LF, as the stores keep them.
class MultiLineEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit MultiLineEdit(QWidget* parent = nullptr);

    void SetWantReturn(bool on) { wantReturn_ = on; }
    void SetUpperCase(bool on) { upperCase_ = on; }
    void SetNoScroll(bool on);
    void SetMaxChars(int maxChars) { maxChars_ = maxChars; }

    // Text with CR LF line breaks; SetText accepts CR LF or LF.
    QString Text() const;
    void SetText(const QString& text);

    bool FitsVisibleArea() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QString TakeTyped(QString text);
    void EditChecked(const std::function<void()>& edit);
    bool Acceptable() const;

    bool wantReturn_ = false;
    bool upperCase_ = false;
    bool noScroll_ = false;
    int maxChars_ = 0;
};

}  // namespace vendriks::fw
