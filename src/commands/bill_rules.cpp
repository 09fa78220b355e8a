#include "commands/bill_rules.h"

#include <utility>

#include "bills/bill_date.h"
#include "bills/money.h"
#include "history/history_store.h"

namespace vendriks {

namespace {

constexpr char kBlank = ' ';
constexpr char kPoint = '.';

}  // namespace

std::string TakeTyped(std::string_view boxText, std::size_t limit) {
    return std::string(boxText.substr(0, limit));
}

std::string TrimLeadingBlanks(std::string_view name) {
    const std::size_t first = name.find_first_not_of(kBlank);
    return first == std::string_view::npos ? std::string() : std::string(name.substr(first));
}

NameCheckResult CheckNewBillName(const BillTable& table, std::string_view boxText) {
    const std::string typed = TakeTyped(boxText, kBillNameTakeLength);
    NameCheckResult result;
    if (typed.empty()) {
        result.check = NameCheck::Empty;
        return result;
    }
    std::string stored = TrimLeadingBlanks(typed);
    if (stored.empty()) {
        result.check = NameCheck::Blank;
    } else if (table.BillExists(stored)) {
        result.check = NameCheck::Taken;
    } else {
        result.check = NameCheck::Accepted;
        result.storedName = std::move(stored);
    }
    return result;
}

int AddNewBill(BillTable& table, const std::string& storedName, const Date& today, bool showDay) {
    const int row = table.GetBillCount();
    table.InsertBillRow(row, Bill{storedName, FormatBillDate(today, showDay), kZeroMoneyText, kZeroMoneyText,
                                  BillStatus::ZeroThisMonth});
    return row;
}

bool RenameSelectedBill(BillTable& table, int row, const std::string& storedName, const UserFiles& files,
                        const Date& today) {
    if (!table.IsValidRow(row)) return false;
    const std::string oldName = table.GetBillText(row, kNameColumn);
    if (!UpdateBillRecords(files, RecordUpdate::RenameBill, oldName, storedName, today)) {
        // One store may have taken the new name: it goes back to the old one.
        UpdateBillRecords(files, RecordUpdate::RenameBill, storedName, oldName, today);
        return false;
    }
    table.SetBillText(row, kNameColumn, storedName);
    return true;
}

bool DeleteSelectedBill(BillTable& table, int row, const UserFiles& files, const Date& today) {
    if (!table.IsValidRow(row)) return false;
    if (!UpdateBillRecords(files, RecordUpdate::RemoveBill, table.GetBillText(row, kNameColumn), kZeroMoneyText,
                           today)) {
        return false;
    }
    table.RemoveBillRow(row);
    return true;
}

bool DeleteAllBills(BillTable& table, const UserFiles& files) {
    if (!ClearAllRecords(files)) return false;
    table.RemoveAllBills();
    return true;
}

bool CheckAmountText(std::string_view text) {
    bool pointSeen = false;
    for (char c : text) {
        if (c == kPoint) {
            if (pointSeen) return false;
            pointSeen = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// ParseMoney reads the C-locale decimal form and never the process locale; an
// accepted amount text is exactly such a number, so it is read behind a
// stand-in for the dollar sign that ParseMoney drops.
double AmountValue(std::string_view acceptedText) {
    if (!CheckAmountText(acceptedText)) return 0.0;
    std::string money = "$";
    money += acceptedText;
    return ParseMoney(money);
}

AmountInput ReadAmountBox(std::string_view boxText, std::size_t limit) {
    const std::string taken = TakeTyped(boxText, limit);
    AmountInput input;
    input.accepted = CheckAmountText(taken);
    if (input.accepted) input.value = AmountValue(taken);
    return input;
}

PayResult PayBill(BillTable& table, int row, double payment, const UserFiles& files, const Date& today,
                  bool showDay, const std::function<void()>& warn) {
    if (!table.IsValidRow(row)) return PayResult::NoBill;
    if (!(payment > 0.0) || !IsWithinMoneyRange(payment)) return PayResult::RefusedAmount;

    // The payment is recorded first: a history store that does not take it
    // leaves the bill as it was.
    const std::string amountText = FormatMoney(payment);
    if (!UpdateBillRecords(files, RecordUpdate::AddPayment, table.GetBillText(row, kNameColumn), amountText, today)) {
        return PayResult::StoreFailed;
    }
    table.SetBillText(row, kAmountColumn, amountText);
    table.MarkPaidToday(row, today, showDay);

    std::string oldBalance = table.GetBillText(row, kBalanceColumn);
    PayResult result = PayResult::Paid;
    if (oldBalance.size() > kBalanceTextLimit) {
        if (warn) warn();
        oldBalance = kZeroMoneyText;
        result = PayResult::PaidFromZero;
    }
    double newBalance = ParseMoney(oldBalance) - payment;
    if (!IsWithinMoneyRange(newBalance)) {
        // Only a short text without cents, such as "$9999999999", gets here;
        // it is treated like an over-long one.
        if (warn) warn();
        newBalance = ParseMoney(kZeroMoneyText) - payment;
        result = PayResult::PaidFromZero;
    }
    table.SetBillText(row, kBalanceColumn, FormatMoney(newBalance));
    return result;
}

BalanceChangeResult ChangeBalance(BillTable& table, int row, double amount, BalanceDirection direction) {
    if (!table.IsValidRow(row)) return BalanceChangeResult::NoBill;
    const double balance = ParseMoney(table.GetBillText(row, kBalanceColumn));
    const double changed = direction == BalanceDirection::Increase ? balance + amount : balance - amount;
    if (!IsWithinMoneyRange(changed)) return BalanceChangeResult::OutOfRange;
    table.SetBillText(row, kBalanceColumn, FormatMoney(changed));
    return BalanceChangeResult::Changed;
}

void ResetBalance(BillTable& table, int row) { table.SetBillText(row, kBalanceColumn, kZeroMoneyText); }

}  // namespace vendriks
