/*
 * Builds the condition box and result grid that a derived window completes, and prints the grid.
 * The constructor fills row 1 of the box and leaves row 0 to addLocationList and the window's own
 * widgets. A run reads dateLimit() and passes its conditions to keepRun; subPrintStat takes its
 * headings from these kept values and not from the controls, which the user may have changed
 * since.
 */
#include "reports/holdings/HoldingsDateFrame.h"

#include "codes/basCodeFunc.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/DayText.h"
#include "reports/common/ReportPrint.h"
#include "reports/holdings/HoldingsGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace reports::holdings {

HoldingsDateFrame::HoldingsDateFrame(const QString &caption, int heightTwips, int widthTwips,
                                     const QString &dateCaption, const QString &datesHeading, const QString &app,
                                     QWidget *parent)
    : ReportFrame(caption, heightTwips, widthTwips, parent)
    , m_datesHeading(datesHeading)
    , m_app(app)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    m_conditions = new QGridLayout(frame);
    chkIndate = new QCheckBox(dateCaption, frame);
    // Ticked before the signal is connected, which is fine because new pickers are enabled already
    // and so agree with the tick.
    chkIndate->setChecked(true);
    for (QDateEdit *&picker : DTPicker1)
        picker = todayPicker(frame);
    m_conditions->addWidget(chkIndate, 1, 0);
    m_conditions->addWidget(DTPicker1[0], 1, 1);
    m_conditions->addWidget(new QLabel(u"到"_s, frame), 1, 2, Qt::AlignCenter);
    m_conditions->addWidget(DTPicker1[1], 1, 3);
    setConditions(frame);
    spdBookStat = new platform::SheetGrid(this);
    spdBookStat->setOperationMode(platform::SheetOperationMode::ReadOnly);
    setResult(spdBookStat);
    connect(chkIndate, &QCheckBox::toggled, this, [this](bool on) {
        DTPicker1[0]->setEnabled(on);
        DTPicker1[1]->setEnabled(on);
    });
}

QComboBox *HoldingsDateFrame::addLocationList(const QString &caption, int column)
{
    QWidget *frame = chkIndate->parentWidget();
    auto *list = new QComboBox(frame);
    // The first entry has no item data; callers tell it by index 0, or they would read an empty
    // code from it.
    list->addItem(u"所有馆藏地"_s);
    for (int r = 2; r < g_arrOperLocation2.recordCount() + 2; ++r)
        list->addItem(g_arrOperLocation2.text(1, r), g_arrOperLocation2.text(0, r));
    m_conditions->addWidget(new QLabel(caption, frame), 0, column, Qt::AlignRight);
    m_conditions->addWidget(list, 0, column + 1);
    return list;
}

DateLimit HoldingsDateFrame::dateLimit() const
{
    return {chkIndate->isChecked(), dayText(*DTPicker1[0]), dayText(*DTPicker1[1])};
}

void HoldingsDateFrame::keepRun(const DateLimit &dates, const QString &locationLine)
{
    // Call this for each run together with laying out the grid, or the print would name other
    // conditions than those of the figures shown.
    m_runDates = dates;
    m_runLocationLine = locationLine;
}

void HoldingsDateFrame::subPrintStat()
{
    const auto shortDate = [](const QString &date) {
        return QLocale().toString(QDate::fromString(date, u"yyyy-MM-dd"_s), QLocale::ShortFormat);
    };
    GridPrint print;
    // The columns are taken from the grid at printing time, as a run may have changed their
    // number.
    for (int c = 1; c <= spdBookStat->maxCols(); ++c)
        print.columns << c;
    print.app = m_app;
    // The list has seven places. A run without a date limit leaves an empty text in the third, so
    // the lines after it keep their positions.
    print.headings = {windowTitle(),
                      m_runLocationLine,
                      m_runDates.limitDates ? m_datesHeading + u": 从 "_s + shortDate(m_runDates.dateFrom) + u" 到 "_s
                              + shortDate(m_runDates.dateTo)
                                            : QString(),
                      u"制表日期："_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s),
                      tableWorkerLine(),
                      QString(),
                      QString()};
    printGrid(*spdBookStat, print);
}

} // namespace reports::holdings
