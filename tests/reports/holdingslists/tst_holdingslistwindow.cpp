// The holdings-list window driven as a user would: its panel after loading, a run with a
// multiple choice and a typed value, and the stops a run makes.

#include "HoldingsListFixture.h"

#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibSession.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/holdingslists/HoldingsListWindows.h"
#include "reports/holdingslists/frmMarcData.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/MdbTools.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/TextTable.h"
#include "../ReportWindowSupport.h"
#include "platform/ui/SaveFileDialog.h"
#include "print/PrintTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

// Fills the global code tables with two entries each. The window reads them while it is
// constructed, so this has to come before any frmMarcData is made.
void loadCodes()
{
    using ravstat::test::textTable;
    g_arrOperLocation2 = textTable({u"location"_s, u"location_name"_s}, {{u"ZW01"_s, u"中文书库"_s}, {u"XW01"_s, u"外文书库"_s}});
    g_arrDocTypeTbl = textTable({u"doc_type_code"_s, u"doc_type_name"_s}, {{u"01"_s, u"中文图书"_s}, {u"02"_s, u"西文图书"_s}});
    g_arrLanguageTbl = textTable({u"lang_code"_s, u"lang_name"_s}, {{u"CHI"_s, u"中文"_s}, {u"ENG"_s, u"英文"_s}});
}

// Every save dialog answered with path.
void answerSaveDialog(const QString &path)
{
    // The responder stays in force for later dialogs until it is replaced, so it keeps its own
    // copy of path, and the tests set an empty one when they are done.
    platform::ui::setSaveDialogResponder([path](const platform::ui::SaveDialogRequest &request) {
        // A dialog under any other title gets an empty path, so an export that asked under a wrong
        // title would leave no file at path.
        return platform::ui::SaveDialogAnswer{request.title == u"保存到Access文件"_s ? path : QString()};
    });
}

// Opening for writing empties the file first, so an earlier export is wholly replaced by the four
// letters.
void writeJunk(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("junk");
}

// A missing file and an empty one both give an empty array; comparing with "junk" rules out
// either.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs action on the preview once it shows: the run lets events through before it opens it.
void onPreview(std::function<void(frmFlexPrint &)> action)
{
    // The timer lives on the heap because it has to outlast this function: the caller clicks the
    // button only after it returns.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        frmFlexPrint &preview = frmFlexPrint::instance();
        if (!preview.isVisible())
            return;
        // The timer is stopped before action runs, since printing or closing may let events
        // through and a second tick would run action again. deleteLater is used because the timer
        // is still in the middle of its own signal.
        poll->stop();
        poll->deleteLater();
        action(preview);
    });
    poll->start(10);
}

// The first page of the list printed into a PDF file through the preview that 打印 opens.
QString printToPdf(QPushButton *print)
{
    // The order matters: the print responder and the preview action must both be in place before
    // the click, because the click returns only when the preview has been closed. The PDF is then
    // read while the temporary folder still exists.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"list.pdf"_s);
    // The lambda refers to the local file name, so it must not outlive this function; the empty
    // responder set after the click sees to that. Returning true accepts the dialog, and the
    // output file name turns the print into a PDF.
    platform::print::setPrintDialogResponder([&](platform::print::PrintDialogKind, QPrinter &printer) {
        printer.setOutputFileName(file);
        return true;
    });
    // The preview is printed before it is closed, and closing it ends the click below.
    onPreview([](frmFlexPrint &preview) {
        ravstat::test::savePicture(preview, u"frmMarcData-preview.png"_s);
        preview.menuPrint();
        preview.close();
    });
    print->click();
    platform::print::setPrintDialogResponder({});
    return pdfPageText(file, 1);
}

// Both list types are exported under this one table name, so it tells the day but not the type.
QString exportTable()
{
    return u"馆藏清单"_s + QDate::currentDate().toString(u"yyyyMMdd"_s);
}

// The property numbers in the work table. A failed query gives the single entry "failed", which
// lets a test tell a dropped table from an empty one, for which the list is empty.
QStringList listed()
{
    QueryResult rows;
    if (LIB_DB_Select(u"select 财产号 from TMP_ITEM_LST_0001 order by 财产号"_s, rows) != 0)
        return {u"failed"_s};
    QStringList props;
    // Data rows of a QueryResult start at index 2, so two records are read at r = 2 and r = 3.
    for (int r = 2; r < rows.recordCount() + 2; ++r)
        props << rows.text(0, r);
    return props;
}

} // namespace

class tst_HoldingsListWindow final : public QObject
{
    Q_OBJECT

private slots:
    void registered()
    {
        registerHoldingsListWindows();
        // The window must be found by name and also carry a create function, or it could not be
        // opened.
        QVERIFY(shell::registeredWindow(u"frmMarcData"_s) && shell::registeredWindow(u"frmMarcData"_s)->create);
    }

