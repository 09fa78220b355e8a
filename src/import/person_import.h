#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/file_layer.h"
#include "core/user_files.h"
#include "import/import_reader.h"

namespace vendriks {

// What an import changes, or would.
struct ImportSummary {
    std::size_t billsAdded = 0;
    std::size_t paymentsAdded = 0;
    std::size_t duplicatesSkipped = 0;
    std::size_t infoAdded = 0;
    std::size_t schedulesAdded = 0;
    // One line for each bill that changes, for a dry run to show.
    std::vector<std::string> changes;
};

struct ImportResult {
    ImportSummary summary;
    // Why nothing was written: a file that could not be read or written,
    // with its name and the system's reason.
    std::optional<std::string> failure;
};

enum class ImportWriting { kWrite, kDryRun };

// Adds data to the person's files in one transaction, all or nothing:
//   - a bill not in the list is added at its end: with the row the export
//     wrote for it, or else as Add Bill makes one today;
//   - a payment goes into the history unless one of the bill, date and
//     amount is there already (each one there stands for one imported);
//   - the payments added to a bill that was in the list, or added without
//     a row, change its row as Pay does, the earliest first;
//   - information and a schedule are taken for a bill that has none.
// The files are read as the program reads them, against today, with the
// person's choice of the date's form. With kDryRun nothing is written and
// the summary tells what would change. The caller holds the folder's lock
// and has rolled back any change a stop cut short.
ImportResult ImportIntoPerson(const UserFiles& files, const ImportedData& data, const Date& today,
                              ImportWriting writing, FileLayer& layer);

}  // namespace vendriks
