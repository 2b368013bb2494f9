/*
 * Turns the conditions picked in the window into one snapshot, reads the matching holdings with it
 * and shows them in the grid for titles or the grid for copies. A run enters at subRunStat, which
 * fixes the dates, and goes on in DoStat, which tidies the fields, checks them and reads the list.
 * While the read goes on, callbacks move the progress bar and put the first rows on screen. The
 * list is shared between the read and the grid, and the conditions of the run are kept, so that a
 * later print describes the rows shown and not whatever the boxes say by then.
 */
#include "reports/holdingslists/frmMarcDataOld.h"

#include "codes/basCF_TJinit.h"
#include "codes/basStatItems.h"
#include "codes/pickers/frmMultiSelectLoca.h"
#include "core/LibBaseData.h"
#include "core/LibDialog.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/DoEvents.h"
#include "platform/ui/WaitCursor.h"
#include "print/basExport.h"
#include "print/frmPrintExpSelect.h"
#include "reports/common/DayText.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"
#include "reports/holdingslists/HoldingsListConditions.h"
#include "shell/clsProgressBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::holdingslists;

namespace {

// A longer list is first offered to be saved to a file instead.
constexpr int PrintOrFileRows = 500;
// Columns fitted to their texts after a run; the others keep their widths.
const QList<int> titleFitted{1, 2, 3, 7, 9, 10, 11, 12};
// Column numbers count from 1. The by-copy list leaves out 5, 6, 7 and 9, so its widest column,
// the fifth at 24, keeps that width, as the fourth does in the by-title list.
const QList<int> copyFitted{1, 2, 3, 4, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18};
// One width per heading, in heading order: setUpGrid reads both lists with the same index, so a
// new column needs an entry here as well, 12 now by title and 18 by copy.
const QList<double> titleWidths{14, 18, 14, 24, 14, 14, 14, 14, 6, 8, 8, 8};
const QList<double> copyWidths{14, 14, 15, 15, 24, 14, 14, 14, 14, 18, 10, 15, 15, 8, 8, 15, 15, 15};

QString rangeTip()
{
    return u"选中此项则不统计剔旧丢失等书目"_s;
}

} // namespace

