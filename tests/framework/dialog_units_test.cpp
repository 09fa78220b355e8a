/*
 * Checks how dialog units become pixels and which font dialogs are drawn in. A horizontal unit is
 * a quarter of the base width and a vertical unit an eighth of the base height, with the fraction
 * dropped toward zero. DuToPixels converts position and size each on its own.
 */
#include "framework/dialog_units.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace vendriks::fw {
namespace {

// With base {7, 13}, a width of 253 gives 253*7/4 = 442.75, kept as 442, and a height of 182 gives
// 182*13/8 = 295.75, kept as 295.
TEST(DialogUnits, ConvertThroughTheBaseUnitsTruncating) {
    const BaseUnits base{7, 13};
    const struct {
        int du;
        int x;
        int y;
    } cases[] = {
        {0, 0, 0},   {1, 1, 1},    {4, 7, 6},     {8, 14, 13},    {7, 12, 11},
        {332, 581, 539}, {263, 460, 427}, {-4, -7, -6},  // truncated toward zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DuToPixelsX(c.du, base), c.x) << c.du;
        EXPECT_EQ(DuToPixelsY(c.du, base), c.y) << c.du;
    }
    EXPECT_EQ(DuToPixels(7, 7, 253, 182, base), QRect(12, 11, 442, 295));
}

TEST(DialogUnits, TemplateFontIsAFixedFaceAtAFixedPixelSize) {
    const QFont font = DialogFont("MS Sans Serif", 8);
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_EQ(font.pixelSize(), 11);
    const BaseUnits base = BaseUnitsOf(font);
    EXPECT_EQ(base.x, 6);
    EXPECT_EQ(base.y, 12);
    const struct {
        int hundredths;
        int pixels;
    } forms[] = {{825, 11}, {1125, 15}, {800, 11}, {1200, 16}};
    for (const auto& f : forms) {
        EXPECT_EQ(HundredthPointsToPixels(f.hundredths), f.pixels) << f.hundredths;
    }
}

}  // namespace
}  // namespace vendriks::fw
