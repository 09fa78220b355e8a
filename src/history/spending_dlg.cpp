/*
 * Shows what every bill paid in each month of one chosen year, as bars stacked by bill, with the
 * year's total and monthly average. OnInitDialog wires the chart and year list, reads once, then
 * registers as a session observer. Every change of the person's data rereads all payments through
 * ReadPayments, which refills the year list before drawing. billNames_ and payments_ share one
 * index per list row, while shown_ keeps the drawn sums so that a click on a bar part can be
 * traced back to its bill. following_ lets changes reload only between a finished OnInitDialog and
 * teardown.
 */
#include "history/spending_dlg.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "bills/bill.h"
#include "bills/bill_date.h"
#include "framework/app_clock.h"
#include "framework/bar_chart.h"
#include "framework/list_controls.h"
#include "framework/templates.h"
#include "framework/text.h"
#include "history/chart_picture_dlg.h"
#include "history/history_store.h"
#include "res/resource_ids.h"

namespace vendriks {
namespace {

namespace sp = res::spending;
namespace cmd = res::cmd;
namespace str = res::str;

// Bar labels keep the first three letters of the month's name: "March" gives "Mar".
constexpr std::size_t kShortMonthLength = 3;
// Bar heights are in dollars: 2505 cents becomes 25.05.
constexpr double kCentsInDollar = 100.0;
// Axis values are written without fraction digits.
const char* const kValueFormat = "$%.0f";
const char* const kPictureExtension = ".png";
const char* const kPictureStem = "Spending ";

}  // namespace

CSpendingDlg::CSpendingDlg(BillContext& context, QWidget* owner)
    : Dialog(res::kDlgSpending, owner), context_(context) {
    MapCommand(cmd::kSavePicture, &CSpendingDlg::OnSavePicture);
    MapCommand(cmd::kSpendingExit, &CSpendingDlg::OnExit);
}

CSpendingDlg::~CSpendingDlg() { context_.Person().RemoveObserver(this); }

// The year list's signal is connected before the first read, and the observer is added only after
// it, so the first chart comes from ReadPayments itself.
bool CSpendingDlg::OnInitDialog() {
    auto* chart = Item<fw::BarChart>(sp::kChart);
    connect(chart, &fw::BarChart::PartClicked, this, &CSpendingDlg::OnPartClicked);
    auto* years = Item<fw::ComboBox>(sp::kYearCombo)->DropDown();
    // Any change of the chosen year redraws; FillYears silences this signal while it refills the
    // list.
    connect(years, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { ShowYear(); });
    ReadPayments();
    context_.Person().AddObserver(this);
    following_ = true;
    return true;
}

// OK, Cancel and Exit all destroy the window, and PostNcDestroy then deletes the object.
void CSpendingDlg::OnOK() { DestroyWindow(); }
void CSpendingDlg::OnCancel() { DestroyWindow(); }
void CSpendingDlg::OnExit() { OnOK(); }

// following_ is cleared first, so a change that arrives during teardown reads nothing.
void CSpendingDlg::PostNcDestroy() {
    following_ = false;
    context_.Person().RemoveObserver(this);
    DeleteLater();
}

// The change itself is not looked at: any change rereads every bill.
void CSpendingDlg::SessionChanged(const SessionChange& /*change*/) {
    if (following_) {
        ReadPayments();
    }
}

void CSpendingDlg::ReadPayments() {
    const BillTable& table = context_.Table();
    billNames_.clear();
    for (int row = 0; row < table.GetBillCount(); ++row) {
        billNames_.push_back(table.GetBillText(row, kNameColumn));
    }
    // One line list per bill, so payments_[i] belongs to billNames_[i] even when the store holds
    // nothing.
    std::vector<std::vector<std::string>> lines(billNames_.size());
    // Without user files every list stays empty, and the chart shows zero for every month.
    if (const std::optional<UserFiles>& files = context_.Files()) {
        // A store that is not there yet holds no payment; the window makes none.
        ReadBillsPaymentLines(*files, billNames_, StoreFile::Access::ReadExisting, lines);
    }
    payments_.clear();
    payments_.reserve(lines.size());
    for (const std::vector<std::string>& bill : lines) {
        payments_.push_back(ReadPaymentAmounts(bill));
    }
    // FillYears must run first, because ShowYear takes its year from the list's selection.
    FillYears();
    ShowYear();
}

void CSpendingDlg::FillYears() {
    // The old choice is read before years_ is replaced, since ChosenYear indexes the old list. On
    // the first fill there is no list yet, so today's year is used.
    const int chosen = years_.empty() ? fw::AppClock().Today().year : ChosenYear();
    years_ = SpendingYears(payments_, fw::AppClock().Today());
    std::vector<std::string> texts;
    for (int year : years_) {
        texts.push_back(std::to_string(year));
    }
    // Filling the list is no choice of the person's.
    const QSignalBlocker quiet(Item<fw::ComboBox>(sp::kYearCombo)->DropDown());
    Item<fw::ComboBox>(sp::kYearCombo)->DropDown()->clear();
    ComboAddStrings(sp::kYearCombo, texts);
    // A year still offered stays chosen; otherwise the selection moves to today's year, which
    // SpendingYears always returns. Example: with 2023 chosen, if 2023's payments are gone after a
    // reread, today's year is shown.
    const auto kept = std::find(years_.begin(), years_.end(), chosen);
    const auto today = std::find(years_.begin(), years_.end(), fw::AppClock().Today().year);
    ComboSetCurSel(sp::kYearCombo, static_cast<int>((kept != years_.end() ? kept : today) - years_.begin()));
}

// With no selection (-1) or an index past the list, today's year is used.
int CSpendingDlg::ChosenYear() const {
    const int index = ComboGetCurSel(sp::kYearCombo);
    if (index < 0 || static_cast<std::size_t>(index) >= years_.size()) {
        return fw::AppClock().Today().year;
    }
    return years_[static_cast<std::size_t>(index)];
}

void CSpendingDlg::ShowYear() {
    const int year = ChosenYear();
    shown_ = SumYear(billNames_, payments_, year, fw::AppClock().Today());
    const MonthSpan span = MonthSpan::OfYear(year);
    fw::BarChartData data;
    data.stacked = true;
    data.categoryHeader = fw::ToQString(Text(str::kChartMonthHeader));
    data.totalHeader = fw::ToQString(Text(str::kChartTotalHeader));
    data.valueFormat = QString::fromLatin1(kValueFormat);
    for (int i = 0; i < span.Count(); ++i) {
        const Date month = span.MonthAt(i);
        data.labels.push_back(fw::ToQString(MonthName(month.month).substr(0, kShortMonthLength)));
        data.names.push_back(fw::ToQString(MonthYearText(month)));
        // The month index doubles as the index into monthTotals, which holds twelve sums, one for
        // each month of OfYear.
        data.totals.push_back(fw::ToQString(CentsText(shown_.monthTotals[static_cast<std::size_t>(i)])));
    }
    for (std::size_t bill = 0; bill < shown_.bills.size(); ++bill) {
        fw::BarChartSeries part;
        part.name = fw::ToQString(shown_.bills[bill]);
        for (long long cents : shown_.billMonths[bill]) {
            // The double serves only as the bar height; the shown text comes from the exact cents.
            part.values.push_back(static_cast<double>(cents) / kCentsInDollar);
            part.texts.push_back(fw::ToQString(CentsText(cents)));
        }
        data.series.push_back(std::move(part));
    }
    Item<fw::BarChart>(sp::kChart)->SetData(std::move(data));
    SetItemText(sp::kTotalLabel, CentsText(shown_.total));
    SetItemText(sp::kAverageLabel, CentsText(shown_.monthlyAverage));
}

void CSpendingDlg::OnPartClicked(int series, int /*category*/) {
    // series counts only the bills that paid in the year, so it is a position in shown_.bills, not
    // a list row.
    if (series < 0 || static_cast<std::size_t>(series) >= shown_.bills.size()) {
        return;
    }
    BillTable& table = context_.Table();
    const std::string& bill = shown_.bills[static_cast<std::size_t>(series)];
    // The bill is found again by name; the first row with that name is selected.
    for (int row = 0; row < table.GetBillCount(); ++row) {
        if (table.GetBillText(row, kNameColumn) == bill) {
            table.SelectBill(row);
            return;
        }
    }
}

void CSpendingDlg::OnSavePicture() {
    // Year 2025 gives the name "Spending 2025.png".
    SaveChartPicture(*this, *Item<fw::BarChart>(sp::kChart), kPictureStem + std::to_string(ChosenYear()) + kPictureExtension);
}

}  // namespace vendriks
