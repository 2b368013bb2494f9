#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibLog.h"
#include "platform/text/CodePage.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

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
    QDateTime m_now;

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
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("LOG")));
        QCOMPARE(LIB_ReadIniFile(m_dir->path()), 0);
        LIB_SetLogClock([this] { return m_now; });
        g_lErrClass = 0;
        g_lErrNumber = 0;
        g_strErrDescription.clear();
        g_strErrProc.clear();
    }
    void cleanup() { LIB_SetLogClock({}); }

    void linesOfADay()
    {
        m_now = at("2024-03-05T08:09:10");
        QCOMPARE(LIB_WriteLogFile(QStringLiteral("系统初始化"), QStringLiteral("初始化出错")), 0);
        m_now = at("2024-03-05T23:59:59");
        QCOMPARE(LIB_WriteLogFile(QStringLiteral("LIB_DB_Select"), QString()), 0);
        m_now = at("2024-03-05T23:59:59");
        QCOMPARE(LIB_WriteLogFile(QStringLiteral("SQL语法:"), QStringLiteral("select 1\nfrom dual")),
                 0);
        QCOMPARE(readFile(logFile("2024-03-05")),
                 platform::text::toGbk(QStringLiteral("2024-03-05 08:09:10;初始化出错\r\n"
                                                      "2024-03-05 23:59:59;\r\n"
                                                      "2024-03-05 23:59:59;select 1\nfrom dual\r\n")));
        QCOMPARE(g_lErrClass, 0);

        m_now = at("2024-03-06T00:00:00");
        QCOMPARE(LIB_WriteLogFile(QString(), QStringLiteral("next day")), 0);
        QCOMPARE(readFile(logFile("2024-03-06")), QByteArray("2024-03-06 00:00:00;next day\r\n"));
    }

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
        QVERIFY(QDir(folder).removeRecursively());
        if (fault == QLatin1StringView("folder is a file")) {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (fault == QLatin1StringView("file is a folder")) {
            QVERIFY(QDir().mkpath(logFile("2024-03-05")));
        }

        ravstat::test::BoxRecorder recorder;
        QCOMPARE(LIB_WriteLogFile(QStringLiteral("x"), QStringLiteral("line")), -1);
        QCOMPARE(g_lErrClass, ERR_CLASS_LOGFILE);
        QCOMPARE(g_lErrNumber, number);
        QCOMPARE(g_strErrProc, QStringLiteral("LIB_WriteLogFile"));
        QVERIFY(g_strErrDescription.contains(QStringLiteral("2024-03-05_Log.log")));
        QCOMPARE(recorder.beeps(), 1);
        QVERIFY(recorder.boxes().isEmpty());
        if (fault != QLatin1StringView("file is a folder"))
            QVERIFY(!QFile::exists(logFile("2024-03-05")));
    }
};

RAVSTAT_TEST(TestLibLog);
#include "tst_liblog.moc"
