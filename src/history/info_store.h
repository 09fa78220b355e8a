#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_limits.h"
#include "bills/bill_info.h"
#include "core/user_files.h"
#include "history/store_file.h"

namespace vendriks {

// One bill's record in the information store: 560 bytes, the bill's header
// field followed by the three text fields of the body (kAccountNumberSize,
// kContactNumbersSize, kAdditionalInfoSize).
constexpr std::size_t kInfoHeaderSize = 80;
constexpr std::size_t kInfoBodySize = kAccountNumberSize + kContactNumbersSize + kAdditionalInfoSize;
constexpr std::size_t kInfoRecordSize = kInfoHeaderSize + kInfoBodySize;


struct InfoLookup {
    bool found = false;  // the bill has a record in the store
    InfoRecord record;   // its texts; empty when none was found
};

// The first record of the bill in the store (a missing store is created
// empty). A store that cannot be read counts as holding no record.
InfoLookup ReadInfoRecord(const UserFiles& files, std::string_view billName);

// The first record of each of the bills, in the order of billNames, found in
// one pass over the store: each is what ReadInfoRecord gives for that bill
// alone. The store is opened with access, as for ReadBillsPaymentLines. False
// when the store could not be opened or a read failed; the records found
// before are kept.
bool ReadBillsInfoRecords(const UserFiles& files, const std::vector<std::string>& billNames,
                          StoreFile::Access access, std::vector<InfoLookup>& records);

// The writes below are made inside change, the transaction of their command.

// Adds a record for the bill after the last whole record of the store.
bool AppendInfoRecord(Transaction& change, const UserFiles& files, std::string_view billName, const InfoRecord& record);

// Overwrites the body of the bill's first record with the texts; the header
// stays. When the record is gone (the bill was deleted, renamed or had its
// history cleared since it was read) the texts are appended as a new record,
// so what the user typed is not lost.
bool RewriteInfoRecord(Transaction& change, const UserFiles& files, std::string_view billName, const InfoRecord& record);

// The two steps that keep the store in step with the bill list, each on the
// first record with the given header: freeing it ("[]" and zero bytes), and
// giving it a new header with its body unchanged. Finding none is not an
// error.
bool FreeInfoRecord(Transaction& change, const UserFiles& files, std::string_view header);
bool RenameInfoRecord(Transaction& change, const UserFiles& files, std::string_view oldHeader, std::string_view newHeader);

}  // namespace vendriks
