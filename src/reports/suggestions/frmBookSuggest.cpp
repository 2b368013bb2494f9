/*
 * Lets the user rank the suggested titles of a period and see who suggested one of them. The
 * chosen count and the panel's period go into subRunStat, which fills the upper grid and remembers
 * the period it ran with. A click on a title passes that period and the order number from the
 * grid's column 7 to titleSuggesters, which feeds the lower grid. m_bQueried ties the two
 * together: a ranking with rows sets it, a change of the period clears it, and clicks are ignored
 * while it is off.
 */
#include "reports/suggestions/frmBookSuggest.h"

#include "codes/basCodeFunc.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/RankingCount.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/rankings/RankingFrame.h"
#include "reports/suggestions/SuggestionRanking.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::suggestions;

frmBookSuggest::frmBookSuggest(QWidget *parent) : ReportFrame(u"图书荐购排行榜"_s, 8000, 11700, parent)
{
    setObjectName(u"frmBookSuggest"_s);
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *grid = new QGridLayout(frame);
    PeriodPanelOptions options;
    options.strictStops = true;
    panel = new PeriodPanel(options, frame);
    grid->addWidget(panel, 0, 0, 1, 2);
    Cmbcount = new QComboBox(frame);
    fillCountList(*Cmbcount);
    grid->addWidget(new QLabel(u"记录显示"_s, frame), 1, 0);
    grid->addWidget(Cmbcount, 1, 1);
    setConditions(frame);
    setHelpText(u"指定借阅时间,某种图书的荐购排名。"_s);

    auto *result = new QFrame(this);
    result->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(result);
    auto *strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"统计条件"_s, result));
    LblCount = new QLabel(result);
    LblTime = new QLabel(panel->periodText(), result);
    for (QLabel *label : {LblCount, LblTime}) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        strip->addWidget(label, 1);
    }
    layout->addLayout(strip);
    spdBook = rankings::headedGrid({u"题名"_s, u"责任者"_s, u"出版社"_s, u"出版年"_s, u"ISBN"_s, u"荐购次数"_s, u"征订号"_s},
                                   result);
    // Column 7 holds the order number, which clickTitle reads back from the grid.
    spdBook->setColHidden(7, true);
    spdBook->setNumberFormat(platform::SheetRange::column(6), 0, -1e12, 1e12);
    layout->addWidget(spdBook, 1);
    spdReader = rankings::headedGrid(
        {u"姓名"_s, u"证件号"_s, u"读者类型"_s, u"读者单位"_s, u"系别"_s, u"年级组"_s, u"荐购日期"_s}, result);
    spdReader->setOperationMode(platform::SheetOperationMode::ReadOnly);
    spdReader->setFixedHeight(platform::twipsToPixels(1860, this, Qt::Vertical));
    layout->addWidget(spdReader);
    setResult(result);

    // Called once by hand so that the label and m_lTopCount agree with the first entry before the
    // user touches the list.
    chooseCount(0);
    // The signal activated comes from the user's choice and not from setCurrentIndex, so
    // chooseCount can set the index without calling itself. It also comes when the same entry is
    // picked again, which lets the user type another custom count.
    connect(Cmbcount, &QComboBox::activated, this, &frmBookSuggest::chooseCount);
    // The old ranking stays on show, but it no longer belongs to the period in the label, so
    // clicks on it are ignored until the next run.
    connect(panel, &PeriodPanel::changed, this, [this] {
        m_bQueried = false;
        LblTime->setText(panel->periodText());
    });
    connect(spdBook, &platform::SheetGrid::clicked, this, [this](int, int row) { clickTitle(row); });
}

