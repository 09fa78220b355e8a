#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/user_files.h"

namespace vendriks {

// How UpdateBillRecords keeps the two record stores in step with the bill list.
enum class RecordUpdate : int {
    AddPayment = 0,     // text: the amount paid, a money text
    RemoveBill = 1,     // text: not used ("$0.00")
    RenameBill = 2,     // text: the new bill name
    RemovePayment = 3,  // text: the exact payment line to remove
};

// "[" + bill name + "]".
std::string BillHeader(std::string_view billName);

// The payment line: "%m/%d/%Y", "    Payment made ------- " and the amount text.
std::string PaymentLine(const Date& date, std::string_view amountText);

// Applies one change to the history store and, where the mode asks for it, the
// information store; each file is opened, scanned and closed within the call.
// Returns false when a file could not be opened, read or written; callers
// show nothing and go on.
bool UpdateBillRecords(const UserFiles& files, RecordUpdate mode, std::string_view billName,
                       std::string_view text, const Date& today);

// Empties both stores: each file exists afterwards with length 0.
bool ClearAllRecords(const UserFiles& files);

// The payment lines of one bill, in file order (a missing store is created empty).
std::vector<std::string> ReadPaymentLines(const UserFiles& files, std::string_view billName);

// The short form of a payment line for the information window: characters 12
// to 31 left out.
std::string ShortPaymentLine(std::string_view line);

}  // namespace vendriks
