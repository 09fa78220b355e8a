// The charts of the payment history and spending windows on the real main
// window: the sums their tables read against the store, following Pay,
// Delete, Clear History and Undo, the screen-reader name of a hovered bar, a
// click that selects a bill, Save Picture, and pictures of both windows for
// people to look at.

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTableWidget>
#include <cerrno>
#include <sys/stat.h>

#include "core/data_file.h"
#include "core/file_layer.h"
#include "framework/bar_chart.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/store_bytes.h"

namespace vendriks::test {
namespace {

namespace m = res::main_dlg;
namespace h = res::history;
namespace sp = res::spending;
namespace cmd = res::cmd;

// Rows of kThreeBillsLf in the list.
constexpr int kPhoneRow = 0;
constexpr int kRentRow = 1;
constexpr int kGasRow = 2;

// The tests' today is December 12, 2026: the history chart's months run
// from January 2025 to December 2026, the spending window opens on 2026.
constexpr int kDecember2026 = 23;
constexpr int kNovember2025 = 10;
constexpr int kDecember = 11;
constexpr int kYears2024To2026 = 3;

// Builds one stored history entry for a bill from a date and an amount text, in the store's own
// layout, so kPayments reads back the way paid bills do.
std::string Entry(std::string_view bill, std::string_view date, std::string_view amount) {
    return HistoryEntry(bill, PaymentLineText(date, amount));
}

const std::string kPayments = Entry("Phone", "12/01/2026", "$10.00") + Entry("Rent", "12/01/2026", "$700.00") +
                              Entry("Phone", "11/15/2025", "$20.50") + Entry("Rent", "01/01/2026", "$700.00") +
                              Entry("Phone", "12/31/2024", "$5.00") + Entry("Gas", "03/03/2025", "$3.07") +
                              Entry("Phone", "12/20/2026", "$2.25");

// Dereferences the item without a check, so a wrong id stops the test with a crash rather than a
// failed expectation.
fw::BarChart& ChartOf(const fw::Dialog& window, int id) { return *window.Item<fw::BarChart>(id); }

// A row of the chart's table as a screen reader reads it, cell by cell.
std::vector<std::string> TableRow(const fw::BarChart& chart, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < chart.Table()->columnCount(); ++column) {
        const QTableWidgetItem* item = chart.Table()->item(row, column);
        // An empty cell reads as "(none)", so a missing item fails the comparison instead of being
        // dereferenced as null.
        cells.push_back(item != nullptr ? item->text().toStdString() : "(none)");
    }
    return cells;
}

std::vector<std::string> Headers(const fw::BarChart& chart) {
    std::vector<std::string> headers;
    for (int column = 0; column < chart.Table()->columnCount(); ++column) {
        // Every column is expected to carry a header item; one without it would be dereferenced as
        // null.
        headers.push_back(chart.Table()->horizontalHeaderItem(column)->text().toStdString());
    }
    return headers;
}

QBarSet* PartsOf(const fw::BarChart& chart, int series) {
    // Only the chart's first series is looked at; its bar sets are the bills in column order, so
    // index 0 is the first bill after Month.
    const QList<QAbstractSeries*> all = chart.View()->chart()->series();
    auto* bars = all.isEmpty() ? nullptr : qobject_cast<QAbstractBarSeries*>(all.front());
    // Gives null when the chart has no series, the first one is not a bar series, or the index is
    // past its last bar set, so callers can ASSERT_NE before emitting signals on it.
    return bars != nullptr && series < bars->count() ? bars->barSets().at(series) : nullptr;
}

class ChartWindowsTest : public MainWindowTest {
protected:
    // ANNA logs in on the three bills with kPayments as her history.
    ScriptedUser& StartWithPayments() {
        // The history file is written after login, inside the scripted step, so the windows opened
        // later read kPayments from the store.
        return StartLoggedIn(kThreeBillsLf).Do([&](fw::Dialog&) { Write(HistoryFile(), kPayments); });
    }
    ScriptedUser& OpenHistory(int row) {
        // The row is clicked in the main window (window 0) first because the history menu command
        // works on the selected bill.
        return user.In(0).ClickListRow(m::kBillList, row).ChooseMenu(cmd::kPaymentHistory).In(res::kDlgHistory);
    }
    ScriptedUser& OpenSpending() { return user.In(0).ChooseMenu(cmd::kSpending).In(res::kDlgSpending); }
    // Pays the bill in the given row through the Pay dialog; the amount is typed without a dollar
    // sign.
    ScriptedUser& Pay(int row, const std::string& amount) {
        return user.In(0)
            .ClickListRow(m::kBillList, row)
            .ChooseMenu(cmd::kPayBill)
            .ExpectDialog(res::kDlgPay)
            .Type(res::pay::kAmountEdit, amount)
            .Click(res::kIdOk);
    }
    std::string Artefact(const char* name) const {
        // mkpath creates the whole folder chain and also succeeds when it already exists, so every
        // run can save into it.
        QDir().mkpath(QStringLiteral(VENDRIKS_ARTEFACT_DIR));
        return std::string(VENDRIKS_ARTEFACT_DIR) + "/" + name;
    }
};

TEST_F(ChartWindowsTest, HistoryChartSumsTheBillsMonthsAndFollowsPayUndoAndClearHistory) {
    // Row 23 is December 2026, the last of the 24 months from January 2025.
    const auto december = [](const fw::Dialog& w) { return TableRow(ChartOf(w, h::kChart), kDecember2026); };
    StartWithPayments();
    OpenHistory(kPhoneRow).Do([&](fw::Dialog& history) {
        const fw::BarChart& chart = ChartOf(history, h::kChart);
        EXPECT_EQ(Headers(chart), (std::vector<std::string>{"Month", "Paid"}));
        // Twelve months of 2025 and twelve of 2026; the ASSERT stops the test before rows past the
        // end are read.
        ASSERT_EQ(chart.Table()->rowCount(), 24);
        EXPECT_EQ(TableRow(chart, 0), (std::vector<std::string>{"January 2025", "$0.00"}));
        EXPECT_EQ(TableRow(chart, kNovember2025), (std::vector<std::string>{"November 2025", "$20.50"}));
        EXPECT_EQ(december(history), (std::vector<std::string>{"December 2026", "$12.25"}));
        EXPECT_EQ(chart.View()->chart()->title(), "January 2025 to December 2026");
        const QList<QAbstractAxis*> under = chart.View()->chart()->axes(Qt::Horizontal);
        ASSERT_EQ(under.size(), 1);
        auto* years = qobject_cast<QCategoryAxis*>(under.front());
        ASSERT_NE(years, nullptr);
        EXPECT_EQ(years->categoriesLabels(), (QStringList{"2025", "2026"}));
        // Bars sit at x = 0 to 23, so 2025's bars are 0 to 11 and its label ends halfway to the
        // first 2026 bar, at 11.5.
        EXPECT_EQ(years->endValue("2025"), 11.5) << "a year's twelve bars under its label";
        EXPECT_EQ(chart.Table()->accessibleName(), "Payments by Month");
    });
    // Paying 7 on Phone in the test's December 2026 adds to the open history window's last row:
    // 12.25 + 7 = 19.25.
    Pay(kPhoneRow, "7").In(res::kDlgHistory).Do([&](fw::Dialog& history) {
        EXPECT_EQ(december(history), (std::vector<std::string>{"December 2026", "$19.25"}));
    });
    // Undo takes the 7 back out and the still-open window follows, back to 12.25.
    user.In(0).ChooseMenu(cmd::kUndo).In(res::kDlgHistory).Do([&](fw::Dialog& history) {
        EXPECT_EQ(december(history), (std::vector<std::string>{"December 2026", "$12.25"}));
    });
    user.ChooseMenu(cmd::kClearHistory)
        .ExpectMessage("CLEARING THE HISTORY WILL PERMENTLY REMOVE ALL PAYMENT HISTORY FOR Phone.\n"
                       "ARE YOU SURE YOU WANT TO PROCEED?",
                       "Clear History", fw::MessageIcon::Exclamation, fw::MessageButtons::YesNo, fw::kIdYes)
        .Do([&](fw::Dialog& history) {
            // After Yes on the confirmation every month of Phone reads $0.00, not only the month
            // changed last.
            EXPECT_EQ(december(history), (std::vector<std::string>{"December 2026", "$0.00"}));
            EXPECT_EQ(TableRow(ChartOf(history, h::kChart), kNovember2025)[1], "$0.00");
        });
    LeaveAndRun();
}

// Hovering over a bar says its month and sum, as a tip and as the chart's
// screen-reader name; leaving it gives the chart its own name back.
TEST_F(ChartWindowsTest, AHoveredBarGivesItsMonthAndSumToTheScreenReader) {
    StartWithPayments();
    OpenHistory(kPhoneRow).Do([&](fw::Dialog& history) {
        const fw::BarChart& chart = ChartOf(history, h::kChart);
        QBarSet* paid = PartsOf(chart, 0);
        ASSERT_NE(paid, nullptr);
        // The bar set's hovered signal is emitted directly with index 10, the November 2025 bar,
        // instead of moving a real pointer over it.
        emit paid->hovered(true, kNovember2025);
        EXPECT_EQ(chart.View()->accessibleName(), "November 2025: $20.50");
        emit paid->hovered(false, kNovember2025);
        EXPECT_EQ(chart.View()->accessibleName(), "Payments by Month");
    });
    LeaveAndRun();
}

TEST_F(ChartWindowsTest, SpendingStacksTheBillsOfAYearWithItsTotalAndAverage) {
    StartWithPayments();
    OpenSpending().Do([&](fw::Dialog& spending) {
        const fw::BarChart& chart = ChartOf(spending, sp::kChart);
        // The years run from the earliest payment year, 2024 (Phone's 5.00), to 2026, and the
        // newest is the one chosen on opening.
        ASSERT_EQ(spending.ComboGetCount(sp::kYearCombo), kYears2024To2026);
        EXPECT_EQ(spending.ComboGetText(sp::kYearCombo, spending.ComboGetCurSel(sp::kYearCombo)), "2026");
        // Only bills paid in the shown year get a column: Gas has no 2026 payment, so 2026 shows
        // Phone and Rent.
        EXPECT_EQ(Headers(chart), (std::vector<std::string>{"Month", "Phone", "Rent", "Total"}));
        EXPECT_EQ(TableRow(chart, 0), (std::vector<std::string>{"January 2026", "$0.00", "$700.00", "$700.00"}));
        EXPECT_EQ(TableRow(chart, kDecember),
                  (std::vector<std::string>{"December 2026", "$12.25", "$700.00", "$712.25"}));
        // 2026 totals 700.00 in January plus 712.25 in December, 1412.25; the average divides by
        // all twelve months, 1412.25 / 12 = 117.6875, shown as $117.69.
        EXPECT_EQ(spending.GetItemText(sp::kTotalLabel), "$1412.25");
        EXPECT_EQ(spending.GetItemText(sp::kAverageLabel), "$117.69");  // 1412.25 / 12
        // PartText takes a bar set index and a month row: set 1 is Rent, the second bill column.
        EXPECT_EQ(chart.PartText(1, kDecember), "Rent, December 2026: $700.00");
    });
    user.SelectComboLine(sp::kYearCombo, 1).Do([&](fw::Dialog& spending) {
        const fw::BarChart& chart = ChartOf(spending, sp::kChart);
        EXPECT_EQ(Headers(chart), (std::vector<std::string>{"Month", "Phone", "Gas", "Total"}));
        EXPECT_EQ(TableRow(chart, 2), (std::vector<std::string>{"March 2025", "$0.00", "$3.07", "$3.07"}));
        EXPECT_EQ(spending.GetItemText(sp::kTotalLabel), "$23.57");
        EXPECT_EQ(spending.GetItemText(sp::kAverageLabel), "$1.96");
    });
    // One bill paid in 2024: its column still names it.
    user.SelectComboLine(sp::kYearCombo, 0).Do([&](fw::Dialog& spending) {
        const fw::BarChart& chart = ChartOf(spending, sp::kChart);
        EXPECT_EQ(Headers(chart), (std::vector<std::string>{"Month", "Phone", "Total"}));
        EXPECT_EQ(TableRow(chart, kDecember), (std::vector<std::string>{"December 2024", "$5.00", "$5.00"}));
        EXPECT_EQ(chart.PartText(0, kDecember), "Phone, December 2024: $5.00");
    });
    LeaveAndRun();
}

// The window follows Pay, Delete and Undo and keeps the year chosen; a click
// on a bill's part of a bar selects that bill in the main list.
TEST_F(ChartWindowsTest, SpendingFollowsEveryCommandAndAClickSelectsTheBill) {
    // The QPointer clears itself if the window is deleted, so the later comparison shows whether
    // the same window object is still the open one.
    QPointer<fw::Dialog> opened;
    const auto december = [](const fw::Dialog& w) { return TableRow(ChartOf(w, sp::kChart), kDecember); };
    StartWithPayments();
    OpenSpending().Do([&](fw::Dialog& spending) { opened = &spending; });
    Pay(kGasRow, "1").In(res::kDlgSpending).Do([&](fw::Dialog& spending) {
        // Paying 1 on Gas adds a Gas column between Rent and Total, and December's total becomes
        // 712.25 + 1 = 713.25.
        EXPECT_EQ(december(spending), (std::vector<std::string>{"December 2026", "$12.25", "$700.00", "$1.00", "$713.25"}));
    });
    user.In(0)
        .ClickListRow(m::kBillList, kRentRow)
        .ChooseMenu(cmd::kDeleteBill)
        .ExpectDialog(res::kDlgDelete)
        .Click(res::kIdOk)
        .In(res::kDlgSpending)
        .Do([&](fw::Dialog& spending) {
            // Deleting Rent drops its column, and the year's total is what remains: Phone 12.25
            // plus Gas 1.00, 13.25.
            EXPECT_EQ(Headers(ChartOf(spending, sp::kChart)), (std::vector<std::string>{"Month", "Phone", "Gas", "Total"}));
            EXPECT_EQ(spending.GetItemText(sp::kTotalLabel), "$13.25");
        });
    user.In(0).ChooseMenu(cmd::kUndo).In(res::kDlgSpending).Do([&](fw::Dialog& spending) {
        // Undo brings Rent back: 1412.25 + 1.00 = 1413.25.
        EXPECT_EQ(spending.GetItemText(sp::kTotalLabel), "$1413.25");
        // Bar set 2 is Gas, the third bill column after Phone and Rent once Rent is back.
        QBarSet* gas = PartsOf(ChartOf(spending, sp::kChart), 2);
        ASSERT_NE(gas, nullptr);
        EXPECT_EQ(gas->label(), "Gas");
        // Emitting clicked directly stands for a click on Gas's part of December's bar; the main
        // list's selection must move to Gas's row.
        emit gas->clicked(kDecember);
        EXPECT_EQ(OwnersBills(spending).GetSelectedRow(), kGasRow);
    });
    user.In(0).Do([&](fw::Dialog& d) {
        EXPECT_FALSE(d.IsMenuItemEnabled(cmd::kSpending)) << "one spending window at a time";
        // The command is sent although its menu item is disabled, to check that it opens no second
        // window and the first stays the open one.
        d.SendCommand(cmd::kSpending);
        EXPECT_EQ(OpenWindow(res::kDlgSpending), opened.data());
    });
    LeaveAndRun();
}

// The spending window shows one person's bills: log-out closes it, and the
// next login offers it again.
TEST_F(ChartWindowsTest, LogOutClosesTheSpendingWindow) {
    QPointer<fw::Dialog> spending;
    StartWithPayments();
    OpenSpending().Do([&](fw::Dialog& w) { spending = &w; });
    user.In(0)
        .ChooseMenu(cmd::kLogOut)
        .ExpectDialog(res::kDlgLogin)
        .Do([&](fw::Dialog&) {
            // Windows closed with a deferred delete are destroyed only when DeferredDelete events
            // are delivered, so they are run here before checking that the QPointer has cleared.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(OpenWindow(res::kDlgSpending), nullptr);
            EXPECT_TRUE(spending.isNull());
        })
        .Type(res::login::kNameCombo, "ANNA")
        .Click(res::kIdOk)
        .Do([](fw::Dialog& d) { EXPECT_TRUE(d.IsMenuItemEnabled(cmd::kSpending)); });
    LeaveAndRun();
}

TEST_F(ChartWindowsTest, SavePictureWritesAPrivatePngOrSvgAndTellsAFailure) {
    const std::string png = (dir.Path() / "chart.png").string();
    // The upper-case SVG suffix still gives an SVG drawing, so the format choice does not depend
    // on the suffix's case.
    const std::string svg = (dir.Path() / "chart.SVG").string();
    // A file inside a folder that does not exist cannot be created, which drives the failure
    // message with ENOENT.
    const std::string nowhere = (dir.Path() / "no such folder" / "chart.png").string();
    StartWithPayments();
    OpenHistory(kPhoneRow)
        .ChooseMenu(cmd::kSavePicture)
        .ExpectSaveFile("Save Picture", png)
        .ChooseMenu(cmd::kSavePicture)
        .ExpectSaveFile("Save Picture", "")  // cancelled: nothing is written
        .Do([&](fw::Dialog& history) {
            const std::string bytes = ScratchDir::Read(png);
            // The first eight bytes must be the PNG format's fixed signature.
            EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
            const QImage picture = QImage::fromData(QByteArray::fromStdString(bytes), "PNG");
            const QWidget* view = ChartOf(history, h::kChart).View();
            // The picture has the view's size in device pixels: its logical size times the device
            // pixel ratio.
            EXPECT_EQ(picture.size(), view->size() * view->devicePixelRatio()) << "the chart as shown";
            struct stat status {};
            ASSERT_EQ(stat(png.c_str(), &status), 0);
            // Only the owner's read and write bits may be set among the saved file's permission
            // bits.
            EXPECT_EQ(status.st_mode & 0777, 0600u);
        });
    OpenSpending()
        .ChooseMenu(cmd::kSavePicture)
        .ExpectSaveFile("Save Picture", svg)
        .Do([&](fw::Dialog&) {
            const std::string drawing = ScratchDir::Read(svg);
            EXPECT_NE(drawing.find("<svg"), std::string::npos);
            EXPECT_NE(drawing.find("Spending by Month"), std::string::npos);
            EXPECT_NE(drawing.find(">Dec<"), std::string::npos) << "the bars' labels are drawn";
        })
        .ChooseMenu(cmd::kSavePicture)
        .ExpectSaveFile("Save Picture", nowhere)
        .ExpectMessage("Vendriks could not save the file " + nowhere + ": " +
                           DescribeFileProblem(FileProblem::kFailed, ENOENT) + ".\nThe picture was not saved.",
                       "Vendriks save error", fw::MessageIcon::Stop);
    LeaveAndRun();
}

TEST_F(ChartWindowsTest, PicturesOfBothWindowsAreKeptToLookAt) {
    const auto keep = [this](const char* name) {
        return [this, name](fw::Dialog& window) {
            // Activating the window and processing events lets it paint before grab, so the saved
            // picture shows the drawn chart.
            window.activateWindow();
            ProcessEvents();
            EXPECT_TRUE(window.grab().save(QString::fromStdString(Artefact(name))));
        };
    };
    StartWithPayments();
    // The history picture is taken before OK is clicked in that window; the spending window is
    // then opened from the main window.
    OpenHistory(kPhoneRow).Do(keep("history_window_chart.png")).Click(res::kIdOk);
    OpenSpending().Do(keep("spending_window.png"));
    LeaveAndRun();
}

}  // namespace
}  // namespace vendriks::test
