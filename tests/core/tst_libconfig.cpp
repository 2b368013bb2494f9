/*
 * Checks the reading of ravlen.ini, the folder table, the scrambling of the ini password and the
 * values given by LIB_GetSysVar(). LIB_ReadIniFile() takes a folder and fills g_strDbName,
 * g_strDbUser, g_strDbPassword and g_arrPaths; LIB_GetSysVar() later answers from such globals or
 * from the server's clock. Tests of path keys therefore read the ini folder first, and tests of
 * clock keys connect first, except the one that wants the failure. One test replaces a procedure
 * in the shared registry and has to put it back.
 */
#include "core/LibConfig.h"
#include "core/LibWorker.h"
#include "platform/db/Procedures.h"
#include "platform/text/CodePage.h"
#include "support/BoxRecorder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reading goes in two steps: LIB_SERVER in [LIB-DATA] names the section that holds the connection
// values. PWD is stored scrambled; "i[Uh" stands for "abb".
const QString CompleteIni = QStringLiteral(
    "[LIB-DATA]\r\n"
    "LIB_SERVER=Oracle_Server\r\n"
    "[Oracle_Server]\r\n"
    "DRIVER=Oracle\r\n"
    "DSN=sqlite:demo.db\r\n"
    "SERVER=libsrv\r\n"
    "UID=lib\r\n"
    "PWD=i[Uh\r\n"
    "DATABASE=lib\r\n");

} // namespace