void frmBookSuggest::chooseCount(int index)
{
    Cmbcount->setCurrentIndex(index);
    goButton()->setEnabled(true);
    qint32 count = 0;
    // The custom entry asks for a number, with a wording that depends on whether a ranking is on
    // show. The other entries are themselves the number: "20" gives 20, and a text that is no
    // number gives 0.
    if (isCustomCount(*Cmbcount, index)) {
        const QString asked = m_bQueried ? u"请输入将要显示的图书排行榜的前n条记录."_s : u"请输入将要统计的图书种数"_s;
        const std::optional<qint32> typed = askCount(asked + u"\n 如: 10,13,45,100 等数字"_s, u"图书排行榜"_s);
        if (!typed)
            return;
        count = *typed;
    } else {
        count = Cmbcount->itemText(index).trimmed().toInt();
    }
    m_lTopCount = count;
    if (count > 0)
        LblCount->setText(u"选择前 "_s + QString::number(count) + u" 种书"_s);
}

void frmBookSuggest::subRunStat()
{
    const std::optional<Period> period = panel->period();
    if (!period)
        return;
    QueryResult rows;
    {
        platform::ui::WaitCursor busy;
        // The grid is touched only after the query has succeeded, so a failed run leaves the
        // earlier ranking together with the period it belongs to.
        if (!rankSuggestedTitles(*period, m_lTopCount, rows))
            return;
    }
    spdBook->setRedraw(false);
    spdBook->setMaxRows(0);
    spdBook->setMaxRows(rows.recordCount());
    // The first record of a QueryResult is row 2, hence row + 1: with three records, grid rows 1
    // to 3 read result rows 2 to 4. Field 6, the rank, is skipped, so the count is field 5 and the
    // order number field 7.
    for (int row = 1; row <= rows.recordCount(); ++row) {
        for (int f = 0; f < 5; ++f)
            spdBook->setText(f + 1, row, rows.text(f, row + 1));
        spdBook->setValue(6, row, rows.number(5, row + 1));
        spdBook->setText(7, row, rows.text(7, row + 1));
    }
    fitColumns(*spdBook, {1, 2, 3, 4, 5, 6, 7}, 60);
    spdBook->setRedraw(true);
    if (rows.recordCount() == 0)
        return;
    // Kept apart from the panel, whose period may change later; the reader list and the printed
    // heading must match the rows on show.
    m_runPeriod = *period;
    m_bQueried = true;
    printButton()->setEnabled(true);
}

void frmBookSuggest::clickTitle(int row)
{
    if (!m_bQueried || row < 1 || row > spdBook->maxRows())
        return;
    const QString asordNo = spdBook->getText(7, row);
    // The ranking turns a missing order number into an empty text, and such a title has nothing to
    // look its readers up by.
    if (asordNo.isEmpty())
        return;
    QueryResult rows;
    {
        platform::ui::WaitCursor busy;
        if (!titleSuggesters(m_runPeriod, asordNo, rows))
            return;
    }
    spdReader->setRedraw(false);
    spdReader->setMaxRows(0);
    spdReader->setMaxRows(rows.recordCount());
    for (int line = 1; line <= rows.recordCount(); ++line) {
        const int r = line + 1;
        // The query gives the certificate id first and the name second, while the grid shows the
        // name first. The type and department codes are turned into names here.
        spdReader->setText(1, line, rows.text(1, r));
        spdReader->setText(2, line, rows.text(0, r));
        spdReader->setText(3, line, strGetRedrTypeName(rows.text(2, r)));
        spdReader->setText(4, line, rows.text(3, r));
        spdReader->setText(5, line, strGetDepName(rows.text(4, r)));
        spdReader->setText(6, line, rows.text(5, r));
        spdReader->setText(7, line, rows.text(6, r));
    }
    if (rows.recordCount() > 0)
        fitColumns(*spdReader, {1, 2, 3, 4, 5, 6, 7}, 60);
    spdReader->setRedraw(true);
    platform::growToShowResult(*this);
}

void frmBookSuggest::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6, 7};
    print.app = u"图书荐购排行榜"_s;
    print.centreCells = true;
    // The period comes from the run and not from the panel, so the heading fits the printed rows
    // even after the panel has changed.
    print.headings = {windowTitle(), u"统计时期： "_s + m_runPeriod.text, QString(), tableDateLine(), tableWorkerLine(),
                      QString(), QString()};
    printGrid(*spdBook, print);
}
