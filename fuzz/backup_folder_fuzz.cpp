// The names and notes of the dated copies from any bytes: a name read is a
// calendar day with a number from 1, and reads the same again; a note read
// writes back to a note that reads as the same counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/backup_folder.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<vendriks::BackupCopy> copy = vendriks::ParseBackupName(bytes)) {
        Check(copy->name == bytes && copy->number >= 1 && vendriks::IsValidDate(copy->day));
    }
    if (const std::optional<vendriks::BackupCounts> counts = vendriks::ReadBackupCounts(bytes)) {
        Check(vendriks::ReadBackupCounts(vendriks::WriteBackupCounts(*counts)) == counts);
    }
    return 0;
}
