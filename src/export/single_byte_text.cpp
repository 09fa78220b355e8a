#include "export/single_byte_text.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "core/code_page.h"

namespace vendriks {
namespace {

constexpr unsigned char kFirstWide = 0x80;

// The UTF-8 forms of the characters the files hold: a lead byte with its
// mark, then continuation bytes of six bits each. Longer forms carry only
// characters no byte stands for.
struct Utf8Form {
    unsigned char markMask;
    unsigned char mark;
    std::size_t length;
    char32_t least;  // the first character of this length; less is an overlong form
};
constexpr Utf8Form kForms[] = {
    {0x80, 0x00, 1, 0},
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
};
constexpr unsigned char kContinuationMark = 0x80;
constexpr unsigned char kContinuationBits = 0x3F;
constexpr int kBitsPerContinuation = 6;

bool IsContinuation(unsigned char byte) { return (byte & ~kContinuationBits) == kContinuationMark; }

// The character that starts at utf8[at] and its length in bytes; a length
// of 0 where no character of the files starts there.
std::pair<char32_t, std::size_t> NextCharacter(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    for (const Utf8Form& form : kForms) {
        if ((lead & form.markMask) != form.mark) continue;
        if (utf8.size() - at < form.length) break;
        char32_t character = lead & static_cast<unsigned char>(~form.markMask);
        for (std::size_t k = 1; k < form.length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[at + k]);
            if (!IsContinuation(next)) return {0, 0};
            character = (character << kBitsPerContinuation) | (next & kContinuationBits);
        }
        if (character < form.least) break;
        return {character, form.length};
    }
    return {0, 0};
}

}  // namespace

void AppendUtf8(std::string& out, unsigned char byte) {
    const char32_t character = CharacterOfByte(byte);
    std::size_t form = 0;
    while (form + 1 < std::size(kForms) && character >= kForms[form + 1].least) ++form;
    const std::size_t continuations = kForms[form].length - 1;
    out += static_cast<char>(kForms[form].mark | (character >> (kBitsPerContinuation * continuations)));
    for (std::size_t k = continuations; k-- > 0;) {
        out += static_cast<char>(kContinuationMark | ((character >> (kBitsPerContinuation * k)) & kContinuationBits));
    }
}

void AppendAsUtf8(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < kFirstWide) continue;
        out.append(text, start, i - start);
        AppendUtf8(out, byte);
        start = i + 1;
    }
    out.append(text, start, std::string_view::npos);
}

std::string SingleByteToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendAsUtf8(out, text);
    return out;
}

std::optional<std::string> SingleByteFromUtf8(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [character, length] = NextCharacter(utf8, i);
        if (length == 0) return std::nullopt;
        const std::optional<unsigned char> byte = ByteOfCharacter(character);
        if (!byte) return std::nullopt;
        text += static_cast<char>(*byte);
        i += length;
    }
    return text;
}

}  // namespace vendriks
