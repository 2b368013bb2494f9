// The arrived-books detail: its statement on the copies of IntakeFixture.h, its condition
// dialog, and the window driven as a user would, up to the print and the file of a large run.

#include "IntakeFixture.h"

#include "../ReportWindowSupport.h"
#include "../ScreenshotLibrary.h"
#include "core/LibQuery.h"
#include "core/QueryResult.h"
#include "platform/grid/SheetGrid.h"
#include "platform/text/CodePage.h"
#include "platform/ui/SaveFileDialog.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "reports/acceptance/ArrivalDetail.h"
#include "reports/acceptance/frmInTakeDetail.h"
#include "reports/acceptance/frmInTakeTerm.h"
#include "reports/acceptance/frmPrintAcct.h"
#include "reports/common/ReportDialogs.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QRadioButton>
#include <QTabWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using namespace reports::acceptance;
using ravstat::test::Engine;

namespace {

// Record rows are numbered from 2 here, so four records are read from rows 2 to 5. The order of
// the rows is kept, and a comparison with the list checks the sorting as well as the selection.
QStringList props(const QueryResult &rows)
{
    QStringList list;
    for (int r = 2; r < rows.recordCount() + 2; ++r)
        list << rows.text(DetailPropNo, r);
    return list;
}

// Answers the condition dialog: the month of the fixture, then the changes, then OK.
void answerDialog(const std::function<void(frmInTakeTerm &)> &change, const QDate &from = QDate(2025, 3, 1),
                  const QDate &to = QDate(2025, 3, 31))
{
    // The captures are copies because the runner is called later, when a button opens the dialog
    // and answerDialog has long returned. It stays installed until another runner or cleanup()
    // replaces it. The cast is unchecked, so the next dialog opened must be a frmInTakeTerm.
    reports::setDialogRunner([=](QDialog &dialog) {
        auto &term = static_cast<frmInTakeTerm &>(dialog);
        term.DTPicker1[0]->setDate(from);
        term.DTPicker1[1]->setDate(to);
        // An answer of dates only passes {}, which is an empty std::function; calling it would
        // throw.
        if (change)
            change(term);
        // OK comes last, after the dates and the changes, because it is the click that checks the
        // input and ends the dialog.
        term.cmdOk->click();
    });
}

// Emits the signal itself instead of sending mouse events, so the list needs neither to be visible
// nor to have its tab in front. A real double-click also makes the item current, hence the row is
// set first. The row must exist, or the signal carries a null item.
void doubleClick(QListWidget &list, int row)
{
    list.setCurrentRow(row);
    emit list.itemDoubleClicked(list.item(row));
}

// Reads from top to bottom, so the comparisons below also fix the order of the items.
QStringList texts(const QListWidget &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

} // namespace

// Tests in three layers: the query and the total text are called directly, the condition dialog is
// driven as a widget, and the window is driven through its buttons with the dialog answered by a
// runner. The tests that need data connect a library themselves and do not rely on what an earlier
// one left behind.
class tst_ArrivedDetail final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and data row, also after a failed one. Some
    // runners hold references to locals of their test, which are gone by then, so no runner may
    // outlive its test.
    void cleanup() { reports::setDialogRunner({}); }

