#pragma once

// The look of a group box that the dialog templates were laid out for: the
// frame's top line runs through the middle of the title, which interrupts
// it, so that the controls placed just under the title sit inside the frame.
// (Styles that put the title above the frame move the line down, under the
// first row of controls.)

#include <QProxyStyle>

namespace vendriks::fw {

class GroupBoxStyle : public QProxyStyle {
    Q_OBJECT
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override;
};

}  // namespace vendriks::fw
