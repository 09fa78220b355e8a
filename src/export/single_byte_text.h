#pragma once

#include <string>
#include <string_view>

namespace vendriks {

// The program's texts are single bytes, each the character of its number
// (the widgets show them so). These give the same characters as UTF-8.
void AppendUtf8(std::string& out, unsigned char byte);
// Appends the text; its ASCII runs go in whole.
void AppendAsUtf8(std::string& out, std::string_view text);
std::string SingleByteToUtf8(std::string_view text);

}  // namespace vendriks