frmMarcDataOld::frmMarcDataOld(QWidget *parent) : ReportFrame(u"老版馆藏清单"_s, 7755, 12200, parent)
{
    setObjectName(u"frmMarcDataOld"_s);
    auto *conditionFrame = new QWidget(this);
    auto *form = new QGridLayout(conditionFrame);
    const auto combo = [&](const char *name) {
        auto *box = new QComboBox(conditionFrame);
        box->setObjectName(QLatin1StringView(name));
        return box;
    };
    const auto edit = [&](const char *name, int maxLength = 32767) {
        auto *box = new QLineEdit(conditionFrame);
        box->setObjectName(QLatin1StringView(name));
        box->setMaxLength(maxLength);
        return box;
    };
    cboType = combo("cboType");
    cboDocType = combo("cboDocType");
    cboLocation = combo("cboLocation");
    cmbBookState = combo("cmbBookState");
    chkIndate = new QCheckBox(u"限定入藏时间："_s, conditionFrame);
    chkMarc = new QCheckBox(u"MARC记录号区间："_s, conditionFrame);
    chkProp = new QCheckBox(u"财产号区间："_s, conditionFrame);
    chkBarCode = new QCheckBox(u"条码号区间："_s, conditionFrame);
    for (int i = 0; i < 2; ++i) {
        DTPicker1[i] = new QDateEdit(QDate::currentDate(), conditionFrame);
        DTPicker1[i]->setObjectName(u"DTPicker1_%1"_s.arg(i));
        DTPicker1[i]->setCalendarPopup(true);
        DTPicker1[i]->setDisplayFormat(u"yyyy-MM-dd"_s);
    }
    txtFrom = edit("txtFrom", 10);
    txtTo = edit("txtTo", 10);
    txtPropFrom = edit("txtPropFrom");
    txtPropTo = edit("txtPropTo");
    txtBarFrom = edit("txtBarFrom");
    txtBarTo = edit("txtBarTo");
    for (QLineEdit *box : {txtPropFrom, txtPropTo})
        box->setToolTip(u"输入的财产号起、止长度请保持一致。"_s);
    for (QLineEdit *box : {txtBarFrom, txtBarTo})
        box->setToolTip(u"输入的条码号起、止长度请保持一致。"_s);
    for (QCheckBox *box : {chkMarc, chkProp, chkBarCode})
        box->setToolTip(rangeTip());
    // Only the print title reads it; the window keeps it ticked and never shows it.
    chkStat = new QCheckBox(u"仅统计在馆书目"_s, conditionFrame);
    chkStat->setToolTip(rangeTip());
    chkStat->setChecked(true);
    chkStat->hide();

    // Puts both ends of a range into one widget, so that they take a single cell of the form. The
    // layout makes that widget their parent, but the pointers stay valid for m_ranges.
    const auto span = [&](QWidget *lower, QWidget *upper) {
        auto *w = new QWidget(conditionFrame);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(lower, 1);
        row->addWidget(new QLabel(u"到"_s, w));
        row->addWidget(upper, 1);
        return w;
    };
    const QList<std::tuple<QString, QComboBox *, QCheckBox *, QWidget *, QWidget *>> rows{
        {u"统计条件："_s, cboType, chkIndate, DTPicker1[0], DTPicker1[1]},
        {u"文献类型："_s, cboDocType, chkMarc, txtFrom, txtTo},
        {u"馆藏地："_s, cboLocation, chkProp, txtPropFrom, txtPropTo},
        {u"书刊状态："_s, cmbBookState, chkBarCode, txtBarFrom, txtBarTo}};
    int r = 0;
    for (const auto &[caption, list, check, lower, upper] : rows) {
        form->addWidget(new QLabel(caption, conditionFrame), r, 0);
        form->addWidget(list, r, 1);
        form->addWidget(check, r, 2);
        form->addWidget(span(lower, upper), r, 3);
        // rangeClicked looks its fields up here, so a range has to be in m_ranges before its check
        // box can be handled; the connections below also run over this list.
        m_ranges.append({check, {lower, upper}});
        ++r;
    }
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 2);
    setConditions(conditionFrame);
    setHelpText(u"按种或按册统计馆藏数目清单。\r按种统计如果需要统计某馆藏地所有书目清单，MARC记录号区间可输入从最小到最大。\r\n"
                u"按册统计可限定MARC记录号区间或财产号区间或入藏时间或三者同时限定。"_s);

    auto *result = new QWidget(this);
    auto *resultLayout = new QVBoxLayout(result);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    m_grids = new QStackedWidget(result);
    spdTJ = new platform::SheetGrid(m_grids);
    spdTJ->setObjectName(u"spdTJ"_s);
    spdLst = new platform::SheetGrid(m_grids);
    spdLst->setObjectName(u"spdLst"_s);
    setUpGrid(*spdTJ, OldListMode::ByTitle);
    setUpGrid(*spdLst, OldListMode::ByCopy);
    m_grids->addWidget(spdLst);
    m_grids->addWidget(spdTJ);
    lblTotal = new QLabel(u"总计:"_s, result);
    lblTotal->setObjectName(u"lblTotal"_s);
    resultLayout->addWidget(m_grids, 1);
    resultLayout->addWidget(lblTotal);
    setResult(result);

    cboDocType->addItem(u"[全部]"_s);
    // Records start at row 2, column 0 holding the code and column 1 the name. With the entry for
    // all types at index 0, entry i belongs to row i + 1: the first type is entry 1 and row 2.
    // conditions() relies on this offset.
    for (int row = 2; row < g_arrDocTypeTbl.recordCount() + 2; ++row)
        cboDocType->addItem(g_arrDocTypeTbl.text(1, row));
    // The first and the last entry are not locations: index 0 sets no limit, and the last one,
    // added after the loop, stands for the multiple choice. Both conditions() and locationChosen()
    // find it by count() - 1, so nothing may be added behind it.
    cboLocation->addItem(u"所有馆藏地"_s);
    for (int row = 2; row < g_arrOperLocation2.recordCount() + 2; ++row)
        cboLocation->addItem(g_arrOperLocation2.text(1, row));
    cboLocation->addItem(u"多选馆藏地"_s);
    // Two fixed entries come before the item statuses, so conditions() subtracts 2 from the index
    // to reach g_arrItemStatus.
    cmbBookState->addItems({u"[全部]"_s, u"在馆书目"_s});
    for (const ItemStatusWord &status : g_arrItemStatus)
        cmbBookState->addItem(status.name);

    for (const auto &[check, fields] : std::as_const(m_ranges))
        connect(check, &QCheckBox::toggled, this, [this, box = check] { rangeClicked(box); });
    connect(cboType, &QComboBox::currentIndexChanged, this, &frmMarcDataOld::modeChanged);
    // activated comes only from the user and also when the same entry is picked again, so the
    // multiple choice can be reopened to change it, and filling the box never opens the picker.
    connect(cboLocation, &QComboBox::activated, this, &frmMarcDataOld::locationChosen);
    for (QLineEdit *box : {txtFrom, txtTo})
        connect(box, &QLineEdit::editingFinished, this, [box] { box->setText(padMarcNo(box->text().trimmed())); });

    // Filled after the connections on purpose: the first item and then the change to index 1 each
    // run modeChanged, which leaves the window by title, with its grid in front and the date range
    // ticked.
    cboType->addItems({u"按册统计"_s, u"按种统计"_s});
    cboType->setCurrentIndex(1);
    chkMarc->setChecked(false);
    chkProp->setChecked(false);
    chkBarCode->setChecked(false);
    // The boxes start unticked, so setChecked(false) sends no signal; these direct calls are what
    // greys the fields. The run button stays enabled because the date range is ticked.
    for (QCheckBox *box : {chkMarc, chkProp, chkBarCode})
        rangeClicked(box);
}

