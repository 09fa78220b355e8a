// The main of every UI test executable: one deterministic application for
// all tests (offscreen, Fusion style, a fixed font and locale, no desktop
// settings, no native dialogs, a clock that stands still).

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include "framework/app_clock.h"
#include "framework/dialog_units.h"
#include "framework/templates.h"
#include "tests/support/ui_test_support.h"

namespace vendriks::test {

FixedClock& TestClock() {
    static FixedClock clock(kTestToday, kTestTicks);
    return clock;
}

}  // namespace vendriks::test

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setDesktopSettingsAware(false);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vendriks"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(vendriks::fw::DialogFont("MS Sans Serif", 8));
    vendriks::fw::InitResources();
    vendriks::fw::SetAppClock(&vendriks::test::TestClock());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
