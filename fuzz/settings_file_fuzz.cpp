// Settings files from any bytes, read with each layout of widths: showDay is
// 0 or 1, every width is either kept or within 0 to 500, and the settings
// read are written in a form that reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bills/settings_file.h"

namespace {

// Not a width the reader can produce, so a kept width is recognised.
constexpr int kKept = -7;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const vendriks::FileVersion& version :
         {vendriks::FileVersion{}, vendriks::FileVersion{103}, vendriks::FileVersion{108}}) {
        vendriks::Settings settings;
        settings.showDay = 1;
        settings.columnWidths = {kKept, kKept, kKept, kKept};
        vendriks::ReadSettings(bytes, version, settings);
        Check(settings.showDay == 0 || settings.showDay == 1);
        for (int width : settings.columnWidths) Check(width == kKept || (width >= 0 && width <= 500));

        for (int& width : settings.columnWidths) {
            if (width == kKept) width = 0;
        }
        vendriks::Settings again;
        vendriks::ReadSettings(vendriks::WriteSettings(settings), vendriks::kCurrentFileVersion, again);
        Check(again.showDay == settings.showDay);
        Check(again.columnWidths == settings.columnWidths);
    }
    return 0;
}
