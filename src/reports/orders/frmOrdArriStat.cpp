/*
 * Shows how soon the lines of one order catalogue arrived, in a grid of order dates, a rate row
 * and a detail grid. Choosing a vendor or an order date refills the catalogue box; choosing a
 * catalogue lists its order dates and proposes the assessment date. A run parses the periods,
 * counts, and fills first the detail grid and then the rate row. clearResult empties both result
 * grids and turns the prints off, and only a run that was counted to the end turns them on again.
 */
#include "reports/orders/frmOrdArriStat.h"

#include "codes/basCF_TJinit.h"
#include "core/LibMessage.h"
#include "core/LibSettings.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/DayText.h"
#include "reports/common/ReportPrint.h"
#include "shell/WindowTwips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports::orders;
using platform::GridAlignment;

// The third part is the default. closeEvent also falls back on it when the box is left blank, so
// it must stay a text that parseArrivalPeriods accepts.
const platform::settings::SettingKey frmOrdArriStat::kDaysSetting{u"frmOrdArriStat"_s, u"txtDays"_s,
                                                                  u"7,30,60,180"_s};

namespace {

// Makes a grid of one fixed heading row and one fixed column. A column without an entry in
// `widths` gets 900, so the empty list of the rate grid gives 900 to each of its five columns.
platform::OutlineGrid *newGrid(QWidget *parent, const QStringList &headings, const QList<int> &widths)
{
    auto *grid = new platform::OutlineGrid(parent);
    grid->setCols(int(headings.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    for (int c = 0; c < headings.size(); ++c) {
        grid->setTextMatrix(0, c, headings.at(c));
        grid->setColWidth(c, widths.value(c, 900));
    }
    // The range reads first row, first column, last row, last column; here it is the whole heading
    // row.
    grid->setCellAlignment({0, 0, 0, grid->cols() - 1}, GridAlignment::CenterCenter);
    return grid;
}

} // namespace

frmOrdArriStat::frmOrdArriStat(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmOrdArriStat"_s);
    setWindowTitle(u"订购到书率统计"_s);
    // Closing destroys the window and its child controls, so a reference from the accessors must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(shell::twipsSize(this, 12650, 8850));

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *framTop = new QGroupBox(u"条件"_s, this);
    auto *conditions = new QGridLayout(framTop);
    m_vendor = new QComboBox(framTop);
    // Records start at row 2. Field 1 is the text shown; field 0 travels as item data and is what
    // the queries get as the vendor.
    for (int r = 2; r < g_arrWorkerPublTbl.recordCount() + 2; ++r)
        m_vendor->addItem(g_arrWorkerPublTbl.text(1, r), g_arrWorkerPublTbl.text(0, r));
    for (int i = 0; i < 2; ++i) {
        m_dates[i] = new QDateEdit(QDate::currentDate(), framTop);
        m_dates[i]->setCalendarPopup(true);
        m_dates[i]->setDisplayFormat(u"yyyy-MM-dd"_s);
    }
    m_catalogue = new QComboBox(framTop);
    m_catalogue->setEditable(true);
    // A typed catalogue number can be counted, because the run reads the text of the box; NoInsert
    // keeps it out of the list.
    m_catalogue->setInsertPolicy(QComboBox::NoInsert);
    m_assessment = new QDateEdit(QDate::currentDate(), framTop);
    m_assessment->setCalendarPopup(true);
    m_assessment->setDisplayFormat(u"yyyy-MM-dd"_s);
    m_days = new QLineEdit(platform::settings::getSetting(kDaysSetting).toString(), framTop);
    // The name equals the second part of kDaysSetting, and the save on closing is handed nothing
    // but this control. Keep the two alike.
    m_days->setObjectName(u"txtDays"_s);
    conditions->addWidget(new QLabel(u"书  商"_s, framTop), 0, 0);
    conditions->addWidget(m_vendor, 0, 1, 1, 3);
    conditions->addWidget(new QLabel(u"订购日期"_s, framTop), 1, 0);
    conditions->addWidget(m_dates[0], 1, 1);
    conditions->addWidget(new QLabel(u"-"_s, framTop), 1, 2);
    conditions->addWidget(m_dates[1], 1, 3);
    conditions->addWidget(new QLabel(u"订购目录"_s, framTop), 2, 0);
    conditions->addWidget(m_catalogue, 2, 1, 1, 3);
    conditions->addWidget(new QLabel(u"考核日期"_s, framTop), 3, 0);
    conditions->addWidget(m_assessment, 3, 1);
    conditions->addWidget(new QLabel(u"考核周期"_s, framTop), 4, 0);
    conditions->addWidget(m_days, 4, 1, 1, 2);
    conditions->addWidget(new QLabel(u"(天)"_s, framTop), 4, 3);
    top->addWidget(framTop);

    m_orderDates = newGrid(this, {QString(), u"订购日期"_s, u"订购套数"_s}, {420, 1065, 900});
    m_orderDates->setHighlight(platform::HighlightMode::Never);
    top->addWidget(m_orderDates);

    auto *framDesc = new QGroupBox(u"说明"_s, this);
    auto *descLayout = new QVBoxLayout(framDesc);
    auto *description = new QLabel(u"    依据设定的考核日期对选定的目录进行到书率考核。\n"
                                   u"    选择目录后，列表中有该目录的订购日期和订购套数可供参考选择考核日期，默认以最近的订购日期作为考核日期。\n"
                                   u"    多个考核周期的天数之间以逗号分隔。"_s,
                                   framDesc);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descLayout->addWidget(description);
    top->addWidget(framDesc, 1);
    layout->addLayout(top);

    m_rate = newGrid(this, {QString(), u"订购目录"_s, u"订购数"_s, u"到书数"_s, u"到书率"_s}, {});
    m_rate->setHighlight(platform::HighlightMode::Never);
    m_rate->setFixedHeight(shell::twipsSize(this, 0, 900).height());
    layout->addWidget(m_rate);

    m_list = newGrid(this,
                     {QString(), u"征订号"_s, u"订购日期"_s, u"到书日期"_s, u"到书周期"_s, u"订购状态"_s, u"订购套数"_s,
                      u"验收套数"_s, u"题名"_s, u"责任者"_s, u"出版社"_s, u"ISBN"_s, u"MARC号"_s},
                     {885, 1005, 990, 1170, 900, 900, 1005, 900, 2145, 2040, 2100, 1185, 900});
    layout->addWidget(m_list, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_stat = new QPushButton(u"统计"_s, this);
    m_print = new QPushButton(u"打印到书率"_s, this);
    m_printDetail = new QPushButton(u"打印到书明细"_s, this);
    auto *exit = new QPushButton(u"退出"_s, this);
    for (QPushButton *b : {m_stat, m_print, m_printDetail, exit})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // activated comes from a user's choice alone, so the setCurrentIndex calls in this class do
    // not start a query. dateChanged also follows a setDate from code.
    connect(m_vendor, &QComboBox::activated, this, &frmOrdArriStat::LoadCatalogueList);
    for (QDateEdit *date : m_dates)
        connect(date, &QDateEdit::dateChanged, this, &frmOrdArriStat::LoadCatalogueList);
    connect(m_catalogue, &QComboBox::activated, this, &frmOrdArriStat::catalogueChosen);
    // Growing the window belongs to the button; a direct caller of the public ComputeArrivalRates
    // does not get it.
    connect(m_stat, &QPushButton::clicked, this, [this] {
        ComputeArrivalRates();
        platform::growToShowResult(*this);
    });
    connect(m_print, &QPushButton::clicked, this, &frmOrdArriStat::printRates);
    connect(m_printDetail, &QPushButton::clicked, this, &frmOrdArriStat::printDetail);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    // This sends no activated signal, which is why LoadCatalogueList is called by hand below.
    m_vendor->setCurrentIndex(0);
    InitRateGrid();
    LoadCatalogueList();
}

// The rate grid of the periods, the detail grid emptied and both prints off.
bool frmOrdArriStat::InitRateGrid()
{
    QString badPiece;
    // Parsed before any grid is touched: after a bad piece the former result stays on screen with
    // its headings, and its prints keep their state.
    const std::optional<ArrivalPeriods> periods = parseArrivalPeriods(m_days->text(), &badPiece);
    if (!periods) {
        // the periods of the last run stay
        LIB_MsgBox(u"E考核周期的天数不正确："_s + badPiece);
        return false;
    }
    m_periods = *periods;
    platform::OutlineGrid &rate = *m_rate;
    // Each period adds a count and a rate column after the first five. With 7,30,60,180 that makes
    // 5 + 2 * 4 = 13 columns, and the period 60 (k = 2) takes columns 9 and 10. countArrivals lays
    // out its rate cells the same way.
    rate.setCols(5 + 2 * int(m_periods.texts.size()));
    for (int k = 0; k < m_periods.texts.size(); ++k) {
        rate.setTextMatrix(0, 2 * k + 5, m_periods.texts.at(k) + u"天到书数"_s);
        rate.setColWidth(2 * k + 5, 1300);
        rate.setTextMatrix(0, 2 * k + 6, m_periods.texts.at(k) + u"天到书率"_s);
        rate.setColWidth(2 * k + 6, 1100);
    }
    rate.setColAlignment(1, GridAlignment::CenterCenter);
    rate.setCellAlignment({0, 0, 0, rate.cols() - 1}, GridAlignment::CenterCenter);
    clearResult();
    return true;
}

void frmOrdArriStat::clearResult()
{
    // Cutting back to the heading row drops the old figures; the second call adds the blank row 1
    // that the next run writes to.
    m_rate->setRows(1);
    m_rate->setRows(2);
    m_list->setRows(1);
    // The corner cell holds the number of lines of the last run, so it has to go with them.
    m_list->setTextMatrix(0, 0, QString());
    // a print of emptied grids would hand over nothing counted
    m_print->setEnabled(false);
    m_printDetail->setEnabled(false);
}

void frmOrdArriStat::LoadCatalogueList()
{
    // The result belongs to the former choice, so it is cleared before the early return and the
    // query, and stays cleared whichever way this ends.
    clearResult();
    m_catalogue->clear();
    const QString vendor = m_vendor->currentData().toString();
    if (vendor.isEmpty())
        return;
    platform::ui::WaitCursor busy;
    const std::optional<QStringList> catalogues =
        arrivalCatalogues(vendor, reports::dayText(*m_dates[0]), reports::dayText(*m_dates[1]));
    if (catalogues)
        m_catalogue->addItems(*catalogues);
    // Filling an empty combo box selects its first item. Index -1 takes that back and leaves the
    // text empty, so a run does nothing until a catalogue is chosen or typed.
    m_catalogue->setCurrentIndex(-1);
}

void frmOrdArriStat::catalogueChosen()
{
    const QString catalogue = m_catalogue->currentText();
    if (catalogue.isEmpty())
        return;
    platform::ui::WaitCursor busy;
    const auto dates = catalogueOrderDates(m_vendor->currentData().toString(), catalogue);
    platform::OutlineGrid &grid = *m_orderDates;
    // After a failed query only the heading row is left, and the assessment date keeps its value.
    grid.setRows(1);
    if (dates) {
        grid.setRows(1 + int(dates->size()));
        for (int i = 0; i < dates->size(); ++i) {
            grid.setTextMatrix(i + 1, 0, QString::number(i + 1));
            grid.setTextMatrix(i + 1, 1, dates->at(i).first);
            grid.setTextMatrix(i + 1, 2, QString::number(dates->at(i).second));
        }
        grid.autoSize(0, 2);
        // The dates come latest first, so the first one is the most recent order. Its first ten
        // characters are the day; anything after them would make fromString fail on this format.
        if (!dates->isEmpty())
            m_assessment->setDate(QDate::fromString(dates->first().first.left(10), u"yyyy-MM-dd"_s));
    }
    // The figures shown were counted for the former catalogue or assessment date.
    clearResult();
}

void frmOrdArriStat::ComputeArrivalRates()
{
    // This also empties the old result, so the returns below for an empty catalogue or a failed
    // query leave blank grids with the prints off.
    if (!InitRateGrid())
        return;
    const QString catalogue = m_catalogue->currentText();
    if (catalogue.isEmpty())
        return;
    platform::ui::WaitCursor busy;
    // m_periods is what InitRateGrid has just built the headings from; taking the same object
    // keeps the counted cells under their own headings.
    const ArrivalResult result = countArrivals(m_vendor->currentData().toString(), catalogue, m_assessment->date(),
                                               m_periods);
    if (!result.detailed)
        return;
    platform::OutlineGrid &list = *m_list;
    const int n = int(result.lines.size());
    // Redrawing stays off until the cells, colours, widths and alignments are set. A return added
    // before it is switched on again would leave the grid without redraw.
    list.setRedraw(platform::RedrawMode::Off);
    list.setRows(n + 1);
    list.setTextMatrix(0, 0, QString::number(n));
    for (int i = 0; i < n; ++i) {
        const QStringList &cells = result.lines[std::size_t(i)];
        for (int c = 0; c < cells.size(); ++c)
            list.setTextMatrix(i + 1, c, cells.at(c));
        // `red` runs parallel to `lines`. Column 0 with the line number is left out of the
        // colouring.
        list.setCellForeColor({i + 1, 1, i + 1, 12}, result.red[std::size_t(i)] ? QColor(255, 0, 0) : QColor());
    }
    // Columns 8 to 10, the long texts, are skipped by both calls and left to
    // widenColumnsToContents.
    list.autoSize(0, 7);
    list.autoSize(11, 12);
    // the titles, authors and publishers whole as far as the window can grow to show them
    platform::widenColumnsToContents(list);
    list.setCellAlignment({0, 1, n, 1}, GridAlignment::LeftCenter);
    list.setCellAlignment({0, 2, n, 7}, GridAlignment::RightCenter);
    list.setCellAlignment({0, 8, n, 12}, GridAlignment::LeftCenter);
    list.setRedraw(platform::RedrawMode::On);
    // When only the arrived count failed, the detail lines stay visible, but the rate row stays
    // blank and both prints stay off.
    if (!result.counted)
        return;

    platform::OutlineGrid &rate = *m_rate;
    // Stops at the shorter of the two, and leaves out column 0, which is not printed either.
    for (int c = 1; c < result.rate.size() && c < rate.cols(); ++c)
        rate.setTextMatrix(1, c, result.rate.at(c));
    rate.autoSize(1, rate.cols() - 1);
    rate.setCellAlignment({1, 0, 1, rate.cols() - 1}, GridAlignment::LeftCenter);
    // The heading is fixed here because changing the assessment date does not clear the result; a
    // later print must name the date the figures were counted against.
    m_runHeading = u"书商："_s + m_vendor->currentText() + u" 订购目录："_s + catalogue + u" 考核日期："_s
        + reports::dayText(*m_assessment);
    m_print->setEnabled(true);
    m_printDetail->setEnabled(true);
}

QStringList frmOrdArriStat::headingLines(const QString &title) const
{
    return {title, m_runHeading, QString(), reports::tableDateLine(), reports::tableWorkerLine(), QString(), QString()};
}

void frmOrdArriStat::printRates()
{
    reports::GridPrint print;
    // The columns are taken from the grid, so the period columns are printed whatever their
    // number.
    for (int c = 1; c < m_rate->cols(); ++c)
        print.columns << c;
    // The rate row stands for a whole catalogue and not for one record, so no column serves as the
    // row key.
    print.keyColumn = -1;
    print.app = u"订购到书率"_s;
    print.simplePrint = 1;
    print.centreCells = true;
    print.headings = headingLines(u"订购到书率"_s);
    reports::printGrid(*m_rate, print);
}

void frmOrdArriStat::printDetail()
{
    reports::GridPrint print;
    for (int c = 1; c < m_list->cols(); ++c)
        print.columns << c;
    // the record number as the row key, so that the preview may add MARC columns
    print.keyColumn = 12;
    print.app = u"订购到书明细"_s;
    print.simplePrint = 0;
    print.centreCells = true;
    print.headings = headingLines(u"订购到书明细"_s);
    reports::printGrid(*m_list, print);
}

void frmOrdArriStat::closeEvent(QCloseEvent *event)
{
    // The text is brought into its final form before the save, which reads it from the control. A
    // box of blanks alone becomes empty here and then takes the default.
    m_days->setText(m_days->text().trimmed());
    if (m_days->text().isEmpty())
        m_days->setText(kDaysSetting.defaultValue.toString());
    LIB_SaveControlSetting(m_days);
    event->accept();
}
