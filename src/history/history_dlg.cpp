#include "history/history_dlg.h"

#include "bills/bill_date.h"
#include "framework/app_clock.h"
#include "framework/bar_chart.h"
#include "framework/templates.h"
#include "framework/text.h"
#include "history/chart_picture_dlg.h"
#include "history/history_store.h"
#include "history/payment_months.h"
#include "res/resource_ids.h"

namespace vendriks {
namespace {

namespace h = res::history;
namespace cmd = res::cmd;
namespace str = res::str;

// Every selected line is deleted, however many there are.
constexpr int kAllSelected = -1;

// The chart shows this many months, the last of them this one.
constexpr int kChartMonths = 24;
constexpr double kCentsInDollar = 100.0;
const char* const kValueFormat = "$%.0f";
const char* const kPictureExtension = ".png";

// The bars are too narrow for a month's name under each; they are labelled
// by year, and the hover, the table and the title name the months in full.
std::vector<fw::BarChartGroup> YearGroups(const MonthSpan& span) {
    std::vector<fw::BarChartGroup> groups;
    for (int i = 0; i < span.Count(); ++i) {
        const int year = span.MonthAt(i).year;
        if (groups.empty() || span.MonthAt(i - 1).year != year) {
            groups.push_back({fw::ToQString(std::to_string(year)), 0});
        }
        ++groups.back().count;
    }
    return groups;
}

}  // namespace

CHistoryDlg::CHistoryDlg(BillContext& context, QWidget* owner)
    : CBillWindowDlg(res::kDlgHistory, h::kBillNameLabel, context, owner) {
    MapCommand(cmd::kHistoryExit, &CHistoryDlg::OnExit);
    MapCommand(cmd::kClearHistory, &CHistoryDlg::OnClearHistory);
    MapCommand(cmd::kDeleteSelected, &CHistoryDlg::OnDeleteSelected);
    MapCommand(cmd::kSavePicture, &CHistoryDlg::OnSavePicture);
    // Undo and Redo work here as in the main window.
    MapCommand(cmd::kUndo, &CHistoryDlg::OnUndo);
    MapCommand(cmd::kRedo, &CHistoryDlg::OnRedo);
    AddShortcut(res::keys::kUndo, cmd::kUndo);
    AddShortcut(res::keys::kRedo, cmd::kRedo);
    AddShortcut(res::keys::kRedoAlso, cmd::kRedo);
}

void CHistoryDlg::OnUndo() { context_.UndoLast(); }
void CHistoryDlg::OnRedo() { context_.RedoLast(); }

bool CHistoryDlg::OnInitDialog() {
    CBillWindowDlg::OnInitDialog();
    FillHistoryList();
    UpdateHistoryMenu();
    return true;
}

void CHistoryDlg::FillHistoryList() {
    ListResetContent(h::kList);
    std::vector<std::string> lines;
    if (const std::optional<UserFiles>& files = context_.Files()) {
        lines = ReadPaymentLines(*files, billName_);
    }
    ListAddStrings(h::kList, lines);
    ShowCount();
    ShowChart(lines);
}

void CHistoryDlg::ShowChart(const std::vector<std::string>& lines) {
    const MonthSpan span = MonthSpan::EndingWith(fw::AppClock().Today(), kChartMonths);
    const std::vector<long long> sums = SumByMonth(ReadPaymentAmounts(lines), span);
    fw::BarChartData data;
    data.categoryHeader = fw::ToQString(Text(str::kChartMonthHeader));
    data.totalHeader = fw::ToQString(Text(str::kChartPaidHeader));
    data.valueFormat = QString::fromLatin1(kValueFormat);
    data.title = fw::ToQString(MonthYearText(span.MonthAt(0)) + Text(str::kChartSpanJoin) +
                               MonthYearText(span.MonthAt(span.Count() - 1)));
    fw::BarChartSeries paid;
    paid.name = fw::ToQString(billName_);
    for (int i = 0; i < span.Count(); ++i) {
        const long long cents = sums[static_cast<std::size_t>(i)];
        data.names.push_back(fw::ToQString(MonthYearText(span.MonthAt(i))));
        paid.values.push_back(static_cast<double>(cents) / kCentsInDollar);
        paid.texts.push_back(fw::ToQString(CentsText(cents)));
    }
    data.labels = data.names;
    data.groups = YearGroups(span);
    data.totals = paid.texts;
    data.series.push_back(std::move(paid));
    Item<fw::BarChart>(h::kChart)->SetData(std::move(data));
}

void CHistoryDlg::OnSavePicture() {
    SaveChartPicture(*this, *Item<fw::BarChart>(h::kChart), billName_ + kPictureExtension);
}

void CHistoryDlg::UpdateHistoryMenu() {
    const bool hasLines = ListGetCount(h::kList) > 0;
    EnableMenuItem(cmd::kClearHistory, hasLines);
    EnableMenuItem(cmd::kDeleteSelected, hasLines);
}

void CHistoryDlg::ShowCount() { SetItemText(h::kCountLabel, std::to_string(ListGetCount(h::kList))); }

void CHistoryDlg::OnClearHistory() {
    const std::string question = Text(str::kClearHistoryQuestionStart) + billName_ + Text(str::kClearHistoryQuestionEnd);
    if (MessageBox(question, Text(str::kClearHistoryCaption), fw::MessageIcon::Exclamation,
                   fw::MessageButtons::YesNo) != fw::kIdYes) {
        return;
    }
    // The bill's information record goes with its history; the list
    // follows the session, whether the change was made or not.
    context_.Told(context_.Person().ClearHistory(billName_), ChangeScope::kBill);
}

// Removes every selected line; the store frees one entry per line, all in
// one pass.
void CHistoryDlg::OnDeleteSelected() {
    const std::vector<int> selected = ListGetSelItems(h::kList, kAllSelected);
    std::vector<std::string> lines;
    lines.reserve(selected.size());
    for (int index : selected) {
        lines.push_back(ListGetText(h::kList, index));
    }
    if (!lines.empty()) {
        context_.Told(context_.Person().DeletePayments(billName_, lines), ChangeScope::kBill);
    }
}

void CHistoryDlg::FollowSession() {
    FillHistoryList();
    UpdateHistoryMenu();
}

void CHistoryDlg::OnExit() { OnOK(); }

void CHistoryDlg::OnOK() { DestroyWindow(); }

}  // namespace vendriks
