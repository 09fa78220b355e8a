#pragma once

#include <string>

namespace vendriks {

namespace fw {
class BarChart;
class Dialog;
}  // namespace fw

// Save Picture of a window with a chart: asks where, then writes the chart
// as an SVG drawing when the name ends in ".svg" and as a PNG picture
// otherwise, in one whole-file save; a save that fails is told.
void SaveChartPicture(fw::Dialog& window, const fw::BarChart& chart, const std::string& suggestedName);

}  // namespace vendriks
