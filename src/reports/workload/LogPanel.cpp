/*
 * Fills the condition panel of the log windows and turns its choices into SQL text and print
 * headings. A change of business refills the operation types, and that refill ends in one
 * operationChosen signal; workers and workstations are filled independently. Entry 0 of each combo
 * box means no restriction, so an index above 0 is what adds a condition. Codes are not stored
 * beside the items but cut back out of the shown text, so the item layout and itemCode must change
 * together.
 */
#include "reports/workload/LogPanel.h"

#include "core/LibEditGrid.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "platform/Twips.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>

using namespace Qt::StringLiterals;

namespace reports::workload {

namespace {

// Runs parallel to businessCodes(): a name and its code share one index, so an entry added or
// moved here must be added or moved there too.
const QStringList &businessNames()
{
    static const QStringList names{u"[不限]"_s, u"采访"_s, u"编目"_s, u"典藏"_s,
                                   u"流通"_s,   u"期刊"_s, u"统计"_s, u"系统"_s};
    return names;
}

// The last two codes are out of numeric order because they follow the names: 统计 is 7 and 系统 is 6.
const QStringList &businessCodes()
{
    static const QStringList codes{QString(), u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"7"_s, u"6"_s};
    return codes;
}

// Pads the code to four characters and adds a gap of four blanks. "12" is followed by six blanks,
// and itemCode cuts at the first of them, giving "12" again.
QString codeItem(const QString &code, const QString &name)
{
    return code.leftJustified(4, u' ') + u"    "_s + name;
}

} // namespace

QString GetBusinessCode(const QString &business)
{
    // Index -1 (unknown text) and index 0 ([不限]) both end as "0".
    const qsizetype index = businessNames().indexOf(business);
    return index > 0 ? businessCodes().at(index) : u"0"_s;
}

QString GetBusinessName(const QString &logType)
{
    // Only the first character counts: "713" gives "7", found at index 6, which is 统计.
    const qsizetype index = logType.isEmpty() ? -1 : businessCodes().indexOf(logType.left(1));
    return index > 0 ? businessNames().at(index) : QString();
}

QString itemCode(const QString &item)
{
    // Text without a gap, such as "[不限]", is returned whole apart from outer blanks.
    const qsizetype gap = item.indexOf(u"    "_s);
    return (gap < 0 ? item : item.left(gap)).trimmed();
}

LogPanel::LogPanel(QWidget *parent) : QObject(parent)
{
    for (QDateEdit *&picker : DTPicker1) {
        picker = new QDateEdit(QDate::currentDate(), parent);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(u"yyyy-MM-dd"_s);
    }
    cboType = new QComboBox(parent);
    cboTypeDetail = new QComboBox(parent);
    cboWkr = new QComboBox(parent);
    cboCpt = new QComboBox(parent);
    connect(cboType, &QComboBox::currentIndexChanged, this, &LogPanel::FillOperTypes);
    connect(cboTypeDetail, &QComboBox::currentIndexChanged, this, &LogPanel::operationChosen);
}

void LogPanel::fillAll()
{
    FillBusinessTypes();
    FillWorkers();
    FillComputers();
}

void LogPanel::FillBusinessTypes()
{
    // Without the blocker, clearing and refilling would run FillOperTypes through the signal as
    // well; this way it runs once, by the direct call below.
    const QSignalBlocker quiet(cboType);
    cboType->clear();
    cboType->addItems(businessNames());
    cboType->setCurrentIndex(0);
    FillOperTypes();
}

void LogPanel::FillOperTypes()
{
    g_strSQL = u"SELECT DISTINCT log_type, log_name FROM log_type"_s;
    if (cboType->currentIndex() > 0)
        g_strSQL += u" WHERE substr(log_type,1,1) = "_s + LIB_Quote(GetBusinessCode(cboType->currentText()));
    g_strSQL += u" ORDER BY log_type"_s;
    QueryResult types;
    // On failure the old entries stay and operationChosen is not emitted.
    if (LIB_DB_Select(g_strSQL, types) < 0) {
        LIB_ShowError();
        return;
    }
    {
        // The fill itself stays silent, so listeners hear of it once, from the emit after the
        // block, when the list is complete.
        const QSignalBlocker quiet(cboTypeDetail);
        cboTypeDetail->clear();
        cboTypeDetail->addItem(u"[不限]"_s);
        // Record rows are read from 2 on: three records are rows 2, 3 and 4.
        for (int r = 2; r < types.recordCount() + 2; ++r)
            cboTypeDetail->addItem(types.text(0, r) + u"    "_s + types.text(1, r));
        cboTypeDetail->setCurrentIndex(0);
    }
    emit operationChosen();
}

void LogPanel::FillWorkers()
{
    g_strSQL = u"SELECT DISTINCT wkr_no, wkr_name FROM lib_worker ORDER BY wkr_no"_s;
    QueryResult workers;
    if (LIB_DB_Select(g_strSQL, workers) < 0) {
        LIB_ShowError();
        return;
    }
    cboWkr->clear();
    cboWkr->addItem(u"[不限]"_s);
    for (int r = 2; r < workers.recordCount() + 2; ++r)
        cboWkr->addItem(codeItem(workers.text(0, r).trimmed(), workers.text(1, r).trimmed()));
    // The service channels share the list with the workers, so conditions() compares a chosen
    // channel code with WKR_NO just like a worker number.
    static const QList<std::pair<QString, QString>> channels{
        {u"ACS "_s, u"自助借还接口"_s}, {u"API "_s, u"标准接口"_s}, {u"APP "_s, u"应用服务"_s},
        {u"IVR "_s, u"语音自助"_s},     {u"MAPP"_s, u"移动APP"_s},  {u"MAPI"_s, u"移动接口"_s},
        {u"MWEI"_s, u"微信服务"_s},     {u"MWEB"_s, u"移动OPAC"_s}, {u"OPAC"_s, u"OPAC"_s},
        {u"SELF"_s, u"自助服务"_s},     {u"SMS "_s, u"短信服务"_s}};
    for (const auto &[code, name] : channels)
        cboWkr->addItem(codeItem(code, name));
    cboWkr->setCurrentIndex(0);
}

void LogPanel::FillComputers()
{
    g_strSQL = u"SELECT DISTINCT comp_name FROM loca_comp_lst ORDER BY comp_name"_s;
    QueryResult computers;
    if (LIB_DB_Select(g_strSQL, computers) < 0) {
        LIB_ShowError();
        return;
    }
    cboCpt->clear();
    cboCpt->addItem(u"[不限]"_s);
    for (int r = 2; r < computers.recordCount() + 2; ++r)
        cboCpt->addItem(computers.text(0, r));
    cboCpt->setCurrentIndex(0);
}

void fitLogColumns(platform::SheetGrid &grid, int lastCol)
{
    LIB_SpreadAutoFitCols(grid, 0, lastCol);
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold, &grid);
    // Only widens: a column already wide enough for its bold row 0 text keeps its fitted width.
    // Column 0 is left to the fit alone.
    for (int c = 1; c <= lastCol; ++c) {
        const double heading =
            grid.twipsToColWidth(int(platform::pixelsToTwips(metrics.horizontalAdvance(grid.getText(c, 0)), &grid))) + 1;
        if (grid.colWidth(c) < heading)
            grid.setColWidth(c, heading);
    }
}

