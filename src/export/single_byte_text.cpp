#include "export/single_byte_text.h"

namespace vendriks {
namespace {

constexpr unsigned char kFirstWide = 0x80;

}  // namespace

void AppendUtf8(std::string& out, unsigned char byte) {
    if (byte < kFirstWide) {
        out += static_cast<char>(byte);
        return;
    }
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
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

}  // namespace vendriks
