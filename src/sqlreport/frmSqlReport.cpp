#include "sqlreport/frmSqlReport.h"

#include "core/LibBaseData.h"
#include "core/LibConfig.h"
#include "core/LibEditGrid.h"
#include "core/LibFieldCells.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibText.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "platform/grid/VbFormat.h"
#include "platform/ui/DoEvents.h"
#include "print/PrintTable.h"
#include "print/basExport.h"
#include "print/basExportAccess.h"
#include "print/frmFlexPrint.h"
#include "shell/WindowRegistry.h"
#include "sqlreport/PrintCopy.h"
#include "sqlreport/ReportConnection.h"
#include "sqlreport/SqlStatement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>


using namespace Qt::StringLiterals;

namespace {

constexpr int GridRows = 50;
constexpr int GridCols = 50;
// The most rows a run brings into the grid; a statement with more stops there.
constexpr int MostGridRows = 1'000'000;
// The most memory those rows may take: long texts reach it well before the row count.
constexpr qint64 MostGridMegabytes = 256;
// the grid's own data for a row beside its cells, held once the rows are shown
constexpr qint64 GridRowBytes = 64;
// The most memory the print's copy of the rows may take beside the result; a print stops at
// the row that would pass it.
constexpr qint64 MostPrintMegabytes = 128;

// The time a run has taken so far, "mm:ss".
QString clockText(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    return u"%1:%2"_s.arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

frmSqlReport::frmSqlReport()
{
    setObjectName(u"frmSqlReport"_s);
    setWindowTitle(u"报表生成器"_s);
    m_txtSql = new QTextEdit(this);
    m_txtSql->setAcceptRichText(false);
    m_tb = new QToolBar(this);
    m_go = m_tb->addAction(u"执行(&E)"_s);
    m_break = m_tb->addAction(u"中断(&B)"_s);
    m_tb->addSeparator();
    auto *saveMenu = new QMenu(this);
    connect(saveMenu->addAction(u"导出access"_s), &QAction::triggered, this, &frmSqlReport::SaveToAccess);
    connect(saveMenu->addAction(u"导出execl"_s), &QAction::triggered, this, &frmSqlReport::SaveToExcel);
    connect(saveMenu->addAction(u"导出文本"_s), &QAction::triggered, this, &frmSqlReport::SaveToText);
    m_save = m_tb->addAction(u"导出(&S)"_s);
    m_save->setMenu(saveMenu);
    if (auto *saveButton = qobject_cast<QToolButton *>(m_tb->widgetForAction(m_save)))
        saveButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_tb->addSeparator();
    m_print = m_tb->addAction(u"打印(&P)"_s);
    m_spdReport = new platform::SheetGrid(this);
    m_sbStatusBar = new QStatusBar(this);
    m_panel1 = new QLabel(m_sbStatusBar);
    m_panel2 = new QLabel(m_sbStatusBar);
    m_sbStatusBar->addWidget(m_panel1, 1);
    m_sbStatusBar->addPermanentWidget(m_panel2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(m_txtSql, 1);
    layout->addWidget(m_tb);
    layout->addWidget(m_spdReport, 3);
    layout->addWidget(m_sbStatusBar);

    connect(m_go, &QAction::triggered, this, [this] {
        m_iBreak = 0;
        DoStat();
    });
    connect(m_break, &QAction::triggered, this, &frmSqlReport::Break);
    connect(m_save, &QAction::triggered, this, &frmSqlReport::SaveToText);
    connect(m_print, &QAction::triggered, this, &frmSqlReport::DoPrint);

    if (!LIB_CheckRight(u"7001"_s, true))
        return;
    // The connection is opened now, so that an account that may not run the builder is
    // refused before anything can be typed.
    QString error;
    m_database = OpenReportConnection(&error);
    if (!m_database) {
        LIB_MsgBox(u"E"_s + error);
        return;
    }
    m_loaded = true;
    resize(800, 600);
    LIB_CenterForm(this, 0);
    m_break->setEnabled(false);
    m_save->setEnabled(false);
    m_print->setEnabled(false);
    m_spdReport->setOperationMode(platform::SheetOperationMode::ReadOnly);
    m_spdReport->setMaxRows(GridRows);
    m_spdReport->setMaxCols(GridCols);
    m_txtSql->setFocus();
}

frmSqlReport::~frmSqlReport() = default;

QAction &frmSqlReport::button(const QString &key) const
{
    if (key == u"go"_s)
        return *m_go;
    if (key == u"break"_s)
        return *m_break;
    if (key == u"save"_s)
        return *m_save;
    return *m_print;
}

QString frmSqlReport::panelText(int panel) const
{
    return panel == 1 ? m_panel1->text() : m_panel2->text();
}

// One run at a time: Execute is off while a run fetches, as are Save and Print.
void frmSqlReport::setRunning(bool running)
{
    m_running = running;
    m_go->setEnabled(!running);
    m_break->setEnabled(running);
    if (running) {
        m_save->setEnabled(false);
        m_print->setEnabled(false);
    }
}

void frmSqlReport::DoStat()
{
    if (m_running || !LIB_CheckRight(u"7001"_s, true))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setRunning(true);
    const QString statement = SqlReportStatement(m_txtSql->toPlainText());
    if (statement.isEmpty()) {
        QApplication::restoreOverrideCursor();
        setRunning(false);
        m_panel1->setText(u"没有执行：没有以SELECT开头的行（只执行SELECT查询，WITH等其他语句不执行）"_s);
        // the time of an earlier run would read as this statement's
        m_panel2->clear();
        return;
    }
    g_strSQL = statement;
    m_txtSql->setPlainText(statement);

    QElapsedTimer clock;
    clock.start();
    m_panel2->setText(clockText(0));
    m_panel1->setText(u"正在执行..."_s);
    QString error;
    // a connection that was lost is opened anew
    if (m_database && !m_database->isConnected())
        m_database.reset();
    if (!m_database)
        m_database = OpenReportConnection(&error);
    std::unique_ptr<platform::db::Dynaset> set;
    using FetchEnd = platform::db::Database::FetchEnd;
    FetchEnd end = FetchEnd::Whole;
    if (m_database) {
        // Break and closing the window stop the statement itself, also before its first row.
        platform::ui::EventPacer pacer;
        const platform::db::Database::FetchWatch watch{
            .maxRows = MostGridRows,
            .keepGoing = [&](int rows) {
                if (pacer.yield()) { // the count and the clock are only seen when the window repaints
                    m_panel1->setText(u"正在提取数据...(%1)"_s.arg(rows));
                    m_panel2->setText(clockText(clock.elapsed()));
                }
                return m_iBreak == 0;
            },
            .maxBytes = MostGridMegabytes << 20,
            .rowBytes = GridRowBytes};
        // inside a transaction that is rolled back, so no setting the query changes outlives it
        m_database->beginTrans();
        set = m_database->createDynaset(statement, watch, &end);
        error = m_database->lastServerErrText();
        m_database->rollback();
        ResetReportSession(*m_database);
    }
    if (!set) {
        showFailure(error);
        return;
    }
    fetchInto(*set);
    set->close();
    const int rows = m_spdReport->maxRows();
    switch (end) {
    case FetchEnd::Whole:
        m_panel1->setText(u"共检索出：%1行"_s.arg(rows));
        break;
    case FetchEnd::RowLimit:
        m_panel1->setText(u"共检索出：%1行（结果超出表格容量，其余行未提取）"_s.arg(rows));
        break;
    case FetchEnd::ByteLimit:
        m_panel1->setText(u"共检索出：%1行（结果超出内存限额%2MB，其余行未提取）"_s.arg(rows).arg(MostGridMegabytes));
        break;
    case FetchEnd::Stopped:
        m_panel1->setText(u"共检索出：%1行（已中断，结果不完整）"_s.arg(rows));
        break;
    }
    m_panel2->setText(u"共计：%1秒"_s.arg(clock.elapsed() / 1000));
    QApplication::restoreOverrideCursor();
    setRunning(false);
    // a run broken off before its first row has nothing to save or print
    const bool fetched = rows > 0 || end != FetchEnd::Stopped;
    m_save->setEnabled(fetched);
    m_print->setEnabled(fetched);
    if (end == FetchEnd::RowLimit && !m_closeRequested)
        LIB_MsgBox(u"I查询结果超过%1行，表格只显示前%1行"_s.arg(MostGridRows));
    if (end == FetchEnd::ByteLimit && !m_closeRequested)
        LIB_MsgBox(u"I查询结果超出内存限额%1MB，表格只显示前%2行"_s.arg(MostGridMegabytes).arg(rows));
    if (m_closeRequested)
        close();
}

void frmSqlReport::fetchInto(const platform::db::Dynaset &set)
{
    platform::SheetGrid &grid = *m_spdReport;
    const int fields = set.fieldCount();
    const int records = set.recordCount();
    grid.setRedraw(false);
    grid.setMaxRows(0);
    grid.setMaxCols(fields);
    grid.setMaxRows(records);
    for (int i = 0; i < fields; ++i) {
        grid.setText(i + 1, 0, set.field(i).name);
        switch (set.field(i).type) {
        case platform::db::TypeText:
            grid.setColumnSource(i + 1, std::make_shared<FieldCells>(set.resultColumn(i), false));
            break;
        case platform::db::TypeInteger:
        case platform::db::TypeLong:
        case platform::db::TypeDouble:
            grid.setColumnSource(i + 1, std::make_shared<FieldCells>(set.resultColumn(i), true));
            break;
        default:
            break; // dates and other types: a statement formats them to text itself
        }
    }
    LIB_SpreadAutoFitCols(grid, 0, 0);
    grid.setRedraw(true);
}

void frmSqlReport::showFailure(const QString &description)
{
    QApplication::restoreOverrideCursor();
    m_txtSql->setPlainText(g_strSQL + u"\r\n\r\n出错信息："_s + description);
    m_panel1->setText(description);
    m_spdReport->setRedraw(true);
    setRunning(false);
    if (m_closeRequested)
        close();
}

void frmSqlReport::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        // the fetch stops at its next row and closes the window then
        m_closeRequested = true;
        m_iBreak = -1;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmSqlReport::DoPrint()
{
    const platform::SheetGrid &grid = *m_spdReport;
    if (grid.maxRows() == 0)
        return;
    const int rows = CopyGridToPrintTable(grid, MostPrintMegabytes << 20);
    if (rows < grid.maxRows())
        LIB_MsgBox(u"I打印内容超出内存限额%1MB，只打印前%2行"_s.arg(MostPrintMegabytes).arg(rows));
    frmFlexPrint &preview = frmFlexPrint::instance();
    preview.m_iSimplePrint = 1;
    preview.m_strApp.clear();
    preview.lblInfo(0).setPlainText(u"请修改报表名称"_s);
    preview.lblInfo(1).setPlainText(u"制表日期："_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    preview.lblInfo(2).setPlainText(u"制表人："_s + LIB_GetSysVar(4).toString());
    for (int i = 3; i <= 6; ++i)
        preview.lblInfo(i).clear();
    platform::OutlineGrid &table = preview.grdOrder();
    table.setCellAlignment(platform::GridRange(1, 1, table.rows() - 1, table.cols() - 1),
                           platform::GridAlignment::CenterCenter);
    preview.showModal();
    // the copy is let go with the preview
    g_lPrintRows = 0;
    g_lPrintCols = 0;
    g_vPrintData.resize(0, 0);
}

void frmSqlReport::saveGridAs(const QString &title, const QString &filter, const QString &ext, bool excel)
{
    m_dlgSave.DialogTitle = title;
    m_dlgSave.Filter = filter;
    m_dlgSave.DefaultExt = ext;
    m_dlgSave.FileName.clear();
    m_dlgSave.ShowSave(this);
    const QString file = m_dlgSave.FileName;
    if (file.isEmpty())
        return;
    const QString log = file.chopped(qMin<qsizetype>(3, file.size())) + u"log"_s;
    const bool saved = excel
        ? m_spdReport->exportExcelBook(file, log)
        : m_spdReport->exportToTextFile(file, QString(), u"\t"_s, u"\r\n"_s, 13, log);
    LIB_MsgBox(saved ? u"I数据已成功保存!"_s : u"E数据保存失败!"_s);
}

void frmSqlReport::SaveToExcel()
{
    saveGridAs(u"保存到Excel文件"_s, u"Microsoft Excel文件|*.xls"_s, u"xls"_s, true);
}

void frmSqlReport::SaveToText()
{
    saveGridAs(u"保存结果集"_s, u"文本文件(*.TXT)|*.TXT"_s, u"txt"_s, false);
}

// The Access file goes to the Access export of the result sets, which writes or refuses it.
void frmSqlReport::SaveToAccess()
{
    BuildExportColumns(*m_spdReport);
    m_dlgSave.DialogTitle = u"保存结果集"_s;
    m_dlgSave.InitDir = LIB_GetSysVar(13).toString();
    m_dlgSave.Filter = u"Microsoft Acess文件(*.mdb)|*.mdb"_s;
    m_dlgSave.DefaultExt = u"mdb"_s;
    m_dlgSave.FileName.clear();
    m_dlgSave.ShowSave(this);
    if (m_dlgSave.FileName.isEmpty())
        return;
    g_strExpFile = m_dlgSave.FileName;
    g_strExpTable.clear();
    SaveResultToAccess(*m_spdReport, g_strExpFile, this);
}

void registerSqlReportWindow()
{
    shell::registerWindow(u"frmSqlReport"_s, shell::WindowPlacement::MdiChild, []() -> QWidget * {
        auto *window = new frmSqlReport;
        if (window->isLoaded())
            return window;
        delete window;
        return nullptr;
    });
}