QString frmMarcDataOld::reportKey(OldListMode mode)
{
    return mode == OldListMode::ByTitle ? u"老版馆藏清单(按种统计)"_s : u"老版馆藏清单(按册统计)"_s;
}

// Prepares an empty read-only grid for one mode. Row 0 is the heading row and columns count from
// 1, hence the col - 1 into the lists.
void frmMarcDataOld::setUpGrid(platform::SheetGrid &grid, OldListMode mode)
{
    const QStringList &headings = oldListHeadings(mode);
    const QList<double> &widths = mode == OldListMode::ByTitle ? titleWidths : copyWidths;
    grid.setOperationMode(platform::SheetOperationMode::ReadOnly);
    grid.setMaxCols(int(headings.size()));
    grid.setMaxRows(0);
    for (int col = 1; col <= headings.size(); ++col) {
        grid.setText(col, 0, headings.at(col - 1));
        grid.setColWidth(col, widths.at(col - 1));
    }
    for (int col : mode == OldListMode::ByTitle ? QList<int>{9, 10} : QList<int>{11})
        grid.setHAlign(platform::SheetRange::column(col), platform::HAlign::Right);
}

// Brings the fields of one range and the run button in line with its check box. The loop visits
// all ranges, not just the one clicked, because the button may go off only when none is ticked:
// with dates and barcodes ticked, unticking barcodes leaves it on, and unticking dates as well
// turns it off.
void frmMarcDataOld::rangeClicked(QCheckBox *box)
{
    bool anyTicked = false;
    for (const auto &[check, fields] : std::as_const(m_ranges)) {
        anyTicked = anyTicked || check->isChecked();
        if (check != box)
            continue;
        // Date fields are only enabled or disabled; the grey background is set by hand for the
        // line edits alone.
        for (QWidget *field : fields) {
            field->setEnabled(check->isChecked());
            if (auto *text = qobject_cast<QLineEdit *>(field))
                text->setStyleSheet(check->isChecked() ? QString() : u"background-color: rgb(192,192,192)"_s);
        }
    }
    if (box->isChecked())
        goButton()->setEnabled(true);
    else if (!anyTicked)
        goButton()->setEnabled(false);
}

// Resets the window for the other way of counting: the property number range off, the date range
// on, no print and no totals until the next run. The rows are not cleared here, so switching back
// shows those of the last run again.
void frmMarcDataOld::modeChanged()
{
    const bool byTitle = cboType->currentIndex() == 1;
    m_grids->setCurrentWidget(byTitle ? spdTJ : spdLst);
    chkProp->setChecked(false);
    chkProp->setEnabled(true);
    chkIndate->setChecked(true);
    chkIndate->setEnabled(true);
    // setChecked signals only a real change, so the fields are brought in line explicitly. The
    // date range comes second: its tick enables the run button again if the first call turned it
    // off.
    rangeClicked(chkProp);
    rangeClicked(chkIndate);
    printButton()->setEnabled(false);
    lblTotal->setText(u"总计:"_s);
    if (!txtTo->text().isEmpty())
        txtTo->setText(padMarcNo(txtTo->text()));
}

