// The report builder: the statement taken from the editor, the read-only report connection
// on each engine, and the window driven as a worker would.

#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/DoEvents.h"
#include "sqlreport/ReportConnection.h"
#include "sqlreport/SqlStatement.h"
#include "sqlreport/frmSqlReport.h"
#include "support/BoxRecorder.h"
#include "support/Catalogue.h"
#include "support/Pictures.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"

#include <QAction>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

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
    return ravstat::test::executeAll(statements);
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

    void breakAndCloseDuringFetch_data() { ravstat::test::addEngineRows(); }
    void breakAndCloseDuringFetch()
    {
        QFETCH(Engine, engine);
        QVERIFY(readyToRun(engine));
        ravstat::test::BoxRecorder boxes;
        frmSqlReport window;
        window.show();
        window.txtSql().setPlainText(u"SELECT id FROM sqlrep_t ORDER BY id"_s);
        int yields = 0;
        bool executeOffWhileFetching = false;
        platform::ui::setDoEventsHook([&] {
            if (++yields == 2) {
                executeOffWhileFetching = !window.button(u"go"_s).isEnabled()
                    && !window.button(u"save"_s).isEnabled() && !window.button(u"print"_s).isEnabled();
                window.button(u"break"_s).trigger();
            }
        });
        window.button(u"go"_s).trigger();
        QVERIFY(executeOffWhileFetching);
        QCOMPARE(window.spdReport().maxRows(), 2);
        QCOMPARE(window.panelText(1), u"共检索出：2行"_s);
        QVERIFY(window.button(u"print"_s).isEnabled());

        // closing during a fetch waits for the fetch to stop, then closes
        auto *closing = new frmSqlReport;
        closing->setAttribute(Qt::WA_DeleteOnClose);
        closing->show();
        QPointer<frmSqlReport> guard = closing;
        closing->txtSql().setPlainText(u"SELECT id FROM sqlrep_t"_s);
        yields = 0;
        platform::ui::setDoEventsHook([&] {
            if (++yields == 1)
                QVERIFY(!closing->close());
        });
        closing->button(u"go"_s).trigger();
        QCOMPARE(yields, 1);
        QTRY_VERIFY(guard.isNull());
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
