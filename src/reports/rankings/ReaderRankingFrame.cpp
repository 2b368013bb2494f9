/*
 * Adds the box of period and reader conditions to the ranking frame. The constructor creates the
 * controls but places only the period panel; a derived window arranges the others with place and
 * then calls showConditions, which installs the box and builds the strip.
 */
#include "reports/rankings/ReaderRankingFrame.h"

#include "codes/basCodeFunc.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/PeriodPanel.h"
#include "reports/rankings/RankingCounting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace reports::rankings {

ReaderRankingFrame::ReaderRankingFrame(const QString &caption, const QStringList &rankHeadings,
                                       const QStringList &detailHeadings, QWidget *parent)
    : RankingFrame(caption, rankHeadings, detailHeadings, parent)
    , m_box(new QGroupBox(u"条件"_s, this))
    , m_grid(new QGridLayout(m_box))
{
    PeriodPanelOptions options;
    options.strictStops = true;
    panel = new PeriodPanel(options, m_box);
    m_grid->addWidget(panel, 0, 0, 1, 4);
    // The base class made the count list as a child of the window; here it joins the box with the
    // other conditions.
    Cmbcount->setParent(m_box);
    cobRedrType = codeList(m_box, g_arrReaderTypeTbl);
    cobDept = codeList(m_box, g_arrDepartmentTbl);
    cobClass = codeList(m_box, QueryResult(), true);
}

bool ReaderRankingFrame::loadLists()
{
    QStringList grades;
    if (!readItemList(u"11"_s, grades))
        return false;
    // Appended behind "[全部]", so a second call would list the grades twice.
    cobClass->addItems(grades);
    return true;
}

void ReaderRankingFrame::place(int row, int pair, const QString &caption, QWidget *control)
{
    // Pair 0 takes columns 0 and 1, pair 1 columns 2 and 3. Row 0 belongs to the period panel.
    m_grid->addWidget(new QLabel(caption, m_box), row, pair * 2);
    m_grid->addWidget(control, row, pair * 2 + 1);
}

void ReaderRankingFrame::showConditions(const QString &help)
{
    setConditions(m_box);
    setHelpText(help);
    addConditionStrip();
    // LblTime exists only once addConditionStrip has run.
    LblTime->setText(panel->periodText());
    connect(panel, &PeriodPanel::changed, this, [this] {
        markStale();
        LblTime->setText(panel->periodText());
    });
}

void ReaderRankingFrame::showReaderDetail(int row, const QueryResult &rows,
                                          const std::function<void(int line, int record)> &fill)
{
    const QString typeName = spdReader->getText(4, row);
    // Columns 1 to 3 repeat the clicked reader on every line, so the window's fill starts at
    // column 4.
    showDetailRows(rows, [&](int line, int r) {
        spdLend->setText(1, line, m_strRedrName);
        spdLend->setText(2, line, m_strCertId);
        spdLend->setText(3, line, typeName);
        fill(line, r);
    });
}

} // namespace reports::rankings
