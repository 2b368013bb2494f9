/*
 * Exercises two logs: a text file for each day and a database record in log_detl. The file tests
 * take their time from m_now through an injected clock, so a test chooses the day and with it the
 * file name. init() builds a program folder with a LOG folder and clears the global error state;
 * the failure tests then spoil the folder or the day's file and check the return code, the error
 * globals, standard error and what is left on disk. The database tests set the worker and
 * workstation globals themselves before they write.
 */
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibLog.h"
#include "platform/text/CodePage.h"
#include "core/LibWorker.h"
#include "platform/OutsideFile.h"
#include "support/BoxRecorder.h"
#include "support/SessionFixture.h"
#include "support/SpecialFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using ravstat::test::Engine;
using ravstat::test::engineName;
using ravstat::test::testEngines;

namespace {

// Text without a zone is read as local time, so the log is expected to show the same digits again.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// A file that cannot be opened gives "<missing>", so a comparison with it fails with a readable
// text instead of an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestLibLog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Read afresh at each call of the clock, so assigning it is enough to move the time between
    // two lines.
    QDateTime m_now;

    // "2024-03-05" gives LOG/2024-03-05_Log.log below the program folder, the name the writer is
    // expected to choose for that day.
    QString logFile(const char *day) const
    {
        return m_dir->filePath(QStringLiteral("LOG/") + QString::fromLatin1(day)
                               + QStringLiteral("_Log.log"));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The folder has to be made here: the writer does not create it, as the row "log folder
        // missing" in failures shows.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("LOG")));
        QCOMPARE(LIB_ReadIniFile(m_dir->path()), 0);
        // The clock captures this test object, so cleanup() takes it out again after each test.
        LIB_SetLogClock([this] { return m_now; });
        // These globals keep their values from call to call, so without the reset an earlier
        // failure would show up in tests that expect 0.
        g_lErrClass = 0;
        g_lErrNumber = 0;
        g_strErrDescription.clear();
        g_strErrProc.clear();
    }
    void cleanup() { LIB_SetLogClock({}); }

    void linesOfADay()
    {
        m_now = at("2024-03-05T08:09:10");
        // The first argument does not appear in the file: a line is the time, a semicolon and the
        // second argument, ended by CRLF.
        QCOMPARE(LIB_WriteLogFile(QStringLiteral("系统初始化"), QStringLiteral("初始化出错")), 0);
        m_now = at("2024-03-05T23:59:59");
        // An empty text still produces a line, with nothing after the semicolon.
        QCOMPARE(LIB_WriteLogFile(QStringLiteral("LIB_DB_Select"), QString()), 0);
        m_now = at("2024-03-05T23:59:59");
        // The line feed inside the text is written as it is, without a carriage return; only the
        // end of the entry gets CRLF.
        QCOMPARE(LIB_WriteLogFile(QStringLiteral("SQL语法:"), QStringLiteral("select 1\nfrom dual")),
                 0);
        // Comparing the whole file shows that the three calls appended in order and that the text
        // is stored in GBK, not UTF-8.
        QCOMPARE(readFile(logFile("2024-03-05")),
                 platform::text::toGbk(QStringLiteral("2024-03-05 08:09:10;初始化出错\r\n"
                                                      "2024-03-05 23:59:59;\r\n"
                                                      "2024-03-05 23:59:59;select 1\nfrom dual\r\n")));
        QCOMPARE(g_lErrClass, 0);

        // One second after the last entry, but on a new day, so the line must go into a file of
        // its own.
        m_now = at("2024-03-06T00:00:00");
        QCOMPARE(LIB_WriteLogFile(QString(), QStringLiteral("next day")), 0);
        QCOMPARE(readFile(logFile("2024-03-06")), QByteArray("2024-03-06 00:00:00;next day\r\n"));

        // the owner's alone
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Masks out the owner's bits and expects nothing to remain: group and others may neither
        // read, write nor execute the file.
        QCOMPARE(QFile::permissions(logFile("2024-03-06")) & others, QFileDevice::Permissions());
    }

