#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

namespace vendriks::fw {

// An icon resource by number; an empty icon when the program carries none.
QIcon LoadIconResource(int iconId);
// A named bitmap resource drawn at its own size (in device-independent
// pixels, at the screen's pixel ratio); a null pixmap when missing.
QPixmap LoadBitmapResource(const std::string& name);

}  // namespace vendriks::fw
