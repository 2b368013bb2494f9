/*
 * Puts the program into an error state, calls LIB_ShowError() and checks what the user sees, what
 * the log holds and what is left in the error globals. The state comes either from setState(),
 * which writes the globals directly, or from statements that really fail on a test database.
 * LogFolder and BoxRecorder stand in for the log and the user, so both have to exist before the
 * reporter runs. After a report the class is 0 and the description and procedure are empty, while
 * the number keeps its value. Several tests then make the reporter itself meet trouble, such as a
 * missing log folder or a reconnection that fails.
 */
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "platform/RuntimeError.h"
#include "support/BoxRecorder.h"
#include "support/Catalogue.h"
#include "support/LogFolder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QTest>

using namespace ravstat::test;

namespace {

// Number and description are set independently, so a row has to keep them consistent itself, such
// as 942 with a text that starts with ORA-00942.
void setState(qint32 errClass, qint32 number, const QString &description, const QString &proc)
{
    g_lErrClass = errClass;
    g_lErrNumber = number;
    g_strErrDescription = description;
    g_strErrProc = proc;
}

// The duplicate rows share class and number, so the constraint name in this text is all that can
// select their message. dup("PK_READER_CERT") gives "ORA-00001: unique constraint
// (LIB.PK_READER_CERT) violated".
QString dup(const char *name)
{
    return QStringLiteral("ORA-00001: unique constraint (LIB.%1) violated").arg(QLatin1StringView(name));
}

// The counterpart for a record that others still refer to. Here too the name in parentheses
// decides the message, this time by the part that follows _RE.
QString child(const char *name)
{
    return QStringLiteral("ORA-02292: integrity constraint (LIB.%1) violated - child record found")
        .arg(QLatin1StringView(name));
}

} // namespace

