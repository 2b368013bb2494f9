#include "platform/ProfileFile.h"
#include "platform/text/CodePage.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::ProfileFile;

class TestProfileFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("test.ini"));
        const QString text = QStringLiteral(
            "orphan=before any section\r\n"
            "[LIB-DATA]\r\n"
            "LIB_SERVER=Oracle_Server\r\n"
            "\r\n"
            "[Oracle_Server]\r\n"
            "; a comment=not a key\r\n"
            "DSN  =  sqlite:demo.db  \r\n"
            "UID=lib\r\n"
            "UID=second\r\n"
            "PWD=\r\n"
            "no equals sign\r\n"
            "URL=a=b=c\r\n"
            "LONG=%1\r\n"
            "[使用检索途径]\r\n"
            "001=题名:01\n"
            "[lib-data]\r\n"
            "LIB_SERVER=later section of the same name\r\n")
            .arg(QString(300, u'x'));
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(platform::text::toGbk(text));
    }

    void value_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("bufferSize");
        QTest::addColumn<QString>("expected");
        const QString oracle = QStringLiteral("Oracle_Server");
        QTest::newRow("exact") << QStringLiteral("LIB-DATA") << QStringLiteral("LIB_SERVER") << 256
                               << oracle;
        QTest::newRow("section and key in other case")
            << QStringLiteral("oracle_server") << QStringLiteral("dsn") << 256
            << QStringLiteral("sqlite:demo.db");
        QTest::newRow("first key of a name wins") << oracle << QStringLiteral("UID") << 256
                                                  << QStringLiteral("lib");
        QTest::newRow("empty value") << oracle << QStringLiteral("PWD") << 256 << QString();
        QTest::newRow("value holding =") << oracle << QStringLiteral("URL") << 256
                                         << QStringLiteral("a=b=c");
        QTest::newRow("300 characters cut to 255") << oracle << QStringLiteral("LONG") << 256
                                                   << QString(255, u'x');
        QTest::newRow("smaller buffer") << oracle << QStringLiteral("LONG") << 152
                                        << QString(151, u'x');
        QTest::newRow("chinese section, LF line") << QStringLiteral("使用检索途径")
                                                  << QStringLiteral("001") << 256
                                                  << QStringLiteral("题名:01");
        QTest::newRow("comment is no key") << oracle << QStringLiteral("; a comment") << 256
                                           << QString();
        QTest::newRow("line without =") << oracle << QStringLiteral("no equals sign") << 256
                                        << QString();
        QTest::newRow("missing key") << oracle << QStringLiteral("SERVER") << 256 << QString();
        QTest::newRow("missing section") << QStringLiteral("Nowhere") << QStringLiteral("DSN")
                                         << 256 << QString();
        QTest::newRow("key before any section") << QString() << QStringLiteral("orphan") << 256
                                                << QString();
    }
    void value()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, bufferSize);
        QFETCH(QString, expected);
        const QString actual = ProfileFile(m_path).value(section, key, bufferSize);
        QCOMPARE(actual, expected);
        QCOMPARE(platform::readProfileString(m_path, section, key, bufferSize), expected);
    }

    void missingFile()
    {
        const ProfileFile profile(m_dir.filePath(QStringLiteral("absent.ini")));
        QCOMPARE(profile.value(u"LIB-DATA", u"LIB_SERVER"), QString());
    }
};

RAVSTAT_TEST(TestProfileFile);
#include "tst_profilefile.moc"
