#include "core/code_page.h"

#include <array>
#include <cstddef>

namespace vendriks {
namespace {

constexpr unsigned char kFirstOwnByte = 0x80;   // where the code page leaves Latin-1
constexpr unsigned char kFirstLatin1Byte = 0xA0;  // where it joins Latin-1 again
constexpr char32_t kLastByteCharacter = 0xFF;

// The characters of the bytes 0x80..0x9F; the unassigned ones keep their own
// numbers as C1 controls.
constexpr std::array<char16_t, kFirstLatin1Byte - kFirstOwnByte> kOwnCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr std::size_t kByteValues = 256;

// Every byte's character, looked up at once for whole texts.
constexpr std::array<char16_t, kByteValues> kCharacters = [] {
    std::array<char16_t, kByteValues> characters{};
    for (std::size_t byte = 0; byte < characters.size(); ++byte) {
        const bool own = byte >= kFirstOwnByte && byte < kFirstLatin1Byte;
        characters[byte] = own ? kOwnCharacters[byte - kFirstOwnByte] : static_cast<char16_t>(byte);
    }
    return characters;
}();

constexpr unsigned char kCaseDistance = 'a' - 'A';
constexpr unsigned char kFirstSmallAccented = 0xE0;  // "à"
constexpr unsigned char kLastSmallAccented = 0xFE;   // "þ"
constexpr unsigned char kDivisionSign = 0xF7;        // among them, but no letter

// The small letters of 0x80..0x9F and 0xFF, whose capitals lie elsewhere.
struct CapitalPair {
    unsigned char small;
    unsigned char capital;
};
constexpr CapitalPair kOtherCapitals[] = {
    {0x9A, 0x8A},  // š Š
    {0x9C, 0x8C},  // œ Œ
    {0x9E, 0x8E},  // ž Ž
    {0xFF, 0x9F},  // ÿ Ÿ
};

}  // namespace

char32_t CharacterOfByte(unsigned char byte) { return kCharacters[byte]; }

std::optional<unsigned char> ByteOfCharacter(char32_t character) {
    if (character < kFirstOwnByte || (character >= kFirstLatin1Byte && character <= kLastByteCharacter)) {
        return static_cast<unsigned char>(character);
    }
    for (std::size_t i = 0; i < kOwnCharacters.size(); ++i) {
        if (kOwnCharacters[i] == character) return static_cast<unsigned char>(kFirstOwnByte + i);
    }
    return std::nullopt;
}

void CharactersOfBytes(std::string_view bytes, char16_t* out) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[i] = kCharacters[static_cast<unsigned char>(bytes[i])];
    }
}

std::string BytesOfCharacters(std::u16string_view characters, char unheld) {
    std::string bytes(characters.size(), '\0');
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::optional<unsigned char> byte = ByteOfCharacter(characters[i]);
        bytes[i] = byte ? static_cast<char>(*byte) : unheld;
    }
    return bytes;
}

unsigned char CapitalOfByte(unsigned char byte) {
    if (byte >= 'a' && byte <= 'z') return static_cast<unsigned char>(byte - kCaseDistance);
    if (byte >= kFirstSmallAccented && byte <= kLastSmallAccented && byte != kDivisionSign) {
        return static_cast<unsigned char>(byte - kCaseDistance);
    }
    for (const CapitalPair& pair : kOtherCapitals) {
        if (pair.small == byte) return pair.capital;
    }
    return byte;
}

}  // namespace vendriks
