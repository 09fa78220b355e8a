#pragma once

// The program keeps its texts as bytes of the data files' code page
// (core/code_page.h). Widgets show each byte as its character, and every
// byte survives a round trip through a control; characters no byte stands
// for are never typed in (the edit controls refuse them).

#include <QString>
#include <string>
#include <vector>

#include "core/code_page.h"

namespace vendriks::fw {

inline QString ToQString(const std::string& text) {
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    // A QChar is one UTF-16 unit, as QString's own utf16() has it.
    CharactersOfBytes(text, reinterpret_cast<char16_t*>(result.data()));
    return result;
}

inline std::vector<QString> ToQStrings(const std::vector<std::string>& texts) {
    std::vector<QString> strings;
    strings.reserve(texts.size());
    for (const std::string& text : texts) {
        strings.push_back(ToQString(text));
    }
    return strings;
}

// A character no byte stands for, which no control lets a person type,
// becomes a question mark.
inline std::string ToStdString(const QString& text) {
    constexpr char kNoByte = '?';
    const QStringView characters(text);
    return BytesOfCharacters(std::u16string_view(characters.utf16(), static_cast<std::size_t>(characters.size())),
                             kNoByte);
}

// True when the character can be kept as one byte of program text.
inline bool IsByteCharacter(QChar c) { return ByteOfCharacter(c.unicode()).has_value(); }

}  // namespace vendriks::fw
