#pragma once

// A bar chart with the table that says the same in words: one bar for each
// category, stacked from one part of each series. Hovering over a part shows
// its category and value as a tip and gives them to the chart's screen-reader
// name; screen readers and the keyboard walk the table. A click on a part is
// told with the part's series and category.

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <vector>

class QTableWidget;

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QBarSet;
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace vendriks::fw {

struct BarChartSeries {
    QString name;
    // One value for each category, and the same as text.
    std::vector<double> values;
    std::vector<QString> texts;
};

// A run of bars named together under the chart ("2025").
struct BarChartGroup {
    QString label;
    int count = 0;
};

struct BarChartData {
    // Above the bars; empty for none.
    QString title;
    // The short label under each bar ("Mar"), no two alike, and its full
    // name ("March 2025"). Bars too narrow for a label of their own are
    // labelled in groups instead: then the groups' counts add up to the bars.
    std::vector<QString> labels;
    std::vector<QString> names;
    std::vector<BarChartGroup> groups;
    std::vector<BarChartSeries> series;
    // Each bar's whole as text.
    std::vector<QString> totals;
    // Whether the bars are made of named parts: the legend, the hover and a
    // column of the table for each series then name them. Otherwise the one
    // series is the bars, and the table has two columns.
    bool stacked = false;
    // The headers of the table's first column and of its column of totals.
    QString categoryHeader;
    QString totalHeader;
    // The printf form of the value axis' labels ("$%.0f").
    QString valueFormat = QStringLiteral("%.0f");
};

enum class PictureFormat { Png, Svg };

class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);

    // The chart's and the table's screen-reader name while no part is hovered.
    void SetName(const QString& name);
    void SetData(BarChartData data);
    const BarChartData& Data() const { return data_; }

    // "March 2025: $12.00" for a bar; the series is named before a part of
    // a stacked bar ("Gas, March 2025: $5.00").
    QString PartText(int series, int category) const;
    // The chart as a picture of the format, at the size it is shown.
    QByteArray Picture(PictureFormat format) const;

    QChartView* View() const { return view_; }
    QTableWidget* Table() const { return table_; }

signals:
    void PartClicked(int series, int category);

private:
    void FillChart();
    // The axis under the bars: their labels, or their groups' labels.
    QAbstractAxis* MakeCategoryAxis() const;
    void FillTable();
    void Hovered(bool entered, int series, int category);
    void Say(const QString& name);

    BarChartData data_;
    QString name_;
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QTableWidget* table_ = nullptr;
};

}  // namespace vendriks::fw
