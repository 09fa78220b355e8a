/*
 * Draws group boxes so that the frame's top line runs through the middle of the title.
 * subControlRect places the frame half a line below the top, the title on the top row one average
 * character in, and the contents under the full title height. drawComplexControl takes these
 * rectangles from subControlRect, clips the title out of the frame and draws the title over the
 * gap. Any other control, or an option that is not a group box option, goes to the base style
 * unchanged.
 */
#include "framework/group_box_style.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <qdrawutil.h>

namespace vendriks::fw {

namespace {
// Blank pixels on each side of the title, where the line stops.
constexpr int kTitlePadding = 2;
// Pixels between the frame and what it holds.
constexpr int kContentsMargin = 3;
}  // namespace

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl subControl, const QWidget* widget) const {
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || group == nullptr) {
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    const QFontMetrics& metrics = group->fontMetrics;
    const QRect& rect = group->rect;
    switch (subControl) {
    case SC_GroupBoxFrame:
        return rect.adjusted(0, metrics.height() / 2, 0, 0);
    case SC_GroupBoxLabel: {
        // The padding on both sides leaves the blank pixels where the line stops, and the width is
        // capped at the box's width so a long title never passes its right edge.
        const int width = metrics.horizontalAdvance(group->text) + 2 * kTitlePadding;
        return QRect(rect.x() + metrics.averageCharWidth(), rect.y(), std::min(width, rect.width()), metrics.height());
    }
    case SC_GroupBoxContents:
        // The contents start a full line down, below the title, and stay kContentsMargin in from
        // the other three sides.
        return rect.adjusted(kContentsMargin, metrics.height(), -kContentsMargin, -kContentsMargin);
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

void GroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || group == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect title = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
    if ((group->subControls & SC_GroupBoxFrame) != 0) {
        painter->save();
        // Without a title the frame is drawn whole; with one, the title's rectangle is cut out of
        // the clip so the line stops at its padding.
        QRegion around(group->rect);
        if (!group->text.isEmpty()) {
            around -= title;
        }
        painter->setClipRegion(around);
        // An etched line: a dark line with a light one beside it.
        qDrawShadeRect(painter, subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget), group->palette, true);
        // Restoring drops the clip, which would otherwise keep the title, drawn next, from
        // showing.
        painter->restore();
    }
    if ((group->subControls & SC_GroupBoxLabel) != 0 && !group->text.isEmpty()) {
        // TextShowMnemonic underlines the letter after an ampersand instead of showing the
        // ampersand; centring puts the padding equally on both sides of the text.
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic;
        // A disabled box draws its title in the palette's disabled colour.
        drawItemText(painter, title, flags, group->palette, (group->state & State_Enabled) != 0, group->text,
                     QPalette::WindowText);
    }
}

}  // namespace vendriks::fw
