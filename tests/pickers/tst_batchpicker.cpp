// The batch picker as a user works it: dates, prefix, worker or vendor, the search, the
// selection, OK and Cancel, over the batches of the picker library, on every test engine.

#include "PickerFixture.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "codes/pickers/frmMultiBatchSelect.h"
#include "core/LibDialog.h"
#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "platform/grid/SheetGrid.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// Opens the picker for one batch table, whose name decides the kind. The name is set before
// show(), and the tests read caption, labels and headings right after this call. The QPointer
// turns null once the dialog has deleted itself, which some tests wait for after OK, Cancel or the
// close box.
QPointer<frmMultiBatchSelect> openBatches(const QString &table)
{
    auto *dialog = new frmMultiBatchSelect;
    dialog->m_strTable = table;
    dialog->show();
    return dialog;
}

// Sets the two dates as the user picks them and searches.
void search(frmMultiBatchSelect &dialog, const QString &from, const QString &to)
{
    // Changing a date refills the worker list with no restriction chosen, so a test that narrows
    // by worker picks the entry after this call and then clicks cmdSearch itself.
    dialog.dtpStart->setDate(QDate::fromString(from, u"yyyy-MM-dd"_s));
    dialog.dtpEnd->setDate(QDate::fromString(to, u"yyyy-MM-dd"_s));
    QTest::mouseClick(dialog.cmdSearch, Qt::LeftButton);
}

// The grid's rows, their cells joined by "|".
QStringList rows(platform::SheetGrid &grid)
{
    // Row 0 holds the headings, so the data starts at row 1, and getText() takes the column before
    // the row. A kind without a third column gives two cells, as in "HS01|2024-03-04"; a grid
    // without rows gives an empty list.
    QStringList list;
    for (int r = 1; r <= grid.maxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= grid.maxCols(); ++c)
            cells << grid.getText(c, r);
        list << cells.join(u'|');
    }
    return list;
}

QStringList entries(const QComboBox &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

} // namespace

// Each test connects to a new library, so failingSearch() can drop a table without harm to the
// others. The dialog hands its result over in g_bDialogOK and g_strBatchSel, globals that outlive
// it; tests preset them to stale values where a change has to show.
class TestBatchPicker : public QObject
{
    Q_OBJECT

    LogFolder m_log;

    // Hides QObject::connect() inside this class. The session comes first, then the worker number,
    // then the code tables; the && skips InitCFCode() when InitBaseCode() has returned non-zero.
    // Worker 0001 matters to rangesAndVendors(), whose vendors are that worker's own.
    bool connect(Engine engine)
    {
        if (!connectSession(pickerLibrary(engine)))
            return false;
        g_strWorkerNo = u"0001"_s;
        return InitBaseCode() == 0 && InitCFCode() == 0;
    }

private slots:
    void init() { clearErrorState(); }
    void cleanup() { g_oraDatabase.reset(); }