class TestLibConfig : public QObject
{
    Q_OBJECT

private slots:
    // Whatever cannot be read is expected as an empty string, never as an error code or an old
    // value.
    void readIniFile_data()
    {
        QTest::addColumn<QString>("ini"); // null: no file
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("password");
        const QString dsn = QStringLiteral("sqlite:demo.db");
        const QString uid = QStringLiteral("lib");
        QTest::newRow("complete") << CompleteIni << dsn << uid << QStringLiteral("abb");
        QTest::newRow("file missing") << QString() << QString() << QString() << QString();
        // The section named does not exist. The reader must not fall back on [Oracle_Server],
        // although that one is there.
        QTest::newRow("server section missing")
            << QStringLiteral("[LIB-DATA]\r\nLIB_SERVER=Elsewhere\r\n[Oracle_Server]\r\nDSN=x\r\n")
            << QString() << QString() << QString();
        QTest::newRow("no LIB-DATA section")
            << QStringLiteral("[Oracle_Server]\r\nDSN=x\r\n") << QString() << QString() << QString();
        // Missing keys leave only their own values empty; the DSN is still taken.
        QTest::newRow("incomplete: no UID and PWD")
            << QStringLiteral("[LIB-DATA]\r\nLIB_SERVER=Oracle_Server\r\n[Oracle_Server]\r\nDSN=x\r\n")
            << QStringLiteral("x") << QString() << QString();
        // Values are cut at 255 characters, so 300 go in and 255 come out.
        QTest::newRow("DSN of 300 characters")
            << QStringLiteral("[LIB-DATA]\r\nLIB_SERVER=s\r\n[s]\r\nDSN=%1\r\n").arg(QString(300, u'd'))
            << QString(255, u'd') << QString() << QString();
        // Section and key names are matched without regard to case, and a Chinese section name
        // must be found too.
        QTest::newRow("chinese section name, other case of keys")
            << QStringLiteral("[lib-data]\r\nlib_server=图书馆\r\n[图书馆]\r\ndsn=%1\r\nuid=%2\r\n")
                   .arg(dsn, uid)
            << dsn << uid << QString();
        // The stored text differs from "i[Uh" in its check character alone, and the whole password
        // is dropped.
        QTest::newRow("wrong check character")
            << QStringLiteral("[LIB-DATA]\r\nLIB_SERVER=s\r\n[s]\r\nPWD=i[Vh\r\n") << QString()
            << QString() << QString();
    }
    void readIniFile()
    {
        QFETCH(QString, ini);
        QFETCH(QString, dsn);
        QFETCH(QString, uid);
        QFETCH(QString, password);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (!ini.isNull()) {
            QFile file(dir.filePath(QStringLiteral("ravlen.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is written in GBK, the encoding the reader expects; the row with the
            // Chinese section name depends on it.
            file.write(platform::text::toGbk(ini));
        }
        // Old values in all three globals show that the reader clears them even when there is no
        // file.
        g_strDbName = g_strDbUser = g_strDbPassword = QStringLiteral("stale");
        // The result is 0 in every row, also without a file, so a caller learns about missing
        // settings only from the empty values.
        QCOMPARE(LIB_ReadIniFile(dir.path()), 0);
        QCOMPARE(g_strDbName, dsn);
        QCOMPARE(g_strDbUser, uid);
        QCOMPARE(g_strDbPassword, password);
    }

    void folderTable()
    {
        QCOMPARE(LIB_ReadIniFile(QStringLiteral("/opt/RavStat")), 0);
        const QString p = QStringLiteral("/opt/RavStat/");
        // The position in the table is part of the contract, since entries are reached by index.
        // Each path ends with "/", so a file name can be added directly.
        const std::array<QString, 11> expected = {
            p,
            p + QStringLiteral("BIN/"),
            p + QStringLiteral("DOC/"),
            p + QStringLiteral("CFG/"),
            p + QStringLiteral("LOG/"),
            p + QStringLiteral("TMP/"),
            p + QStringLiteral("DAT/"),
            p + QStringLiteral("CFG/BM/BaseParam/"),
            p + QStringLiteral("CFG/BM/CardParam/"),
            p + QStringLiteral("CFG/BM/Template/"),
            p + QStringLiteral("CFG/BM/Z3950/"),
        };
        for (size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(g_arrPaths[i], expected[i]);
        // a folder given with its trailing "/" gives the same table
        QCOMPARE(LIB_ReadIniFile(p), 0);
        // The root must not end in a doubled "/".
        QCOMPARE(g_arrPaths[0], p);
    }

    // Worked out by hand with the scrambler's constants: group size 4, range '!'..'~',
    // offsets 7 and 19, a check character when the code modulo 5 is 3 or more.
    void scrambler_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("stored");
        // Characters are shifted by +7 and -7 in turn: a (97) gives h (104), b (98) gives [ (91),
        // the next b gives i (105). Only 104 leaves 4 modulo 5, so a check character 19 lower, U
        // (85), follows it. The run "hU[i" is one group of four and is stored reversed as "i[Uh".
        QTest::newRow("one group of four") << QStringLiteral("abb") << QStringLiteral("i[Uh");
        // The run is "hU[hU[". Groups are counted in stored characters, check characters included,
        // so "hU[h" becomes "h[Uh" and the rest "U[" becomes "[U".
        QTest::newRow("a group and a shorter one") << QStringLiteral("abab")
                                                   << QStringLiteral("h[Uh[U");
        QTest::newRow("shorter than a group") << QStringLiteral("ab") << QStringLiteral("[Uh");
        // 126 + 7 is 133, beyond '~', and wraps by the 94 characters of the range to 39, the
        // apostrophe. 39 modulo 5 is 4, so a check follows: 39 - 19 is 20, which wraps up to 114,
        // r. Reversed, that is "r'".
        QTest::newRow("wraps at the top of the range") << QStringLiteral("~") << QStringLiteral("r'");
        // 33 + 7 is 40, "(", which divides by 5 and so takes no check character.
        QTest::newRow("bottom of the range") << QStringLiteral("!") << QStringLiteral("(");
        // The code is 20013, which leaves 3 modulo 5. The check is due, but neither character is
        // shifted outside the range, so the same one appears twice.
        QTest::newRow("outside the range unchanged, code calls for a check")
            << QStringLiteral("中") << QStringLiteral("中中");
        QTest::newRow("empty") << QString() << QString();
    }
    void scrambler()
    {
        QFETCH(QString, password);
        QFETCH(QString, stored);
        QCOMPARE(LIB_ScrambleIniPassword(password), stored);
        QCOMPARE(LIB_UnscrambleIniPassword(stored), password);
    }

    // Every beginning of the text is tried, from empty to all 16 characters, so lengths on both
    // sides of a full group occur. The blank lies just below the range and must come back
    // unchanged.
    void scramblerRoundTrip()
    {
        const QString password = QStringLiteral("Pa55w0rd!xyz~ {}");
        for (qsizetype n = 0; n <= password.size(); ++n) {
            const QString part = password.left(n);
            QCOMPARE(LIB_UnscrambleIniPassword(LIB_ScrambleIniPassword(part)), part);
        }
    }

    void unscrambleFaults_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        // A check character that does not fit gives an empty password, not a partly decoded one.
        QTest::newRow("wrong check character") << QStringLiteral("i[Vh") << QString();
        // h (104) calls for a check character, but the text ends there. This is tolerated and the
        // character is still decoded.
        QTest::newRow("ends where a check character is due") << QStringLiteral("h")
                                                             << QStringLiteral("a");
    }
    void unscrambleFaults()
    {
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QCOMPARE(LIB_UnscrambleIniPassword(stored), password);
    }

    // Keys answered without a connection. A number that is not a key gives an empty string, not an
    // invalid QVariant, and a negative one is no exception.
    void sysVarWithoutServer_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariant>("expected");
        const QString p = QStringLiteral("/opt/RavStat/");
        QTest::newRow("4 worker") << 4 << QVariant(QStringLiteral("0001"));
        QTest::newRow("8 true") << 8 << QVariant(true);
        QTest::newRow("12 DOC") << 12 << QVariant(p + QStringLiteral("DOC/"));
        QTest::newRow("13 TMP") << 13 << QVariant(p + QStringLiteral("TMP/"));
        QTest::newRow("14 CFG") << 14 << QVariant(p + QStringLiteral("CFG/"));
        QTest::newRow("15 LOG") << 15 << QVariant(p + QStringLiteral("LOG/"));
        QTest::newRow("17 BaseParam") << 17 << QVariant(p + QStringLiteral("CFG/BM/BaseParam/"));
        QTest::newRow("2 not a key") << 2 << QVariant(QString());
        QTest::newRow("16 not a key") << 16 << QVariant(QString());
        QTest::newRow("-1 not a key") << -1 << QVariant(QString());
    }
    void sysVarWithoutServer()
    {
        QFETCH(int, key);
        QFETCH(QVariant, expected);
        // The path keys read the folder table, so it has to be filled before they are asked.
        QCOMPARE(LIB_ReadIniFile(QStringLiteral("/opt/RavStat")), 0);
        g_strWorkerNo = QStringLiteral("0001");
        QCOMPARE(LIB_GetSysVar(key), expected);
    }

    // The server's own clock, asked at every call.
    void serverClock_data() { ravstat::test::addEngineRows(); }
    void serverClock()
    {
        QFETCH(ravstat::test::Engine, engine);
        QVERIFY(ravstat::test::connectFreshLibrary(engine));
        // Key 0 gives the server's text as it stands, date and time with nothing between them; key
        // 1 gives the date alone and key 9 puts a blank between the two.
        const QString raw = LIB_GetSysVar(0).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d\\d\\d:\\d\\d:\\d\\d$"))
                     .match(raw).hasMatch(),
                 qPrintable(raw));
        QCOMPARE(g_strServerDateTime, raw);
        const QString date = LIB_GetSysVar(1).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$")).match(date).hasMatch(),
                 qPrintable(date));
        const QString stamp = LIB_GetSysVar(9).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                     .match(stamp).hasMatch(),
                 qPrintable(stamp));
        // Only the first ten characters can be compared: they are the date in both forms, while
        // the raw text lacks the blank.
        QCOMPARE(g_strServerDateTime.left(10), stamp.left(10));
    }

    // Texts a server may give: the date directly followed by the time, or with a blank
    // between them. The workstation's own date plays no part.
    void serverText_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("last second of a day") << QStringLiteral("2024-03-0523:59:59")
                                              << QStringLiteral("2024-03-05")
                                              << QStringLiteral("2024-03-05 23:59:59");
        QTest::newRow("already with a blank") << QStringLiteral("2024-03-05 00:00:01")
                                              << QStringLiteral("2024-03-05")
                                              << QStringLiteral("2024-03-05 00:00:01");
    }
    void serverText()
    {
        QFETCH(QString, server);
        QFETCH(QString, date);
        QFETCH(QString, stamp);
        QVERIFY(ravstat::test::connectFreshLibrary(ravstat::test::Engine::Sqlite));
        // A copy is taken before the name is registered again, because the pointer from
        // findProcedure() need not still lead to the original afterwards.
        const platform::db::Procedure original = *platform::db::findProcedure(QStringLiteral("SYS_GetServerDate"));
        platform::db::registerProcedure(QStringLiteral("SYS_GetServerDate"),
                                        [server](platform::db::ProcedureCall &call) {
                                            // The procedure hands its text back through its first
                                            // parameter; true reports success.
                                            call.parameter(0)->setValue(server);
                                            return true;
                                        });
        // All three keys are read and the original procedure is put back before anything is
        // compared. A failing QCOMPARE leaves the function at once and would otherwise leave the
        // fixed clock registered for later tests.
        const QVariant raw = LIB_GetSysVar(0);
        const QVariant day = LIB_GetSysVar(1);
        const QVariant withBlank = LIB_GetSysVar(9);
        platform::db::registerProcedure(QStringLiteral("SYS_GetServerDate"), original);
        QCOMPARE(raw, QVariant(server));
        QCOMPARE(day, QVariant(date));
        QCOMPARE(withBlank, QVariant(stamp));
    }

    // The server date fails (and is reported by LIB_GetServerDate): every clock key is empty.
    void serverClockFails()
    {
        // Without a database object the server cannot be asked, which forces the failure.
        g_oraDatabase.reset();
        ravstat::test::BoxRecorder boxes;
        for (int key : {0, 1, 9})
            QCOMPARE(LIB_GetSysVar(key), QVariant(QString()));
        // One box for each of the three keys: a failure is not remembered, so every call tries
        // again and reports again.
        QCOMPARE(boxes.boxes().size(), 3);
    }
};

RAVSTAT_TEST(TestLibConfig);
#include "tst_libconfig.moc"