void frmMarcDataOld::locationChosen(int index)
{
    if (index != cboLocation->count() - 1)
        return;
    // the picker deletes itself when it closes
    auto *picker = new frmMultiSelectLoca(this);
    // The picker starts from the codes chosen before.
    picker->strLocaList = m_strLocaCodes;
    picker->strOperType = u"2"_s;
    picker->exec();
    // The result comes through globals, as the picker is gone by now. Without an OK the earlier
    // choice stays; if that is empty, DoStat refuses the run.
    if (g_bDialogOK) {
        m_strLocaCodes = g_strLocaSelCodes;
        m_strLocaNames = g_strLocaSelNames;
    }
}

// Takes the boxes as one set of conditions. It reads the texts as they stand, so DoStat must have
// tidied the fields first, and it takes the dates from the members that subRunStat sets, not from
// the date fields.
OldListConditions frmMarcDataOld::conditions() const
{
    OldListConditions c;
    c.mode = cboType->currentIndex() == 1 ? OldListMode::ByTitle : OldListMode::ByCopy;
    c.marc = {chkMarc->isChecked(), txtFrom->text().trimmed(), txtTo->text()};
    c.prop = {chkProp->isChecked(), txtPropFrom->text(), txtPropTo->text()};
    c.barCode = {chkBarCode->isChecked(), txtBarFrom->text(), txtBarTo->text()};
    c.inDate = {chkIndate->isChecked(), m_strDateFrom, m_strDateTo};
    // Index 0 leaves the location at its default. Any entry between the first and the last is a
    // single location, and entry 3 takes its code from row 4.
    const int location = cboLocation->currentIndex();
    if (location == cboLocation->count() - 1)
        c.location = CodeChoice::many(m_strLocaCodes, m_strLocaNames);
    else if (location > 0)
        c.location = CodeChoice::one(g_arrOperLocation2.text(0, location + 1).trimmed(), cboLocation->currentText());
    if (cboDocType->currentIndex() > 0)
        c.docType = g_arrDocTypeTbl.text(0, cboDocType->currentIndex() + 1).trimmed();
    // State 0 leaves the default, 1 asks for the copies in the library, and from 2 on a single
    // status is meant: state 2 is the first item of g_arrItemStatus.
    const int state = cmbBookState->currentIndex();
    if (state == 1) {
        c.bookState = BookState::InLibrary;
    } else if (state >= 2) {
        c.bookState = BookState::One;
        c.bookStateCode = g_arrItemStatus.at(size_t(state - 2)).code;
    }
    return c;
}

platform::SheetGrid &frmMarcDataOld::shownGrid() const
{
    return cboType->currentIndex() == 1 ? *spdTJ : *spdLst;
}

// Equal dates pass; a start after the end stops here without a message. The texts are fixed before
// DoStat, since conditions() reads them.
void frmMarcDataOld::subRunStat()
{
    if (DTPicker1[0]->date() > DTPicker1[1]->date())
        return;
    m_strDateFrom = dayText(*DTPicker1[0]);
    m_strDateTo = dayText(*DTPicker1[1]);
    DoStat();
}

