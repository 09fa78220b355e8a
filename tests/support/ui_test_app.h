#pragma once

// One deterministic application for every UI test and UI benchmark:
// offscreen, Fusion style, a fixed font and locale, no desktop settings, no
// native dialogs, a clock that stands still.

namespace vendriks::test {

// Before the QApplication is made.
void PrepareTestApplication();
// Once it exists.
void ConfigureTestApplication();

}  // namespace vendriks::test
