/*
 * Tests the program's one-byte code page against the system's iconv converter for the same code
 * page, byte by byte. Every byte must map to a character and back again. The five bytes the code
 * page leaves unassigned must map to the code point of the same value. The tests also cover
 * whole-text conversion both ways, characters with no byte, and the code page's own capital
 * letters.
 */
#include "core/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

namespace vendriks {
namespace {

constexpr int kBytes = 256;
// The bytes the code page leaves unassigned; they stand for C1 controls.
constexpr unsigned char kUnassigned[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

bool IsUnassigned(unsigned char byte) {
    for (unsigned char unassigned : kUnassigned) {
        if (byte == unassigned) return true;
    }
    return false;
}

// The system's own converter for the code page, one byte at a time;
// nothing where it knows no character for the byte.
class SystemCodePage {
public:
    // UTF-32LE gives one four-byte little-endian unit per character, which CharacterOf assembles
    // into a value.
    SystemCodePage() : converter_(iconv_open("UTF-32LE", "WINDOWS-1252")) {}
    ~SystemCodePage() {
        if (Ready()) iconv_close(converter_);
    }
    SystemCodePage(const SystemCodePage&) = delete;
    SystemCodePage& operator=(const SystemCodePage&) = delete;

    // iconv_open returns (iconv_t)-1 on failure, so the destructor closes only a real handle.
    bool Ready() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<char32_t> CharacterOf(unsigned char byte) {
        char in = static_cast<char>(byte);
        unsigned char out[4] = {};
        char* inAt = &in;
        char* outAt = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // iconv returns (size_t)-1 when it has no character for the byte, and the result is then
        // nullopt.
        if (iconv(converter_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
        char32_t character = 0;
        // Reads out[3] down to out[0], so the little-endian bytes 0x34 0x12 0 0 give 0x1234.
        for (std::size_t i = sizeof out; i-- > 0;) character = character << 8 | out[i];
        return character;
    }

private:
    iconv_t converter_;
};

TEST(CodePage, EveryByteIsTheSystemsCharacterAndComesBackFromIt) {
    SystemCodePage system;
    ASSERT_TRUE(system.Ready());
    for (int i = 0; i < kBytes; ++i) {
        const auto byte = static_cast<unsigned char>(i);
        const char32_t character = CharacterOfByte(byte);
        EXPECT_EQ(ByteOfCharacter(character), byte) << i;
        // An unassigned byte is expected to become the code point of its own value; every other
        // byte must match iconv.
        const std::optional<char32_t> expected = IsUnassigned(byte) ? std::optional<char32_t>(byte)
                                                                     : system.CharacterOf(byte);
        EXPECT_EQ(std::optional<char32_t>(character), expected) << i;
    }
}

TEST(CodePage, WholeTextsGoEachWayAsTheirBytesDo) {
    std::string bytes;
    for (int i = 0; i < kBytes; ++i) bytes += static_cast<char>(i);
    // The string is sized to 256 in advance, and CharactersOfBytes writes one char16_t per byte
    // into it.
    std::u16string characters(bytes.size(), u'\0');
    CharactersOfBytes(bytes, characters.data());
    for (int i = 0; i < kBytes; ++i) {
        EXPECT_EQ(char32_t{characters[static_cast<std::size_t>(i)]}, CharacterOfByte(static_cast<unsigned char>(i))) << i;
    }
    // Every character made from a byte has a byte again, so the replacement '?' is never needed.
    EXPECT_EQ(BytesOfCharacters(characters, '?'), bytes);
    // Only the first character has a byte, 0x80; U+0142 and U+0080 have none, so each becomes '?'.
    EXPECT_EQ(BytesOfCharacters(u"\u20AC5 \u0142.\u0080", '?'), "\x80" "5 ?.?");
}

TEST(CodePage, CharactersOfNoByteAreNotHeld) {
    // 0x80 and 0x9F have no byte even though bytes of those values exist, because those bytes
    // stand for other characters.
    for (char32_t character : {0x80u, 0x9Fu, 0x100u, 0x142u, 0x20ADu, 0xFFFDu, 0x1F600u, 0x110000u}) {
        EXPECT_EQ(ByteOfCharacter(character), std::nullopt) << character;
    }
}

TEST(CodePage, CapitalsAreTheCodePagesOwn) {
    const struct {
        unsigned char small;
        unsigned char capital;
    } cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {0xE0, 0xC0}, {0xE9, 0xC9}, {0xFE, 0xDE},  // à, é, þ
        {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F},                // š, œ, ž, ÿ
        {'A', 'A'},   {'1', '1'},   {0x8A, 0x8A}, {0x80, 0x80},                // capitals and signs stay
        {0xDF, 0xDF}, {0xB5, 0xB5}, {0xF7, 0xF7}, {0xAA, 0xAA},                // ß, µ, ÷, ª have none
    };
    for (const auto& c : cases) EXPECT_EQ(CapitalOfByte(c.small), c.capital) << int{c.small};
    // Capitalizing a capital leaves it as it is, for every byte.
    for (int i = 0; i < kBytes; ++i) {
        const unsigned char capital = CapitalOfByte(static_cast<unsigned char>(i));
        EXPECT_EQ(CapitalOfByte(capital), capital) << i;
    }
}

}  // namespace
}  // namespace vendriks
