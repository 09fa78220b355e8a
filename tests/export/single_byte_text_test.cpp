#include "export/single_byte_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vendriks {
namespace {

TEST(SingleByteText, EveryByteComesBackFromItsUtf8) {
    for (int i = 0; i < 256; ++i) {
        const std::string byte(1, static_cast<char>(i));
        EXPECT_EQ(SingleByteFromUtf8(SingleByteToUtf8(byte)), byte) << i;
    }
    const std::string all = [] {
        std::string bytes;
        for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
        return bytes;
    }();
    EXPECT_EQ(SingleByteFromUtf8(SingleByteToUtf8(all)), all);
}

TEST(SingleByteText, Utf8FormsOfTheFilesCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"GAS 5", "GAS 5"},
        {"\x80", "\xE2\x82\xAC"},      // euro sign
        {"\x93\x94", "\xE2\x80\x9C\xE2\x80\x9D"},
        {"\x8A\x9F", "\xC5\xA0\xC5\xB8"},  // Š Ÿ
        {"\x81", "\xC2\x81"},          // unassigned: its C1 control
        {"ZO\xCB", "ZO\xC3\x8B"},
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& [text, utf8] : cases) {
        EXPECT_EQ(SingleByteToUtf8(text), utf8) << text;
        EXPECT_EQ(SingleByteFromUtf8(utf8), text) << utf8;
    }
}

TEST(SingleByteText, Utf8TheFilesCannotHoldIsRefused) {
    const char* const refused[] = {
        "\xC5\x82",          // a character no byte stands for
        "\xC2\x80",          // the C1 control at the euro sign's byte
        "\xF0\x9F\x98\x80",  // four bytes
        "\xED\xA0\x80",      // a surrogate
        "\xC0\x80",          // an overlong NUL
        "\xE0\x82\xAC",      // "¬" in three bytes, overlong
        "A\xC3",             // cut short
        "\xA9",              // a continuation byte alone
        "\xFF",
    };
    for (const char* utf8 : refused) EXPECT_EQ(SingleByteFromUtf8(utf8), std::nullopt) << utf8;
}

}  // namespace
}  // namespace vendriks