    void loading()
    {
        QVERIFY(ravstat::test::connectHoldingsListLibrary(Engine::Sqlite));
        // The two numbers are equal as numbers but not as text, so both workers must appear as
        // separate entries, 00012 first.
        QVERIFY(ravstat::test::executeAll({u"insert into lib_worker (wkr_no, wkr_name) values ('12', '王')"_s,
                                           u"insert into lib_worker (wkr_no, wkr_name) values ('00012', '李')"_s}));
        loadCodes();
        frmMarcData window;
        QCOMPARE(window.cboType->currentText(), u"按册统计"_s);
        QCOMPARE(window.optMarcType->checkedId(), 0);
        QCOMPARE(window.cboLocation->currentText(), u"所有馆藏地"_s);
        // The multiple choice is the last entry of a code list, which is why run() selects it by
        // count() - 1.
        QCOMPARE(window.cboLocation->itemText(window.cboLocation->count() - 1), u"多选馆藏地"_s);
        // Two types from loadCodes, one entry for all types and one for the multiple choice.
        QCOMPARE(window.cboDocType->count(), 4);
        QCOMPARE(window.cboCarrier->count(), 2); // no carriers: 全部 and 多选
        // The two boxes read together as one condition, so they are checked as one text.
        QCOMPARE(window.cboUseFlagCond->currentText() + window.cboUseFlag->currentText(), u">=订购"_s);
        QCOMPARE(window.cboCataWorker->itemText(1), u"00012 李"_s);
        QCOMPARE(window.cboCataWorker->itemText(2), u"12   王"_s);
        QCOMPARE(window.cboIndex->currentText(), u"题名"_s);
        QCOMPARE(window.cboOperator->currentText(), u"前方匹配"_s);
        QCOMPARE(window.cboSection->currentText(), u"MARC号区间"_s);
        QCOMPARE(window.cboBatch->currentText(), u"工作区"_s);
        QCOMPARE(window.cboFile->currentText(), u"MARC号文件"_s);
        QCOMPARE(window.txtODBC->text(), u"RAVLEN"_s);
        QCOMPARE(window.dtpCheckDate[1]->date(), QDate::currentDate());
        QVERIFY(window.lblInfo->text().isEmpty());
    }

    // Two picked document types and a title search: the copies of the matching records of
    // those types, the panel's texts written back, and a picture of the panel.
    void run_data() { ravstat::test::addEngineRows(); }
    void run()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        loadCodes();
        // The recorder has to exist before a click can raise a message, as it also supplies the
        // answers.
        ravstat::test::BoxRecorder boxes;
        frmMarcData window;
        window.show();
        // Stands in for picking in a dialog: the codes are quoted and separated by commas, the
        // names are plain text for the condition line.
        window.m_strDocTypeCodes = u"'01','02'"_s;
        window.m_strDocTypeNames = u"中文图书,西文图书"_s;
        window.cboDocType->setCurrentIndex(window.cboDocType->count() - 1);
        window.txtValue->setTextMatrix(1, 1, u"红楼"_s);
        // A space and a short number on purpose: the run trims it and fills it up to ten digits,
        // so " 1" comes back as 0000000001.
        window.txtBegin->setText(u" 1"_s);
        window.txtEnd->setText(u"3"_s);
        // Cancelling the file dialog leaves the finished work table behind, so its rows can be
        // checked without writing a file.
        platform::ui::setSaveDialogResponder([](const platform::ui::SaveDialogRequest &) {
            return platform::ui::SaveDialogAnswer{}; // the file dialog cancelled
        });
        window.cmdExp->click();
        platform::ui::setSaveDialogResponder({});
        QVERIFY(boxes.texts().isEmpty());
        // The range admits records 1 to 3, and the title search narrows them to the first, which
        // has these two copies.
        QCOMPARE(listed(), (QStringList{u"A0001"_s, u"A0002"_s}));
        QCOMPARE(window.txtBegin->text(), u"0000000001"_s);
        QCOMPARE(window.m_strCondText, u" 文献类型：中文图书,西文图书题名前方匹配红楼 MARC号区间：0000000001-0000000003"_s);
        QVERIFY(window.cmdExp->isEnabled());
        if (engine == Engine::Sqlite)
            ravstat::test::savePicture(window, u"frmMarcData.png"_s);

        // A multiple choice with nothing picked stops the run with its message.
        window.cboLocation->setCurrentIndex(window.cboLocation->count() - 1);
        window.cmdPrint->click();
        // value(0) gives an empty string when no box was shown, so the comparison fails cleanly
        // instead of reading past the list.
        QCOMPARE(boxes.texts().value(0), u"请选择馆藏地"_s);
        // An empty list, not "failed": the two rows of the run before are gone, but the table is
        // there.
        QCOMPARE(listed(), QStringList{});
        // A run that stops early must not leave a transaction open for the next one.
        QVERIFY(!g_oraDatabase->inTransaction());