class TestLibError : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        loadCommonCatalogue();
        // Both states need clearing: with class 0 the reporter turns to the run-time error, so one
        // left by an earlier row would be reported in this one.
        platform::clearRuntimeError();
        setState(0, 0, QString(), QString());
    }

    // A failure recorded in the error state: the box, the log lines, the state afterwards.
    void report_data()
    {
        QTest::addColumn<int>("errClass");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("icon");
        const int stop = QMessageBox::Critical;

        const QString missing = QStringLiteral("ORA-00942: table or view does not exist");
        QTest::newRow("select on a missing table")
            << ERR_CLASS_SELECT << 942 << missing
            << QStringLiteral("数据库操作失败，详细信息已写入日志文件。") << stop;
        // A number of -1 stands for a failure without a server number. It gets the same general
        // message as an ORA number that has no message of its own.
        QTest::newRow("statement without an ORA number")
            << ERR_CLASS_EXECUTE << -1 << QStringLiteral("Invalid procedure call or argument")
            << QStringLiteral("数据库操作失败，详细信息已写入日志文件。") << stop;
        QTest::newRow("duplicate bar code") << ERR_CLASS_EXECUTE << 1 << dup("INDI_BARCODE_IDX")
                                            << QStringLiteral("条码号重复!") << stop;
        // PK_ASORD_CATA, the key of the next row, is the beginning of this name, yet the messages
        // differ. A search for the shorter name must therefore not win over the longer one.
        QTest::newRow("duplicate PK_ASORD_CATA_DETL")
            << ERR_CLASS_EXECUTE << 1 << dup("PK_ASORD_CATA_DETL") << QStringLiteral("征订号重复!")
            << stop;
        QTest::newRow("duplicate PK_ASORD_CATA") << ERR_CLASS_EXECUTE << 1 << dup("PK_ASORD_CATA")
                                                 << QStringLiteral("征订目录重复!") << stop;
        QTest::newRow("duplicate PK_READER_CERT") << ERR_CLASS_EXECUTE << 1 << dup("PK_READER_CERT")
                                                  << QStringLiteral("读者条码号重复!") << stop;
        // Covers two things: the name is matched without regard to case, and PK_READER is kept
        // apart from PK_READER_CERT, which it begins.
        QTest::newRow("duplicate pk_reader in lower case")
            << ERR_CLASS_EXECUTE << 1 << dup("pk_reader") << QStringLiteral("读者证件号重复!") << stop;
        QTest::newRow("duplicate PK_LOCATION_FUND_DETL")
            << ERR_CLASS_EXECUTE << 1 << dup("PK_LOCATION_FUND_DETL") << QStringLiteral("订户经费重复!")
            << stop;
        // A unique key without a message of its own falls back to the general text for duplicates.
        QTest::newRow("duplicate of another key") << ERR_CLASS_EXECUTE << 1 << dup("PK_STAT_TYPE_CODE")
                                                  << QStringLiteral("数据重复，不能保存！") << stop;
        QTest::newRow("record referenced, MARC after _RE")
            << ERR_CLASS_EXECUTE << 2292 << child("FK_CALL_NO_LST_RE_MARC")
            << QStringLiteral("该MARC已经被相关记录引用!") << stop;
        QTest::newRow("record referenced, item")
            << ERR_CLASS_EXECUTE << 2292 << child("fk_lend_lst_re_item")
            << QStringLiteral("该财产已经被相关记录引用!") << stop;
        // _RE occurs three times in this name, twice as the start of _READER; the reader message
        // is due all the same.
        QTest::newRow("record referenced, reader")
            << ERR_CLASS_EXECUTE << 2292 << child("FK_READER_CERT_RE_READER")
            << QStringLiteral("该读者已经被相关记录引用!") << stop;
        // MARC stands before _RE here, which names the referring side, so the general message is
        // expected and not the one for MARC.
        QTest::newRow("record referenced, MARC only before _RE")
            << ERR_CLASS_EXECUTE << 2292 << child("FK_MARC_DATA_RE_DOC")
            << QStringLiteral("该记录已被其他数据引用，不能删除！") << stop;
        // Shares its class with the missing table above but not its message: number 54 has to be
        // recognised before the general text for a failed select applies.
        QTest::newRow("record locked")
            << ERR_CLASS_SELECT << 54
            << QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired")
            << QStringLiteral("该记录已经被锁定!") << stop;
    }
    void report()
    {
        QFETCH(int, errClass);
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(QString, shown);
        QFETCH(int, icon);

        LogFolder log;
        BoxRecorder boxes;
        const QString sql = QStringLiteral("select * from nowhere");
        // The reporter takes the statement from this global and logs it as the second line, after
        // the description.
        g_strSQL = sql;
        setState(errClass, number, description, QStringLiteral("LIB_DB_Select"));
        // Set so that the last check can show that the reporter takes the wait cursor away;
        // otherwise it would stay over the message and beyond.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);

        QCOMPARE(LIB_ShowError(), 0);

        QCOMPARE(boxes.texts(), QStringList{shown});
        QCOMPARE(int(boxes.boxes().first().icon), icon);
        QCOMPARE(boxes.boxes().first().title, LibraryName);
        // Two lines in this order, and no third one.
        QCOMPARE(log.texts(), (QStringList{description, sql}));
        QCOMPARE(g_lErrClass, 0);
        // The number outlives the reset that clears the class, description and procedure, so it
        // can still be read after the report.
        QCOMPARE(g_lErrNumber, number);
        QCOMPARE(g_strErrDescription, QString());
        QCOMPARE(g_strErrProc, QString());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Run-time errors of a window (class 0), and the classes that log one line.
    void oneLine_data()
    {
        QTest::addColumn<int>("errClass");
        QTest::addColumn<int>("runtimeNumber");
        QTest::addColumn<QString>("runtimeDescription");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("logged");
        QTest::newRow("run-time error 5") << 0 << 5 << QStringLiteral("Invalid procedure call")
                                          << QStringLiteral("无效的过程调用或参数！")
                                          << QStringLiteral("Invalid procedure call");
        QTest::newRow("run-time error 6") << 0 << 6 << QStringLiteral("Overflow")
                                          << QStringLiteral("数值溢出！") << QStringLiteral("Overflow");
        QTest::newRow("other run-time error") << 0 << 13 << QStringLiteral("Type mismatch")
                                              << QStringLiteral("程序运行出错，详细信息已写入日志文件。")
                                              << QStringLiteral("Type mismatch");
        // Even with nothing recorded the user gets a box, and the log gets one line, which is
        // empty.
        QTest::newRow("empty state, no run-time error")
            << 0 << 0 << QString() << QStringLiteral("程序运行出错，详细信息已写入日志文件。") << QString();
        // For this class and the next the logged text comes from the stored description, while the
        // run-time error stays at number 0.
        QTest::newRow("connection") << ERR_CLASS_CONNECT << 0 << QString()
                                    << QStringLiteral("与数据库连接失败，启动失败！")
                                    << QStringLiteral("stored description");
        QTest::newRow("log file") << ERR_CLASS_LOGFILE << 0 << QString()
                                  << QStringLiteral("系统运行出错，请与系统管理员联系！")
                                  << QStringLiteral("stored description");
    }
    void oneLine()
    {
        QFETCH(int, errClass);
        QFETCH(int, runtimeNumber);
        QFETCH(QString, runtimeDescription);
        QFETCH(QString, shown);
        QFETCH(QString, logged);

        LogFolder log;
        BoxRecorder boxes;
        // A statement is present on purpose: these classes must not log it, so a second line in
        // the log fails the test.
        g_strSQL = QStringLiteral("select 1 from dual");
        // For class 0 the state stays as init() left it, which makes the run-time error the one
        // source of the message.
        if (errClass != 0)
            setState(errClass, 76, QStringLiteral("stored description"), QStringLiteral("proc"));
        platform::setRuntimeError(runtimeNumber, runtimeDescription);
        QStringList loggedWhenShown; // the line is there before anyone clicks OK
        boxes.onShown([&] { loggedWhenShown = log.texts(); });

        QCOMPARE(LIB_ShowError(), 0);

        QCOMPARE(boxes.texts(), QStringList{shown});
        QCOMPARE(loggedWhenShown, QStringList{logged});
        QCOMPARE(int(boxes.boxes().first().icon), int(QMessageBox::Critical));
        // the connection message has no kind letter: shown whole and without a beep
        QCOMPARE(boxes.boxes().first().beeped, errClass != ERR_CLASS_CONNECT);
        QCOMPARE(log.texts(), QStringList{logged});
        QCOMPARE(g_lErrClass, 0);
        // The run-time error is used up by the report as well; otherwise the next call with class
        // 0 would show it again.
        QCOMPARE(platform::currentRuntimeError().number, 0);
    }

    // This one run-time error is passed over: no box, no log line, and -1 in place of the 0 that a
    // report returns. It is cleared nevertheless, so it cannot turn up in a later report.
    void windowAlreadyUnloaded()
    {
        LogFolder log;
        BoxRecorder boxes;
        platform::setRuntimeError(platform::RuntimeErrorObjectUnloaded, QStringLiteral("unloaded"));
        QCOMPARE(LIB_ShowError(), -1);
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY(log.texts().isEmpty());
        QCOMPARE(platform::currentRuntimeError().number, 0);
    }

    // The reporter's own log write fails: the failure is cleared, neither shown nor logged.
    void logFolderMissing()
    {
        LogFolder log;
        // The folder goes while the log still points to it, so the write inside the reporter has
        // to fail.
        QVERIFY(log.removeLogFolder());
        BoxRecorder boxes;
        setState(ERR_CLASS_SELECT, 942, QStringLiteral("ORA-00942: table or view does not exist"),
                 QStringLiteral("LIB_DB_Select"));
        QCOMPARE(LIB_ShowError(), 0);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("数据库操作失败，详细信息已写入日志文件。")});
        QCOMPARE(g_lErrClass, 0);
        // Still 942: the failed write has not put a number of its own in place of the reported
        // one.
        QCOMPARE(g_lErrNumber, 942);
        QCOMPARE(g_strErrDescription, QString());
        QCOMPARE(g_strErrProc, QString());
    }

    // A reconnection that fails, then the user gives up: the log still holds the failure that
    // was reported, not what the attempt left behind.
    void reconnectionDeclined_data()
    {
        // The answers are used up in the order in which the boxes appear, one for each text in the
        // shown column.
        QTest::addColumn<QList<BoxAnswer>>("answers");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("attempts");
        const QString lost = QStringLiteral("网络非正常中断，重新连接数据库？");
        const QString failed = QStringLiteral("数据库连接失败，重新连接数据库？");
        QTest::newRow("cancel at once") << QList<BoxAnswer>{BoxAnswer::Cancel} << QStringList{lost}
                                        << 0;
        QTest::newRow("Esc at once") << QList<BoxAnswer>{BoxAnswer::Escape} << QStringList{lost}
                                     << 0;
        // Enter and Ok each start an attempt and Cancel ends the questions, so two attempts go
        // with three boxes: one for the lost connection and one after each failure.
        QTest::newRow("two failed attempts")
            << QList<BoxAnswer>{BoxAnswer::Enter, BoxAnswer::Ok, BoxAnswer::Cancel}
            << QStringList{lost, failed, failed} << 2;
    }
    void reconnectionDeclined()
    {
        QFETCH(QList<BoxAnswer>, answers);
        QFETCH(QStringList, shown);
        QFETCH(int, attempts);

        LogFolder log;
        BoxRecorder boxes;
        boxes.answer(answers);
        // a database that cannot be opened
        g_strDbName = QStringLiteral("sqlite:") + log.path() + QStringLiteral("/no/such/folder/lib.db");
        const QString sql = QStringLiteral("insert into reader(cert_id) values('1')");
        g_strSQL = sql;
        const QString lost = QStringLiteral("ORA-03114: not connected to ORACLE");
        setState(ERR_CLASS_EXECUTE, 3114, lost, QStringLiteral("LIB_DB_Execute"));
        // An arbitrary value that no attempt here leaves behind. Finding 99 afterwards proves that
        // no connection was tried, while a failed attempt leaves -1.
        g_nRetCode = 99;

        QCOMPARE(LIB_ShowError(), 0);

        QCOMPARE(boxes.texts(), shown);
        QCOMPARE(log.texts(), (QStringList{lost, sql}));
        // The cast is needed because QCOMPARE wants both sides of one type and the conditional
        // expression yields an int.
        QCOMPARE(g_nRetCode, qint16(attempts == 0 ? 99 : -1));
        QCOMPARE(g_lErrClass, 0);
        QCOMPARE(g_lErrNumber, 3114);
    }

    // Real failures of the server on each engine, as the reporter tells them apart.
    void serverFailures_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("shown");
        // The engine is part of each row name, which keeps the names distinct when several engines
        // are tested.
        for (Engine engine : testEngines()) {
            QTest::addRow("%s: select on a missing table", engineName(engine))
                << engine << QStringLiteral("select * from no_such_table") << 942
                << QStringLiteral("数据库操作失败，详细信息已写入日志文件。");
            // P2 is new and B1 is taken, so just the bar code can clash. The next row turns this
            // round with P1 and B2, which leaves one possible message for each.
            QTest::addRow("%s: duplicate bar code", engineName(engine))
                << engine
                << QStringLiteral("insert into indi_acct (prop_no, marc_rec_no, bar_code) "
                                  "values ('P2', '0000000001', 'B1')")
                << 1 << QStringLiteral("条码号重复!");
            QTest::addRow("%s: duplicate property number", engineName(engine))
                << engine
                << QStringLiteral("insert into indi_acct (prop_no, marc_rec_no, bar_code) "
                                  "values ('P1', '0000000001', 'B2')")
                << 1 << QStringLiteral("财产号重复!");
            // R1 cannot go because the card C1, inserted by the test, still refers to it.
            QTest::addRow("%s: reader still referenced", engineName(engine))
                << engine << QStringLiteral("delete from reader where cert_id = 'R1'") << 2292
                << QStringLiteral("该读者已经被相关记录引用!");
        }
    }
    void serverFailures()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, sql);
        QFETCH(int, number);
        QFETCH(QString, shown);

        LogFolder log;
        QVERIFY(connectFreshLibrary(engine));
        // The order matters: reader R1 has to exist before the reader_cert row that refers to it.
        QVERIFY(executeAll({
            QStringLiteral("insert into marc (marc_rec_no) values ('0000000001')"),
            QStringLiteral("insert into reader (cert_id) values ('R1')"),
            QStringLiteral("insert into reader_cert (redr_cert_id, cert_id) values ('C1', 'R1')"),
            QStringLiteral("insert into indi_acct (prop_no, marc_rec_no, bar_code) "
                           "values ('P1', '0000000001', 'B1')"),
        }));

        // Created after the setup, so the beep counted below belongs to the failing statement.
        BoxRecorder boxes;
        g_strSQL = sql;
        const bool select = sql.startsWith(QStringLiteral("select"));
        // Selects and other statements go through different calls, and each call records its own
        // error class.
        QCOMPARE(select ? LIB_DB_Select(g_strSQL, g_arrResult) : LIB_DB_Execute(g_strSQL), -1);
        QCOMPARE(g_lErrClass, select ? ERR_CLASS_SELECT : ERR_CLASS_EXECUTE);
        QCOMPARE(g_lErrNumber, number);
        // Copied now because LIB_ShowError() empties the global, and the log is compared with this
        // text afterwards.
        const QString description = g_strErrDescription;
        // The number is padded to five digits, so 942 gives ORA-00942 and 1 gives ORA-00001. Each
        // engine has to deliver its failures in this form, since the reporter reads constraint
        // names from it.
        QVERIFY2(description.startsWith(QStringLiteral("ORA-%1").arg(number, 5, 10, QLatin1Char('0'))),
                 qPrintable(description));
        // The beep comes from the failing call itself, before anything is reported.
        QCOMPARE(boxes.beeps(), 1);

        QCOMPARE(LIB_ShowError(), 0);
        QCOMPARE(boxes.texts(), QStringList{shown});
        QCOMPARE(log.texts(), (QStringList{description, sql}));
    }

    // The number is that of the call that failed, even when it never reached the server.
    void numberOfTheFailingCall_data() { addEngineRows(); }
    void numberOfTheFailingCall()
    {
        QFETCH(Engine, engine);
        LogFolder log;
        QVERIFY(connectFreshLibrary(engine));
        QVERIFY(executeAll({QStringLiteral("insert into marc (marc_rec_no) values ('0000000001')")}));

        BoxRecorder boxes;
        // Repeats the insert from the setup, which leaves number 1 behind for the next call to
        // overwrite.
        QCOMPARE(LIB_DB_Execute(QStringLiteral("insert into marc (marc_rec_no) values ('0000000001')")), -1);
        QCOMPARE(g_lErrNumber, 1);
        // not reported; the next call fails before it reaches the server
        g_strSQL = QStringLiteral("xt_log_detl");
        QCOMPARE(LIB_DB_CallProc(g_strSQL), -1);
        // Had the 1 of the duplicate survived, the box below could show the message for duplicates
        // instead of the general one.
        QCOMPARE(g_lErrNumber, -1);
        QCOMPARE(LIB_ShowError(), 0);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("数据库操作失败，详细信息已写入日志文件。")});

        // a call that succeeds leaves no server error behind for the next client-side failure
        QCOMPARE(LIB_DB_Execute(QStringLiteral("delete from marc where marc_rec_no = '0000000001'")), 0);
        QCOMPARE(LIB_DB_CallProc(QStringLiteral("nothing")), -1);
        QCOMPARE(g_lErrNumber, -1);
        LIB_ShowError();
    }

    // The connection is lost while the server is down; the first reconnection fails, the
    // server comes back, the second succeeds.
    void reconnectionToARestartedServer()
    {
        // The test stops and starts a server, so it runs just where the environment provides the
        // means to do that.
        if (pgServerControl().isEmpty())
            QSKIP("needs RAVSTAT_TEST_PG and RAVSTAT_TEST_PG_CTL, a server the test may stop");
        LogFolder log;
        QVERIFY(connectFreshLibrary(Engine::Postgres));

        // Stopped after connecting, so that an open session loses its server.
        QVERIFY(runPgServerControl(QStringLiteral("stop")));
        // A failed check returns from the test at once. The destructor brings the server back on
        // that path too, so later tests find it running; after a full run it is a second start,
        // and its result is ignored.
        struct Restart
        {
            ~Restart() { runPgServerControl(QStringLiteral("start")); }
        } restartAtEnd;

        const QString sql = QStringLiteral("select msg_id from msg_mst");
        g_strSQL = sql;
        QCOMPARE(LIB_DB_Select(g_strSQL, g_arrResult), -1);
        // Which number appears depends on how the loss is noticed; each of these four must lead to
        // the offer to reconnect.
        const QList<qint32> lost{28, 1041, 3113, 3114};
        QVERIFY2(lost.contains(g_lErrNumber), qPrintable(g_strErrDescription));
        // Number and description are kept here because the reconnection and the report both change
        // the state they are later compared with.
        const qint32 number = g_lErrNumber;
        const QString description = g_strErrDescription;

        BoxRecorder boxes;
        boxes.onShown([&boxes] {
            // The count includes the box being shown. The first attempt thus meets a stopped
            // server, and the server starts while the second question is open, in time for the
            // second attempt. A failing QVERIFY leaves just the lambda, not the test.
            if (boxes.boxes().size() == 2)
                QVERIFY(runPgServerControl(QStringLiteral("start")));
        });
        QCOMPARE(LIB_ShowError(), 0);

        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("网络非正常中断，重新连接数据库？"),
                                             QStringLiteral("数据库连接失败，重新连接数据库？"),
                                             QStringLiteral("数据库连接成功！")}));
        QCOMPARE(int(boxes.boxes().at(2).icon), int(QMessageBox::Information));
        // 0 tells of a successful reconnection, where the declined case leaves -1 after its failed
        // attempts.
        QCOMPARE(g_nRetCode, qint16(0));
        // the log tells the failure that was reported, not what the reconnection left
        QCOMPARE(log.texts(), (QStringList{description, sql}));
        QCOMPARE(g_lErrClass, 0);
        QCOMPARE(g_lErrNumber, number);
        // The same select that failed at the start now works, so the new connection is usable and
        // not merely announced.
        QCOMPARE(LIB_DB_Select(QStringLiteral("select msg_id from msg_mst"), g_arrResult), 0);
    }
};

RAVSTAT_TEST(TestLibError);
#include "tst_liberror.moc"
