/*
 * Supplies the layout, the counting and the print headings of the supplier statistics to the
 * general outline frame. The frame is described once by sourceSpec; a run then goes through count,
 * which hands the dates and the chosen category to countSupplierSources, while afterFill dresses
 * the filled grid. The category text of the last successful count is kept for headingLines.
 */
#include "reports/acceptance/frmCheckStat1.h"

#include "codes/basCF_TJinit.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/acceptance/SourceCounting.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

const QStringList kHeadings = {QString(), u"书商"_s, u"批数"_s, u"种数"_s, u"册数"_s, u"总价"_s};

OutlineSpec sourceSpec()
{
    OutlineSpec s;
    s.caption = u"图书来源统计"_s;
    s.widthTwips = 10400;
    s.heightTwips = 6500;
    s.startLabel = u"验收日期"_s;
    s.endLabel = u"-"_s;
    s.description = u"指定时间内，某个或所有总帐类目的图书来源情况、批数、种数、册书及总价。"_s;
    s.headings = kHeadings;
    s.widths = {{0, 480}, {1, 2805}, {2, 1650}, {3, 1650}, {4, 1650}, {5, 1650}};
    // Column 0 has a blank heading, so the printed headings start from column 1.
    s.printHeadings = kHeadings.mid(1);
    s.app = s.caption;
    s.title = s.caption;
    s.exitButton = true;
    s.outlined = false;
    s.leftAligned = {1};
    return s;
}

} // namespace

frmCheckStat1::frmCheckStat1(QWidget *parent) : OrderOutlineFrame(sourceSpec(), parent)
{
    setObjectName(u"frmCheckStat1"_s);
    // Each entry shows the category name and carries its code as data. The first entry carries an
    // empty code, for which batchWhere adds no category condition.
    m_classType = new QComboBox(this);
    m_classType->addItem(u"<不限定类目>"_s, QString());
    // Records are numbered from 2: a table of 3 records is read at 2, 3 and 4.
    for (int r = 2; r < g_arrMaxNumberTbl.recordCount() + 2; ++r)
        m_classType->addItem(g_arrMaxNumberTbl.text(1, r), g_arrMaxNumberTbl.text(0, r));
    addCondition(u"总帐类目"_s, m_classType);
    lblSubtotal().hide();
}

OrderRows frmCheckStat1::count(const QString &from, const QString &to)
{
    OrderRows rows = acceptance::countSupplierSources({from, to, m_classType->currentData().toString()});
    // Stored only after a successful count, so the print headings name the category of the rows
    // shown even if the list is changed afterwards.
    if (rows.counted)
        m_runClassType = m_classType->currentText();
    return rows;
}

void frmCheckStat1::afterFill()
{
    platform::OutlineGrid &grid = vsfOrd();
    // With fewer than two rows there is only the heading row and nothing to align.
    if (grid.rows() < 2)
        return;
    grid.setCellAlignment({1, 2, grid.rows() - 1, 5}, platform::GridAlignment::RightCenter);
    // The last row is not the total when the figures could not be read, so its text is checked
    // before it is made bold.
    if (grid.textMatrix(grid.rows() - 1, 1).startsWith(u"总计"_s))
        grid.setCellFontBold({grid.rows() - 1, 0, grid.rows() - 1, 5}, true);
    // the bold total needs more room than the plain text the widths were fitted to
    grid.autoSize(0, grid.cols() - 1);
}

QStringList frmCheckStat1::headingLines() const
{
    return {windowTitle(),
            u"起始日期："_s + shortDate(runFrom()),
            u"截止日期："_s + shortDate(runTo()),
            tableDateLine(),
            tableWorkerLine(),
            u"总帐类目："_s + m_runClassType,
            QString()};
}
