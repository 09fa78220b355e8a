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

}  // namespace vendriks
