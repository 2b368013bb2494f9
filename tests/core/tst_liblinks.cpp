/*
 * Exercises the start of an external updater, with the ini file handed to it, and the building of
 * a signed web address. The tests work in a fresh temporary program folder with settings at their
 * defaults and put system parameters straight into g_arrSysPara, so most of them need no database.
 * Shell scripts take the place of started programs and append a line to a marker file, which is
 * polled because they run as processes of their own. The tests that need the server's date connect
 * a library and drop it again before they end.
 */
#include "LoginFixture.h"

#include "core/LibLinks.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

// The word "<missing>" keeps an unreadable file apart from an empty one when a comparison fails.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A program that appends its first argument, after a word of its own, to the file marker.
bool writeProbe(const QString &path, const QString &marker, const QString &word)
{
    // Probes may lie in subfolders such as BIN, which the fresh program folder does not have yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Word and marker path are put between single quotes when the script is written, so neither
    // may contain an apostrophe. "$1" is left for the shell to expand at run time, which is how
    // the marker shows the argument the caller passed.
    file.write("#!/bin/sh\nprintf '%s %s\\n' '" + word.toUtf8() + "' \"$1\" >> '" + marker.toUtf8() + "'\n");
    file.close();
    // The execute bit is what lets the script be started directly. The file is closed first, so
    // its text is complete and no write handle is left open on it.
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A null value leaves the setting at its default.
void saveSetting(const platform::settings::SettingKey &setting, const QString &value)
{
    if (!value.isNull())
        platform::settings::saveSetting(setting, value);
}

// Replaces the whole table in memory: a parameter not among the rows is absent afterwards, as
// parameter 1 is in handOff.
void useParameters(const QList<QStringList> &rows)
{
    g_arrSysPara = textTable({u"SYS_PARA_CODE"_s, u"SYS_PARA_VALUE"_s}, rows);
}

// The check value by an independent MD5 (the texts here are shorter than 56 bytes, where the
// system's digest is the standard one).
QString expectedCheckValue(const QString &constant, const QString &name, const QString &day)
{
    // The digest is taken over the GBK bytes, not UTF-8, which makes a difference as soon as the
    // name holds Chinese characters.
    const QByteArray digest = QCryptographicHash::hash(platform::text::toGbk(QString(constant + name + day)),
                                                       QCryptographicHash::Md5);
    // Of the 32 lower-case hex digits the seven from index 3 on are kept: "0123456789ab..." would
    // give "3456789".
    return QString::fromLatin1(digest.toHex()).mid(3, 7);
}

} // namespace