void frmMarcDataOld::DoStat()
{
    // The tidied texts go back into the fields before the snapshot is taken, so the user sees the
    // very values that are checked and read.
    txtTo->setText(padMarcNo(txtTo->text().trimmed()));
    for (QLineEdit *box : {txtPropFrom, txtPropTo, txtBarFrom, txtBarTo})
        box->setText(box->text().trimmed().toUpper());
    const OldListConditions c = conditions();
    // Checked before anything is cleared, so a refused run leaves the previous list, its totals
    // and the buttons as they were.
    const OldListRefusal refusal = checkRanges(c);
    if (refusal != OldListRefusal::None) {
        if (refusal == OldListRefusal::Silent)
            return;
        LIB_MsgBox(refusalMessage(refusal));
        (refusal == OldListRefusal::PropLength ? txtPropFrom : txtBarFrom)->setFocus();
        return;
    }

    for (QPushButton *button : {printButton(), exitButton()})
        button->setEnabled(false);
    // Both grids are emptied before the list is let go, so neither still shows rows of a dropped
    // list.
    for (platform::SheetGrid *grid : {spdTJ, spdLst})
        grid->setMaxRows(0);
    m_list.reset();
    // only a run that reads the whole list writes its totals
    lblTotal->setText(u"总计:"_s);
    // The common end: however the run ends, print and exit come back.
    const auto end = qScopeGuard([this] {
        printButton()->setEnabled(true);
        exitButton()->setEnabled(true);
    });
    // Held in an optional so that the wait cursor can be ended before a message box opens, rather
    // than at the end of the method.
    std::optional<platform::ui::WaitCursor> wait(std::in_place);
    if (correctItemInDates() < 0)
        return;
    if (c.location.kind == CodeChoice::Many && c.location.codes.isEmpty()) {
        wait.reset();
        LIB_MsgBox(refusalMessage(OldListRefusal::NoLocation));
        return;
    }

    std::optional<clsProgressBar> progress(std::in_place);
    progress->setTitle(u"正在执行馆藏清单统计"_s);
    progress->setCountVisible(false);
    bool shown = false;
    int maxRows = 0;
    platform::ui::EventPacer pacer;
    // Shared, because the grid already shows the list while the read is still adding to it.
    auto list = std::make_shared<OldList>();
    const OldListRead read = readOldList(c, *list, [&](int rows) {
        if (!shown) {
            progress->Show();
            progress->SetLockSource(this);
            shown = true;
        }
        // the bar moves through the rows of the list once they are known
        if (rows > maxRows) {
            // The maximum is never below the value: at row 200 with 150 fetched it becomes 200. As
            // only a higher row count gets here, the bar does not move back.
            progress->setMax(std::max(rows, list->fetched()));
            progress->setValue(rows);
            maxRows = rows;
        }
        if (pacer.yield())
            platform::ui::doEvents();
        // False once the user has interrupted the progress window.
        return !progress->Interrupt();
    }, [this](std::shared_ptr<const OldList> first) {
        // on screen while the rest comes
        showList(std::move(first));
        platform::ui::doEvents();
    });
    progress.reset();
    wait.reset();
    if (read == OldListRead::Cancelled)
        LIB_MsgBox(u"用户已确认退出,您可以在适当时候执行统计操作!"_s);
    // Kept for the print headings, also after a cancelled run, whose rows so far are shown below.
    m_run = c;
    m_runLocation = c.location.kind == CodeChoice::Many ? m_strLocaNames : cboLocation->currentText();
    m_runDocType = cboDocType->currentText();
    showList(list);
    if (read != OldListRead::Done)
        return;
    platform::SheetGrid &grid = shownGrid();
    grid.setRedraw(false);
    fitColumns(grid, c.mode == OldListMode::ByTitle ? titleFitted : copyFitted, 1e9);
    grid.setRedraw(true);
    lblTotal->setText(oldListTotals(*list));
}

// Puts a list into the grid of its own mode. A run may call it twice, first with the early rows
// and then with the final list, so the row count and the column sources are set anew each time.
void frmMarcDataOld::showList(std::shared_ptr<const OldList> list)
{
    m_list = list;
    platform::SheetGrid &grid = list->mode == OldListMode::ByTitle ? *spdTJ : *spdLst;
    grid.setRedraw(false);
    grid.setMaxRows(list->shown);
    for (int col = 1; col <= grid.maxCols(); ++col)
        grid.setColumnSource(col, oldListColumn(list, col));
    grid.setRedraw(true);
}

void frmMarcDataOld::PrintList()
{
    const bool byTitle = cboType->currentIndex() == 1;
    platform::SheetGrid &grid = shownGrid();
    if (grid.maxRows() <= 0)
        return;
    // 500 rows still print at once; from 501 on the user is asked. Answer 1 saves to a file, and
    // only 7 goes on to the print.
    if (grid.maxRows() > PrintOrFileRows) {
        frmPrintExpSelect choice(this);
        choice.exec();
        if (g_nRetCode == 1)
            SaveResultToFile(grid, dlgSave);
        if (g_nRetCode != 7)
            return;
    }
    const OldListMode mode = byTitle ? OldListMode::ByTitle : OldListMode::ByCopy;
    GridPrint print;
    for (int col = 1; col <= grid.maxCols(); ++col)
        print.columns << col;
    print.keyColumn = 1;
    print.simplePrint = 0;
    print.centreCells = true;
    print.app = reportKey(mode);
    // A by-title run limited to the copies in the library prints as 馆藏清单(按种统计)(在馆书目). The limit is
    // read from the kept run, not from the status box.
    QString title = byTitle ? u"馆藏清单(按种统计)"_s : u"馆藏清单(按册统计)"_s;
    // only a list limited to the copies in the library says so
    if (chkStat->isChecked() && m_run.bookState == BookState::InLibrary)
        title += u"(在馆书目)"_s;
    print.headings = {title,
                      u"馆藏地："_s + m_runLocation,
                      u"文献类型: "_s + m_runDocType,
                      byTitle ? tableDateLine() : u"制表日期："_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s),
                      tableWorkerLine(),
                      lblTotal->text(),
                      QString()};
    printGrid(grid, print);
}
