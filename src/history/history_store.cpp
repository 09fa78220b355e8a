#include "history/history_store.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

#include "bills/bill_date.h"
#include "core/data_file.h"
#include "history/info_store.h"
#include "history/store_file.h"

namespace vendriks {

const char* const kFreeMarker = "[]";
const char* const kPaymentMadeText = "    Payment made ------- ";

namespace {

const char* const kHeaderOpen = "[";
const char* const kHeaderClose = "]";

// The short form of a payment line leaves out these characters: the last
// blanks before "Payment made" and all but two of its hyphens.
constexpr std::size_t kShortCutFrom = 12;
constexpr std::size_t kShortCutTo = 32;

using Record = std::array<char, kHistoryRecordSize>;
constexpr std::size_t kEntrySize = 2 * kHistoryRecordSize;

bool IsHeaderRecord(std::uint64_t index) { return index % 2 == 0; }

Record FieldRecord(std::string_view text) {
    Record record;
    PutField(record.data(), record.size(), text);
    return record;
}

bool OpenForUpdate(StoreFile& store, const UserFiles& files) {
    return store.Open(files.HistoryPath(), StoreFile::Access::ReadWrite);
}

// Fills the earliest free entry, or a new one at the end. The free record
// appended first is what the file keeps at its end when an earlier entry is
// reused. Only records at even numbers are taken as free, so an entry never
// straddles two others even in a damaged file; in a file written by these
// operations the earliest free record is at an even number anyway.
bool AddPayment(Transaction& change, const UserFiles& files, const std::string& header, const std::string& line) {
    StoreFile store(change);
    if (!OpenForUpdate(store, files)) return false;
    std::uint64_t end = 0;
    if (!AppendIndex(store, kHistoryRecordSize, end)) return false;
    const Record free = FieldRecord(kFreeMarker);
    if (!store.WriteAt(end * kHistoryRecordSize, free.data(), free.size())) return false;

    // After a damaged file's lone header (an odd number of records) the
    // appended record is no entry's start; the entry then follows it.
    std::uint64_t target = end + end % 2;
    const bool scanned = ScanRecords(store, kHistoryRecordSize, [&](std::uint64_t index, char* record, bool&) {
        if (!IsHeaderRecord(index) || !FieldEquals(record, kHistoryRecordSize, kFreeMarker)) return ScanStep::Next;
        target = index;
        return ScanStep::Stop;
    });
    if (!scanned) return false;

    // The line goes first: when its write fails the entry is still free.
    const Record lineRecord = FieldRecord(line);
    const Record headerRecord = FieldRecord(header);
    if (!store.WriteAt((target + 1) * kHistoryRecordSize, lineRecord.data(), lineRecord.size())) return false;
    if (!store.WriteAt(target * kHistoryRecordSize, headerRecord.data(), headerRecord.size())) return false;
    return store.Close();
}

bool RemoveBillEntries(Transaction& change, const UserFiles& files, const std::string& header) {
    StoreFile store(change);
    if (!OpenForUpdate(store, files)) return false;
    bool freeingEntry = false;
    const bool scanned = ScanRecords(store, kHistoryRecordSize, [&](std::uint64_t index, char* record, bool& changed) {
        if (IsHeaderRecord(index)) {
            freeingEntry = FieldEquals(record, kHistoryRecordSize, header);
            if (freeingEntry) {
                PutField(record, kHistoryRecordSize, kFreeMarker);
                changed = true;
            }
        } else if (freeingEntry) {
            PutField(record, kHistoryRecordSize, "");
            changed = true;
        }
        return ScanStep::Next;
    });
    return scanned && store.Close();
}

bool RenameBillEntries(Transaction& change, const UserFiles& files, const std::string& oldHeader, const std::string& newHeader) {
    StoreFile store(change);
    if (!OpenForUpdate(store, files)) return false;
    const bool scanned = ScanRecords(store, kHistoryRecordSize, [&](std::uint64_t index, char* record, bool& changed) {
        if (IsHeaderRecord(index) && FieldEquals(record, kHistoryRecordSize, oldHeader)) {
            PutField(record, kHistoryRecordSize, newHeader);
            changed = true;
        }
        return ScanStep::Next;
    });
    return scanned && store.Close();
}

// How many entries to free for each payment line.
using PendingLines = std::map<std::string, std::size_t, std::less<>>;

// Frees, for each line pending, the first entries of the bill holding that
// line, in file order, in one scan over whole entries: the changed entries of
// each block read are written back together, so the cost stays that of
// reading the file once and rewriting at most what it read, however many
// lines are freed.
bool FreePaymentLines(Transaction& change, const UserFiles& files, const std::string& header, PendingLines pending) {
    StoreFile store(change);
    if (!OpenForUpdate(store, files)) return false;
    std::size_t left = 0;
    for (const auto& [line, count] : pending) left += count;
    if (left == 0) return store.Close();
    const bool scanned = ScanRecords(store, kEntrySize, [&](std::uint64_t, char* entry, bool& changed) {
        if (!FieldEquals(entry, kHistoryRecordSize, header)) return ScanStep::Next;
        const auto found = pending.find(FieldText(entry + kHistoryRecordSize, kHistoryRecordSize));
        if (found == pending.end() || found->second == 0) return ScanStep::Next;
        --found->second;
        PutField(entry, kHistoryRecordSize, kFreeMarker);
        PutField(entry + kHistoryRecordSize, kHistoryRecordSize, "");
        changed = true;
        return --left == 0 ? ScanStep::Stop : ScanStep::Next;
    });
    return scanned && store.Close();
}

}  // namespace

std::string BillHeader(std::string_view billName) {
    std::string header = kHeaderOpen;
    header += billName;
    header += kHeaderClose;
    return header;
}

bool IsStorableBillName(std::string_view billName) {
    return !billName.empty() && billName.find('\0') == std::string_view::npos &&
           BillHeader(billName).size() <= kMaxHeaderLength;
}

std::string PaymentLine(const Date& date, std::string_view amountText) {
    std::string line = FormatHistoryDate(date);
    line += kPaymentMadeText;
    line += amountText;
    return line;
}

bool AddPaymentRecord(Transaction& change, const UserFiles& files, std::string_view billName,
                      std::string_view amountText, const Date& date) {
    if (!IsStorableBillName(billName)) return false;
    return AddPayment(change, files, BillHeader(billName), PaymentLine(date, amountText));
}

bool AddPaymentRecords(Transaction& change, const UserFiles& files, const std::vector<NewPaymentRecord>& payments) {
    for (const NewPaymentRecord& payment : payments) {
        if (!IsStorableBillName(payment.billName)) return false;
    }
    if (payments.empty()) return true;
    StoreFile store(change);
    if (!OpenForUpdate(store, files)) return false;
    std::uint64_t end = 0;
    if (!AppendIndex(store, kHistoryRecordSize, end)) return false;
    // The free entries, earliest first, as AddPayment's scan finds them.
    std::deque<std::uint64_t> free;
    const bool scanned = ScanRecords(store, kHistoryRecordSize, [&](std::uint64_t index, char* record, bool&) {
        if (IsHeaderRecord(index) && FieldEquals(record, kHistoryRecordSize, kFreeMarker)) free.push_back(index);
        return ScanStep::Next;
    });
    if (!scanned) return false;

    // AddPayment one payment after another, on the records it writes: the
    // entries reused before the old end, and the records from there on.
    std::map<std::uint64_t, Record> reused;
    std::string appended;
    const auto put = [&](std::uint64_t index, const Record& record) {
        if (index < end) {
            reused[index] = record;
            return;
        }
        const std::size_t at = static_cast<std::size_t>(index - end) * kHistoryRecordSize;
        if (appended.size() < at + kHistoryRecordSize) appended.resize(at + kHistoryRecordSize, '\0');
        std::copy(record.begin(), record.end(), appended.begin() + static_cast<std::ptrdiff_t>(at));
    };
    const Record freeRecord = FieldRecord(kFreeMarker);
    std::uint64_t count = end;
    for (const NewPaymentRecord& payment : payments) {
        const std::uint64_t last = count++;
        put(last, freeRecord);
        if (IsHeaderRecord(last)) free.push_back(last);
        std::uint64_t target = last + 1;  // after a lone header
        if (!free.empty()) {
            target = free.front();
            free.pop_front();
        }
        put(target + 1, FieldRecord(PaymentLine(payment.date, payment.amountText)));
        put(target, FieldRecord(BillHeader(payment.billName)));
        count = std::max(count, target + 2);
    }
    for (const auto& [index, record] : reused) {
        if (!store.WriteAt(index * kHistoryRecordSize, record.data(), record.size())) return false;
    }
    return store.WriteAt(end * kHistoryRecordSize, appended.data(), appended.size()) && store.Close();
}

bool RemoveBillRecords(Transaction& change, const UserFiles& files, std::string_view billName) {
    if (!IsStorableBillName(billName)) return false;
    const std::string header = BillHeader(billName);
    return RemoveBillEntries(change, files, header) && FreeInfoRecord(change, files, header);
}

bool RenameBillRecords(Transaction& change, const UserFiles& files, std::string_view oldName,
                       std::string_view newName) {
    if (!IsStorableBillName(oldName) || !IsStorableBillName(newName)) return false;
    const std::string oldHeader = BillHeader(oldName);
    const std::string newHeader = BillHeader(newName);
    return RenameBillEntries(change, files, oldHeader, newHeader) &&
           RenameInfoRecord(change, files, oldHeader, newHeader);
}

bool ClearAllRecords(Transaction& change, const UserFiles& files) {
    return change.Resize(files.HistoryPath(), 0) && change.Resize(files.InfoPath(), 0);
}

bool RemovePayments(Transaction& change, const UserFiles& files, std::string_view billName,
                    const std::vector<std::string>& lines) {
    if (!IsStorableBillName(billName)) return false;
    PendingLines pending;
    for (const std::string& line : lines) ++pending[line];
    return FreePaymentLines(change, files, BillHeader(billName), std::move(pending));
}

BillHeaderIndex::BillHeaderIndex(const std::vector<std::string>& billNames) {
    // The views in slots_ point into headers_, which never grows past this.
    headers_.reserve(billNames.size());
    billSlots_.reserve(billNames.size());
    slots_.reserve(billNames.size());
    for (const std::string& name : billNames) {
        if (!IsStorableBillName(name)) {
            billSlots_.push_back(kNone);
            continue;
        }
        std::string header = BillHeader(name);
        const auto found = slots_.find(header);
        if (found != slots_.end()) {
            billSlots_.push_back(found->second);
            continue;
        }
        headers_.push_back(std::move(header));
        slots_.emplace(headers_.back(), headers_.size() - 1);
        billSlots_.push_back(headers_.size() - 1);
    }
}

std::size_t BillHeaderIndex::Find(std::string_view text) const {
    // Every header is "[" + name + "]": a payment line, or any text not so
    // framed, is told apart without hashing it.
    if (text.size() < 2 || text.front() != kHeaderOpen[0] || text.back() != kHeaderClose[0]) return kNone;
    const auto found = slots_.find(text);
    return found == slots_.end() ? kNone : found->second;
}

bool ReadBillsPaymentLines(const UserFiles& files, const std::vector<std::string>& billNames,
                           StoreFile::Access access, std::vector<std::vector<std::string>>& lines) {
    lines.assign(billNames.size(), {});
    const BillHeaderIndex index(billNames);
    if (index.Count() == 0) return true;
    StoreFile store;
    if (!store.Open(files.HistoryPath(), access)) return false;
    // Every record is looked at, not only those at even numbers, the way the
    // history window has always read the store: a header is followed by its
    // line wherever it lies. A record that is one bill's line may at the same
    // time be another bill's header, but never the header of the bill whose
    // line it is; so at most one bill waits for its line at any time.
    std::vector<std::vector<std::string>> slotLines(index.Count());
    std::size_t waiting = BillHeaderIndex::kNone;
    const bool scanned = ScanRecords(store, kHistoryRecordSize, [&](std::uint64_t, char* record, bool&) {
        const std::string_view text = FieldText(record, kHistoryRecordSize);
        const std::size_t lineOf = waiting;
        if (lineOf != BillHeaderIndex::kNone) slotLines[lineOf].emplace_back(text);
        const std::size_t header = index.Find(text);
        waiting = header == lineOf ? BillHeaderIndex::kNone : header;
        return ScanStep::Next;
    });
    DealToBills(index, slotLines, lines);
    return scanned;
}

std::vector<std::string> ReadPaymentLines(const UserFiles& files, std::string_view billName) {
    std::vector<std::vector<std::string>> lines;
    ReadBillsPaymentLines(files, {std::string(billName)}, StoreFile::Access::Read, lines);
    return std::move(lines.front());
}

std::optional<std::uint64_t> CountPayments(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !ec) return 0;
    StoreFile store;
    if (!store.Open(path, StoreFile::Access::ReadExisting)) return std::nullopt;
    std::uint64_t payments = 0;
    // Only the start of each header is looked at: an empty field or the
    // free marker is no payment.
    const bool scanned = ScanRecords(store, kHistoryRecordSize, [&](std::uint64_t index, char* record, bool&) {
        if (IsHeaderRecord(index) && record[0] != '\0' && !FieldEquals(record, kHistoryRecordSize, kFreeMarker)) {
            ++payments;
        }
        return ScanStep::Next;
    });
    if (!scanned) return std::nullopt;
    return payments;
}

std::string ShortPaymentLine(std::string_view line) {
    std::string shortLine(line.substr(0, kShortCutFrom));
    if (line.size() > kShortCutTo) shortLine += line.substr(kShortCutTo);
    return shortLine;
}

}  // namespace vendriks