// Stands in for the browser. QDesktopServices calls the slot by its name as text, so the class
// needs Q_OBJECT and the slot's name must match the one given to setUrlHandler.
class UrlReceiver final : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class TestLibLinks : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, unlike m_program, which init() replaces; settings are
    // therefore reset by deleting the ini file.
    QTemporaryDir m_settings;
    std::unique_ptr<QTemporaryDir> m_program;

    // The slash at the end matters: the updater is expected to receive the folder in exactly this
    // form.
    QString programFolder() const { return m_program->path() + u'/'; }
    QString marker() const { return m_program->filePath(u"started.txt"_s); }
    QString handOffFile() const { return m_program->filePath(u"CFG/Update/ver.ini"_s); }

    // A marker that does not exist yet counts as no lines, so the QTRY macros can start polling
    // before the script has written anything.
    QStringList markerLines() const
    {
        QFile file(marker());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() { platform::settings::setStoreFile(m_settings.filePath(u"settings.ini"_s)); }
    void cleanupTestCase() { platform::settings::setStoreFile(QString()); }

    void init()
    {
        // Assigning a new folder deletes the previous one together with its marker file, so lines
        // of an earlier test row cannot be counted here.
        m_program = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_program->path()).mkpath(u"CFG/Update"_s));
        // Has to follow the creation of the new folder, because this call makes it the program
        // folder for the code under test. No ini file is there, and 0 is still expected.
        QCOMPARE(LIB_ReadIniFile(m_program->path()), 0);
        QFile::remove(m_settings.filePath(u"settings.ini"_s)); // every setting at its default
        useParameters({{u"1"_s, u"演示大学图书馆"_s}, {u"2"_s, u"http://127.0.0.1:8080"_s}, {u"99"_s, u"1.0.0"_s}});
    }
    // The table is a global, so it is emptied to keep one test's parameters out of the next.
    void cleanup() { g_arrSysPara = QueryResult(); }

    // The text column is the complete file with CRLF line ends. "/cloud" is appended to the
    // address even when that is empty, which gives "url=/cloud".
    void handOff_data()
    {
        QTest::addColumn<QString>("webAddress");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("sysManage");
        QTest::addColumn<QString>("text");
        QTest::newRow("demo parameters") << u"http://127.0.0.1:8080"_s << u"1.0.0"_s << QString()
                                         << u"[sys]\r\nurl=http://127.0.0.1:8080/cloud\r\nlocVer=1.0.0\r\nerror=0\r\n"_s;
        QTest::newRow("no web address") << QString() << u"1.0.0"_s << QString()
                                        << u"[sys]\r\nurl=/cloud\r\nlocVer=1.0.0\r\nerror=0\r\n"_s;
        QTest::newRow("version in Chinese, written in code page 936")
            << u"http://h"_s << u"1.0.0测试版"_s << QString() << u"[sys]\r\nurl=http://h/cloud\r\nlocVer=1.0.0测试版\r\nerror=0\r\n"_s;
        // With this test's name in capitals as the setting, error changes from 0 to 1.
        QTest::newRow("running as the system-management module")
            << u"http://h"_s << u"2"_s << u"TST_LIBLINKS"_s << u"[sys]\r\nurl=http://h/cloud\r\nlocVer=2\r\nerror=1\r\n"_s;
    }
    void handOff()
    {
        QFETCH(QString, webAddress);
        QFETCH(QString, version);
        QFETCH(QString, sysManage);
        QFETCH(QString, text);
        useParameters({{u"2"_s, webAddress}, {u"99"_s, version}});
        saveSetting(SETTING_SYSMANAGE_MODULE, sysManage);
        QVERIFY(writeProbe(m_program->filePath(u"Tessaly自动升级.exe"_s), marker(), u"updater"_s));
        // The old file is there to be replaced entirely. If it were overwritten without being
        // truncated, the rest of a longer text would stay behind and the comparison of all bytes
        // would fail.
        QFile old(handOffFile());
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older, longer hand-off file\r\n") > 0);
        old.close();

        QCOMPARE(LIB_StartUpdater(), qint16(0));
        QCOMPARE(readFile(handOffFile()), platform::text::toGbk(text));
        // The script runs on its own after LIB_StartUpdater has returned, so its line is waited
        // for instead of read once.
        QTRY_COMPARE(markerLines(), QStringList{u"updater "_s + programFolder()});
    }

    // Without its folder nothing is written and the updater does not start; nothing is shown.
    void missingUpdateFolder()
    {
        QVERIFY(writeProbe(m_program->filePath(u"Tessaly自动升级.exe"_s), marker(), u"updater"_s));
        QVERIFY(QDir(m_program->filePath(u"CFG/Update"_s)).removeRecursively());
        // The return value is 0 here as well, so a caller cannot tell from it that nothing was
        // started; the marker shows it.
        QCOMPARE(LIB_StartUpdater(), qint16(0));
        QVERIFY(!QFile::exists(handOffFile()));

        // once the folder is there, the one start that follows is the only one
        QVERIFY(QDir(m_program->path()).mkpath(u"CFG/Update"_s));
        QCOMPARE(LIB_StartUpdater(), qint16(0));
        QTRY_VERIFY(!markerLines().isEmpty());
        QCOMPARE(markerLines(), QStringList{u"updater "_s + programFolder()});
    }

    // The configured program, an absolute path or one in the program folder; the search path
    // for programs is never asked.
    void configuredUpdater_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("probe"); // relative to the temporary folder
        // The absolute path is known only once the temporary folder exists, so the row carries a
        // placeholder that the test replaces.
        QTest::newRow("absolute path") << u"<abs>"_s << u"elsewhere/updater.sh"_s;
        QTest::newRow("relative path: in the program folder") << u"BIN/updater.sh"_s << u"BIN/updater.sh"_s;
        QTest::newRow("bare name: the program folder's, not the search path's")
            << u"ravstat-probe-updater"_s << u"ravstat-probe-updater"_s;
    }
    void configuredUpdater()
    {
        QFETCH(QString, setting);
        QFETCH(QString, probe);
        QTemporaryDir elsewhere;
        // The prefix only chooses the temporary folder to use. It stays part of the path, so the
        // script ends up in a subfolder named "elsewhere".
        const QString probePath = probe.startsWith(u"elsewhere/"_s) ? elsewhere.filePath(probe) : m_program->filePath(probe);
        QVERIFY(writeProbe(probePath, marker(), u"configured"_s));
        saveSetting(SETTING_UPDATER_PROGRAM, setting == u"<abs>"_s ? probePath : setting);
        // a program of the same name on the search path
        QVERIFY(writeProbe(elsewhere.filePath(u"path/ravstat-probe-updater"_s), marker(), u"search-path"_s));
        const QByteArray oldPath = qgetenv("PATH");
        // The decoy's folder goes first, so a lookup through PATH would find it before anything
        // else and leave "search-path" in the marker instead of "configured".
        qputenv("PATH", elsewhere.filePath(u"path"_s).toLocal8Bit() + ':' + oldPath);

        QCOMPARE(LIB_StartUpdater(), qint16(0));
        qputenv("PATH", oldPath);
        QTRY_COMPARE(markerLines(), QStringList{u"configured "_s + programFolder()});
    }

    void cloudLibraryName_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("图书馆 removed") << u"演示大学图书馆"_s << u"%E6%BC%94%E7%A4%BA%E5%A4%A7%E5%AD%A6"_s;
        // Both full occurrences go, while the single 馆 of 分馆 stays: 城市分馆 remains, four characters
        // of three UTF-8 bytes, hence twelve escapes.
        QTest::newRow("every occurrence") << u"城市图书馆分馆图书馆"_s << u"%E5%9F%8E%E5%B8%82%E5%88%86%E9%A6%86"_s;
        QTest::newRow("letters encoded too") << u"abc"_s << u"%61%62%63"_s;
        QTest::newRow("only 图书馆") << u"图书馆"_s << QString();
    }
    void cloudLibraryName()
    {
        QFETCH(QString, library);
        useParameters({{u"1"_s, library}});
        QTEST(LIB_CloudLibraryName(), "encoded");
    }

    void cloudCheckValue_data() { addEngineRows(); }
    void cloudCheckValue()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFreshLibrary(engine));
        useParameters({{u"1"_s, u"演示大学图书馆"_s}});
        // Turns a date such as "2024-03-05 08:09:10" into "20240305"; the size check below catches
        // a server date in another form.
        const QString day = LIB_GetServerDate().left(10).remove(u'-');
        QCOMPARE(day.size(), 8);

        const QString value = LIB_CloudCheckValue();
        // The name enters the check value without 图书馆 and without percent-encoding, unlike in the
        // address.
        QCOMPARE(value, expectedCheckValue(u"RAVLEN_CLOUD_CLIENT"_s, u"演示大学"_s, day));
        QCOMPARE(LIB_CloudCheckValue(), value); // the same all day

        // A saved constant takes the place of the default one at the next call, without a
        // reconnect.
        saveSetting(SETTING_CLOUD_CLIENT_CONSTANT, u"ABCDEFGHIJ_KLMNOPQR"_s);
        QCOMPARE(LIB_CloudCheckValue(), expectedCheckValue(u"ABCDEFGHIJ_KLMNOPQR"_s, u"演示大学"_s, day));
        // cleanup() resets only the parameters, so the connection is dropped here.
        g_oraDatabase.reset();
    }

    void openCloudPlatform()
    {
        QVERIFY(connectFreshLibrary(Engine::Sqlite));
        useParameters({{u"1"_s, u"演示大学图书馆"_s}});
        saveSetting(SETTING_CLOUD_BASE_ADDRESS, u"https://cloud.example.org"_s);
        UrlReceiver receiver;
        // From here on https addresses go to the receiver and no browser opens. The receiver is a
        // local object, so the handler must be removed before it goes out of scope.
        QDesktopServices::setUrlHandler(u"https"_s, &receiver, "open");
        const QString day = LIB_GetServerDate().left(10).remove(u'-');

        LIB_OpenCloudPlatform();
        QDesktopServices::unsetUrlHandler(u"https"_s);
        g_oraDatabase.reset();
        // The path and query are appended to the configured base address; name is the
        // percent-encoded short name, crc the check value of the same name and day.
        const QUrl expected(u"https://cloud.example.org/vxcloud/visit.action?name=%E6%BC%94%E7%A4%BA%E5%A4%A7%E5%AD%A6&crc="_s
                            + expectedCheckValue(u"RAVLEN_CLOUD_CLIENT"_s, u"演示大学"_s, day));
        QCOMPARE(receiver.urls, QList<QUrl>{expected});
    }
};

RAVSTAT_TEST(TestLibLinks);
#include "tst_liblinks.moc"
