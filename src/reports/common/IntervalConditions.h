#pragma once

// The conditions of the analyses that count per interval and reader type (the lending days
// of returned loans, the loans of each reader): the frame "统计条件" with the period panel and
// the document type, and below it the interval division, where the user types the upper
// bounds of the intervals one after another ("区间划分", the bound box, ">>", "重置(&R)" and
// the line of interval labels). Bounds are whole numbers from 1 to 32767, each above the one
// before. With them the grid these analyses share: one row per interval, one column per
// reader type and the row total.

#include "reports/common/ReportConditions.h"

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform {
class SheetGrid;
}

namespace reports {

class PeriodPanel;

class IntervalInput final : public QGroupBox
{
    Q_OBJECT

public:
    // refusal: the message shown for a bound that is not accepted.
    IntervalInput(int firstLower, const QString &unit, const QString &refusal, QWidget *parent = nullptr);

    const Intervals &intervals() const { return m_intervals; }

    // The Click of ">>" (or Enter in the bound box): the typed text as the next bound.
    void addBound();
    // The Click of "重置(&R)": no intervals.
    void reset();

    QLineEdit *txtInput = nullptr;
    QPushButton *cmdInput = nullptr;
    QPushButton *cmdReset = nullptr;
    QLineEdit *txtDate = nullptr;

signals:
    void boundAdded();
    void cleared();

private:
    Intervals m_intervals;
    QString m_refusal;
};

// The frame of the period (with "时间" and the locations) and the document-type list
// "文献类型" ("全部", then the names of g_arrDocTypeTbl), over the interval division.
class IntervalConditions final : public QWidget
{
    Q_OBJECT

public:
    IntervalConditions(int firstLower, const QString &unit, const QString &refusal, QWidget *parent = nullptr);

    // The code of the chosen document type; empty for "全部".
    QString docTypeCode() const;

    PeriodPanel *panel = nullptr;
    QComboBox *cobBook = nullptr;
    IntervalInput *division = nullptr;
};

// The headings: "区间划分", the reader-type names in the order of g_arrRedrTypeStat, " 合计 ".
QStringList intervalHeadings();

// One row per interval, labelled in column 1; the figures of an earlier run stay in the rows
// they were counted in until the next run.
void layIntervalRows(platform::SheetGrid &grid, const Intervals &intervals);

// counts[interval][type] into the reader-type columns and each row's sum into the last one.
void showIntervalCounts(platform::SheetGrid &grid, const QList<QList<int>> &counts);

// The print of such a grid, headed with the conditions of the run that filled it.
void printIntervalGrid(const platform::SheetGrid &grid, const QString &title, const QString &period,
                       const QString &location, const QString &docType);

} // namespace reports
