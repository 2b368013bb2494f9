#pragma once

// The frame of the statistics over a period: the two dates of the condition frame, the
// description, the outlined result grid with one bold subtotal row per group above the
// group's rows, the total lines at the bottom left and the buttons "统计", "详细>> " and
// "打印" at the bottom right. A run fills the grid, groups it by column 1 and collapses it
// to the subtotal rows; the toggle expands or collapses every group; print hands over the
// rows as the outline shows them.

#include "reports/common/OutlineRows.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QFormLayout;
class QLabel;
class QPushButton;

namespace platform {
class OutlineGrid;
}

namespace reports {

struct OutlineSpec
{
    QString caption;
    int widthTwips = 12000;
    int heightTwips = 8000;
    QString startLabel;
    QString endLabel;
    QString description;
    QStringList headings;              // columns 0 to the last
    QList<std::pair<int, int>> widths; // column, twips
    QStringList printHeadings;         // print columns 1 to the last
    int countCol = 3;                  // receives the number of rows of a group
    QString countFormat = QStringLiteral("##");
    QList<int> countSums;              // summed with countFormat
    QList<int> moneySums;              // summed with moneyFormat
    QString moneyFormat;
    QString app;   // the report key of the preview
    QString title; // the print title
    int copyRateTitlesCol = 0;       // column 8 of a subtotal row: column 7 / this column
    bool exitButton = false;
    bool blankGroupInDetail = false; // print rows of a group leave the group's text out
    // false: a plain list of rows, without the toggle, subtotal rows or outline; every row
    // is printed
    bool outlined = true;
    QList<int> leftAligned = {3};
    int printKeyCol = -1;  // the grid column handed over as each print row's key; -1: none
    qint16 simplePrint = 1; // 0: the preview may add MARC columns by the row key
};

class OrderOutlineFrame : public QWidget
{
    Q_OBJECT

public:
    platform::OutlineGrid &vsfOrd() const { return *m_grid; }
    QDateEdit &dtpTime(int index) const { return *m_dates[index]; }
    QLabel &lblSubtotal() const { return *m_total; }
    QLabel &lblSum2() const { return *m_second; }
    QPushButton &button(const QString &key) const;

    void subRunStat();
    void subShowDetail();
    void subPrintStat();

protected:
    OrderOutlineFrame(const OutlineSpec &spec, QWidget *parent);

    // A further condition below the dates.
    void addCondition(const QString &label, QWidget *field);
    // The run's counting; the dates as "yyyy-mm-dd".
    virtual OrderRows count(const QString &from, const QString &to) = 0;
    // The ratio cells of a subtotal row, written after the outline is collapsed; by default
    // the copy rate of the spec.
    virtual void fillSubtotal(int row);
    // Whether the data rows' count goes into the top-left heading cell.
    virtual bool countInCorner() const { return false; }
    // Whether a run may start with these dates.
    virtual bool datesAccepted(const QDate &from, const QDate &to) const { return from <= to; }
    // After the outline is built, and after the toggle opened or closed every group.
    virtual void afterOutline() {}
    // After every fill of the grid, outlined or not.
    virtual void afterFill() {}
    virtual void detailToggled(bool /*expanded*/) {}
    // The seven heading lines of the print.
    virtual QStringList headingLines() const;
    // The headings of print columns 1 to the last.
    virtual QStringList printHeadings() const { return m_spec.printHeadings; }
    // Shows the rows of a run again, as a regrouping does without counting.
    void fillGrid(const OrderRows &rows);
    QDate runFrom() const { return m_runFrom; }
    QDate runTo() const { return m_runTo; }

private:
    void buildOutline();

    OutlineSpec m_spec;
    platform::OutlineGrid *m_grid = nullptr;
    QDateEdit *m_dates[2] = {};
    QFormLayout *m_conditions = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_second = nullptr;
    QWidget *m_buttons = nullptr;
    // the dates of the last run that counted, for the print headings
    QDate m_runFrom;
    QDate m_runTo;
};

// Sums of a subtotal row's cells read back as numbers; a cell shown empty counts as 0.
double cellNumber(const platform::OutlineGrid &grid, int row, int col);

// A date in the workstation's short form, as some print headings show it.
QString shortDate(const QDate &date);

} // namespace reports
