#include "framework/dialog_units.h"

#include <QFontMetrics>

namespace vendriks::fw {

namespace {
// Every dialog font of the templates is drawn with this face; it comes with
// the system and has the same metrics everywhere.
constexpr const char* kDialogFace = "Liberation Sans";
constexpr int kTemplateDpi = 96;
constexpr int kPointsPerInch = 72;
// The base width is the mean advance over the 52 letters, rounded.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAlphabetLength = 52;
}  // namespace

int PointsToPixels(int pointSize) {
    return (pointSize * kTemplateDpi + kPointsPerInch / 2) / kPointsPerInch;
}

int HundredthPointsToPixels(int hundredths) {
    const int divisor = kPointsPerInch * 100;
    return (hundredths * kTemplateDpi + divisor / 2) / divisor;
}

QFont DialogFont(const std::string& /*fontName*/, int pointSize) {
    QFont font(QString::fromLatin1(kDialogFace));
    font.setPixelSize(PointsToPixels(pointSize > 0 ? pointSize : 8));
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

BaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QString::fromLatin1(kAlphabet));
    BaseUnits base;
    base.x = (width / (kAlphabetLength / 2) + 1) / 2;
    base.y = metrics.height();
    return base;
}

int DuToPixelsX(int du, const BaseUnits& base) { return du * base.x / 4; }
int DuToPixelsY(int du, const BaseUnits& base) { return du * base.y / 8; }

QRect DuToPixels(int x, int y, int w, int h, const BaseUnits& base) {
    return QRect(DuToPixelsX(x, base), DuToPixelsY(y, base), DuToPixelsX(w, base), DuToPixelsY(h, base));
}

}  // namespace vendriks::fw