QString LogPanel::conditions(bool operationOverBusiness) const
{
    QString sql;
    const bool operation = cboTypeDetail->currentIndex() > 0;
    // With 流通 and an operation type both chosen, operationOverBusiness leaves only the exact
    // LOG_TYPE condition; without it both conditions are added.
    if (cboType->currentIndex() > 0 && !(operationOverBusiness && operation))
        sql += u" AND SUBSTR(a.LOG_TYPE,1,1) = "_s + LIB_Quote(GetBusinessCode(cboType->currentText()));
    if (operation)
        sql += u" AND a.LOG_TYPE = "_s + LIB_Quote(itemCode(cboTypeDetail->currentText()));
    if (cboWkr->currentIndex() > 0)
        sql += u" AND a.WKR_NO = "_s + LIB_Quote(itemCode(cboWkr->currentText()));
    // Workstation entries are plain names without a code part, so the whole text is compared.
    if (cboCpt->currentIndex() > 0)
        sql += u" AND a.COMPUTER = "_s + LIB_Quote(cboCpt->currentText());
    return sql;
}

// Year first and zero-padded, so comparing these texts in a query follows the calendar order.
QString LogPanel::from() const
{
    return DTPicker1[0]->date().toString(u"yyyy-MM-dd"_s);
}

QString LogPanel::to() const
{
    return DTPicker1[1]->date().toString(u"yyyy-MM-dd"_s);
}

QStringList LogPanel::printHeadings(const QString &caption) const
{
    return {caption,
            u"统计时期: "_s + periodText(),
            u"工作人员："_s + cboWkr->currentText(),
            u"业务类型："_s + cboType->currentText(),
            u"操作类型："_s + cboTypeDetail->currentText(),
            reports::tableWorkerLine(),
            reports::tableDateLine()};
}

QString LogPanel::periodText() const
{
    return from() + u"到"_s + to();
}

} // namespace reports::workload
