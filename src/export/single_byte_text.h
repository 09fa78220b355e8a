#pragma once

#include <optional>
#include <string>
#include <string_view>

// The export speaks UTF-8; the files hold single bytes of their code page
// (core/code_page.h). These turn the one into the other.

namespace vendriks {

// Appends the UTF-8 form of one byte's character.
void AppendUtf8(std::string& out, unsigned char byte);
// Appends the text; its ASCII runs go in whole.
void AppendAsUtf8(std::string& out, std::string_view text);
std::string SingleByteToUtf8(std::string_view text);

// The bytes of UTF-8 text; nothing when it is not UTF-8 or holds a
// character the files cannot.
std::optional<std::string> SingleByteFromUtf8(std::string_view utf8);

}  // namespace vendriks
