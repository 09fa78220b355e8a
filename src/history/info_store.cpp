/*
 * Reads and writes the information store, a file of fixed-size records that each hold a header
 * field naming the bill followed by three text fields. The batch reader builds a BillHeaderIndex
 * of the names, scans the store once keeping the first record for each header, stops as soon as
 * every header is found, and then DealToBills hands each bill the record of its header. Writers
 * open the store read-write through the command's transaction, find the first record with a header
 * by a scan, then overwrite it in place or append. Close is reached only after every write has
 * succeeded.
 */
#include "history/info_store.h"

#include <array>
#include <cstdint>
#include <utility>

#include "history/history_store.h"
#include "history/store_file.h"

namespace vendriks {
namespace {

// The body fields follow the header in the order account number, contact numbers, additional info.
// Both PutBody and the reader rely on these offsets.
constexpr std::size_t kAccountNumberOffset = kInfoHeaderSize;
constexpr std::size_t kContactNumbersOffset = kAccountNumberOffset + kAccountNumberSize;
constexpr std::size_t kAdditionalInfoOffset = kContactNumbersOffset + kContactNumbersSize;

using RecordBytes = std::array<char, kInfoRecordSize>;

// Records are packed with no gaps, so record 3 starts at 3 * kInfoRecordSize.
std::uint64_t RecordOffset(std::uint64_t index) { return index * kInfoRecordSize; }

// Scans the store for the first record with the header. found stays false
// when there is none.
bool FindRecord(StoreFile& store, std::string_view header, bool& found, std::uint64_t& index) {
    // Cleared first, so a caller never sees an earlier value when the scan finds nothing or fails.
    found = false;
    return ScanRecords(store, kInfoRecordSize, [&](std::uint64_t at, char* record, bool&) {
        if (!FieldEquals(record, kInfoHeaderSize, header)) return ScanStep::Next;
        found = true;
        index = at;
        return ScanStep::Stop;
    });
}

void PutBody(char* record, const InfoRecord& info) {
    PutField(record + kAccountNumberOffset, kAccountNumberSize, info.accountNumber);
    PutField(record + kContactNumbersOffset, kContactNumbersSize, info.contactNumbers);
    PutField(record + kAdditionalInfoOffset, kAdditionalInfoSize, info.additionalInfo);
}

// AppendIndex gives the record number just past the last whole record, and the new record is
// written there.
bool AppendRecord(StoreFile& store, std::string_view header, const InfoRecord& info) {
    std::uint64_t end = 0;
    if (!AppendIndex(store, kInfoRecordSize, end)) return false;
    RecordBytes record;
    PutField(record.data(), kInfoHeaderSize, header);
    PutBody(record.data(), info);
    return store.WriteAt(RecordOffset(end), record.data(), record.size());
}

bool OpenForUpdate(StoreFile& store, const UserFiles& files) {
    return store.Open(files.InfoPath(), StoreFile::Access::ReadWrite);
}

}  // namespace

// A one-name call to the batch reader. front() exists because the batch reader sizes records
// before anything can fail.
InfoLookup ReadInfoRecord(const UserFiles& files, std::string_view billName) {
    std::vector<InfoLookup> records;
    // A store that cannot be read counts as holding no record.
    if (!ReadBillsInfoRecords(files, {std::string(billName)}, StoreFile::Access::Read, records)) return {};
    return std::move(records.front());
}

bool ReadBillsInfoRecords(const UserFiles& files, const std::vector<std::string>& billNames,
                          StoreFile::Access access, std::vector<InfoLookup>& records) {
    // Sized first, so every bill has a not-found entry even if the open or the scan fails or its
    // name cannot be stored.
    records.assign(billNames.size(), {});
    const BillHeaderIndex index(billNames);
    // With no storable name there is nothing to look for, and the store is not even opened.
    if (index.Count() == 0) return true;
    StoreFile store;
    if (!store.Open(files.InfoPath(), access)) return false;
    std::vector<InfoLookup> slotRecords(index.Count());
    std::size_t left = index.Count();
    const bool scanned = ScanRecords(store, kInfoRecordSize, [&](std::uint64_t, char* record, bool&) {
        const std::size_t slot = index.Find(FieldText(record, kInfoHeaderSize));
        // Only the first record for a header counts. This matches FindRecord, which the writers
        // use.
        if (slot == BillHeaderIndex::kNone || slotRecords[slot].found) return ScanStep::Next;
        InfoLookup& lookup = slotRecords[slot];
        lookup.found = true;
        lookup.record.accountNumber = std::string(FieldText(record + kAccountNumberOffset, kAccountNumberSize));
        lookup.record.contactNumbers = std::string(FieldText(record + kContactNumbersOffset, kContactNumbersSize));
        lookup.record.additionalInfo = std::string(FieldText(record + kAdditionalInfoOffset, kAdditionalInfoSize));
        // left counts headers still unfound. For example, with two headers found at records 0 and
        // 4, the scan stops at record 4.
        return --left == 0 ? ScanStep::Stop : ScanStep::Next;
    });
    // This runs even after a failed scan, so records found before the failure still reach their
    // bills.
    DealToBills(index, slotRecords, records);
    return scanned;
}

bool AppendInfoRecord(Transaction& change, const UserFiles& files, std::string_view billName, const InfoRecord& record) {
    // The name is checked before the store is opened, so a refused name touches no file.
    if (!IsStorableBillName(billName)) return false;
    StoreFile store(change);
    if (!OpenForUpdate(store, files)) return false;
    return AppendRecord(store, BillHeader(billName), record) && store.Close();
}

bool RewriteInfoRecord(Transaction& change, const UserFiles& files, std::string_view billName, const InfoRecord& record) {
    if (!IsStorableBillName(billName)) return false;
    const std::string header = BillHeader(billName);
    StoreFile store(change);
    if (!OpenForUpdate(store, files)) return false;
    bool found = false;
    std::uint64_t index = 0;
    if (!FindRecord(store, header, found, index)) return false;
    if (!found) return AppendRecord(store, header, record) && store.Close();
    RecordBytes bytes;
    PutBody(bytes.data(), record);
    // Only the body bytes are written, starting after the header field. The header part of bytes
    // is never filled and never reaches the file.
    return store.WriteAt(RecordOffset(index) + kInfoHeaderSize, bytes.data() + kInfoHeaderSize, kInfoBodySize) &&
           store.Close();
}

bool FreeInfoRecord(Transaction& change, const UserFiles& files, std::string_view header) {
    StoreFile store(change);
    if (!OpenForUpdate(store, files)) return false;
    bool found = false;
    std::uint64_t index = 0;
    if (!FindRecord(store, header, found, index)) return false;
    if (found) {
        // Zero-initialised, so the whole body becomes zero bytes while the header field gets the
        // free marker.
        RecordBytes freed{};
        PutField(freed.data(), kInfoHeaderSize, kFreeMarker);
        if (!store.WriteAt(RecordOffset(index), freed.data(), freed.size())) return false;
    }
    return store.Close();
}

bool RenameInfoRecord(Transaction& change, const UserFiles& files, std::string_view oldHeader, std::string_view newHeader) {
    StoreFile store(change);
    if (!OpenForUpdate(store, files)) return false;
    bool found = false;
    std::uint64_t index = 0;
    if (!FindRecord(store, oldHeader, found, index)) return false;
    if (found) {
        // Only the header field is written, so the body stays as it was.
        std::array<char, kInfoHeaderSize> field;
        PutField(field.data(), field.size(), newHeader);
        if (!store.WriteAt(RecordOffset(index), field.data(), field.size())) return false;
    }
    return store.Close();
}

}  // namespace vendriks
