/*
 * The Schedule dialog. At start it looks up the selected bill's schedule among the person's
 * schedules and fills the due day, period, expected amount and reminder from it, or from today's
 * day and the Schedule defaults. OK reads the due day, the expected amount and the reminder in
 * that order, stops at the first refused box, builds a Schedule and writes it only when it
 * differs. Remove drops an existing schedule. billName_ and current_ carry the opening state to
 * both.
 */
#include "commands/schedule_dlg.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "framework/app_clock.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace sc = res::schedule;
namespace str = res::str;

namespace {

constexpr char kDollar = '$';

// text with %1 and %2 replaced.
std::string Filled(std::string text, const std::string& first, const std::string& second = {}) {
    // Only the first occurrence of each mark is replaced, and a mark missing from the text is
    // skipped.
    const struct {
        const char* mark;
        const std::string& value;
    } fills[] = {{"%1", first}, {"%2", second}};
    for (const auto& fill : fills) {
        const std::size_t at = text.find(fill.mark);
        if (at != std::string::npos) text.replace(at, std::char_traits<char>::length(fill.mark), fill.value);
    }
    return text;
}

// The money text of cents without its dollar sign, as a person types it.
std::string TypedAmount(long long cents) {
    // Dropping the sign gives text in the form ReadAmountBox reads back: a leading "$" is removed,
    // so "$12.50" would show as "12.50".
    std::string text = FormatExpectedAmount(cents);
    if (!text.empty() && text.front() == kDollar) text.erase(0, 1);
    return text;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Blanks (character 32) are removed at both ends, so "  12 " becomes "12"; text made only of
    // blanks becomes empty.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

CScheduleDlg::CScheduleDlg(BillContext& context, QWidget* owner) : CBillDlg(res::kDlgSchedule, context, owner) {
    // The Remove button is routed to OnRemove, alongside OK and Cancel.
    MapCommand(sc::kRemoveButton, &CScheduleDlg::OnRemove);
}

bool CScheduleDlg::OnInitDialog() {
    billName_ = Context().SelectedName();
    SetItemText(sc::kBillNameEdit, billName_);
    // The combo entries follow kSchedulePeriods in order, so a combo index is also an index into
    // that array.
    for (int months : kSchedulePeriods) {
        ComboAddString(sc::kPeriodCombo,
                       months == 1 ? Text(str::kPeriodOneMonth) : Filled(Text(str::kPeriodMonths), std::to_string(months)));
    }
    const std::vector<ScheduledBill>& schedules = Context().Person().Schedules();
    const auto found = std::find_if(schedules.begin(), schedules.end(),
                                    [&](const ScheduledBill& scheduled) { return scheduled.name == billName_; });
    if (found != schedules.end()) current_ = found->schedule;
    Schedule shown;
    // With no schedule, the due day starts at today's day of the month and the other fields take
    // Schedule's defaults.
    shown.dueDay = fw::AppClock().Today().day;
    if (current_) shown = *current_;
    SetItemText(sc::kDueDayEdit, std::to_string(shown.dueDay));
    const auto period = std::find(kSchedulePeriods.begin(), kSchedulePeriods.end(), shown.periodMonths);
    // A stored period that is not in the list falls back to the first entry.
    ComboSetCurSel(sc::kPeriodCombo, period != kSchedulePeriods.end()
                                         ? static_cast<int>(std::distance(kSchedulePeriods.begin(), period))
                                         : 0);
    SetItemText(sc::kExpectedEdit, shown.expectedCents ? TypedAmount(*shown.expectedCents) : std::string());
    SetItemText(sc::kRemindEdit, std::to_string(shown.remindDays));
    // Remove is enabled only when the bill already has a schedule.
    EnableItem(sc::kRemoveButton, current_.has_value());
    return true;  // the focus goes to the due day
}

void CScheduleDlg::Refuse(int boxId, int refusalId, const std::string& first, const std::string& last) {
    MessageBox(Filled(Text(refusalId), first, last), Text(str::kScheduleCaption), fw::MessageIcon::Stop);
    SetFocusTo(boxId);
}

std::optional<int> CScheduleDlg::ReadNumber(int boxId, int first, int last, int refusalId) {
    const std::string text = Trimmed(GetItemText(boxId));
    int value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, value);
    // from_chars accepts a leading minus, so it is refused here explicitly. Inner blanks or
    // trailing letters leave read.ptr short of end, and an overflowing number sets ec.
    const bool digitsOnly = !text.empty() && text.front() != '-' && read.ec == std::errc() && read.ptr == end;
    // The range is inclusive: with 1..31, "31" passes and "32" is refused.
    if (!digitsOnly || value < first || value > last) {
        Refuse(boxId, refusalId, std::to_string(first), std::to_string(last));
        return std::nullopt;
    }
    return value;
}

bool CScheduleDlg::ReadExpected(std::optional<long long>& cents) {
    const std::string text = GetItemText(sc::kExpectedEdit);
    // Cleared first, so an empty or refused box leaves no amount.
    cents.reset();
    // A box holding only blanks means no expected amount, which is allowed.
    if (Trimmed(text).empty()) return true;
    // The same rules as a payment's amount.
    const AmountInput amount = ReadAmountBox(text, kPayAmountTakeLength);
    // An accepted text whose cents come back empty is refused the same way as an unreadable text.
    if (amount.accepted) cents = ExpectedCentsOf(amount.value);
    if (!cents) {
        Refuse(sc::kExpectedEdit, str::kExpectedRefused, FormatExpectedAmount(kMinExpectedCents),
               FormatExpectedAmount(kMaxExpectedCents));
        return false;
    }
    return true;
}

void CScheduleDlg::OnOK() {
    const std::optional<int> dueDay = ReadNumber(sc::kDueDayEdit, kMinDueDay, kMaxDueDay, str::kDueDayRefused);
    if (!dueDay) return;
    std::optional<long long> expected;
    if (!ReadExpected(expected)) return;
    const std::optional<int> remind =
        ReadNumber(sc::kRemindEdit, kMinRemindDays, kMaxRemindDays, str::kRemindRefused);
    if (!remind) return;
    // No combo selection (-1) counts as the first period, and the modulo keeps any index inside
    // the array.
    const int periodIndex = std::max(0, ComboGetCurSel(sc::kPeriodCombo));
    Schedule schedule;
    schedule.dueDay = *dueDay;
    schedule.periodMonths = kSchedulePeriods[static_cast<std::size_t>(periodIndex) % kSchedulePeriods.size()];
    schedule.expectedCents = expected;
    schedule.remindDays = *remind;
    // The due dates count from the day the schedule was set. A change of
    // the amount or the reminder alone keeps them, so that a due date
    // already passed stays overdue.
    const bool sameDates =
        current_ && current_->dueDay == schedule.dueDay && current_->periodMonths == schedule.periodMonths;
    // Changing only remindDays keeps the old setOn, while moving the due day from 5 to 10 sets
    // setOn to today.
    schedule.setOn = sameDates ? current_->setOn : fw::AppClock().Today();
    // Compared after setOn is chosen, so a form left as it opened closes without writing.
    if (current_ && *current_ == schedule) {
        EndDialog(fw::kIdOk);  // nothing changed: nothing to write or undo
        return;
    }
    Context().Told(Context().Person().SetSchedule(billName_, schedule), ChangeScope::kBill);
    EndDialog(fw::kIdOk);
}

void CScheduleDlg::OnRemove() {
    // With no schedule, Remove only closes the dialog.
    if (current_) Context().Told(Context().Person().RemoveSchedule(billName_), ChangeScope::kBill);
    EndDialog(fw::kIdOk);
}

}  // namespace vendriks
