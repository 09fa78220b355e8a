#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/calendar.h"
#include "core/transaction.h"
#include "core/user_files.h"
#include "history/store_file.h"

namespace vendriks {

// The history store is a sequence of 80-byte records paired into entries:
// at an even record number the header of the bill paid ("[]" when the entry
// is free), after it the payment line (zero bytes once freed). The file may
// end in a run of free records.
constexpr std::size_t kHistoryRecordSize = 80;
// Every header field (both stores) holds at most this many characters.
constexpr std::size_t kMaxHeaderLength = kHistoryRecordSize - 1;

// The header text of a free record.
extern const char* const kFreeMarker;
// What a payment line holds between its date and its amount.
extern const char* const kPaymentMadeText;

// "[" + bill name + "]".
std::string BillHeader(std::string_view billName);

// Whether a bill name can be stored: not empty (an empty name's header would
// read as a free record), no zero byte, and a header that fits its field
// whole (a cut header could match another bill's). Every store operation
// refuses other names and writes nothing.
bool IsStorableBillName(std::string_view billName);

// The payment line: "%m/%d/%Y", "    Payment made ------- " and the amount text.
std::string PaymentLine(const Date& date, std::string_view amountText);

// The changes that keep the two record stores in step with the bill list.
// Each is made inside change, the transaction of its command, which lands
// it with the rest of the command or not at all. Each returns false when a
// store could not be read or a name cannot be stored; the command then
// commits nothing. A record cut short at the end of a file is never read or
// written, except that a new record is written over it (after a copy of the
// file is kept).

// Adds the payment line of amountText on date for the bill to the history.
bool AddPaymentRecord(Transaction& change, const UserFiles& files, std::string_view billName,
                      std::string_view amountText, const Date& date);

// One payment line to add: the bill, the amount text and the day.
struct NewPaymentRecord {
    std::string billName;
    std::string amountText;
    Date date;
};

// Adds the payment lines in their order, each as AddPaymentRecord adds it
// after the ones before, the bytes of the store afterwards being the same,
// but in one pass over the store: a long list costs one reading of it and
// one write of what it appends. False, with nothing added, when a name
// cannot be stored.
bool AddPaymentRecords(Transaction& change, const UserFiles& files, const std::vector<NewPaymentRecord>& payments);

// Frees every history entry of the bill and its information record.
bool RemoveBillRecords(Transaction& change, const UserFiles& files, std::string_view billName);

// Gives the bill's history entries and information record the new name.
bool RenameBillRecords(Transaction& change, const UserFiles& files, std::string_view oldName,
                       std::string_view newName);

// Frees one entry of the bill for each of the lines, in one pass over the
// store: each line frees the first entry of the bill with that line that is
// not freed yet, in file order (an equal line given twice frees two
// entries). A line that matches no entry frees nothing.
bool RemovePayments(Transaction& change, const UserFiles& files, std::string_view billName,
                    const std::vector<std::string>& lines);

// Empties both stores: each file has length 0 afterwards.
bool ClearAllRecords(Transaction& change, const UserFiles& files);

// The payment lines of one bill, in file order (a missing store is created
// empty). Every record is looked at, not only those at even numbers, the way
// the history window has always read the store: a header is followed by its
// line wherever it lies. A failed read ends the list where it happened.
std::vector<std::string> ReadPaymentLines(const UserFiles& files, std::string_view billName);

// The payment lines of each of the bills, in the order of billNames, read in
// one pass over the store: each bill's lines are exactly those
// ReadPaymentLines gives for it alone, so a whole list of bills costs one
// reading of the store. The store is opened with access; a reader that must
// create nothing passes StoreFile::Access::ReadExisting. False when the store
// could not be opened or a read failed; each list then ends where the reading
// stopped.
bool ReadBillsPaymentLines(const UserFiles& files, const std::vector<std::string>& billNames,
                           StoreFile::Access access, std::vector<std::vector<std::string>>& lines);

// The headers of a list of bills, found by the text of a field: each header
// once, however many bills bear the name, and none for a name that cannot be
// stored.
class BillHeaderIndex {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    explicit BillHeaderIndex(const std::vector<std::string>& billNames);
    BillHeaderIndex(const BillHeaderIndex&) = delete;
    BillHeaderIndex& operator=(const BillHeaderIndex&) = delete;

    // How many different headers there are; each has a slot below this.
    std::size_t Count() const { return headers_.size(); }
    // The slot of the header that is exactly text; kNone when none is.
    std::size_t Find(std::string_view text) const;
    // The slot of the bill at this place of the list; kNone for a name that
    // cannot be stored.
    std::size_t SlotOfBill(std::size_t bill) const { return billSlots_[bill]; }

private:
    std::vector<std::string> headers_;
    std::unordered_map<std::string_view, std::size_t> slots_;  // views of headers_
    std::vector<std::size_t> billSlots_;
};

// Hands each bill the value of its header's slot: a copy for every bill of
// that name but the last, which takes it. Bills whose names cannot be stored
// keep what they hold.
template <typename Value>
void DealToBills(const BillHeaderIndex& index, std::vector<Value>& slotValues, std::vector<Value>& billValues) {
    std::vector<std::size_t> usesLeft(index.Count(), 0);
    for (std::size_t bill = 0; bill < billValues.size(); ++bill) {
        if (index.SlotOfBill(bill) != BillHeaderIndex::kNone) ++usesLeft[index.SlotOfBill(bill)];
    }
    for (std::size_t bill = 0; bill < billValues.size(); ++bill) {
        const std::size_t slot = index.SlotOfBill(bill);
        if (slot == BillHeaderIndex::kNone) continue;
        if (--usesLeft[slot] == 0) {
            billValues[bill] = std::move(slotValues[slot]);
        } else {
            billValues[bill] = slotValues[slot];
        }
    }
}

// How many payments the history store at path holds: the entries whose
// header names a bill. A missing store holds none; none when the store
// cannot be read.
std::optional<std::uint64_t> CountPayments(const std::filesystem::path& path);

// The short form of a payment line for the information window: characters 12
// to 31 left out.
std::string ShortPaymentLine(std::string_view line);

}  // namespace vendriks