    // The values streamed into a row must follow the order and the types of the columns declared
    // here. The last two columns are the expected result, the others are conditions, where an
    // empty string or an empty list means that the condition is not set.
    void query_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QString>("fund");
        QTest::addColumn<QStringList>("locations");
        QTest::addColumn<QStringList>("countries");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("range"); // "from-to"
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<qint64>("cents");
        const QStringList none;
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            // Hands back the row with its engine already filled in, so the cases stream the other
            // nine columns. The engine's name in front keeps the row names distinct when the cases
            // repeat for another engine.
            const auto row = [&](const char *caseName) -> QTestData & {
                return QTest::addRow("%s %s", name, caseName) << engine;
            };
            // The prices are 10.00, 10.00, 25.50 and 0.00, which makes 4550 cents. A copy without
            // a price still counts as a row.
            row("dates only") << false << QString() << none << none << none << QString() << QString()
                              << QStringList{u"A001"_s, u"A002"_s, u"A003"_s, u"A004"_s} << qint64(4550);
            // The flag brings in A005 on top of the four copies above; its 8.00 lifts the total
            // from 4550 to 5350 cents.
            row("ordered only") << true << QString() << none << none << none << QString() << QString()
                                << QStringList{u"A001"_s, u"A002"_s, u"A003"_s, u"A004"_s, u"A005"_s} << qint64(5350);
            row("one fund") << false << u"F1"_s << none << none << none << QString() << QString()
                            << QStringList{u"A001"_s, u"A002"_s, u"A004"_s} << qint64(2000);
            // A001 and A003 give 1000 + 2550 cents.
            row("one location") << false << QString() << QStringList{u"L1"_s} << none << none << QString() << QString()
                                << QStringList{u"A001"_s, u"A003"_s} << qint64(3550);
            // Several codes of one kind widen the result: the two copies of L1 are joined by A002
            // and A004 from the other two locations.
            row("three locations") << false << QString() << QStringList{u"L1"_s, u"L2"_s, u"L3"_s} << none << none
                                   << QString() << QString()
                                   << QStringList{u"A001"_s, u"A002"_s, u"A003"_s, u"A004"_s} << qint64(4550);
            // the locations' OR group must not swallow the fund condition
            row("fund and two locations") << false << u"F2"_s << QStringList{u"L1"_s, u"L2"_s} << none << none
                                          << QString() << QString() << QStringList{u"A003"_s} << qint64(2550);
            row("country of lower-case records") << false << QString() << none << QStringList{u"CN"_s} << none
                                                 << QString() << QString()
                                                 << QStringList{u"A001"_s, u"A002"_s, u"A004"_s} << qint64(2000);
            row("language") << false << QString() << none << none << QStringList{u"ENG"_s} << QString() << QString()
                            << QStringList{u"A003"_s} << qint64(2550);
            // The ordered flag also decides whose supplier is compared. A001 and A002 answer to P1
            // here, through their batch, and to P2 in the next case, through their order.
            row("supplier of the batch") << false << QString() << none << none << none << u"P1"_s << QString()
                                         << QStringList{u"A001"_s, u"A002"_s, u"A003"_s} << qint64(4550);
            row("supplier of the order") << true << QString() << none << none << none << u"P2"_s << QString()
                                         << QStringList{u"A001"_s, u"A002"_s} << qint64(2000);
            // Both bounds belong to the range: A002 and A003 themselves are found, 1000 + 2550
            // cents.
            row("property range") << false << QString() << none << none << none << QString() << u"A002-A003"_s
                                  << QStringList{u"A002"_s, u"A003"_s} << qint64(3550);
            // A list with one code in it is a condition even if no copy has that code, and gives
            // no rows. It must not be treated like the empty list, which leaves the location open.
            row("unknown code") << false << QString() << QStringList{QString()} << none << none << QString()
                                << QString() << QStringList() << qint64(0);
        }
    }
    void query()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, ordered);
        QFETCH(QString, fund);
        QFETCH(QStringList, locations);
        QFETCH(QStringList, countries);
        QFETCH(QStringList, languages);
        QFETCH(QString, supplier);
        QFETCH(QString, range);
        QFETCH(QStringList, copies);
        QFETCH(qint64, cents);
        QVERIFY(ravstat::test::connectIntakeLibrary(engine));
        // Both days count: A001 came in on 1 March and A002 on 31 March, and the cases without
        // further conditions expect them both.
        ArrivalDetailConditions c{u"2025-03-01"_s, u"2025-03-31"_s, ordered};
        // The fund, the supplier and the range are assigned only when the row has a value, so the
        // cases without one run on the defaults of the conditions. The code lists need no such
        // test, since an empty list already means no condition.
        if (!fund.isEmpty())
            c.fundCode = fund;
        c.locationCodes = locations;
        c.countryCodes = countries;
        c.languageCodes = languages;
        if (!supplier.isEmpty())
            c.supplierCode = supplier;
        if (!range.isEmpty()) {
            // Splits "A002-A003" into "A002" and "A003". This works as long as the property
            // numbers in the table contain no hyphen themselves.
            c.propFrom = range.section(u'-', 0, 0);
            c.propTo = range.section(u'-', 1, 1);
        }
        QueryResult rows;
        QVERIFY(queryArrivalDetail(c, rows));
        QCOMPARE(props(rows), copies);
        // The total is taken from the fetched rows as whole cents, so the comparison is exact and
        // has no rounding of fractions.
        QCOMPARE(arrivalPriceCents(rows), cents);
    }

    void sumText_data()
    {
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        // The whole part is padded to at least two digits: 550 cents give 5 and 50, shown as
        // 05.50. Zero becomes 00.00 in the same way, while 12345 gives 123.45 without padding.
        QTest::newRow("one digit") << qint64(1) << qint64(550) << u"合计： 1 册，总价： 05.50 元"_s;
        QTest::newRow("nothing") << qint64(0) << qint64(0) << u"合计： 0 册，总价： 00.00 元"_s;
        QTest::newRow("hundreds") << qint64(12) << qint64(12345) << u"合计： 12 册，总价： 123.45 元"_s;
    }
    void sumText()
    {
        QFETCH(qint64, copies);
        QFETCH(qint64, cents);
        // QTEST fetches the expected value from the "text" column itself, which is why there is no
        // QFETCH for it.
        QTEST(arrivalSumText(copies, cents), "text");
    }

    // The move lists: at most one fund, "->" refused while no condition is set, a double-click
    // that sets it; OK only while every list tab has a condition or none; the range trimmed.
    void dialogRules()
    {
        QVERIFY(ravstat::test::connectIntakeLibrary(Engine::Sqlite));
        frmInTakeTerm term;
        // The dialog has to be visible from the start, because the checks further down tell a
        // refused OK from an accepted one by whether it is still visible.
        term.show();
        QCOMPARE(texts(*term.lstForUse[frmInTakeTerm::TabFund]), (QStringList{u"国家经费"_s, u"地方经费"_s}));
        QCOMPARE(texts(*term.lstForUse[frmInTakeTerm::TabLocation]), (QStringList{u"总馆"_s, u"分馆"_s, u"书库"_s}));
        QCOMPARE(texts(*term.lstForUse[frmInTakeTerm::TabSupplier]), (QStringList{u"新华书店"_s, u"外文书店"_s}));
        QCOMPARE(term.sstabOpt->currentIndex(), int(frmInTakeTerm::TabOptions));

        QListWidget &funds = *term.lstForUse[frmInTakeTerm::TabFund];
        funds.setCurrentRow(0);
        // The fund tab still has its "no condition" box checked, so the button must leave the
        // chosen list empty. The double-click that follows clears the box and moves the item in
        // one step.
        term.cmdAdd[frmInTakeTerm::TabFund]->click();
        QCOMPARE(term.lstInUse[frmInTakeTerm::TabFund]->count(), 0);
        doubleClick(funds, 0);
        QVERIFY(!term.chkSelAll[frmInTakeTerm::TabFund]->isChecked());
        QCOMPARE(texts(*term.lstInUse[frmInTakeTerm::TabFund]), QStringList{u"国家经费"_s});
        // Row 0 is now the second fund, as the first one has moved over. Button and double-click
        // are both tried with it, and both must be refused because one fund is already chosen.
        funds.setCurrentRow(0);
        term.cmdAdd[frmInTakeTerm::TabFund]->click();
        doubleClick(funds, 0);
        QCOMPARE(texts(*term.lstInUse[frmInTakeTerm::TabFund]), QStringList{u"国家经费"_s});
        QCOMPARE(texts(funds), QStringList{u"地方经费"_s});
        // a removed item goes to the end of the available list
        term.lstInUse[frmInTakeTerm::TabFund]->setCurrentRow(0);
        term.cmdDelete[frmInTakeTerm::TabFund]->click();
        QCOMPARE(texts(funds), (QStringList{u"地方经费"_s, u"国家经费"_s}));
        // The box is unchecked and the chosen list is empty again: a condition was announced but
        // not given, so OK is blocked. Checking the box withdraws the condition and frees it.
        QVERIFY(!term.cmdOk->isEnabled());
        term.chkSelAll[frmInTakeTerm::TabFund]->click();
        QVERIFY(term.cmdOk->isEnabled());
        // The property tab has text fields instead of lists. Unchecking its box opens the fields
        // but does not block OK, even while they are empty.
        term.chkSelAll[frmInTakeTerm::TabProp]->click();
        QVERIFY(term.cmdOk->isEnabled());
        QVERIFY(term.txtBeginProp->isEnabled());

        // a start after the end keeps the dialog open
        term.DTPicker1[0]->setDate(QDate(2025, 3, 2));
        term.DTPicker1[1]->setDate(QDate(2025, 3, 1));
        term.cmdOk->click();
        QVERIFY(term.isVisible());
        QVERIFY(!term.blnSearch);
        // The start date is stored although the OK was refused. Whether the conditions were
        // confirmed can therefore be read from blnSearch, not from a filled date.
        QCOMPARE(term.strStartDate, u"2025-03-02"_s);

        term.DTPicker1[1]->setDate(QDate(2025, 3, 31));
        // Confirming trims the bounds and turns them to upper case, so " a001 " ends as A001 and
        // a9 as A9.
        term.txtBeginProp->setText(u" a001 "_s);
        term.txtEndProp->setText(u"a9"_s);
        term.cmdOk->click();
        QVERIFY(!term.isVisible());
        QVERIFY(term.blnSearch);
        QCOMPARE(term.txtBeginProp->text(), u"A001"_s);
        QCOMPARE(term.txtEndProp->text(), u"A9"_s);
        QVERIFY(!term.chkSelAll[frmInTakeTerm::TabProp]->isChecked());

        term.show();
        // One blank bound is enough to drop the range: only the end is blanked here, yet OK checks
        // the box again and disables the start field too.
        term.txtEndProp->setText(u"  "_s);
        term.cmdOk->click();
        QVERIFY(term.chkSelAll[frmInTakeTerm::TabProp]->isChecked());
        QVERIFY(!term.txtBeginProp->isEnabled());
    }

    // A fresh dialog confirmed with the dates only, then a run, its total, its status texts
    // and its print.
    void datesOnlyRun_data() { ravstat::test::addEngineRows(); }
    void datesOnlyRun()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectIntakeLibrary(engine));
        // The label is declared before the window that keeps a pointer to it. Locals are destroyed
        // in reverse order, so the window goes first and its pointer stays valid to the end.
        QLabel panel;
        frmInTakeDetail window;
        window.setStatusPanel(&panel);
        QCOMPARE(panel.text(), u"到书明细统计－检索条件未设定"_s);
        QVERIFY(!window.goButton()->isEnabled());
        QVERIFY(!window.printButton()->isEnabled());

        answerDialog({});
        // The click returns after the runner has answered the dialog, so the new state can be
        // checked at once without waiting for events.
        window.setButton()->click();
        QCOMPARE(panel.text(), u"到书明细统计－检索条件已设定"_s);
        QCOMPARE((QStringList{window.lblFund_SrcName->text(), window.lblPubName->text(), window.lblPropName->text(),
                              window.lblDate->text()}),
                 (QStringList{u"<不限>"_s, u"<不限>"_s, u"<不限>"_s, u"2025-03-01 - 2025-03-31"_s}));
        QVERIFY(window.spdInTake->colHidden(15));
        // This is the column of the fund names, as chosenConditions() shows; it stays hidden while
        // no fund is set.
        QVERIFY(window.spdInTake->colHidden(16));
        QVERIFY(window.goButton()->isEnabled());

        window.goButton()->click();
        QCOMPARE(panel.text(), u"到书明细统计－统计结果显示(完全)"_s);
        // A finished run uses up the conditions. The button stays off until the dialog has been
        // confirmed again.
        QVERIFY(!window.goButton()->isEnabled());
        // The rows follow the call and property numbers, not the dates: 31 March stands before 15
        // March. The cells show prices without trailing zeros, 25.5 for instance, whereas the
        // total below has two decimals.
        QCOMPARE(ravstat::test::rows(*window.spdInTake, 1, 5),
                 (QList<QStringList>{{u"TP/A001"_s, u"2025-03-01"_s, u"数据结构"_s, u"严蔚敏"_s, u"10"_s},
                                     {u"TP/A002"_s, u"2025-03-31"_s, u"数据结构"_s, u"严蔚敏"_s, u"10"_s},
                                     {u"TP/A003"_s, u"2025-03-15"_s, u"Java编程"_s, u"Eckel"_s, u"25.5"_s},
                                     {u"TP/A004"_s, u"2025-03-20"_s, u"红楼梦"_s, u"曹雪芹"_s, u"0"_s}}));
        QCOMPARE(ravstat::test::column(*window.spdInTake, 17),
                 (QStringList{u"可借"_s, u"可借"_s, u"破损报废"_s, u"可借"_s}));
        QCOMPARE(window.lblSum->text(), u"合计： 4 册，总价： 45.50 元"_s);
        QVERIFY(window.printButton()->isEnabled());

        const QString page = ravstat::test::printToPdf(window.printButton());
        // The text of the page is passed along as the message, so a failure shows what was
        // actually printed.
        QVERIFY2(page.contains(u"到书明细统计"_s), qPrintable(page));
        QVERIFY2(page.contains(u"2025-03-01 到 2025-03-31"_s), qPrintable(page));
        QVERIFY2(page.contains(u"合计： 4 册，总价： 45.50 元"_s), qPrintable(page));
        QVERIFY2(page.contains(u"Java编程"_s), qPrintable(page));

        // the dialog left through "返回(&X)": no run, the shown result kept
        reports::setDialogRunner([](QDialog &dialog) { static_cast<frmInTakeTerm &>(dialog).cmdReturn->click(); });
        window.setButton()->click();
        QCOMPARE(panel.text(), u"到书明细统计－检索条件未设定"_s);
        QVERIFY(!window.goButton()->isEnabled());
        QVERIFY(window.printButton()->isEnabled());
        QCOMPARE(window.spdInTake->maxRows(), 4);
    }

    // In the client area the state shows while the window is in front; another window in front
    // of it, or its closing, gives the panel its own text back.
    void statusWhileInFront()
    {
        QVERIFY(ravstat::test::connectIntakeLibrary(Engine::Sqlite));
        QMdiArea area;
        QLabel panel(u"演示大学图书馆 - 0001"_s);
        // Created with new because the sub-window takes it over as a child, and with
        // WA_DeleteOnClose so that closing it really destroys it.
        auto *window = new frmInTakeDetail;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setStatusPanel(&panel);
        QMdiSubWindow *frame = area.addSubWindow(window);
        QMdiSubWindow *other = area.addSubWindow(new QLabel(u"其他窗口"_s));
        area.show();
        frame->show();
        other->show();
        area.setActiveSubWindow(frame);
        QCOMPARE(panel.text(), u"到书明细统计－检索条件未设定"_s);
        area.setActiveSubWindow(other);
        QCOMPARE(panel.text(), u"演示大学图书馆 - 0001"_s);
        area.setActiveSubWindow(frame);
        QCOMPARE(panel.text(), u"到书明细统计－检索条件未设定"_s);
        window->close();
        // Deletion on close is only posted as an event, and no event loop runs here to carry it
        // out. Sending the deferred deletes by hand destroys the window now; the pointer must not
        // be used after this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(panel.text(), u"演示大学图书馆 - 0001"_s);
    }

    // One fund and the property column: the fund's column and name shown; the dialog keeps its
    // choices between showings; a run without rows leaves no old figures.
    void chosenConditions_data() { ravstat::test::addEngineRows(); }
    void chosenConditions()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectIntakeLibrary(engine));
        frmInTakeDetail window;
        // The change runs after the dates are set and before OK. Row 0 is the fund whose copies
        // the "one fund" case of query() expects, A001, A002 and A004.
        answerDialog([](frmInTakeTerm &term) {
            doubleClick(*term.lstForUse[frmInTakeTerm::TabFund], 0);
            term.chkOption[3]->click(); // 财产号
        });
        window.setButton()->click();
        QCOMPARE(window.lblFund_SrcName->text(), u"国家经费"_s);
        QVERIFY(!window.spdInTake->colHidden(16));
        QVERIFY(!window.spdInTake->colHidden(9));
        // Column 9 appears because its option was clicked; its neighbour stays hidden, since its
        // own option was left alone.
        QVERIFY(window.spdInTake->colHidden(10));
        window.goButton()->click();
        QCOMPARE(ravstat::test::column(*window.spdInTake, 9), (QStringList{u"A001"_s, u"A002"_s, u"A004"_s}));
        QCOMPARE(ravstat::test::column(*window.spdInTake, 16),
                 (QStringList{u"国家经费"_s, u"国家经费"_s, u"国家经费"_s}));
        QCOMPARE(window.lblSum->text(), u"合计： 3 册，总价： 20.00 元"_s);

        // the same dialog again: the fund is still chosen; a year without copies
        bool kept = false;
        // The flag is read before OK is clicked, while the dialog is still as the user would find
        // it. It is captured by reference, which holds because the click below runs the dialog
        // within this scope.
        answerDialog([&kept](frmInTakeTerm &term) { kept = term.lstInUse[frmInTakeTerm::TabFund]->count() == 1; },
                     QDate(2024, 1, 1), QDate(2024, 12, 31));
        window.setButton()->click();
        QVERIFY(kept);
        ravstat::test::BoxRecorder boxes;
        window.goButton()->click();
        QCOMPARE(boxes.texts(), QStringList{u"没有符合条件的记录！"_s});
        // The three rows and the 20.00 of the first run must give way to an empty sheet and zero
        // figures, and with nothing to print the print button goes off.
        QCOMPARE(window.spdInTake->maxRows(), 0);
        QCOMPARE(window.lblSum->text(), u"合计： 0 册，总价： 00.00 元"_s);
        QVERIFY(!window.printButton()->isEnabled());
    }

    // 50,000 rows still go to the preview; one more goes to the file, read back here.
    void largeRun_data() { ravstat::test::addEngineRows(); }
    void largeRun()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectIntakeLibrary(engine));
        // The recursive query counts from 1 to 50001 and makes the numbers X100001 to X150001,
        // equally wide so that they sort as text in counting order. The last copy alone is dated 2
        // May, so the end date of a run decides between 50,000 and 50,001 rows. A return value of
        // 0 means that the statement succeeded.
        QCOMPARE(LIB_DB_Execute(u"insert into indi_acct (prop_no, marc_rec_no, asord_no, chk_batch_no, in_date, price, "
                                u"call_no) with recursive n(i) as (select 1 union all select i + 1 from n where i < 50001) "
                                u"select 'X' || cast(100000 + i as text), 'M1', 'O1', 'K1', "
                                u"case when i = 50001 then '2025-05-02' else '2025-05-01' end, 1.25, 'TP/X' from n"_s),
                 0);
        frmInTakeDetail window;
        answerDialog({}, QDate(2025, 5, 1), QDate(2025, 5, 1));
        window.setButton()->click();
        window.goButton()->click();
        QCOMPARE(window.spdInTake->maxRows(), 50000);
        // 50,000 copies at 1.25 make 62,500.00.
        QCOMPARE(window.lblSum->text(), u"合计： 50000 册，总价： 62500.00 元"_s);
        int printed = 0;
        // Must be queued before the click, because the preview holds the click until it is closed.
        // The timer fires inside the preview's own event loop, notes the number of rows and closes
        // it.
        QTimer::singleShot(0, [&printed] {
            printed = int(g_lPrintRows);
            frmFlexPrint::instance().close();
        });
        window.printButton()->click();
        QCOMPARE(printed, 50000);

        // One more day takes in the copy of 2 May and lifts the run over the limit.
        answerDialog({}, QDate(2025, 5, 1), QDate(2025, 5, 2));
        window.setButton()->click();
        window.goButton()->click();
        QCOMPARE(window.spdInTake->maxRows(), 50001);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"intake.txt"_s);
        QString title;
        // Answers the save dialog with a path in the temporary directory. The responder refers to
        // locals of this test, so it is removed right after the click.
        platform::ui::setSaveDialogResponder([&](const platform::ui::SaveDialogRequest &request) {
            title = request.title;
            return platform::ui::SaveDialogAnswer{file, 1};
        });
        ravstat::test::BoxRecorder boxes;
        printed = -1;
        window.printButton()->click();
        platform::ui::setSaveDialogResponder({});
        QCOMPARE(title, u"保存到文件..."_s);
        QCOMPARE(printed, -1);
        QCOMPARE(boxes.texts(), QStringList{u"数据已成功保存!"_s});
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is GBK text with CRLF line ends. Skipping empty parts drops the empty piece
        // behind the last line end, which would otherwise be counted as a line.
        const QStringList lines = platform::text::fromGbk(saved.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
        // One heading line and 50,001 copies.
        QCOMPARE(lines.size(), 50002);
        QCOMPARE(lines.front(), u"索书号|入藏日期|题名|责任者|单价|书刊状态"_s);
        // The line ends with a separator because the status is empty: the insert above gives these
        // copies none.
        QCOMPARE(lines.at(1), u"TP/X|2025-05-01|数据结构|严蔚敏|1.25|"_s);
        QCOMPARE(lines.back(), u"TP/X|2025-05-02|数据结构|严蔚敏|1.25|"_s);
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN set: the detail with a result of
    // the last months on that library, its dialog, and the range lists' dialog and preview.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("no screenshot folder or library");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        QCOMPARE(InitCFCode(), 0);
        ravstat::test::BoxRecorder boxes;
        // A failed QVERIFY returns from this lambda and not from the test, so the failure is
        // recorded and the remaining pictures are still attempted.
        const auto save = [&](QWidget &widget, const QString &name) {
            QVERIFY(widget.grab().save(QDir(folder).filePath(name + u".png"_s)));
        };
        QLabel panel;
        frmInTakeDetail window;
        window.setStatusPanel(&panel);
        reports::setDialogRunner([&](QDialog &dialog) {
            auto &term = static_cast<frmInTakeTerm &>(dialog);
            term.DTPicker1[0]->setDate(QDate::currentDate().addMonths(-3));
            term.DTPicker1[1]->setDate(QDate::currentDate());
            doubleClick(*term.lstForUse[frmInTakeTerm::TabLocation], 0);
            // The first double-click has moved its item to the chosen list, so row 0 now holds the
            // next location and two different ones end up chosen.
            doubleClick(*term.lstForUse[frmInTakeTerm::TabLocation], 0);
            for (int option : {0, 3, 4, 6})
                term.chkOption[option]->click();
            term.sstabOpt->setCurrentIndex(frmInTakeTerm::TabLocation);
            // The runner stands in for the normal showing of the dialog, so it has to show it and
            // let events run before there is anything painted to grab.
            term.show();
            QTest::qWait(50);
            save(term, u"frmInTakeTerm"_s);
            term.cmdOk->click();
        });
        window.setButton()->click();
        window.goButton()->click();
        window.resize(1200, 650);
        window.show();
        QTest::qWait(50);
        save(window, u"frmInTakeDetail"_s);

        frmPrintAcct acct;
        acct.show();
        QTest::qWait(50);
        save(acct, u"frmPrintAcct"_s);
        acct.txtFrom->setText(u"0001"_s);
        acct.txtTo->setText(u"0020"_s);
        // As in largeRun(), queued before the click that opens the preview. The wait gives the
        // preview time to paint before it is grabbed, and closing it lets the click return.
        QTimer::singleShot(0, [&] {
            frmFlexPrint &preview = frmFlexPrint::instance();
            QTest::qWait(100);
            save(preview, u"frmPrintAcct-summary"_s);
            preview.close();
        });
        acct.cmdOK->click();
    }
};

RAVSTAT_TEST(tst_ArrivedDetail);
#include "tst_arriveddetail.moc"