    // Both faults of the folder report 76; a folder in order whose day's file cannot be opened
    // reports 70.
    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("number");
        QTest::newRow("log folder missing") << QStringLiteral("no folder") << 76;
        QTest::newRow("log folder is a file") << QStringLiteral("folder is a file") << 76;
        QTest::newRow("day's file cannot be opened") << QStringLiteral("file is a folder") << 70;
    }
    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(int, number);
        const QString folder = m_dir->filePath(QStringLiteral("LOG"));
        m_now = at("2024-03-05T08:09:10");
        // LOG is removed for each row. The first row leaves it at that, the second puts a file in
        // its place, and the third builds the folder anew with a folder under the name of the
        // day's file.
        QVERIFY(QDir(folder).removeRecursively());
        if (fault == QLatin1StringView("folder is a file")) {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (fault == QLatin1StringView("file is a folder")) {
            QVERIFY(QDir().mkpath(logFile("2024-03-05")));
        }

        // Has to exist before the call, since it records the beeps and boxes that the call causes.
        ravstat::test::BoxRecorder recorder;
        QCOMPARE(LIB_WriteLogFile(QStringLiteral("x"), QStringLiteral("line")), -1);
        QCOMPARE(g_lErrClass, ERR_CLASS_LOGFILE);
        QCOMPARE(g_lErrNumber, number);
        QCOMPARE(g_strErrProc, QStringLiteral("LIB_WriteLogFile"));
        // The description names the file, although in the folder cases the file itself never came
        // to exist.
        QVERIFY(g_strErrDescription.contains(QStringLiteral("2024-03-05_Log.log")));
        // A failing log is announced by one beep and no box, so the user has nothing to dismiss.
        QCOMPARE(recorder.beeps(), 1);
        QVERIFY(recorder.boxes().isEmpty());
        // The third row is left out because QFile::exists() is true for a folder as well, and
        // there the test itself made one of that name.
        if (fault != QLatin1StringView("file is a folder"))
            QVERIFY(!QFile::exists(logFile("2024-03-05")));
    }

    // The record reaches log_detl through xt_log_detl with the current worker, workstation
    // and location name; values are quoted, an apostrophe stored as typed, empty values NULL.
    void sysLog_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("lookup");
        QTest::addColumn<QStringList>("values"); // log code, value 1..3, key, text, flag
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("stored"); // log_type .. data3; "-" for NULL
        for (Engine engine : testEngines()) {
            QTest::addRow("%s: main window opened", engineName(engine))
                << engine << true
                << QStringList{QStringLiteral("60042"), {}, {}, {}, QStringLiteral("统计"), {}, {}}
                << QStringLiteral(" xt_log_detl '60042','0001','DEMO-PC','中文图书借阅室','','','','统计','',''")
                << QStringList{QStringLiteral("60042"), QStringLiteral("0001"), QStringLiteral("DEMO-PC"),
                               QStringLiteral("中文图书借阅室"), QStringLiteral("-"), QStringLiteral("-"),
                               QStringLiteral("-"), QStringLiteral("统计"), QStringLiteral("-"),
                               QStringLiteral("-")};
            // The apostrophe is doubled in the statement, O''Brien, so that it does not end the
            // literal; the table then holds O'Brien with a single one.
            QTest::addRow("%s: template named with an apostrophe", engineName(engine))
                << engine << true
                << QStringList{QStringLiteral("70001"), {}, {}, {}, QStringLiteral("U002"),
                               QStringLiteral("O'Brien的模板"), {}}
                << QStringLiteral(" xt_log_detl '70001','0001','DEMO-PC','中文图书借阅室','','','','U002','O''Brien的模板',''")
                << QStringList{QStringLiteral("70001"), QStringLiteral("0001"), QStringLiteral("DEMO-PC"),
                               QStringLiteral("中文图书借阅室"), QStringLiteral("-"), QStringLiteral("-"),
                               QStringLiteral("-"), QStringLiteral("U002"), QStringLiteral("O'Brien的模板"),
                               QStringLiteral("-")};
            // Without a lookup the location code ZW01 itself is stored in place of a name. This
            // row also fills each of the optional values, so two of them swapped would be noticed.
            QTest::addRow("%s: before the code tables are loaded", engineName(engine))
                << engine << false
                << QStringList{QStringLiteral("60042"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("统计"), QStringLiteral("t"),
                               QStringLiteral("f")}
                << QStringLiteral(" xt_log_detl '60042','0001','DEMO-PC','ZW01','1','2','3','统计','t','f'")
                << QStringList{QStringLiteral("60042"), QStringLiteral("0001"), QStringLiteral("DEMO-PC"),
                               QStringLiteral("ZW01"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("统计"), QStringLiteral("t"),
                               QStringLiteral("f")};
        }
    }
    void sysLog()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, lookup);
        QFETCH(QStringList, values);
        QFETCH(QString, call);
        QFETCH(QStringList, stored);

        QVERIFY(ravstat::test::connectFreshLibrary(engine));
        // No login takes place, so the globals that the record is built from are set by hand.
        g_strWorkerNo = QStringLiteral("0001");
        g_strComputerName = QStringLiteral("DEMO-PC");
        g_strWorkerLocation = QStringLiteral("ZW01");
        if (lookup) {
            // Unknown codes come back unchanged, so a wrong location code would show up in the
            // stored row.
            LIB_SetLocationNameLookup([](const QString &code) {
                return code == QLatin1StringView("ZW01") ? QStringLiteral("中文图书借阅室") : code;
            });
        }
        const int rc = LIB_WriteSysLog(values.at(0), values.at(1), values.at(2), values.at(3),
                                       values.at(4), values.at(5), values.at(6));
        // Removed before the first comparison: a failing QCOMPARE returns from the function at
        // once and would leave the lookup in place for later tests.
        LIB_SetLocationNameLookup({});
        QCOMPARE(rc, 0);
        QCOMPARE(g_strSQL, call);

        const auto rows = g_oraDatabase->createDynaset(QStringLiteral(
            "select log_type, wkr_no, computer, location_name, marc_rec_no, prop_no, cert_id, "
            "data1, data2, data3 from log_detl"));
        QVERIFY(rows);
        // The library was created for this row, so the one record must come from the call above.
        QCOMPARE(rows->recordCount(), 1);
        QStringList actual;
        // NULL is turned into "-" because toString() would give an empty string for it, no
        // different from a stored empty text.
        for (int i = 0; i < rows->fieldCount(); ++i)
            actual.append(rows->value(i).isNull() ? QStringLiteral("-") : rows->value(i).toString());
        QCOMPARE(actual, stored);
    }

    // Nothing is shown; the caller goes on with the error state of the call.
    void sysLogWithoutConnection()
    {
        g_oraDatabase.reset();
        ravstat::test::BoxRecorder recorder;
        QCOMPARE(LIB_WriteSysLog(QStringLiteral("60042"), {}, {}, {}, QStringLiteral("统计"), {}, {}),
                 -1);
        QCOMPARE(g_lErrClass, ERR_CLASS_EXECUTE);
        QCOMPARE(g_lErrNumber, 3114);
        // The error globals name the inner database call and not LIB_WriteSysLog, so they describe
        // the place where the failure arose.
        QCOMPARE(g_strErrProc, QStringLiteral("LIB_DB_CallProc"));
        QVERIFY(recorder.boxes().isEmpty());
    }

    // A day's log that is no regular file, or a symlink, is not written: the call returns at
    // once, the target of a symlink stays as it was, and the line goes to standard error with
    // the reason.
    void refusedLogs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // A FIFO is tried in two states because they fail differently: without a reader a blocking
        // open for writing waits, with one it succeeds and the line would vanish into the pipe.
        QTest::newRow("FIFO without a reader") << QStringLiteral("fifo") << QStringLiteral("不是普通文件（管道）");
        QTest::newRow("FIFO with a reader") << QStringLiteral("read fifo") << QStringLiteral("不是普通文件（管道）");
        QTest::newRow("symlink to a file") << QStringLiteral("symlink") << QStringLiteral("是符号链接");
        // The reason is expected to speak of the link and not of the device behind it, so the link
        // itself is judged.
        QTest::newRow("symlink to /dev/zero") << QStringLiteral("zero") << QStringLiteral("是符号链接");
    }
    void refusedLogs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        m_now = at("2024-03-05T08:09:10");
        const QString log = logFile("2024-03-05");
        const QString target = m_dir->filePath(QStringLiteral("target.txt"));
        {
            // Made for each row, although only the row "symlink" points to it; the final check
            // that it still reads "kept" then holds for the others too.
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        }
        int reader = -1;
        if (kind == u"symlink")
            QVERIFY(ravstat::test::makeSymlink(target, log));
        else if (kind == u"zero")
            QVERIFY(ravstat::test::makeSymlink(QStringLiteral("/dev/zero"), log));
        else
            QVERIFY(ravstat::test::makeFifo(log));
        // O_NONBLOCK lets the reading end open at once although nobody writes yet; without it the
        // test itself would wait here.
        if (kind == u"read fifo")
            QVERIFY((reader = ::open(QFile::encodeName(log).constData(), O_RDONLY | O_NONBLOCK)) >= 0);

        ravstat::test::StandardErrorCatcher standardError;
        int written = 0;
        // The call runs under a time limit, so a writer that blocks on the FIFO is reported as a
        // failure instead of stopping the whole run.
        const bool returned = ravstat::test::returnsWithin(
            [&] { written = LIB_WriteLogFile(QStringLiteral("x"), QStringLiteral("line")); }, {log});
        // Closed before the checks, because a failing one leaves the function and the descriptor
        // would stay open.
        if (reader >= 0)
            ::close(reader);
        QVERIFY2(returned, "the log waits");
        QCOMPARE(written, -1);
        QCOMPARE(g_lErrClass, ERR_CLASS_LOGFILE);
        // The line that could not be logged is repeated at the end of the message, so its content
        // is not lost.
        QCOMPARE(standardError.text(),
                 QStringLiteral("ravstat: 未写入日志文件 ") + log + QStringLiteral("（") + reason + QStringLiteral("）：line\n"));
        QCOMPARE(readFile(target), QByteArray("kept"));
    }

    // A log folder that is a symlink to a folder outside is not written through: nothing is
    // made there, a day's file there stays as it was, the line goes to standard error with the
    // reason, and the next line is refused the same way.
    void logFolderSymlink_data()
    {
        QTest::addColumn<bool>("fileOutside"); // the day's file already in the outside folder
        QTest::newRow("nothing outside yet") << false;
        QTest::newRow("the day's file outside") << true;
    }
    void logFolderSymlink()
    {
        QFETCH(bool, fileOutside);
        m_now = at("2024-03-05T08:09:10");
        const QString folder = m_dir->filePath(QStringLiteral("LOG"));
        const QString outside = m_dir->filePath(QStringLiteral("outside"));
        // LOG must be gone before the link is made, as both have the same path.
        QVERIFY(QDir(folder).removeRecursively() && QDir().mkdir(outside));
        QVERIFY(ravstat::test::makeSymlink(outside, folder));
        if (fileOutside) {
            QFile file(outside + QStringLiteral("/2024-03-05_Log.log"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        }

        ravstat::test::StandardErrorCatcher standardError;
        QCOMPARE(LIB_WriteLogFile(QStringLiteral("x"), QStringLiteral("line")), -1);
        QCOMPARE(g_lErrClass, ERR_CLASS_LOGFILE);
        // The second call shows that the first refusal changed nothing that would let a later line
        // through.
        QCOMPARE(LIB_WriteLogFile(QStringLiteral("x"), QStringLiteral("next")), -1);
        // The reason names the folder as the link, while the start of the message still names the
        // day's file.
        const QString refused = QStringLiteral("ravstat: 未写入日志文件 ") + logFile("2024-03-05") + QStringLiteral("（文件夹 ")
            + folder + QStringLiteral(" 是符号链接）：");
        QCOMPARE(standardError.text(), refused + QStringLiteral("line\n") + refused + QStringLiteral("next\n"));
        // Hidden entries are listed too, so a leftover temporary file with a leading dot would
        // also be found.
        const QStringList left = QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(left, fileOutside ? QStringList{QStringLiteral("2024-03-05_Log.log")} : QStringList());
        if (fileOutside)
            QCOMPARE(readFile(outside + QStringLiteral("/2024-03-05_Log.log")), QByteArray("kept"));
    }

    // Before the program folder is read there is no log folder: nothing is written into the
    // current folder, the line goes to standard error in its place (no failure for the caller),
    // and a refused file is named there once.
    void noLogFolderYet()
    {
        QTemporaryDir current;
        // The current folder belongs to the whole process, so it is remembered here and restored
        // before the comparisons, which may leave the function early.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current.path()));
        // Puts the paths back to the state they have before LIB_ReadIniFile, which init() has
        // already called.
        g_arrPaths = {};
        m_now = at("2024-03-05T08:09:10");
        ravstat::test::StandardErrorCatcher standardError;
        const int written = LIB_WriteLogFile(QStringLiteral("x"), QStringLiteral("line"));
        LIB_WriteRefusedFile(QStringLiteral("/p/ravlen.ini"), QStringLiteral("不是普通文件（管道）"));
        // Listed while the outcome is still untouched; a log written to a relative path would have
        // landed in this folder.
        const QStringList left = QDir(current.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY(QDir::setCurrent(before));
        // Standard error counts as a proper destination here, so the result is 0 and the error
        // class stays clear, unlike with a refused log.
        QCOMPARE(written, 0);
        QCOMPARE(g_lErrClass, 0);
        QCOMPARE(left, QStringList());
        QCOMPARE(standardError.text(), QStringLiteral("ravstat: line\n"
                                                      "ravstat: 未读取文件 /p/ravlen.ini：不是普通文件（管道）\n"));
    }

    // What the gate for files from outside refuses is named on standard error and in the log.
    void refusedFilesLogged()
    {
        m_now = at("2024-03-05T08:09:10");
        const QString fifo = m_dir->filePath(QStringLiteral("news.htm"));
        QVERIFY(ravstat::test::makeFifo(fifo));
        ravstat::test::StandardErrorCatcher standardError;
        // Starts with a value, so the std::nullopt expected below can only come from the call.
        std::optional<QByteArray> read = QByteArray("<not read>");
        QVERIFY(ravstat::test::returnsWithin([&] { read = platform::readOutsideFile(fifo, {}); }, {fifo}));
        QCOMPARE(read, std::nullopt);
        const QString text = QStringLiteral("未读取文件 ") + fifo + QStringLiteral("：不是普通文件（管道）");
        QCOMPARE(standardError.text(), QStringLiteral("ravstat: ") + text + u'\n');
        // Both destinations carry the same sentence: standard error puts "ravstat: " before it,
        // the log the time, and the log stores it in GBK with CRLF.
        QCOMPARE(readFile(logFile("2024-03-05")), platform::text::toGbk(QString(QStringLiteral("2024-03-05 08:09:10;") + text + QStringLiteral("\r\n"))));
    }
};

RAVSTAT_TEST(TestLibLog);
#include "tst_liblog.moc"
