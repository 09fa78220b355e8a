#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text in the data files is single bytes in the Windows-1252 code page:
// ASCII, then the euro sign, the typographic quotes and dashes and a few
// letters at 0x80..0x9F, then the Latin-1 characters from 0xA0 on. The five
// bytes that code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90 and 0x9D)
// stand for the C1 control characters of the same numbers, so every byte has
// a character and comes back from it unchanged: a file read and written
// again keeps its bytes whatever they are.
//
// Every conversion between file text and the characters a person types,
// sees or exports goes through these.

namespace vendriks {

// The character a byte of file text stands for.
char32_t CharacterOfByte(unsigned char byte);

// The byte that stands for a character; nothing when the files cannot hold it.
std::optional<unsigned char> ByteOfCharacter(char32_t character);

// Whole texts at once. Each byte's character goes to out, which has room
// for as many UTF-16 units as there are bytes: every character of the code
// page takes one. And back, where a character no byte stands for becomes
// `unheld`.
void CharactersOfBytes(std::string_view bytes, char16_t* out);
std::string BytesOfCharacters(std::u16string_view characters, char unheld);

// The capital of a byte's character where the files hold that capital too
// ("a" to "A", "š" to "Š", "ÿ" to "Ÿ"); any other byte stays as it is ("ß",
// whose capital is two letters, and "µ", whose capital is Greek).
unsigned char CapitalOfByte(unsigned char byte);

}  // namespace vendriks
