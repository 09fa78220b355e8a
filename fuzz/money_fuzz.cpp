// Money text from any bytes: ParseMoney must read only inside the text and
// always give a finite value, and FormatMoney must give a well-formed money
// text for any double, including those made from the raw bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bills/money.h"

namespace {

// "$", an optional "-", one or more digits, ".", two digits.
bool IsMoneyText(const std::string& text) {
    std::size_t pos = 0;
    if (text.size() < 5 || text[pos++] != '$') return false;
    if (text[pos] == '-') ++pos;
    const std::size_t digitsStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    if (pos == digitsStart || pos + 3 != text.size() || text[pos] != '.') return false;
    return text[pos + 1] >= '0' && text[pos + 1] <= '9' && text[pos + 2] >= '0' && text[pos + 2] <= '9';
}

void CheckFormat(double value) {
    const std::string text = vendriks::FormatMoney(value);
    if (!IsMoneyText(text)) std::abort();
    // Values the program can hold read back to the same text, except "$-0.00",
    // which reads as a zero without sign.
    if (std::isfinite(value) && std::fabs(value) < 1e12 && text != "$-0.00" &&
        vendriks::FormatMoney(vendriks::ParseMoney(text)) != text) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so a read past the text is caught.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double parsed = vendriks::ParseMoney(std::string_view(text.data(), text.size()));
    if (!std::isfinite(parsed)) std::abort();
    CheckFormat(parsed);

    if (size >= sizeof(double)) {
        double raw = 0.0;
        std::memcpy(&raw, data, sizeof raw);
        CheckFormat(raw);
    }
    return 0;
}
