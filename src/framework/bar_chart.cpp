/*
 * Shows one data set as a stacked bar chart above a read-only table of the same values. SetData
 * stores a BarChartData and rebuilds both views: FillChart builds the bar sets and axes, and
 * FillTable builds one row for each entry of names. PartText, the tooltips and the table all read
 * the stored data_. Hovering a bar shows its text as a tooltip and renames the view through Say,
 * and leaving a bar restores the name given by SetName. Picture returns the chart view as PNG or
 * SVG bytes at its current size.
 */
#include "framework/bar_chart.h"

#include <QAccessible>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QHeaderView>
#include <QPainter>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace vendriks::fw {

namespace {

// More parts than this make a legend taller than the chart; the table names
// them all.
constexpr int kMostLegendEntries = 8;
// The chart takes this share of the height, the table the rest.
constexpr int kChartStretch = 2;
constexpr int kTableStretch = 1;
constexpr int kChartMargin = 2;
constexpr int kValueTicks = 5;
// Pixels added to the font height for each table row.
constexpr int kRowPadding = 4;
// Bar number n stands at n on a value axis; its room reaches half a bar
// either way.
constexpr double kHalfBar = 0.5;
const char* const kPartSeparator = ", ";
const char* const kValueSeparator = ": ";

QStringList ToStringList(const std::vector<QString>& texts) { return QStringList(texts.begin(), texts.end()); }

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Leaving out Qt::ItemIsEditable keeps each cell selectable but read-only.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    // The chart gets no parent here; the QChartView built with it below owns it.
    chart_ = new QChart();
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setBackgroundVisible(false);
    chart_->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    chart_->legend()->setAlignment(Qt::AlignBottom);
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    // The table is the way in for the keyboard and the screen reader.
    view_->setFocusPolicy(Qt::NoFocus);
    view_->viewport()->setFocusPolicy(Qt::NoFocus);
    view_->setFrameStyle(QFrame::NoFrame);
    view_->setStyleSheet(QStringLiteral("background: transparent"));

    table_ = new QTableWidget(this);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + kRowPadding);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    // Focus given to the widget goes to the table.
    setFocusProxy(table_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, kChartStretch);
    layout->addWidget(table_, kTableStretch);
}

void BarChart::SetName(const QString& name) {
    // name_ is also what Hovered restores when the pointer leaves a bar.
    name_ = name;
    view_->setAccessibleName(name);
    table_->setAccessibleName(name);
}

void BarChart::SetData(BarChartData data) {
    data_ = std::move(data);
    FillChart();
    FillTable();
}

QString BarChart::PartText(int series, int category) const {
    const auto s = static_cast<std::size_t>(series);
    const auto c = static_cast<std::size_t>(category);
    // A negative index cast to size_t becomes huge and fails these checks too, so any out-of-range
    // part gives an empty string.
    if (s >= data_.series.size() || c >= data_.names.size() || c >= data_.series[s].texts.size()) {
        return QString();
    }
    QString text;
    if (data_.stacked) {
        text = data_.series[s].name + QLatin1String(kPartSeparator);
    }
    // For example, a stacked series "Water" at category "March" with text "12.00" gives "Water,
    // March: 12.00"; an unstacked chart gives "March: 12.00".
    return text + data_.names[c] + QLatin1String(kValueSeparator) + data_.series[s].texts[c];
}

QByteArray BarChart::Picture(PictureFormat format) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == PictureFormat::Png) {
        view_->grab().save(&buffer, "PNG");
        return bytes;
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(view_->size());
    svg.setViewBox(view_->rect());
    svg.setTitle(name_);
    QPainter painter(&svg);
    view_->render(&painter);
    // Ending the painter completes the SVG in the buffer before the bytes are returned.
    painter.end();
    return bytes;
}

