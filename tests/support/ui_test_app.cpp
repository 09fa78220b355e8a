/*
 * Sets up Qt for tests in two calls. PrepareTestApplication sets what Qt reads when the
 * QApplication is built, and ConfigureTestApplication sets up the built application.
 */
#include "tests/support/ui_test_app.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

#include "framework/app_clock.h"
#include "framework/dialog_units.h"
#include "framework/templates.h"
#include "tests/support/ui_test_support.h"

namespace vendriks::test {

FixedClock& TestClock() {
    // One clock serves the whole process, built on first use from kTestToday and kTestTicks.
    static FixedClock clock(kTestToday, kTestTicks);
    return clock;
}

void PrepareTestApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setDesktopSettingsAware(false);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QLocale::setDefault(QLocale::c());
}

void ConfigureTestApplication() {
    QApplication::setApplicationName(QStringLiteral("vendriks"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(fw::DialogFont("MS Sans Serif", 8));
    fw::InitResources();
    fw::SetAppClock(&TestClock());
}

}  // namespace vendriks::test
