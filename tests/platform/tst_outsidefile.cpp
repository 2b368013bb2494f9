// The gate for files from outside: what it reads, what it refuses and why, without ever
// waiting on a FIFO or reading a device; and the log's way of appending.

#include "platform/OutsideFile.h"
#include "support/SpecialFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The kinds of files, inside "folder" of a temporary folder and next to it.
class Kinds
{
public:
    Kinds()
        : m_socket(m_dir.filePath(u"socket"_s))
    {
        QDir(m_dir.path()).mkdir(u"folder"_s);
        QDir(m_dir.path()).mkdir(u"folder/sub"_s);
        m_ok = writeFile(path(u"folder/plain.txt"_s), "plain") && writeFile(path(u"folder/empty.txt"_s), {})
            && writeFile(path(u"folder/eight.txt"_s), "12345678") && writeFile(path(u"folder/nine.txt"_s), "123456789")
            && writeFile(path(u"outside.txt"_s), "outside") && makeFifo(path(u"folder/fifo"_s))
            && makeSymlink(u"/dev/zero"_s, path(u"folder/zero"_s))
            && makeSymlink(path(u"outside.txt"_s), path(u"folder/out"_s))
            && makeSymlink(u"plain.txt"_s, path(u"folder/in"_s))
            && makeSymlink(u"sub/../plain.txt"_s, path(u"folder/in-up-down"_s))
            && makeSymlink(path(u"nowhere"_s), path(u"folder/dangling"_s));
        // two gigabytes that take no room on the disc
        QFile large(path(u"folder/large.txt"_s));
        m_ok = m_ok && large.open(QIODevice::WriteOnly) && large.resize(qint64(2) << 30);
    }
    bool isValid() const { return m_ok && m_socket.isValid(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
    SocketFile m_socket;
};

} // namespace

class TestOutsideFile : public QObject
{
    Q_OBJECT

private slots:
    // Every kind of file, with and without its folder: the bytes of a regular file within the
    // bound, nothing and no reason for a file that is not there, nothing and the reason for any
    // other.
    void kinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inFolder"); // read with the rule's folder "folder"
        QTest::addColumn<QByteArray>("bytes"); // null: nothing read
        QTest::addColumn<QString>("refusal");  // a part of the reason; empty: none

