#pragma once

// The Forms label and command button: captions, colours and fonts stored with
// the dialog, captions and enabled state set at run time, and a Click event
// that the dialog routes by control id through its event table.

#include <QCursor>
#include <QLabel>
#include <QPushButton>

#include "framework/templates.h"

namespace vendriks::fw {

class FormsLabel : public QLabel {
    Q_OBJECT
public:
    FormsLabel(const ControlTemplate& control, const QFont& dialogFont, QWidget* parent);

    // Replaces the caption. A caption never shows cut off: one that does not
    // fit the label is drawn in a smaller font until it does.
    void SetCaption(const QString& text);
    // A label that shows the link pointer is a link (its Click opens something).
    bool IsLink() const { return link_; }
    // What a click does, for a screen reader's press of the link.
    void Click();

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A link is followed with Space or Enter, shows where the focus is, and
    // becomes a tab stop after the window's other controls once it shows.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FitCaption();
    void JoinTabChainLast();

    QFont storedFont_;
    bool pressed_ = false;
    bool link_ = false;
};

class FormsButton : public QPushButton {
    Q_OBJECT
public:
    FormsButton(const ControlTemplate& control, const QFont& dialogFont, QWidget* parent);
};

// The font and palette a Forms look asks for, on top of the dialog's own.
QFont FormsFont(const FormsLook& look, const QFont& dialogFont);
QColor ToColor(const Rgb& rgb);
// The pointer over a control with kLinkPointer.
QCursor LinkPointer(const FormsLook& look);
Qt::Alignment ToAlignment(TextAlign align);

}  // namespace vendriks::fw
