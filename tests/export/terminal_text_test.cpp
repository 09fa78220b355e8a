/*
 * Checks EscapeForTerminal case by case, each case giving input bytes, a LineEnds choice and the
 * exact text expected on screen. Printable UTF-8 passes through unchanged, while control bytes, C1
 * controls and bytes that form no UTF-8 each become a backslash-x escape with two uppercase hex
 * digits. With kKeep, CR LF, LF and tab pass through, but a lone CR is still escaped.
 */
#include "export/terminal_text.h"

#include <gtest/gtest.h>

namespace vendriks {
namespace {

TEST(TerminalText, ControlCharactersAreEscapedAndTextStays) {
    struct Case {
        const char* name;
        std::string text;
        LineEnds lineEnds;
        std::string shown;
    };
    // A C1 control arrives as two UTF-8 bytes but is escaped by its code point, so "\xC2\x9B"
    // shows as the single escape \x9B, the same as the bare byte 0x9B in the "no UTF-8" case.
    const Case cases[] = {
        {"plain and accented", "RENT caf\xC3\xA9 \xE2\x82\xAC", LineEnds::kEscape, "RENT caf\xC3\xA9 \xE2\x82\xAC"},
        {"escape sequence", "a\x1b[2Jb", LineEnds::kEscape, "a\\x1B[2Jb"},
        {"bell and delete", std::string("\x07x\x7f", 3), LineEnds::kEscape, "\\x07x\\x7F"},
        {"zero byte", std::string("a\0b", 3), LineEnds::kEscape, "a\\x00b"},
        {"C1 control", "a\xC2\x9B" "31mb", LineEnds::kEscape, "a\\x9B31mb"},
        {"no UTF-8", "a\x9b\xff", LineEnds::kEscape, "a\\x9B\\xFF"},
        {"sequence cut short", "a\xE2\x82", LineEnds::kEscape, "a\\xE2\\x82"},
        {"line ends in a message", "a\r\nb\tc", LineEnds::kEscape, "a\\x0D\\x0Ab\\x09c"},
        {"line ends in data", "a,b\r\nc\td\n", LineEnds::kKeep, "a,b\r\nc\td\n"},
        {"lone CR in data", "a\rb\r", LineEnds::kKeep, "a\\x0Db\\x0D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeForTerminal(c.text, c.lineEnds), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace vendriks
