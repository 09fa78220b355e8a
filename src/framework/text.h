#pragma once

// The program keeps its texts as bytes (the data files are single-byte text).
// Widgets show them one byte to one character, so every byte survives a round
// trip through a control; characters a byte cannot hold are never typed in
// (the edit controls refuse them).

#include <QString>
#include <string>
#include <vector>

namespace vendriks::fw {

inline QString ToQString(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::vector<QString> ToQStrings(const std::vector<std::string>& texts) {
    std::vector<QString> strings;
    strings.reserve(texts.size());
    for (const std::string& text : texts) {
        strings.push_back(ToQString(text));
    }
    return strings;
}

inline std::string ToStdString(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// True when the character can be kept as one byte of program text.
inline bool IsByteCharacter(QChar c) { return c.unicode() <= 0xFF; }

}  // namespace vendriks::fw
