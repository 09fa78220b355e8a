#include "export/single_byte_text.h"

namespace vendriks {

void AppendUtf8(std::string& out, unsigned char byte) {
    constexpr unsigned char kFirstWide = 0x80;
    if (byte < kFirstWide) {
        out += static_cast<char>(byte);
        return;
    }
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

std::string SingleByteToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

}  // namespace vendriks
