#pragma once

// The main window as the application sees it: made (and its first login
// prepared) while the splash picture stands, run once the splash is over.

#include <filesystem>
#include <memory>

#include "framework/dialog.h"

namespace vendriks {

// The main window on the data folder, its controls built, its list set up
// and the login's list of names read; nothing is shown yet.
std::unique_ptr<fw::Dialog> MakeMainWindow(const std::filesystem::path& dataDir);

// Saves what the main window made by MakeMainWindow holds that is not on
// disk yet, without asking anybody and without telling a failure (the old
// files stay whole): the session is ending.
void SaveWithoutAsking(fw::Dialog& mainWindow);

}  // namespace vendriks
