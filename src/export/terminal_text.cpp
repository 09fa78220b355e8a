/*
 * Escapes terminal control characters in UTF-8 text while keeping every valid character intact.
 * EscapeForTerminal walks the text once. C0 and DEL bytes go through KeptControl, which decides
 * whether they stay. For every other byte, SequenceLength measures the UTF-8 sequence starting
 * there. A byte that starts no complete sequence, or a C1 control, becomes "\xHH", and each valid
 * sequence is copied whole.
 */
#include "export/terminal_text.h"

namespace vendriks {
namespace {

constexpr unsigned char kLastC0 = 0x1F;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kTab = '\t';
constexpr unsigned char kLineFeed = '\n';
constexpr unsigned char kCarriageReturn = '\r';
// The UTF-8 of U+0080 to U+009F: this lead byte, then 0x80 to 0x9F.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kFirstC1 = 0x80;
constexpr unsigned char kLastC1 = 0x9F;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;
// The lead bytes of UTF-8 sequences of two, three and four bytes.
constexpr unsigned char kFirstLead2 = 0xC2;
constexpr unsigned char kLastLead2 = 0xDF;
constexpr unsigned char kFirstLead3 = 0xE0;
constexpr unsigned char kLastLead3 = 0xEF;
constexpr unsigned char kFirstLead4 = 0xF0;
constexpr unsigned char kLastLead4 = 0xF4;
const char* const kEscapeStart = "\\x";
const char* const kHexDigits = "0123456789ABCDEF";
constexpr unsigned kHexDigitBits = 4;
constexpr unsigned char kHexDigitMask = 0x0F;

// Writes two uppercase hex digits, high nibble first: 0x1B gives "\x1B".
void AppendEscaped(std::string& out, unsigned char code) {
    out += kEscapeStart;
    out += kHexDigits[code >> kHexDigitBits];
    out += kHexDigits[code & kHexDigitMask];
}

bool IsContinuation(unsigned char byte) { return (byte & kContinuationMask) == kContinuation; }

// The length of the UTF-8 sequence at the start of text, 0 when it is none.
std::size_t SequenceLength(std::string_view text) {
    // The text must hold at least one byte; EscapeForTerminal calls this only with at below the
    // size, so substr(at) is never empty.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead < kContinuation) return 1;
    if (lead >= kFirstLead2 && lead <= kLastLead2) length = 2;
    else if (lead >= kFirstLead3 && lead <= kLastLead3) length = 3;
    else if (lead >= kFirstLead4 && lead <= kLastLead4) length = 4;
    // A lead byte outside the three ranges (a stray continuation byte, 0xC0, 0xC1, 0xF5 and above)
    // gives 0, as does a sequence that would run past the end.
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 0;
    }
    return length;
}

bool KeptControl(std::string_view text, std::size_t at, LineEnds lineEnds) {
    if (lineEnds != LineEnds::kKeep) return false;
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == kTab || c == kLineFeed) return true;
    // A CR stays only when an LF follows it: "a\r\nb" keeps both bytes, while a lone "\r" becomes
    // "\x0D".
    return c == kCarriageReturn && at + 1 < text.size() && text[at + 1] == static_cast<char>(kLineFeed);
}

}  // namespace

std::string EscapeForTerminal(std::string_view utf8, LineEnds lineEnds) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[at]);
        if (c <= kLastC0 || c == kDelete) {
            if (KeptControl(utf8, at, lineEnds)) out += static_cast<char>(c);
            else AppendEscaped(out, c);
            ++at;
            continue;
        }
        const std::size_t length = SequenceLength(utf8.substr(at));
        // Only this one byte is escaped and the scan resumes at the next, so a valid character
        // right after a bad byte is still kept whole.
        if (length == 0) {
            AppendEscaped(out, c);
            ++at;
            continue;
        }
        const auto second = length == 2 ? static_cast<unsigned char>(utf8[at + 1]) : 0;
        // C1 controls are the two-byte sequences C2 80 to C2 9F, and the code point equals the
        // second byte, so the escape uses that byte: C2 9B becomes "\x9B".
        if (c == kC1Lead && second >= kFirstC1 && second <= kLastC1) {
            AppendEscaped(out, second);
        } else {
            out.append(utf8, at, length);
        }
        at += length;
    }
    return out;
}

}  // namespace vendriks
