#pragma once

// The main window as the application sees it: made (and its first login
// prepared) while the splash picture stands, run once the splash is over.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/dialog.h"

namespace vendriks {

// The main window on the data folder, its controls built, its list set up
// and the login's list of names read; nothing is shown yet.
std::unique_ptr<fw::Dialog> MakeMainWindow(const std::filesystem::path& dataDir);

// Saves the settings and bills of the main window made by MakeMainWindow
// without asking anybody (the old files stay whole on a failure): the
// session is ending. When a change of the person's could not be written,
// what was not saved and why; none when nothing was lost.
std::optional<std::string> SaveWithoutAsking(fw::Dialog& mainWindow);

}  // namespace vendriks
