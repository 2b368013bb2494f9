// The report builder: the statement taken from the editor, the read-only report connection
// on each engine, and the window driven as a worker would.

#include "core/LibConfig.h"
#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "platform/print/PrintDialogs.h"
#include "platform/ui/DoEvents.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "sqlreport/PrintCopy.h"
#include "sqlreport/ReportConnection.h"
#include "sqlreport/SqlStatement.h"
#include "sqlreport/frmSqlReport.h"
#include "support/BoxRecorder.h"
#include "support/Catalogue.h"
#include "support/Pictures.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"
#include "../platform/print/PdfText.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

// On PostgreSQL the builder runs as the test server's read-only role, which may read the
// library's tables, those made later included.
const QString ReportRole = u"ravstat_report"_s;
// What a library's set-up takes from every account: workstations share the report account.
const QString SessionSignals = u"FUNCTION pg_terminate_backend(integer, bigint), pg_cancel_backend(integer)"_s;

bool useReportRole(Engine engine)
{
    g_strReportDbPassword.clear();
    if (engine != Engine::Postgres) {
        g_strReportDbUser.clear();
        return true;
    }
    g_strReportDbUser = ReportRole;
    return ravstat::test::executeAll({
        u"GRANT USAGE ON SCHEMA public, ora TO "_s + ReportRole,
        u"GRANT SELECT ON ALL TABLES IN SCHEMA public TO "_s + ReportRole,
        u"ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO "_s + ReportRole,
        u"REVOKE EXECUTE ON "_s + SessionSignals + u" FROM PUBLIC"_s,
    });
}

// Counts without end: the statement runs until it is stopped.
const QString Endless = u"select n from (with recursive s(n) as (select 1 union all select n + 1 from s)\n"
                        "select n from s) t"_s;

// Three readers; the report's writes must leave them as they are.
bool installFixture(Engine engine)
{
    if (!ravstat::test::connectFreshLibrary(engine))
        return false;
    QStringList statements = {
        u"CREATE TABLE sqlrep_t (id INTEGER, name VARCHAR(20), fee NUMERIC(8,2))"_s,
        u"INSERT INTO sqlrep_t VALUES (1, '王一  ', 1.5)"_s,
        u"INSERT INTO sqlrep_t VALUES (2, NULL, NULL)"_s,
        u"INSERT INTO sqlrep_t VALUES (3, 'a;b', 3)"_s,
    };
    if (engine == Engine::Postgres)
        statements << u"CREATE FUNCTION sqlrep_bump() RETURNS integer LANGUAGE sql AS "
                      "'INSERT INTO sqlrep_t VALUES (9, ''x'', 0) RETURNING id'"_s;
    return ravstat::test::executeAll(statements) && useReportRole(engine);
}

// What the fixture holds, read on the session's own connection.
QString fixtureState()
{
    QueryResult result;
    if (LIB_DB_Select(u"SELECT COUNT(*), SUM(id) FROM sqlrep_t"_s, result) != 0)
        return u"unreadable"_s;
    const QString count = result.text(0, 2);
    const QString sum = result.text(1, 2);
    QueryResult tables;
    LIB_DB_Select(u"SELECT COUNT(*) FROM sqlrep_t WHERE name = 'a;b'"_s, tables);
    return count + u"/"_s + sum + u"/"_s + tables.text(0, 2);
}

void grantRights(const QStringList &codes)
{
    g_strWorkerNo = u"0001"_s;
    QStringList selects;
    for (const QString &code : codes)
        selects << u"SELECT '%1' FROM sqlrep_t WHERE id = 1"_s.arg(code);
    LIB_DB_Select(selects.join(u" UNION ALL "_s), g_arrUserRights);
}

// The fixture, with the worker holding right 7001.
bool readyToRun(Engine engine)
{
    if (!installFixture(engine))
        return false;
    grantRights({u"7001"_s});
    return true;
}

QStringList gridRow(const platform::SheetGrid &grid, int row)
{
    QStringList cells;
    for (int c = 1; c <= grid.maxCols(); ++c)
        cells << grid.getText(c, row);
    return cells;
}

} // namespace

class TestSqlReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ravstat::test::loadCommonCatalogue(); }
    void cleanup() { platform::ui::setDoEventsHook({}); }

    void statementFromEditor_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("statement");
        const struct
        {
            const char *name;
            const char16_t *editor;
            const char16_t *statement;
        } cases[] = {
            {"one lower-case line with a semicolon", u"  select * from t;  ", u"select * from t\r\n"},
            {"the second of two blocks runs", u"select 1 from a\r\n\r\nselect 2\r\n  from b;\r\n",
             u"select 2\r\nfrom b\r\n"},
            {"a title line before the select is dropped", u"-- readers\nlist of readers\nSELECT x\nFROM r",
             u"SELECT x\r\nFROM r\r\n"},
            {"a line inside a block is kept whatever it begins with",
             u"SELECT a FROM t\n-- note\nunion\nselect b from u", u"SELECT a FROM t\r\n-- note\r\nunion\r\nselect b from u\r\n"},
            {"WITH does not start a block", u"WITH q AS (\nSELECT 1 AS a FROM dual)\nSELECT a FROM q",
             u"SELECT 1 AS a FROM dual)\r\nSELECT a FROM q\r\n"},
            {"an empty line cuts the statement", u"select a\n\nfrom t", u"select a\r\n"},
            {"a semicolon inside a literal stays", u"select 'a;' || 'b;' from t;", u"select 'a;' || 'b;' from t\r\n"},
            {"a literal spanning lines keeps its semicolon", u"select 'a;\nb' from t;", u"select 'a;\r\nb' from t\r\n"},
            {"a semicolon in the middle stays", u"select 1 from t; delete from t", u"select 1 from t; delete from t\r\n"},
            {"no select at all", u"update t set a = 1;\ndelete from t", u""},
            {"an empty editor", u"", u""},
        };
        for (const auto &c : cases)
            QTest::newRow(c.name) << QString::fromUtf16(c.editor) << QString::fromUtf16(c.statement);
    }
    void statementFromEditor()
    {
        QFETCH(QString, editor);
        QFETCH(QString, statement);
        QCOMPARE(SqlReportStatement(editor), statement);
    }

    void writesRefused_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sql");
        for (Engine engine : ravstat::test::testEngines()) {
            const QString e = QString::fromLatin1(ravstat::test::engineName(engine));
            const auto row = [&](const char *what, const QString &sql) {
                QTest::newRow(qPrintable(e + u": "_s + QString::fromLatin1(what))) << engine << sql;
            };
            row("update", u"UPDATE sqlrep_t SET id = id + 10"_s);
            row("delete", u"DELETE FROM sqlrep_t"_s);
            row("create", u"CREATE TABLE sqlrep_new (a INTEGER)"_s);
            row("a second statement behind a select", u"SELECT id FROM sqlrep_t; DELETE FROM sqlrep_t"_s);
            if (engine == Engine::Postgres) {
                row("a writing function inside a select", u"SELECT sqlrep_bump() FROM sqlrep_t"_s);
                row("a sequence step inside a select",
                    u"SELECT nextval('sqlrep_seq') FROM sqlrep_t"_s);
                row("read-write mode set from a select",
                    u"SELECT set_config('transaction_read_only', 'off', false) FROM sqlrep_t"_s);
            }
        }
    }
    void writesRefused()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, sql);
        QVERIFY(installFixture(engine));
        if (engine == Engine::Postgres)
            QVERIFY(ravstat::test::executeAll({u"CREATE SEQUENCE sqlrep_seq"_s}));
        QString error;
        const auto readOnly = OpenReportConnection(&error);
        QVERIFY2(readOnly, qPrintable(error));
        readOnly->beginTrans();
        const bool ran = readOnly->createDynaset(sql) != nullptr;
        error = readOnly->lastServerErrText();
        readOnly->rollback();
        QVERIFY(!ran);
        QVERIFY(error.startsWith(u"ORA-"_s));
        // nor outside a transaction
        QVERIFY(!readOnly->executeSql(sql));
        QCOMPARE(fixtureState(), u"3/6/1"_s);
        QueryResult created;
        QCOMPARE(LIB_DB_Select(u"SELECT COUNT(*) FROM sqlrep_new"_s, created), -1);
    }

    void windowRunsAndShows_data() { ravstat::test::addEngineRows(); }
    void windowRunsAndShows()
    {
        QFETCH(Engine, engine);
        QVERIFY(readyToRun(engine));
        ravstat::test::BoxRecorder boxes;
        frmSqlReport window;
        QVERIFY(window.isLoaded());
        window.show();
        QVERIFY(window.button(u"go"_s).isEnabled());
        QVERIFY(!window.button(u"break"_s).isEnabled());
        QVERIFY(!window.button(u"save"_s).isEnabled());
        QVERIFY(!window.button(u"print"_s).isEnabled());

        window.txtSql().setPlainText(u"读者一览\nselect id, name, fee\nfrom sqlrep_t order by id;\n"_s);
        window.button(u"go"_s).trigger();
        QCOMPARE(window.txtSql().toPlainText(), u"select id, name, fee\nfrom sqlrep_t order by id\n"_s);
        const platform::SheetGrid &grid = window.spdReport();
        QCOMPARE(grid.maxRows(), 3);
        QCOMPARE(gridRow(grid, 0), (QStringList{u"ID"_s, u"NAME"_s, u"FEE"_s}));
        QCOMPARE(grid.getText(2, 1), u"王一"_s); // trailing blanks removed
        QCOMPARE(grid.value(3, 1), 1.5);
        QCOMPARE(grid.getText(2, 2), QString()); // null text
        QCOMPARE(grid.value(3, 2), 0.0);         // null number
        QCOMPARE(grid.getText(2, 3), u"a;b"_s);
        QCOMPARE(window.panelText(1), u"共检索出：3行"_s);
        QCOMPARE(window.panelText(2), u"共计：0秒"_s);
        window.resize(800, 500);
        QVERIFY(ravstat::test::colourCount(ravstat::test::savePicture(window, u"sqlreport-run.png"_s)) > 4);
        QVERIFY(window.button(u"save"_s).isEnabled());
        QVERIFY(window.button(u"print"_s).isEnabled());
        QVERIFY(!window.button(u"break"_s).isEnabled());

        // a failing statement: the error under the statement, the grid as it was
        window.txtSql().setPlainText(u"select nosuch from sqlrep_t"_s);
        window.button(u"go"_s).trigger();
        const QString shown = window.txtSql().toPlainText();
        QVERIFY2(shown.startsWith(u"select nosuch from sqlrep_t\n\n\n出错信息：ORA-"_s), qPrintable(shown));
        QVERIFY(window.panelText(1).startsWith(u"ORA-"_s));
        QCOMPARE(grid.maxRows(), 3);
        QVERIFY(!window.button(u"print"_s).isEnabled());
        QVERIFY(window.button(u"go"_s).isEnabled());

        // a statement that does not begin with SELECT does not run; the status line says why
        const QString with = u"with t as (select id from sqlrep_t) select id from t"_s;
        window.txtSql().setPlainText(with);
        window.button(u"go"_s).trigger();
        QCOMPARE(window.txtSql().toPlainText(), with);
        QCOMPARE(window.panelText(1), u"没有执行：没有以SELECT开头的行（只执行SELECT查询，WITH等其他语句不执行）"_s);
        QCOMPARE(window.panelText(2), QString());
        QCOMPARE(grid.maxRows(), 3);
        QVERIFY(window.button(u"go"_s).isEnabled());

        // a writing function is refused by the engine and shown
        if (engine == Engine::Postgres) {
            window.txtSql().setPlainText(u"select sqlrep_bump() from sqlrep_t"_s);
            window.button(u"go"_s).trigger();
            QVERIFY(window.txtSql().toPlainText().contains(u"出错信息：ORA-"_s));
        }
        QCOMPARE(fixtureState(), u"3/6/1"_s);
        QCOMPARE(boxes.texts(), QStringList());
    }

    // Texts without their trailing blanks whatever characters they hold, numbers as the grid
    // writes values, server dumps of wide MARC texts turned back into their text.
    void cellsOfEachField_data() { ravstat::test::addEngineRows(); }
    void cellsOfEachField()
    {
        QFETCH(Engine, engine);
        QVERIFY(readyToRun(engine));
        QVERIFY(ravstat::test::executeAll({
            u"CREATE TABLE sqlrep_c (k INTEGER, t VARCHAR(40), n NUMERIC(20,4))"_s,
            u"INSERT INTO sqlrep_c VALUES (1, 'ab王c  ', 12.5)"_s,
            u"INSERT INTO sqlrep_c VALUES (2, '  x', -3)"_s,
            u"INSERT INTO sqlrep_c VALUES (3, 'Typ=1 Len=4: 4e,2d,65,87', 1234567890123)"_s,
            u"INSERT INTO sqlrep_c VALUES (4, 'NULL', 0.25)"_s,
        }));
        frmSqlReport window;
        window.txtSql().setPlainText(u"select t, n from sqlrep_c order by k"_s);
        const QStringList plain = {u"ab王c"_s, u"12.5"_s, u"  x"_s, u"-3"_s, u"Typ=1 Len=4: 4e,2d,65,87"_s,
                                   u"1234567890123"_s, u"NULL"_s, u"0.25"_s};
        const QStringList wide = {u"ab王c"_s, u"12.5"_s, u"  x"_s, u"-3"_s, u"中文"_s,
                                  u"1234567890123"_s, QString(), u"0.25"_s};
        for (const bool wideMarc : {false, true}) {
            g_bWideMarc = wideMarc;
            window.DoStat();
            g_bWideMarc = false;
            const platform::SheetGrid &grid = window.spdReport();
            QCOMPARE(grid.maxRows(), 4);
            QCOMPARE(gridRow(grid, 1) + gridRow(grid, 2) + gridRow(grid, 3) + gridRow(grid, 4),
                     wideMarc ? wide : plain);
            QCOMPARE(grid.value(2, 4), 0.25);
        }
    }

    // Break and closing the window stop the statement itself: while its rows come, and while
    // the engine works before the first one. What was fetched stays and says it is not all.
    void breakAndCloseDuringFetch_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("rowsCome");
        for (Engine engine : ravstat::test::testEngines()) {
            QTest::addRow("%s: rows without end", ravstat::test::engineName(engine)) << engine << Endless << true;
            QTest::addRow("%s: a count without end", ravstat::test::engineName(engine))
                << engine << u"select count(*) from ("_s + Endless + u") c"_s << false;
        }
    }
    void breakAndCloseDuringFetch()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, sql);
        QFETCH(bool, rowsCome);
        QVERIFY(readyToRun(engine));
        ravstat::test::BoxRecorder boxes;
        frmSqlReport window;
        window.show();
        window.txtSql().setPlainText(sql);
        // before the first row the break comes once the clock has shown the run's first second
        int yields = 0;
        bool executeOffWhileFetching = false;
        bool broken = false;
        QElapsedTimer running;
        running.start();
        platform::ui::setDoEventsHook([&] {
            const bool clockWait = !rowsCome && window.panelText(2) != u"00:01"_s && running.elapsed() < 10'000;
            if (broken || ++yields < 20 || clockWait)
                return;
            executeOffWhileFetching = !window.button(u"go"_s).isEnabled()
                && !window.button(u"save"_s).isEnabled() && !window.button(u"print"_s).isEnabled();
            if (!rowsCome)
                QCOMPARE(window.panelText(2), u"00:01"_s);
            broken = true;
            window.button(u"break"_s).trigger();
        });
        window.button(u"go"_s).trigger();
        QVERIFY(broken);
        QVERIFY(executeOffWhileFetching);
        const platform::SheetGrid &grid = window.spdReport();
        const int rows = grid.maxRows();
        QVERIFY2(rowsCome ? rows > 0 : rows == 0, qPrintable(QString::number(rows)));
        if (rowsCome)
            QCOMPARE(gridRow(grid, 1) + gridRow(grid, rows), (QStringList{u"1"_s, QString::number(rows)}));
        QCOMPARE(window.panelText(1), u"共检索出：%1行（已中断，结果不完整）"_s.arg(rows));
        QVERIFY(window.button(u"go"_s).isEnabled());
        // rows broken off can be saved and printed; no row, nothing
        QCOMPARE(window.button(u"save"_s).isEnabled(), rowsCome);
        QCOMPARE(window.button(u"print"_s).isEnabled(), rowsCome);
        QCOMPARE(boxes.texts(), QStringList());

        // the next run goes on the same connection
        platform::ui::setDoEventsHook({});
        window.txtSql().setPlainText(u"SELECT id FROM sqlrep_t ORDER BY id"_s);
        window.button(u"go"_s).trigger();
        QCOMPARE(window.panelText(1), u"共检索出：3行"_s);

        // closing during a fetch stops it and closes the window then
        auto *closing = new frmSqlReport;
        closing->setAttribute(Qt::WA_DeleteOnClose);
        closing->show();
        QPointer<frmSqlReport> guard = closing;
        closing->txtSql().setPlainText(sql);
        yields = 0;
        platform::ui::setDoEventsHook([&] {
            if (++yields == 20)
                QVERIFY(!closing->close());
        });
        closing->button(u"go"_s).trigger();
        QTRY_VERIFY(guard.isNull());
    }

    // A statement with more rows than the grid holds stops there and says so.
    void stopsAtTheGridsRows_data() { ravstat::test::addEngineRows(); }
    void stopsAtTheGridsRows()
    {
        QFETCH(Engine, engine);
        QVERIFY(readyToRun(engine));
        ravstat::test::BoxRecorder boxes;
        frmSqlReport window;
        window.txtSql().setPlainText(engine == Engine::Postgres
                                         ? u"select generate_series(1, 2000000000) as n"_s : Endless);
        window.DoStat();
        const platform::SheetGrid &grid = window.spdReport();
        QCOMPARE(grid.maxRows(), 1000000);
        QCOMPARE(grid.getText(1, 1000000), u"1000000"_s);
        QCOMPARE(boxes.texts(), QStringList{u"查询结果超过1000000行，表格只显示前1000000行"_s});
        QCOMPARE(window.panelText(1), u"共检索出：1000000行（结果超出表格容量，其余行未提取）"_s);
        QVERIFY(window.button(u"print"_s).isEnabled());
    }

    // Long rows stop at the memory budget long before the row count, and the builder says so.
    void stopsAtTheMemoryBudget_data() { ravstat::test::addEngineRows(); }
    void stopsAtTheMemoryBudget()
    {
        QFETCH(Engine, engine);
        QVERIFY(readyToRun(engine));
        ravstat::test::BoxRecorder boxes;
        frmSqlReport window;
        window.txtSql().setPlainText(engine == Engine::Postgres
                                         ? u"select n, repeat('x', 10000) as t from generate_series(1, 100000) n"_s
                                         : u"select n, hex(zeroblob(5000)) as t from ("_s + Endless + u")"_s);
        window.DoStat();
        const platform::SheetGrid &grid = window.spdReport();
        const int rows = grid.maxRows();
        // 10,000 characters a row: between a quarter and all of 256 MB
        QVERIFY2(rows > 6'000 && rows < 27'000, qPrintable(QString::number(rows)));
        QCOMPARE(grid.getText(2, rows).size(), 10000);
        QCOMPARE(boxes.texts(), QStringList{u"查询结果超出内存限额256MB，表格只显示前%1行"_s.arg(rows)});
        QCOMPARE(window.panelText(1), u"共检索出：%1行（结果超出内存限额256MB，其余行未提取）"_s.arg(rows));
        QVERIFY(window.button(u"print"_s).isEnabled());
    }

    // One value past the budget, even one that the query only makes on the way to a short
    // result, ends the run with the budget's message on SQLite before it takes its memory;
    // PostgreSQL makes it on the server and shows the result.
    void oneValuePastTheBudget_data() { ravstat::test::addEngineRows(); }
    void oneValuePastTheBudget()
    {
        QFETCH(Engine, engine);
        QVERIFY(readyToRun(engine));
        ravstat::test::BoxRecorder boxes;
        frmSqlReport window;
        // 300,000,000 characters, past 256 MB
        window.txtSql().setPlainText(engine == Engine::Postgres ? u"select length(repeat('x', 300000000)) as l"_s
                                                                : u"select length(hex(zeroblob(150000000))) as l"_s);
        window.DoStat();
        const platform::SheetGrid &grid = window.spdReport();
        if (engine == Engine::Postgres) {
            QCOMPARE(grid.maxRows(), 1);
            QCOMPARE(grid.getText(1, 1), u"300000000"_s);
            QCOMPARE(boxes.texts(), QStringList());
            return;
        }
        QCOMPARE(grid.maxRows(), 0);
        QCOMPARE(boxes.texts(), QStringList{u"查询结果超出内存限额256MB，表格只显示前0行"_s});
        QCOMPARE(window.panelText(1), u"共检索出：0行（结果超出内存限额256MB，其余行未提取）"_s);
    }

    // 打印 hands the rows to the preview as the grid shows them while their copy stays within
    // 128 MB beside the result; a result whose copy would pass it prints its first rows and says
    // so, and the copy is let go with the preview.
    void printCopiesWithinItsBudget_data() { ravstat::test::addEngineRows(); }
    void printCopiesWithinItsBudget()
    {
        QFETCH(Engine, engine);
        QVERIFY(readyToRun(engine));
        ravstat::test::BoxRecorder boxes;
        frmSqlReport window;
        // The preview's table read as it opens: its data rows, and the first and last of them.
        QStringList previewed;
        const auto print = [&] {
            previewed.clear();
            QTimer::singleShot(0, [&] {
                const platform::OutlineGrid &table = frmFlexPrint::instance().grdOrder();
                const int last = table.rows() - 1;
                previewed << QString::number(table.rows() - 2);
                for (int r : {2, last})
                    for (int c = 1; c < table.cols(); ++c)
                        previewed << table.textMatrix(r, c).left(12);
                frmFlexPrint::instance().close();
            });
            window.DoPrint();
        };

        window.txtSql().setPlainText(u"select id, name, fee from sqlrep_t order by id"_s);
        window.DoStat();
        print();
        QCOMPARE(previewed, (QStringList{u"3"_s, u"1"_s, u"王一"_s, u"1.5"_s, u"3"_s, u"a;b"_s, u"3"_s}));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(g_lPrintRows, 0);

        // 8,000 rows of 10,000 characters: 80 MB fetched, twice that as the preview's texts
        window.txtSql().setPlainText(engine == Engine::Postgres
                                         ? u"select n, repeat('x', 10000) as t from generate_series(1, 8000) n"_s
                                         : u"select n, replace(hex(zeroblob(5000)), '0', 'x') as t from (with recursive s(n) as "
                                           "(select 1 union all select n + 1 from s where n < 8000) select n from s) t"_s);
        window.DoStat();
        QCOMPARE(window.spdReport().maxRows(), 8000);
        print();
        const int rows = previewed.value(0).toInt();
        // 128 MB of rows of some 20,000 bytes
        QVERIFY2(rows > 6'000 && rows < 6'711, qPrintable(previewed.value(0)));
        QCOMPARE(previewed.mid(1), (QStringList{u"1"_s, u"xxxxxxxxxxxx"_s, QString::number(rows), u"xxxxxxxxxxxx"_s}));
        QCOMPARE(boxes.texts(), QStringList{u"打印内容超出内存限额128MB，只打印前%1行"_s.arg(rows)});
    }

    // The print copy makes no more of a cell than its budget has room for: the cell that would
    // pass it is never made whole to find that out.
    void printCopyStopsBeforeTheCellThatPassesItsBudget()
    {
        // texts of given lengths, telling the most characters made of one
        class SizedTexts final : public platform::SheetColumnSource
        {
        public:
            explicit SizedTexts(QList<qsizetype> lengths) : m_lengths(std::move(lengths)) {}
            int size() const override { return int(m_lengths.size()); }
            void text(int index, QString &text) const override { textHead(index, text, m_lengths.at(index)); }
            void textHead(int index, QString &text, qsizetype most) const override
            {
                text = QString(std::min(most, m_lengths.at(index)), u'x');
                made = std::max(made, text.size());
            }
            mutable qsizetype made = 0;

        private:
            QList<qsizetype> m_lengths;
        };
        platform::SheetGrid grid;
        grid.setMaxCols(1);
        grid.setMaxRows(3);
        grid.setText(1, 0, u"T"_s);
        auto texts = std::make_shared<SizedTexts>(QList<qsizetype>{1000, 1000, 3'000'000});
        grid.setColumnSource(1, texts);
        // two rows of 448 + 96 + 2,000 bytes; the third would take 6 MB of the 4 left
        QCOMPARE(CopyGridToPrintTable(grid, 4'000'000), 2);
        QCOMPARE(g_lPrintRows, 2);
        QCOMPARE(g_vPrintData.value(1, 0).toString(), u"T"_s);
        QCOMPARE(g_vPrintData.value(1, 2).toString().size(), 1000);
        QVERIFY2(texts->made <= 2'000'000, qPrintable(QString::number(texts->made)));
        g_lPrintRows = 0;
        g_lPrintCols = 0;
        g_vPrintData.resize(0, 0);
    }

    // A text of two million characters reaches the preview and its printed page: the preview
    // measures and the page draws only what the cell holds of it.
    void longTextPrintsWhatItsCellHolds_data() { ravstat::test::addEngineRows(); }
    void longTextPrintsWhatItsCellHolds()
    {
        QFETCH(Engine, engine);
        QVERIFY(readyToRun(engine));
        ravstat::test::BoxRecorder boxes;
        frmSqlReport window;
        window.txtSql().setPlainText(engine == Engine::Postgres
                                         ? u"select repeat('x', 2000000) as t"_s
                                         : u"select replace(hex(zeroblob(1000000)), '0', 'x') as t"_s);
        window.DoStat();
        QCOMPARE(window.spdReport().getText(1, 1).size(), 2'000'000);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"long.pdf"_s);
        platform::print::setPrintDialogResponder([&](platform::print::PrintDialogKind, QPrinter &printer) {
            printer.setOutputFileName(file);
            return true;
        });
        int width = 0;
        int screen = 0; // twips
        QTimer::singleShot(0, [&] {
            frmFlexPrint &preview = frmFlexPrint::instance();
            width = preview.grdOrder().colWidth(1);
            screen = preview.screen()->availableGeometry().width() * 1440 / preview.logicalDpiX();
            preview.menuPrint();
            preview.close();
        });
        window.DoPrint();
        platform::print::setPrintDialogResponder({});
        QCOMPARE(boxes.texts(), QStringList());
        // as wide as its contents, as far as a column is fitted: no wider than the screen
        QVERIFY2(width > screen / 2 && width <= screen, qPrintable(u"%1 of %2"_s.arg(width).arg(screen)));
        const QString page = pdfPageText(file, 1);
        qsizetype longest = 0;
        for (const QRegularExpressionMatch &run : QRegularExpression(u"x+"_s).globalMatch(page))
            longest = std::max(longest, run.capturedLength());
        // the page's width of characters, not the text
        QVERIFY2(longest > 50 && longest < 20'000, qPrintable(QString::number(longest)));
    }

    // On PostgreSQL the builder refuses an account that could reach beyond reading.
    void accountsRefused_data()
    {
        QTest::addColumn<QString>("member"); // the report account is a new role, member of this
        QTest::newRow("the program's own account") << QString();
        QTest::newRow("a member of the program's account") << u"postgres"_s;
        QTest::newRow("one that may signal sessions") << u"pg_signal_backend"_s;
        QTest::newRow("one that may read server files") << u"pg_read_server_files"_s;
    }
    void accountsRefused()
    {
        if (!ravstat::test::testEngines().contains(Engine::Postgres))
            QSKIP("needs PostgreSQL");
        QFETCH(QString, member);
        QVERIFY(readyToRun(Engine::Postgres));
        const QString role = u"sqlrep_member_%1"_s.arg(QCoreApplication::applicationPid());
        if (member.isEmpty()) {
            g_strReportDbUser.clear();
        } else {
            QVERIFY(ravstat::test::executeAll({u"DROP ROLE IF EXISTS "_s + role,
                                               u"CREATE ROLE %1 LOGIN IN ROLE %2"_s.arg(role, member)}));
            g_strReportDbUser = role;
        }
        {
            ravstat::test::BoxRecorder boxes;
            frmSqlReport window;
            QVERIFY(!window.isLoaded());
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY2(boxes.texts().first().contains(u"REPORT_UID"_s), qPrintable(boxes.texts().first()));
        }
        if (member.isEmpty())
            return;
        // the role goes once its refused session has ended
        QueryResult sessions;
        QTRY_VERIFY(LIB_DB_Select(u"select count(*) from pg_stat_activity where usename = '%1'"_s.arg(role), sessions) == 0
                    && sessions.text(0, 2) == u"0"_s);
        QVERIFY(ravstat::test::executeAll({u"DROP ROLE "_s + role}));
    }

    // Under the report account a statement ends no other session and reads no server file;
    // a session lock it takes goes with the run, and a lost connection is opened anew.
    void sessionKeptToItself()
    {
        if (!ravstat::test::testEngines().contains(Engine::Postgres))
            QSKIP("needs PostgreSQL");
        QVERIFY(readyToRun(Engine::Postgres));
        ravstat::test::BoxRecorder boxes;
        frmSqlReport window;
        QVERIFY(window.isLoaded());
        const auto run = [&](const QString &sql) {
            window.txtSql().setPlainText(sql);
            window.DoStat();
            return window.txtSql().toPlainText();
        };
        for (const QString &sql : {u"select pg_terminate_backend(pid) from pg_stat_activity where pid <> pg_backend_pid()"_s,
                                   u"select pg_cancel_backend(pid) from pg_stat_activity where pid <> pg_backend_pid()"_s,
                                   u"select pg_read_file('PG_VERSION')"_s, u"select lo_import('/etc/hostname')"_s,
                                   u"select pg_reload_conf()"_s}) {
            const QString shown = run(sql);
            QVERIFY2(shown.contains(u"出错信息：ORA-"_s), qPrintable(shown));
        }
        QCOMPARE(fixtureState(), u"3/6/1"_s); // the program's own session lives on

        run(u"select pg_advisory_lock(734001)"_s);
        QCOMPARE(window.panelText(1), u"共检索出：1行"_s);
        QueryResult taken;
        QCOMPARE(LIB_DB_Select(u"select case when pg_try_advisory_lock(734001) then 1 else 0 end"_s, taken), 0);
        QCOMPARE(taken.text(0, 2), u"1"_s);
        QCOMPARE(LIB_DB_Select(u"select pg_advisory_unlock(734001)"_s, taken), 0);

        // the report's session is ended from outside: one run says so, the next one runs
        QVERIFY(ravstat::test::executeAll({u"select pg_terminate_backend(pid) from pg_stat_activity "
                                           "where usename = '%1' and datname = current_database()"_s.arg(ReportRole)}));
        QVERIFY(run(u"SELECT id FROM sqlrep_t"_s).contains(u"出错信息：ORA-"_s));
        run(u"SELECT id FROM sqlrep_t"_s);
        QCOMPARE(window.panelText(1), u"共检索出：3行"_s);
        QCOMPARE(boxes.texts(), QStringList());
    }

    // Two workstations under the one report account: neither can end or cancel the other's
    // session, and an account that still could is refused.
    void sharedAccountEndsNoOtherSession()
    {
        if (!ravstat::test::testEngines().contains(Engine::Postgres))
            QSKIP("needs PostgreSQL");
        QVERIFY(readyToRun(Engine::Postgres));
        ravstat::test::BoxRecorder boxes;
        frmSqlReport first;
        frmSqlReport second;
        QVERIFY(first.isLoaded() && second.isLoaded());
        for (const QString &function : {u"pg_terminate_backend"_s, u"pg_cancel_backend"_s}) {
            first.txtSql().setPlainText(u"select %1(pid) from pg_stat_activity "
                                        "where usename = current_user and pid <> pg_backend_pid()"_s.arg(function));
            first.DoStat();
            QVERIFY2(first.txtSql().toPlainText().contains(u"出错信息：ORA-"_s), qPrintable(first.txtSql().toPlainText()));
        }
        second.txtSql().setPlainText(u"SELECT id FROM sqlrep_t"_s);
        second.DoStat();
        QCOMPARE(second.panelText(1), u"共检索出：3行"_s);
        QCOMPARE(boxes.texts(), QStringList());

        for (const QString &function : {u"pg_terminate_backend(integer, bigint)"_s, u"pg_cancel_backend(integer)"_s}) {
            QVERIFY(ravstat::test::executeAll({u"GRANT EXECUTE ON FUNCTION %1 TO PUBLIC"_s.arg(function)}));
            const qsizetype shown = boxes.texts().size();
            frmSqlReport refused;
            QVERIFY(!refused.isLoaded());
            QCOMPARE(boxes.texts().size(), shown + 1);
            QVERIFY2(boxes.texts().constLast().contains(u"REPORT_UID"_s), qPrintable(boxes.texts().constLast()));
            QVERIFY(ravstat::test::executeAll({u"REVOKE EXECUTE ON "_s + SessionSignals + u" FROM PUBLIC"_s}));
        }
    }

    // The report account may connect to every database that PUBLIC may: the server's set-up
    // takes the functions that end or cancel sessions in each of them, not only in the library's.
    void reportAccountEndsNoSessionFromOtherDatabases()
    {
        if (ravstat::test::pgServerControl().isEmpty())
            QSKIP("needs PostgreSQL and its server script");
        QVERIFY(installFixture(Engine::Postgres));
        QueryResult library;
        QCOMPARE(LIB_DB_Select(u"select current_database()"_s, library), 0);
        QVERIFY(ravstat::test::runPgServerControl(u"report-grants"_s, {library.text(0, 2)}));
        for (const QString &database : {u"postgres"_s, u"template1"_s}) {
            for (const QString &function : {u"pg_terminate_backend"_s, u"pg_cancel_backend"_s}) {
                // as the account's own client would: psql, not the program's connection
                QProcess psql;
                psql.start(u"psql"_s, {u"-X"_s, u"-At"_s, u"-d"_s, ravstat::test::serverDatabaseDsn(database, ReportRole), u"-c"_s,
                                      u"select %1(pid) from pg_stat_activity "
                                      "where usename = current_user and pid <> pg_backend_pid()"_s.arg(function)});
                QVERIFY(psql.waitForFinished(30000));
                const QString said = QString::fromUtf8(psql.readAllStandardError());
                QVERIFY2(psql.exitCode() != 0 && said.contains(u"permission denied for function "_s + function),
                         qPrintable(database + u": "_s + said));
            }
        }
    }

    void rightChecked_data() { ravstat::test::addEngineRows(); }
    void rightChecked()
    {
        QFETCH(Engine, engine);
        QVERIFY(installFixture(engine));
        grantRights({u"7000"_s});
        {
            ravstat::test::BoxRecorder boxes;
            frmSqlReport window;
            QVERIFY(!window.isLoaded());
            QCOMPARE(boxes.texts(), QStringList{u"您没有使用该功能[7001]的权限！"_s});
        }
        grantRights({u"7001"_s});
        frmSqlReport window;
        QVERIFY(window.isLoaded());
        // the right is taken away while the window is open: the next run is refused
        grantRights({u"7000"_s});
        ravstat::test::BoxRecorder boxes;
        window.txtSql().setPlainText(u"SELECT id FROM sqlrep_t"_s);
        window.button(u"go"_s).trigger();
        QCOMPARE(boxes.texts(), QStringList{u"您没有使用该功能[7001]的权限！"_s});
        QCOMPARE(window.txtSql().toPlainText(), u"SELECT id FROM sqlrep_t"_s);
        QCOMPARE(window.spdReport().maxRows(), 50);
    }
};

RAVSTAT_TEST(TestSqlReport);
#include "tst_sqlreport.moc"
