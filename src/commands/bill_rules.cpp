/*
 * Window-free rules behind the bill dialogs. Name checks cut the box text to a length, trim
 * leading blanks and look the result up in the table. Amount texts are checked character by
 * character before they are read as money. The row builders copy a Bill and replace only the
 * fields that a payment or a balance change touches.
 */
#include "commands/bill_rules.h"

#include <utility>

#include "bills/bill_date.h"
#include "bills/money.h"

namespace vendriks {

namespace {

constexpr char kBlank = ' ';
constexpr char kPoint = '.';

}  // namespace

// substr clamps limit to the text's length, so a shorter text is kept whole.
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
    // Empty is decided before trimming, so a box holding only blanks gives Blank rather than
    // Empty.
    if (typed.empty()) {
        result.check = NameCheck::Empty;
        return result;
    }
    // Trimming comes after the cut: were the take length 5, "  abcdef" would keep "  abc" and
    // store "abc".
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

Bill NewBillRow(const std::string& storedName, const Date& today, bool showDay) {
    return Bill{storedName, FormatBillDate(today, showDay), kZeroMoneyText, kZeroMoneyText,
                BillStatus::ZeroThisMonth};
}

// "12.5" and "." pass, "1.2.3" fails at its second point, and "-3" or "1,5" fail at the first
// character that is not a digit or a point.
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
    // A refused text leaves value at 0.0, so callers must test accepted first.
    if (input.accepted) input.value = AmountValue(taken);
    return input;
}

bool IsPayableAmount(double payment) { return payment > 0.0 && IsWithinMoneyRange(payment); }

bool PaymentResetsBalance(const Bill& bill, double payment) {
    return bill.balance.size() > kBalanceTextLimit || !IsWithinMoneyRange(ParseMoney(bill.balance) - payment);
}

namespace {

// Whether a payment on date is older than the one the row shows. A payment
// of today always shows, as does any payment on a bill never paid, or on a
// row whose date cannot be read.
bool IsOlderThanShown(const Bill& bill, const Date& date, const Date& today) {
    // A payment dated today never counts as older, and a row whose Amount reads as zero takes a
    // payment of any date.
    if (date == today || ParseMoney(bill.amount) == 0.0) return false;
    const BillDateParts parts = ParseBillDate(bill.date);
    const Date shown{parts.year, parts.month, parts.day};
    // Whole-day counts compare dates across month and year boundaries; an unreadable shown date
    // makes this false, so the payment takes over the row.
    return IsValidDate(shown) && DaysFromCivil(date) < DaysFromCivil(shown);
}

}  // namespace

Bill PaidRow(const Bill& bill, double payment, const Date& date, const Date& today, bool showDay) {
    Bill paid = bill;
    // The balance drops by the payment even when the row keeps showing an older, later-dated
    // payment.
    const std::string oldBalance = PaymentResetsBalance(bill, payment) ? kZeroMoneyText : bill.balance;
    paid.balance = FormatMoney(ParseMoney(oldBalance) - payment);
    // A payment dated 3 March on a row that shows 10 March, made after 10 March, changes only
    // Balance.
    if (IsOlderThanShown(bill, date, today)) return paid;
    paid.amount = FormatMoney(payment);
    paid.date = FormatBillDate(date, showDay);
    // Both year and month must match today's, so a payment made in the same month a year ago gives
    // NotPaidThisMonth.
    paid.status = date.year == today.year && date.month == today.month ? BillStatus::PaidThisMonth
                                                                         : BillStatus::NotPaidThisMonth;
    return paid;
}

std::optional<Bill> ChangedBalanceRow(const Bill& bill, double amount, BalanceDirection direction) {
    const double balance = ParseMoney(bill.balance);
    const double changed = direction == BalanceDirection::Increase ? balance + amount : balance - amount;
    // Nothing is returned and the row is left as it was, so the caller can refuse the change.
    if (!IsWithinMoneyRange(changed)) return std::nullopt;
    Bill row = bill;
    row.balance = FormatMoney(changed);
    return row;
}

Bill ZeroBalanceRow(const Bill& bill) {
    Bill row = bill;
    row.balance = kZeroMoneyText;
    return row;
}

}  // namespace vendriks