void BarChart::FillChart() {
    chart_->setTitle(data_.title);
    chart_->setTitleFont(font());
    chart_->removeAllSeries();
    // removeAxis does not delete the axis, so each one is deleted here; otherwise every SetData
    // would leave the old axes behind.
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    auto* bars = new QStackedBarSeries();
    double low = 0;
    double high = 0;
    // Stacked bars put positive values above zero and negative ones below it, so each category's
    // two sums set the value range. For example, values 5, -2 and 3 give 8 and -2.
    std::vector<double> positive(data_.labels.size(), 0);
    std::vector<double> negative(data_.labels.size(), 0);
    for (std::size_t s = 0; s < data_.series.size(); ++s) {
        const BarChartSeries& series = data_.series[s];
        auto* set = new QBarSet(series.name);
        for (std::size_t c = 0; c < data_.labels.size(); ++c) {
            // A missing value counts as 0, so every set has one value for each label.
            const double value = c < series.values.size() ? series.values[c] : 0;
            set->append(value);
            (value < 0 ? negative[c] : positive[c]) += value;
        }
        const int index = static_cast<int>(s);
        // The series index is captured so that hover and click signals name their series.
        connect(set, &QBarSet::hovered, this, [this, index](bool entered, int category) { Hovered(entered, index, category); });
        connect(set, &QBarSet::clicked, this, [this, index](int category) { emit PartClicked(index, category); });
        bars->append(set);
    }
    for (std::size_t c = 0; c < data_.labels.size(); ++c) {
        high = std::max(high, positive[c]);
        low = std::min(low, negative[c]);
    }
    chart_->addSeries(bars);

    QAbstractAxis* categories = MakeCategoryAxis();
    categories->setLabelsFont(font());
    chart_->addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);

    auto* values = new QValueAxis();
    // When every value is 0 or there are no bars, high equals low and the axis range would be
    // empty; one unit above low gives 0 to 1 instead.
    values->setRange(low, high > low ? high : low + 1);
    values->setTickCount(kValueTicks);
    values->applyNiceNumbers();
    values->setLabelFormat(data_.valueFormat);
    values->setLabelsFont(font());
    chart_->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);

    const int parts = static_cast<int>(data_.series.size());
    // The legend shows only for stacked charts with at most kMostLegendEntries series.
    chart_->legend()->setVisible(data_.stacked && parts <= kMostLegendEntries);
    chart_->legend()->setFont(font());
}

QAbstractAxis* BarChart::MakeCategoryAxis() const {
    if (data_.groups.empty()) {
        auto* axis = new QBarCategoryAxis();
        axis->append(ToStringList(data_.labels));
        return axis;
    }
    // Group boundaries sit between bars. For example, counts 3 and 2 put boundaries at 2.5 and 4.5
    // from a start of -0.5, so the first label spans bars 0 to 2 and the second spans bars 3 and
    // 4.
    auto* axis = new QCategoryAxis();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    axis->setStartValue(-kHalfBar);
    int end = 0;
    for (const BarChartGroup& group : data_.groups) {
        end += group.count;
        axis->append(group.label, end - kHalfBar);
    }
    axis->setRange(-kHalfBar, static_cast<double>(data_.labels.size()) - kHalfBar);
    return axis;
}

// A column for each category's name, one for each series of a stacked
// chart, and the totals.
void BarChart::FillTable() {
    const bool stacked = data_.stacked;
    QStringList headers = {data_.categoryHeader};
    if (stacked) {
        for (const BarChartSeries& series : data_.series) headers << series.name;
    }
    headers << data_.totalHeader;
    // clear() drops the old items and header labels before the new counts are set.
    table_->clear();
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setRowCount(static_cast<int>(data_.names.size()));
    table_->setHorizontalHeaderLabels(headers);
    for (std::size_t c = 0; c < data_.names.size(); ++c) {
        const int row = static_cast<int>(c);
        int column = 0;
        table_->setItem(row, column++, ReadOnlyItem(data_.names[c]));
        if (stacked) {
            for (const BarChartSeries& series : data_.series) {
                table_->setItem(row, column++, ReadOnlyItem(c < series.texts.size() ? series.texts[c] : QString()));
            }
        }
        // The total goes in the last column, and a missing total shows as an empty cell.
        table_->setItem(row, column, ReadOnlyItem(c < data_.totals.size() ? data_.totals[c] : QString()));
    }
    table_->resizeColumnsToContents();
}

void BarChart::Hovered(bool entered, int series, int category) {
    if (!entered) {
        QToolTip::hideText();
        // On leaving a bar, the view gets back the chart's own name.
        Say(name_);
        return;
    }
    const QString text = PartText(series, category);
    QToolTip::showText(QCursor::pos(), text, view_);
    Say(text);
}

void BarChart::Say(const QString& name) {
    // Renaming the view and posting NameChanged for it lets a screen reader announce the new text.
    view_->setAccessibleName(name);
    QAccessibleEvent event(view_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace vendriks::fw