        // A ticked range that ends before it begins runs nothing.
        window.cboLocation->setCurrentIndex(0);
        window.chkIndate->setChecked(true);
        window.dtpInDate[0]->setDate(QDate(2025, 3, 2));
        window.dtpInDate[1]->setDate(QDate(2025, 3, 1));
        window.cmdExp->click();
        // Still the one message from the location: this stop is silent.
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(listed(), QStringList{});
    }

    // 打印 prints the list through the preview; 导出 writes the file, asks before it replaces
    // one, and keeps it and the list when the answer is Cancel.
    void printAndExport_data() { ravstat::test::addEngineRows(); }
    void printAndExport()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        QVERIFY(ravstat::test::executeAll(ravstat::test::holdingsListNames()));
        InitItemStatus();
        loadCodes();
        ravstat::test::BoxRecorder boxes;
        frmMarcData window;
        window.show();
        // The print returns after the preview has closed, so the totals and the dropped work table
        // can be checked right away.
        const QString page = printToPdf(window.cmdPrint);
        for (const QString &text : {u"馆藏清单(按册统计)"_s, u"合计：3种,5册,总价格75.00,总实洋23.00"_s, u"红楼梦"_s,
                                    u"A0003"_s, u"The Art"_s, u"制表人：0001"_s})
            QVERIFY2(page.contains(text), qPrintable(text + u" not in: "_s + page));
        QCOMPARE(window.lblInfo->text(), u"合计：3种,5册,总价格75.00,总实洋23.00"_s);
        QCOMPARE(listed(), QStringList{u"failed"_s}); // the work table is gone
        if (engine == Engine::Sqlite)
            ravstat::test::savePicture(window, u"frmMarcData-totals.png"_s);

        QTemporaryDir dir;
        const QString path = dir.filePath(u"list.mdb"_s);
        answerSaveDialog(path);
        // The second entry is the list by title, so the file holds a heading and three records:
        // four rows.
        window.cboType->setCurrentIndex(1);
        window.cmdExp->click();
        QCOMPARE(boxes.texts(), QStringList{u"导出完成"_s});
        QCOMPARE(ravstat::test::mdbTables(path), QStringList{exportTable()});
        QCOMPARE(ravstat::test::mdbExport(path, exportTable()).size(), std::size_t(4));

        // Recognisable contents, so that a kept file cannot be mistaken for a fresh export of the
        // same list.
        writeJunk(path);
        // The answer is lined up before the click because the question appears while the click is
        // still running.
        boxes.answer({ravstat::test::BoxAnswer::Cancel});
        window.cmdExp->click();
        QCOMPARE(boxes.texts().last(), u"文件已存在，是否覆盖"_s);
        QCOMPARE(contents(path), QByteArray("junk"));
        QueryResult titles; // the list stays until the next run
        QCOMPARE(LIB_DB_Select(u"select count(*) from TMP_ITEM_LST_0001"_s, titles), 0);
        QCOMPARE(titles.text(0, 2), u"3"_s);

        boxes.answer({ravstat::test::BoxAnswer::Ok});
        window.cmdExp->click();
        // Earlier messages stay in the recorder, so the last two are compared.
        QCOMPARE(boxes.texts().mid(boxes.texts().size() - 2),
                 (QStringList{u"文件已存在，是否覆盖"_s, u"导出完成"_s}));
        // The path held plain text a moment ago; reading a table from it shows that the file was
        // replaced whole.
        QCOMPARE(ravstat::test::mdbTables(path), QStringList{exportTable()});
        platform::ui::setSaveDialogResponder({});
        QVERIFY(window.cmdExp->isEnabled() && window.cmdPrint->isEnabled() && window.cmdExit->isEnabled());
    }

    // 20,000 copies still print; one more and 打印 exports them instead.
    void printLimit_data() { ravstat::test::addEngineRows(); }
    void printLimit()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        // The recursion adds 19,995 copies to the five of the fixture, which makes exactly 20,000.
        // Their numbers run from P100001 to P119995, so P200000 below is still free.
        QVERIFY(ravstat::test::executeAll(
            {u"with recursive n(i) as (select 1 union all select i + 1 from n where i < 19995) "
             u"insert into indi_acct (prop_no, marc_rec_no, price) select 'P' || (100000 + i), '0000000001', 1 from n"_s}));
        ravstat::test::BoxRecorder boxes;
        frmMarcData window;
        // Stays -1 if no preview opens, which no row count can equal.
        int printed = -1;
        onPreview([&printed](frmFlexPrint &preview) {
            // The row count is taken while the preview is open, before anything can clear the
            // print table.
            printed = g_lPrintRows;
            preview.close();
        });
        window.cmdPrint->click();
        QCOMPARE(printed, 20000);
        QVERIFY(boxes.texts().isEmpty());

        QVERIFY(ravstat::test::executeAll(
            {u"insert into indi_acct (prop_no, marc_rec_no, price) values ('P200000', '0000000001', 1)"_s}));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"large.mdb"_s);
        answerSaveDialog(path);
        // No action waits for a preview this time, since the list of 20,001 copies must go to a
        // file.
        window.cmdPrint->click();
        platform::ui::setSaveDialogResponder({});
        QCOMPARE(boxes.texts(), (QStringList{u"数据量过大，将直接导出成文件"_s, u"导出完成"_s}));
        // 20,001 copies and the heading row.
        QCOMPARE(ravstat::test::mdbExport(path, exportTable()).size(), std::size_t(20002));
    }
};

RAVSTAT_TEST(tst_HoldingsListWindow);
#include "tst_holdingslistwindow.moc"
