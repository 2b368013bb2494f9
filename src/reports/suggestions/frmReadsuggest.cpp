/*
 * Ranks readers by the purchase suggestions they made in a period and lists what one chosen reader
 * suggested. A run reads the conditions from the controls, fetches the ranking, hands it to the
 * base frame for display and then opens the first reader. The period of that ranking stays in
 * m_runPeriod, so the detail list and the printouts follow the rows on show and not a later change
 * of the controls.
 */
#include "reports/suggestions/frmReadsuggest.h"

#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodPanel.h"
#include "reports/rankings/RankingCounting.h"
#include "reports/suggestions/SuggestionRanking.h"

#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::suggestions;

frmReadsuggest::frmReadsuggest(QWidget *parent)
    : ReaderRankingFrame(u"读者荐购排行榜"_s,
                   {u"姓名"_s, u"证件号"_s, u"条码号"_s, u"读者类型"_s, u"读者单位"_s, u"年级组"_s, u"荐购册次"_s,
                    u"荐购排名"_s},
                   {u"姓名"_s, u"证件号"_s, u"单位"_s, u"荐购日期"_s, u"征订号"_s, u"题名"_s, u"责任者"_s, u"出版社"_s,
                    u"出版年"_s, u"ISBN"_s},
                   parent)
{
    setObjectName(u"frmReadsuggest"_s);
    place(1, 0, u"系别"_s, cobDept);
    place(1, 1, u"读者类型"_s, cobRedrType);
    place(2, 0, u"年级组"_s, cobClass);
    place(2, 1, u"排名选择"_s, Cmbcount);
    showConditions(u"统计一段时间内,某馆藏地读者荐购排行情况.单击列表中的一位读者,可显示其在限制条件范围内的荐购详情."_s);
    // By their headings these columns name the reader (name, card number, unit), which would be
    // the same on each line of one reader's list.
    for (int col : {1, 2, 3})
        spdLend->setColHidden(col, true);
    for (int col : {7, 8})
        spdReader->setNumberFormat(platform::SheetRange::column(col), 0, -1e12, 1e12);
}

void frmReadsuggest::subRunStat()
{
    clearRanking();
    const std::optional<Period> period = panel->period();
    if (!period)
        return;
    ReaderSuggestionConditions c;
    c.period = *period;
    // The first entry, or no selection, gives an empty code; the grade group below goes in as its
    // text.
    c.readers.typeCode = cobRedrType->currentIndex() > 0 ? cobRedrType->currentData().toString() : QString();
    c.readers.depId = cobDept->currentIndex() > 0 ? cobDept->currentData().toString() : QString();
    c.readers.gradeGroup = cobClass->currentText();
    c.topCount = topCount();
    QueryResult rows;
    {
        platform::ui::WaitCursor busy;
        if (!rankSuggestingReaders(c, rows))
            return;
    }
    showReaderRanking(rows);
    if (!m_bStatDone)
        return;
    // Set before the click, because showDetail queries with m_runPeriod.
    m_runPeriod = *period;
    clickReader(1);
}

void frmReadsuggest::showDetail(int row)
{
    QueryResult rows;
    if (!readerSuggestions(m_runPeriod, m_strCertId, rows))
        return;
    showReaderDetail(row, rows, [&](int line, int r) {
        // Fields 1 to 7 go to columns 4 to 10, behind the three hidden ones: field 1 lands in
        // column 4, the suggestion date.
        for (int f = 1; f <= 7; ++f)
            spdLend->setText(f + 3, line, rows.text(f, r));
    });
}

void frmReadsuggest::subPrintStat()
{
    printRanking(u"统计时期 : "_s + m_runPeriod.text, QString());
}

void frmReadsuggest::subPrintDetail()
{
    printDetail(windowTitle() + u" － 荐购信息"_s, m_runPeriod.text, true);
}