    // Captions, labels and headings of the six kinds; both dates start at today.
    void kinds_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("third");
        QTest::newRow("workspace") << u"workspace"_s << u"选择工作区"_s << u"工作区"_s << u"工号"_s;
        QTest::newRow("check_acct") << u"check_acct"_s << u"选择验收批次"_s << u"验收批次"_s << u"书商"_s;
        QTest::newRow("order_record") << u"order_record"_s << u"选择订购批次"_s << u"订购批次"_s << u"书商"_s;
        QTest::newRow("goto_batch") << u"goto_batch"_s << u"选择调拨批次"_s << u"调拨批次"_s << u"工号"_s;
        // An empty third heading stands for a kind without worker or vendor: two grid columns and
        // a hidden cboThird.
        QTest::newRow("transfer_doc") << u"transfer_doc"_s << u"选择送编批次"_s << u"送编批次"_s << QString();
        QTest::newRow("move_batch_lst") << u"move_batch_lst"_s << u"选择回溯批次"_s << u"回溯批次"_s << QString();
    }
    void kinds()
    {
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(QString, third);
        QVERIFY(connect(Engine::Sqlite));
        g_strBatchSel = u"OLD"_s;
        QPointer<frmMultiBatchSelect> dialog = openBatches(table);
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(dialog->lblBatch->text(), label);
        QCOMPARE(dialog->dtpStart->date(), QDate::currentDate());
        QCOMPARE(dialog->dtpEnd->date(), QDate::currentDate());
        QVERIFY(g_strBatchSel.isEmpty());
        platform::SheetGrid &grid = *dialog->spdBatch;
        QCOMPARE(grid.maxCols(), third.isEmpty() ? 2 : 3);
        QCOMPARE(grid.getText(1, 0), label);
        QCOMPARE(grid.getText(2, 0), u"日期"_s);
        QCOMPARE(dialog->cboThird->isVisibleTo(dialog), !third.isEmpty());
        if (!third.isEmpty()) {
            QCOMPARE(dialog->lblThird->text(), third);
            QCOMPARE(grid.getText(3, 0), third);
            QCOMPARE(dialog->cboThird->currentIndex(), 0);
        }
        dialog->close();
    }

    // The worker list follows the dates; the end day counts whole; prefix and worker narrow.
    void workspacesByDatePrefixAndWorker_data() { addEngineRows(); }
    void workspacesByDatePrefixAndWorker()
    {
        QFETCH(Engine, engine);
        QVERIFY(connect(engine));
        QPointer<frmMultiBatchSelect> dialog = openBatches(u"workspace"_s);
        platform::SheetGrid &grid = *dialog->spdBatch;
        // GZ00 of 02-29 and GZ04 of 03-06 lie just outside the range. GZ03 tests the end day: as
        // text its stamp 2024-03-0514:20:00 sorts after 2024-03-05, so a plain comparison with the
        // end date would lose it.
        search(*dialog, u"2024-03-01"_s, u"2024-03-05"_s);
        QCOMPARE(entries(*dialog->cboThird), (QStringList{u"<不限工号>"_s, u"0001 张采访"_s, u"0002 李编目"_s}));
        QCOMPARE(rows(grid), (QStringList{u"G'Z9|2024-03-02|0001 张采访"_s, u"GZ01|2024-03-01|0002 李编目"_s,
                                          u"GZ02|2024-03-05|0001 张采访"_s,
                                          u"GZ03|2024-03-0514:20:00|0002 李编目"_s,
                                          u"XGZ1|2024-03-03|0001 张采访"_s}));

        dialog->txtBatch->setText(u" GZ "_s);
        QTest::mouseClick(dialog->cmdSearch, Qt::LeftButton);
        QCOMPARE(dialog->txtBatch->text(), u"GZ"_s);
        // The blanks are cut and the text matches from the start of the batch: GZ01, GZ02 and GZ03
        // remain, while XGZ1, which has GZ further in, drops out.
        QCOMPARE(grid.maxRows(), 3);
        // Position 2 is 0002 李编目, after the entry for no restriction and 0001. Prefix and worker
        // apply together, so GZ02 of worker 0001 goes.
        dialog->cboThird->setCurrentIndex(2);
        QTest::mouseClick(dialog->cmdSearch, Qt::LeftButton);
        QCOMPARE(rows(grid), (QStringList{u"GZ01|2024-03-01|0002 李编目"_s, u"GZ03|2024-03-0514:20:00|0002 李编目"_s}));

        // an apostrophe in the prefix is taken as text
        dialog->txtBatch->setText(u"G'"_s);
        // G'Z9 belongs to worker 0001, so the choice of 0002 has to be taken back or the search
        // would find nothing.
        dialog->cboThird->setCurrentIndex(0);
        QTest::mouseClick(dialog->cmdSearch, Qt::LeftButton);
        QCOMPARE(rows(grid), QStringList{u"G'Z9|2024-03-02|0001 张采访"_s});

        // a changed date fills the worker list again, with no restriction chosen
        dialog->txtBatch->clear();
        search(*dialog, u"2024-03-04"_s, u"2024-03-06"_s);
        QCOMPARE(entries(*dialog->cboThird),
                 (QStringList{u"<不限工号>"_s, u"0001 张采访"_s, u"0002 李编目"_s, u"0003 王典藏"_s}));
        QCOMPARE(grid.maxRows(), 3);

        // a start after the end finds nothing
        search(*dialog, u"2024-03-05"_s, u"2024-03-01"_s);
        // The grid held three rows before, so zero shows that a search without hits empties it.
        QCOMPARE(grid.maxRows(), 0);
        dialog->close();
    }

    // Three rows selected come back in grid order, unquoted, joined by ",".
    void okJoinsTheSelectedRows_data() { addEngineRows(); }
    void okJoinsTheSelectedRows()
    {
        QFETCH(Engine, engine);
        QVERIFY(connect(engine));
        BoxRecorder boxes;
        QPointer<frmMultiBatchSelect> dialog = openBatches(u"workspace"_s);
        search(*dialog, u"2024-03-01"_s, u"2024-03-05"_s);
        g_bDialogOK = true;
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{u"请选择条件"_s});
        QVERIFY(dialog->isVisible());

        platform::SheetGrid &grid = *dialog->spdBatch;
        // A click adds its row to the selection without dropping the others. The clicks go 5, 1,
        // 3, but the result must follow the grid, rows 1, 3, 5: G'Z9, GZ02, XGZ1.
        clickRow(grid, 5);
        clickRow(grid, 1);
        clickRow(grid, 3);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QVERIFY(g_bDialogOK);
        QCOMPARE(g_strBatchSel, u"G'Z9,GZ02,XGZ1"_s);
        // g_strBatchSel keeps the batch as it is; the quotes and the doubled apostrophe are added
        // by quotedBatchList().
        QCOMPARE(quotedBatchList(g_strBatchSel), u"'G''Z9','GZ02','XGZ1'"_s);
        QTRY_VERIFY(dialog.isNull());
    }

    void selectAllAndNone_data() { addEngineRows(); }
    void selectAllAndNone()
    {
        QFETCH(Engine, engine);
        QVERIFY(connect(engine));
        QPointer<frmMultiBatchSelect> dialog = openBatches(u"move_batch_lst"_s);
        search(*dialog, u"2024-03-01"_s, u"2024-03-31"_s);
        QCOMPARE(rows(*dialog->spdBatch), QStringList{u"HS01|2024-03-04"_s});
        QTest::mouseClick(dialog->cmdSelAll, Qt::LeftButton);
        QCOMPARE(dialog->spdBatch->selectedRowCount(), 1);
        QTest::mouseClick(dialog->cmdUnSelAll, Qt::LeftButton);
        QCOMPARE(dialog->spdBatch->selectedRowCount(), 0);
        QTest::mouseClick(dialog->cmdSelAll, Qt::LeftButton);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QCOMPARE(g_strBatchSel, u"HS01"_s);
    }

    // Order catalogues and hand-overs show their first and last day; vendors come from the
    // worker's own list and name the vendor column.
    void rangesAndVendors_data() { addEngineRows(); }
    void rangesAndVendors()
    {
        QFETCH(Engine, engine);
        QVERIFY(connect(engine));
        QPointer<frmMultiBatchSelect> orders = openBatches(u"order_record"_s);
        // Read before the first search, while both dates still stand at today: the vendors are
        // those of worker 0001, P002 before P001, and need no batch in the range.
        QCOMPARE(entries(*orders->cboThird), (QStringList{u"<不限书商>"_s, u"图书进出口公司"_s, u"新华书店"_s}));
        search(*orders, u"2024-03-01"_s, u"2024-03-05"_s);
        // The lines of a batch make up one row. Both lines of DG01 are of 03-01, so first and last
        // day agree and one date is shown; DG02 runs from 03-02 to 03-04 and shows both.
        QCOMPARE(rows(*orders->spdBatch), (QStringList{u"DG01|2024-03-01|新华书店"_s,
                                                       u"DG02|2024-03-02 至 2024-03-04|图书进出口公司"_s}));
        orders->cboThird->setCurrentIndex(2);
        QTest::mouseClick(orders->cmdSearch, Qt::LeftButton);
        QCOMPARE(rows(*orders->spdBatch), QStringList{u"DG01|2024-03-01|新华书店"_s});
        orders->close();

        QPointer<frmMultiBatchSelect> acceptances = openBatches(u"check_acct"_s);
        search(*acceptances, u"2024-03-01"_s, u"2024-03-05"_s);
        // P003 报刊发行局 is not in worker 0001's list, yet its batch appears with its name: the list
        // limits what can be chosen, not a search without restriction.
        QCOMPARE(rows(*acceptances->spdBatch),
                 (QStringList{u"YS01|2024-03-02|新华书店"_s, u"YS02|2024-03-04|报刊发行局"_s}));
        acceptances->close();

        QPointer<frmMultiBatchSelect> transfers = openBatches(u"goto_batch"_s);
        search(*transfers, u"2024-03-01"_s, u"2024-03-05"_s);
        QCOMPARE(entries(*transfers->cboThird), (QStringList{u"<不限工号>"_s, u"0003 王典藏"_s}));
        QCOMPARE(rows(*transfers->spdBatch), QStringList{u"DB01|2024-03-03|0003 王典藏"_s});
        transfers->close();

        QPointer<frmMultiBatchSelect> handovers = openBatches(u"transfer_doc"_s);
        search(*handovers, u"2024-03-01"_s, u"2024-03-05"_s);
        QCOMPARE(rows(*handovers->spdBatch),
                 (QStringList{u"SB01|2024-03-01 至 2024-03-03"_s, u"SB02|2024-03-02"_s}));
        handovers->close();
    }

    void cancelling_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("closeBox");
        for (Engine engine : testEngines()) {
            QTest::addRow("%s, cancel button", engineName(engine)) << engine << false;
            QTest::addRow("%s, close box", engineName(engine)) << engine << true;
        }
    }
    void cancelling()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, closeBox);
        QVERIFY(connect(engine));
        // Both globals start with the values a confirmed choice could have left, and a row is
        // selected below, so there is something to discard.
        g_bDialogOK = true;
        g_strBatchSel = u"OLD"_s;
        QPointer<frmMultiBatchSelect> dialog = openBatches(u"workspace"_s);
        search(*dialog, u"2024-03-01"_s, u"2024-03-05"_s);
        clickRow(*dialog->spdBatch, 1);
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
        QVERIFY(!g_bDialogOK);
        // Empty, not "OLD": the earlier selection does not come back, unlike in the code
        // multi-select, because opening the dialog has already cleared it.
        QVERIFY(g_strBatchSel.isEmpty());
        QTRY_VERIFY(dialog.isNull());
    }

    // A failing search is reported and leaves the grid as it was.
    void failingSearch()
    {
        QVERIFY(connect(Engine::Sqlite));
        QPointer<frmMultiBatchSelect> dialog = openBatches(u"move_batch_lst"_s);
        search(*dialog, u"2024-03-01"_s, u"2024-03-31"_s);
        QCOMPARE(dialog->spdBatch->maxRows(), 1);
        // The first search has filled the grid and the dates stay put, so dropping the table makes
        // the same search fail with a row on show.
        QVERIFY(execute({u"drop table move_batch_lst"_s}));
        BoxRecorder boxes;
        QTest::mouseClick(dialog->cmdSearch, Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(rows(*dialog->spdBatch), QStringList{u"HS01|2024-03-04"_s});
        dialog->close();
    }
};

RAVSTAT_TEST(TestBatchPicker);
#include "tst_batchpicker.moc"
