/*
 * Saves a history chart as a picture file: the person picks a path, the path's ending picks the
 * format, and the bytes are written whole through SaveFileAtomically on the system file layer; a
 * failed save is told in a stop message box built from string resources.
 */
#include "history/chart_picture_dlg.h"

#include <QByteArray>
#include <filesystem>
#include <string_view>

#include "core/data_file.h"
#include "core/file_layer.h"
#include "framework/bar_chart.h"
#include "framework/dialog.h"
#include "framework/templates.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace {

namespace str = res::str;

const char* const kSvgExtension = ".svg";

// Compares the path's last four characters with ".svg", folding only ASCII capitals, so
// "CHART.SVG" matches and a path shorter than four characters never does.
bool EndsWithSvg(const std::string& path) {
    const std::string extension = kSvgExtension;
    if (path.size() < extension.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const char c = path[path.size() - extension.size() + i];
        if (static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != extension[i]) return false;
    }
    return true;
}

}  // namespace

void SaveChartPicture(fw::Dialog& window, const fw::BarChart& chart, const std::string& suggestedName) {
    const std::string path = fw::GetUserInterface().ChooseSaveFile(
        &window, fw::LoadStringResource(str::kSavePictureCaption), suggestedName,
        fw::LoadStringResource(str::kPictureFilters));
    // An empty path means the person cancelled, so nothing is written.
    if (path.empty()) return;
    // Any other ending, or none, gives PNG.
    const QByteArray picture = chart.Picture(EndsWithSvg(path) ? fw::PictureFormat::Svg : fw::PictureFormat::Png);
    const SaveResult saved = SaveFileAtomically(SystemFileLayer(), std::filesystem::path(path),
                                                std::string_view(picture.constData(), static_cast<std::size_t>(picture.size())));
    if (!saved) {
        window.MessageBox(fw::LoadStringResource(str::kSaveFailedStart) + path +
                              fw::LoadStringResource(str::kFileRefusedMiddle) +
                              DescribeFileProblem(saved.problem, saved.error) +
                              fw::LoadStringResource(str::kPictureNotSavedEnd),
                          fw::LoadStringResource(str::kSaveFailedCaption), fw::MessageIcon::Stop);
    }
}

}  // namespace vendriks
