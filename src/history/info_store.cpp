#include "history/info_store.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "history/history_store.h"
#include "history/store_file.h"

namespace vendriks {
namespace {

constexpr std::size_t kAccountNumberOffset = kInfoHeaderSize;
constexpr std::size_t kContactNumbersOffset = kAccountNumberOffset + kAccountNumberSize;
constexpr std::size_t kAdditionalInfoOffset = kContactNumbersOffset + kContactNumbersSize;

using RecordBytes = std::array<char, kInfoRecordSize>;

std::uint64_t RecordOffset(std::uint64_t index) { return index * kInfoRecordSize; }

// Scans the store for the first record with the header; its bytes are left in
// bytes. found stays false when there is none.
bool FindRecord(StoreFile& store, std::string_view header, bool& found, std::uint64_t& index, RecordBytes* bytes) {
    found = false;
    return ScanRecords(store, kInfoRecordSize, [&](std::uint64_t at, char* record, bool&) {
        if (!FieldEquals(record, kInfoHeaderSize, header)) return ScanStep::Next;
        found = true;
        index = at;
        if (bytes) std::copy(record, record + kInfoRecordSize, bytes->begin());
        return ScanStep::Stop;
    });
}

void PutBody(char* record, const InfoRecord& info) {
    PutField(record + kAccountNumberOffset, kAccountNumberSize, info.accountNumber);
    PutField(record + kContactNumbersOffset, kContactNumbersSize, info.contactNumbers);
    PutField(record + kAdditionalInfoOffset, kAdditionalInfoSize, info.additionalInfo);
}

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

InfoLookup ReadInfoRecord(const UserFiles& files, std::string_view billName) {
    InfoLookup lookup;
    if (!IsStorableBillName(billName)) return lookup;
    StoreFile store;
    if (!store.Open(files.InfoPath(), StoreFile::Access::Read)) return lookup;
    bool found = false;
    std::uint64_t index = 0;
    RecordBytes record;
    if (!FindRecord(store, BillHeader(billName), found, index, &record) || !found) return lookup;
    lookup.found = true;
    lookup.record.accountNumber = std::string(FieldText(record.data() + kAccountNumberOffset, kAccountNumberSize));
    lookup.record.contactNumbers = std::string(FieldText(record.data() + kContactNumbersOffset, kContactNumbersSize));
    lookup.record.additionalInfo = std::string(FieldText(record.data() + kAdditionalInfoOffset, kAdditionalInfoSize));
    return lookup;
}

bool AppendInfoRecord(const UserFiles& files, std::string_view billName, const InfoRecord& record) {
    if (!IsStorableBillName(billName)) return false;
    StoreFile store;
    if (!OpenForUpdate(store, files)) return false;
    return AppendRecord(store, BillHeader(billName), record) && store.Close();
}

bool RewriteInfoRecord(const UserFiles& files, std::string_view billName, const InfoRecord& record) {
    if (!IsStorableBillName(billName)) return false;
    const std::string header = BillHeader(billName);
    StoreFile store;
    if (!OpenForUpdate(store, files)) return false;
    bool found = false;
    std::uint64_t index = 0;
    if (!FindRecord(store, header, found, index, nullptr)) return false;
    if (!found) return AppendRecord(store, header, record) && store.Close();
    RecordBytes bytes;
    PutBody(bytes.data(), record);
    return store.WriteAt(RecordOffset(index) + kInfoHeaderSize, bytes.data() + kInfoHeaderSize, kInfoBodySize) &&
           store.Close();
}

bool FreeInfoRecord(const UserFiles& files, std::string_view header) {
    StoreFile store;
    if (!OpenForUpdate(store, files)) return false;
    bool found = false;
    std::uint64_t index = 0;
    if (!FindRecord(store, header, found, index, nullptr)) return false;
    if (found) {
        RecordBytes freed{};
        PutField(freed.data(), kInfoHeaderSize, kFreeMarker);
        if (!store.WriteAt(RecordOffset(index), freed.data(), freed.size())) return false;
    }
    return store.Close();
}

bool RenameInfoRecord(const UserFiles& files, std::string_view oldHeader, std::string_view newHeader) {
    StoreFile store;
    if (!OpenForUpdate(store, files)) return false;
    bool found = false;
    std::uint64_t index = 0;
    if (!FindRecord(store, oldHeader, found, index, nullptr)) return false;
    if (found) {
        std::array<char, kInfoHeaderSize> field;
        PutField(field.data(), field.size(), newHeader);
        if (!store.WriteAt(RecordOffset(index), field.data(), field.size())) return false;
    }
    return store.Close();
}

}  // namespace vendriks
