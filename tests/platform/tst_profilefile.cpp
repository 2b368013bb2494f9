/*
 * Looks up values in a profile of sections and keys, once through a ProfileFile object and once
 * through the free function, and compares both with the same expectation. The profile of the
 * lookup rows is written once before the first test, in GBK, and is only read afterwards. The
 * tests of refused files use a folder of their own per row and watch the global reporter for what
 * was refused and why.
 */
#include "platform/OutsideFile.h"
#include "platform/ProfileFile.h"
#include "platform/text/CodePage.h"
#include "support/SpecialFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::ProfileFile;

class TestProfileFile : public QObject
{
    Q_OBJECT

private:
    // Shared by the whole run; m_path in it is set by initTestCase, which has to come before the
    // lookups.
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("test.ini"));
        // Each oddity serves a row below: a key before any section, spaces around the equals sign,
        // a key given twice, a bare LF, and a section that comes again in lower case.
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
        // Encoded as GBK, so the row with the Chinese section passes only if the file is decoded
        // before names are compared.
        file.write(platform::text::toGbk(text));
    }

    void value_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        // The size counts a terminating null, as for a C buffer: 256 leaves room for 255
        // characters, and 152 for 151.
        QTest::addColumn<int>("bufferSize");
        QTest::addColumn<QString>("expected");
        const QString oracle = QStringLiteral("Oracle_Server");
        // The later [lib-data] has the same name apart from case, so this row also shows that the
        // first section wins.
        QTest::newRow("exact") << QStringLiteral("LIB-DATA") << QStringLiteral("LIB_SERVER") << 256
                               << oracle;
        // The spaces around the equals sign and at the line's end are trimmed from both key and
        // value.
        QTest::newRow("section and key in other case")
            << QStringLiteral("oracle_server") << QStringLiteral("dsn") << 256
            << QStringLiteral("sqlite:demo.db");
        QTest::newRow("first key of a name wins") << oracle << QStringLiteral("UID") << 256
                                                  << QStringLiteral("lib");
        // An empty value and a missing key give the same empty string; a caller can't tell them
        // apart by this result.
        QTest::newRow("empty value") << oracle << QStringLiteral("PWD") << 256 << QString();
        // Only the first equals sign divides key from value.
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
        // An empty section name doesn't reach the lines before the first section header.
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
        // A profile that doesn't exist reads as an empty one, without an error.
        QCOMPARE(profile.value(u"LIB-DATA", u"LIB_SERVER"), QString());
    }

    // A profile file that is no regular file or larger than a profile is read as an empty
    // profile at once, and named with the reason; one at the bound is read.
    void refusedFiles_data()
    {
        ravstat::test::addNoRegularFileKinds(true);
        QTest::newRow("one byte over 1 MB") << QStringLiteral("over") << QStringLiteral("文件大于1048576字节");
        QTest::newRow("at 1 MB") << QStringLiteral("at") << QString(); // read
    }
    void refusedFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ravlen.ini"));
        if (kind != u"over" && kind != u"at") {
            QVERIFY(ravstat::test::placeNoRegularFile(kind, path));
        } else {
            // The semicolon opens a comment that takes in all the padding after it, so the file
            // grows without gaining keys.
            QByteArray bytes = "[LIB-DATA]\r\nLIB_SERVER=S\r\n;";
            // The padding depends on what is already there, so the file ends at exactly 1,048,576
            // bytes, or one more for the row over the bound.
            bytes.append(QByteArray((1 << 20) - bytes.size() + (kind == u"over" ? 1 : 0), 'x'));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        QStringList named;
        // The reporter refers to local variables, so it has to be taken away before a failing
        // check can leave the function.
        platform::setRefusedFileReporter([&](const QString &file, const QString &why) { named << file + u'|' + why; });
        // A start value that no row expects, so a lookup that didn't finish isn't mistaken for an
        // empty result.
        QString server = QStringLiteral("<not read>");
        const bool returned = ravstat::test::returnsWithin(
            [&] { server = ProfileFile(path).value(u"LIB-DATA", u"LIB_SERVER"); }, {path});
        platform::setRefusedFileReporter({});
        QVERIFY2(returned, "the profile waits for its file");
        QCOMPARE(server, reason.isEmpty() ? QStringLiteral("S") : QString());
        // A file read normally is not reported at all, and a refused one exactly once.
        QCOMPARE(named, reason.isEmpty() ? QStringList() : QStringList{path + u'|' + reason});
    }
};

RAVSTAT_TEST(TestProfileFile);
#include "tst_profilefile.moc"
