// Date texts from any bytes (a damaged data file): ParseBillDate, MonthCode and
// the sort key read only inside the text, and a date built from the fields
// read back gives the same fields again when they are a real date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bills/bill_date.h"
#include "bills/bill_sort.h"
#include "core/calendar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string_view view(text.data(), text.size());

    const vendriks::BillDateParts parts = vendriks::ParseBillDate(view);
    const char code = vendriks::MonthCode(view);
    if (vendriks::DateSortKey(view).size() != 7) std::abort();
    if (parts.month < 0 || parts.month > 12) std::abort();
    if ((code == '0') != (parts.month <= 1)) std::abort();

    for (bool longForm : {true, false}) {
        const std::string formatted = vendriks::FormatBillDate(parts.day, parts.month, parts.year, longForm);
        const vendriks::Date date{parts.year, parts.month, parts.day};
        if (vendriks::IsValidDate(date) && parts.year >= 1000) {
            const vendriks::BillDateParts again = vendriks::ParseBillDate(formatted);
            if (again.day != parts.day || again.month != parts.month || again.year != parts.year) std::abort();
        }
    }
    return 0;
}
