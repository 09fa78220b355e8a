#pragma once

// Dialog units: positions and sizes in the templates are measured in quarters
// of the dialog font's average character width (x) and eighths of its height
// (y), so a dialog keeps its proportions whatever the font.

#include <QFont>
#include <QRect>
#include <string>

namespace vendriks::fw {

struct BaseUnits {
    int x = 0;  // average character width in pixels
    int y = 0;  // character height in pixels
};

// The font a template names, mapped to a font present on every machine we
// run on, at a fixed pixel size so layout does not depend on the screen.
QFont DialogFont(const std::string& fontName, int pointSize);

// Pixels for a point size at the 96 dots per inch the templates were laid
// out for; hundredths of a point for the Forms controls.
int PointsToPixels(int pointSize);
int HundredthPointsToPixels(int hundredths);

BaseUnits BaseUnitsOf(const QFont& font);

int DuToPixelsX(int du, const BaseUnits& base);
int DuToPixelsY(int du, const BaseUnits& base);
QRect DuToPixels(int x, int y, int w, int h, const BaseUnits& base);

}  // namespace vendriks::fw
