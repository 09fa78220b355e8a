#pragma once

#include <string>

namespace vendriks {

// The texts of a bill's record, as the edit controls return them (line
// breaks as CR LF). A text longer than its field allows (79, 79 and 319
// characters) is cut when it is stored.
struct InfoRecord {
    std::string accountNumber;
    std::string contactNumbers;
    std::string additionalInfo;
};

}  // namespace vendriks
