// The main of the window benchmarks: one application on the offscreen
// platform, set up as the window tests set theirs (Fusion style, a fixed font
// and locale, no desktop settings, a clock that stands still).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

#include "core/clock.h"
#include "framework/app_clock.h"
#include "framework/dialog_units.h"
#include "framework/templates.h"

int main(int argc, char** argv) {
    using namespace vendriks;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setDesktopSettingsAware(false);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(fw::DialogFont("MS Sans Serif", 8));
    fw::InitResources();
    FixedClock clock(Date{2026, 12, 12});
    fw::SetAppClock(&clock);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
