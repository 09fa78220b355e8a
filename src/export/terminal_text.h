#pragma once

#include <string>
#include <string_view>

namespace vendriks {

// What may stay as it is when text is shown on a terminal.
enum class LineEnds {
    kEscape,  // a message line: every control character is escaped
    kKeep,    // data of many lines: tab, line feed and a CR before a line feed stay
};

// UTF-8 text made safe to show on a terminal: each control character (C0,
// DEL, and C1 as the UTF-8 of U+0080 to U+009F) is written as "\xHH" of its
// code, so a name cannot move the cursor, change the colours or send the
// terminal a command. Bytes that are no UTF-8 are escaped the same way, and
// every other character stays as it is.
std::string EscapeForTerminal(std::string_view utf8, LineEnds lineEnds = LineEnds::kEscape);

}  // namespace vendriks