        const QString notInFolder = u"不在文件夹 "_s;
        QTest::newRow("regular") << u"folder/plain.txt"_s << false << QByteArray("plain") << QString();
        QTest::newRow("regular in its folder") << u"folder/plain.txt"_s << true << QByteArray("plain") << QString();
        QTest::newRow("empty") << u"folder/empty.txt"_s << true << QByteArray("") << QString();
        QTest::newRow("missing") << u"folder/missing.txt"_s << false << QByteArray() << QString();
        QTest::newRow("missing in its folder") << u"folder/missing.txt"_s << true << QByteArray() << QString();
        QTest::newRow("in a missing folder") << u"nofolder/missing.txt"_s << false << QByteArray() << QString();
        QTest::newRow("symlink to nothing") << u"folder/dangling"_s << true << QByteArray() << QString();
        QTest::newRow("FIFO") << u"folder/fifo"_s << false << QByteArray() << u"不是普通文件（管道）"_s;
        QTest::newRow("FIFO in its folder") << u"folder/fifo"_s << true << QByteArray() << u"不是普通文件（管道）"_s;
        QTest::newRow("/dev/zero") << u"/dev/zero"_s << false << QByteArray() << u"不是普通文件（设备）"_s;
        QTest::newRow("symlink to /dev/zero") << u"folder/zero"_s << false << QByteArray() << u"不是普通文件（设备）"_s;
        // the device lies outside the folder before it is any kind of file
        QTest::newRow("symlink to /dev/zero in its folder") << u"folder/zero"_s << true << QByteArray() << notInFolder;
        QTest::newRow("directory") << u"folder/sub"_s << false << QByteArray() << u"不是普通文件（文件夹）"_s;
        QTest::newRow("socket") << u"socket"_s << false << QByteArray() << u"不是普通文件（套接字）"_s;
        QTest::newRow("symlink out of the folder") << u"folder/out"_s << true << QByteArray() << notInFolder;
        QTest::newRow("symlink out, no folder named") << u"folder/out"_s << false << QByteArray("outside") << QString();
        QTest::newRow("symlink inside the folder") << u"folder/in"_s << true << QByteArray("plain") << QString();
        QTest::newRow("symlink through .. inside") << u"folder/in-up-down"_s << true << QByteArray("plain") << QString();
        QTest::newRow("../ name") << u"folder/../outside.txt"_s << true << QByteArray() << notInFolder;
        QTest::newRow("../ name back inside") << u"folder/sub/../plain.txt"_s << true << QByteArray("plain") << QString();
        QTest::newRow("the folder itself") << u"folder"_s << true << QByteArray() << notInFolder;
        QTest::newRow("exactly at the bound") << u"folder/eight.txt"_s << true << QByteArray("12345678") << QString();
        QTest::newRow("one byte over the bound") << u"folder/nine.txt"_s << true << QByteArray() << u"文件大于8字节"_s;
        QTest::newRow("2 GB, sparse") << u"folder/large.txt"_s << true << QByteArray() << u"文件大于8字节"_s;
    }
    void kinds()
    {
        QFETCH(QString, name);
        QFETCH(bool, inFolder);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        const Kinds kinds;
        QVERIFY(kinds.isValid());
        const QString path = name.startsWith(u'/') ? name : kinds.path(name);
        const platform::OutsideFileRule rule{8, inFolder ? kinds.path(u"folder"_s) : QString()};

        std::optional<QByteArray> read;
        QString reason = u"<not set>"_s;
        QVERIFY2(returnsWithin([&] { read = platform::readOutsideFile(path, rule, reason); },
                               {kinds.path(u"folder/fifo"_s)}),
                 "the read waits");
        QCOMPARE(read.has_value(), !bytes.isNull());
        if (read)
            QCOMPARE(*read, bytes);
        if (refusal.isEmpty())
            QCOMPARE(reason, QString());
        else
            QVERIFY2(reason.contains(refusal), qPrintable(reason));

        // the descriptor of a file the gate reads is that file's, the refusals are the same
        QString openReason = u"<not set>"_s;
        int fd = -1;
        QVERIFY(returnsWithin([&] { fd = platform::openOutsideFile(path, rule, openReason); },
                              {kinds.path(u"folder/fifo"_s)}));
        QCOMPARE(fd >= 0, read.has_value());
        if (fd >= 0) {
            QFile file;
            QVERIFY(file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
            QCOMPARE(file.readAll(), bytes);
        }
        QCOMPARE(openReason, reason);
    }

    // A file of several pieces of reading is read whole up to its bound and refused past it.
    void readsInPieces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"long"_s);
        QByteArray bytes(200'000, 'x');
        bytes[0] = 'a';
        bytes[199'999] = 'z';
        QVERIFY(writeFile(path, bytes));
        QString reason;
        QCOMPARE(platform::readOutsideFile(path, {200'000, {}}, reason), bytes);
        QCOMPARE(reason, QString());
        QCOMPARE(platform::readOutsideFile(path, {199'999, {}}, reason), std::nullopt);
        QCOMPARE(reason, u"文件大于199999字节"_s);
    }

    // The folder "/" holds every file; a folder that is not there holds none.
    void canonicalPathInside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"a.txt"_s);
        QVERIFY(writeFile(path, "a"));
        const QString canonical = QFileInfo(path).canonicalFilePath();
        QCOMPARE(platform::canonicalPathInside(path, u"/"_s), canonical);
        QCOMPARE(platform::canonicalPathInside(dir.path() + u"/./a.txt"_s, dir.path()), canonical);
        QCOMPARE(platform::canonicalPathInside(path, dir.filePath(u"missing"_s)), QString());
        // a folder whose name begins the file's folder's name is another folder
        QVERIFY(QDir(dir.path()).mkdir(u"ab"_s));
        QVERIFY(writeFile(dir.filePath(u"ab/b.txt"_s), "b"));
        QVERIFY(QDir(dir.path()).mkdir(u"a"_s));
        QCOMPARE(platform::canonicalPathInside(dir.filePath(u"ab/b.txt"_s), dir.filePath(u"a"_s)), QString());
    }

    // A sub-folder of the folder swapped for a symlink to a folder outside, over and over while
    // the file below it is read: every read gives the inside file's bytes or none, never the
    // outside file's. Both ways of opening beneath the folder, openat2's and name by name.
    void swappedFolderLeadsNowhereOutside_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::newRow("openat2") << false;
        QTest::newRow("name by name") << true;
    }
    void swappedFolderLeadsNowhereOutside()
    {
        QFETCH(bool, byName);
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"folder"_s);
        QVERIFY(QDir().mkpath(folder + u"/sub"_s) && QDir().mkpath(dir.filePath(u"outside"_s)));
        QVERIFY(writeFile(folder + u"/sub/a.txt"_s, "inside") && writeFile(dir.filePath(u"outside/a.txt"_s), "outside"));
        QVERIFY(makeSymlink(dir.filePath(u"outside"_s), folder + u"/link"_s));
        const QByteArray sub = QFile::encodeName(folder + u"/sub"_s);
        const QByteArray link = QFile::encodeName(folder + u"/link"_s);

        std::atomic<bool> stop = false;
        std::atomic<int> swaps = 0;
        std::thread swapper([&] {
            while (!stop && ::renameat2(AT_FDCWD, sub.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE) == 0)
                ++swaps;
        });
        platform::setOpenBeneathByName(byName);
        int inside = 0;
        int outside = 0;
        int refused = 0;
        const QString path = folder + u"/sub/a.txt"_s;
        QString reason;
        for (int i = 0; i < 200'000; ++i) {
            const std::optional<QByteArray> bytes = platform::readOutsideFile(path, {64, folder}, reason);
            if (!bytes)
                ++refused;
            else if (*bytes == "inside")
                ++inside;
            else
                ++outside;
        }
        platform::setOpenBeneathByName(false);
        stop = true;
        swapper.join();
        QCOMPARE(outside, 0);
        // the race was run: the file was read, and refused where a symlink stood in its way
        QVERIFY(swaps > 0);
        QVERIFY(inside > 0);
        QVERIFY(refused > 0);
    }

    // The reporting read names a refused file once, with the reason, and a missing one never.
    void reportsRefusals()
    {
        const Kinds kinds;
        QVERIFY(kinds.isValid());
        QStringList named;
        platform::setRefusedFileReporter([&](const QString &file, const QString &reason) { named << file + u'|' + reason; });
        QCOMPARE(platform::readOutsideFile(kinds.path(u"folder/missing"_s), {}), std::nullopt);
        QCOMPARE(platform::readOutsideFile(kinds.path(u"folder/plain.txt"_s), {}), QByteArray("plain"));
        QVERIFY(returnsWithin([&] { QCOMPARE(platform::readOutsideFile(kinds.path(u"folder/fifo"_s), {}), std::nullopt); },
                              {kinds.path(u"folder/fifo"_s)}));
        platform::setRefusedFileReporter({});
        QCOMPARE(named, QStringList{kinds.path(u"folder/fifo"_s) + u"|不是普通文件（管道）"_s});

        // without a reporter the refusal goes to standard error
        StandardErrorCatcher standardError;
        QCOMPARE(platform::readOutsideFile(u"/dev/zero"_s, {}), std::nullopt);
        QCOMPARE(standardError.text(), u"ravstat: 未读取文件 /dev/zero：不是普通文件（设备）\n"_s);
    }

    // The log's open: a regular file appended to or made for its owner alone; a symlink (whose
    // target stays as it was), a FIFO with or without a reader, a device or a folder refused.
    void appendRegular_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal"); // empty: opened
        QTest::newRow("new") << u"new"_s << QString();
        QTest::newRow("existing") << u"existing"_s << QString();
        QTest::newRow("symlink to a file") << u"symlink"_s << u"是符号链接"_s;
        QTest::newRow("symlink to /dev/null") << u"device symlink"_s << u"是符号链接"_s;
        QTest::newRow("FIFO without a reader") << u"fifo"_s << u"不是普通文件（管道）"_s;
        QTest::newRow("FIFO with a reader") << u"read fifo"_s << u"不是普通文件（管道）"_s;
        QTest::newRow("/dev/null") << u"device"_s << u"不是普通文件（设备）"_s;
        QTest::newRow("folder") << u"folder"_s << u"不是普通文件（文件夹）"_s;
    }
    void appendRegular()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        QString path = dir.filePath(u"log"_s);
        const QString target = dir.filePath(u"target"_s);
        QVERIFY(writeFile(target, "kept"));
        int reader = -1;
        if (kind == u"existing")
            QVERIFY(writeFile(path, "first;"));
        else if (kind == u"symlink")
            QVERIFY(makeSymlink(target, path));
        else if (kind == u"device symlink")
            QVERIFY(makeSymlink(u"/dev/null"_s, path));
        else if (kind == u"fifo" || kind == u"read fifo")
            QVERIFY(makeFifo(path));
        else if (kind == u"device")
            path = u"/dev/null"_s;
        else if (kind == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(u"log"_s));
        if (kind == u"read fifo") {
            reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        }

        QString reason = u"<not set>"_s;
        int fd = -1;
        QVERIFY(returnsWithin([&] { fd = platform::openAppendRegular(QFileInfo(path).path(), QFileInfo(path).fileName(), reason); },
                              {path}));
        if (reader >= 0)
            ::close(reader);
        if (!refusal.isEmpty()) {
            QCOMPARE(fd, -1);
            QCOMPARE(reason, refusal);
            QCOMPARE(readAll(target), QByteArray("kept"));
            return;
        }
        QVERIFY2(fd >= 0, qPrintable(reason));
        QCOMPARE(reason, QString());
        QCOMPARE(::write(fd, "line", 4), ssize_t(4));
        ::close(fd);
        QCOMPARE(readAll(path), kind == u"existing" ? QByteArray("first;line") : QByteArray("line"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        if (kind == u"new")
            QCOMPARE(status.st_mode & 0777, mode_t(0600));
    }
};

RAVSTAT_TEST(TestOutsideFile);
#include "tst_outsidefile.moc"
