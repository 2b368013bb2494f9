/*
 * Checks the path, folder and process helpers of mUtility. The path functions are run through
 * tables of input and expected text, while the others work on real temporary folders and a real
 * shell, and the tests then look at what is left on disk. Most of the weight lies on RemoveFolder,
 * which may delete a folder only when it truly lies inside the container named. The tests share no
 * members; the one that changes the current folder, which belongs to the whole process, sets it
 * back at its end.
 */
#include "addins/mUtility.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates the missing parent folders as well, so a fixture needs only its file paths. The content
// does not matter, just that the file exists.
void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

class TestUtility : public QObject
{
    Q_OBJECT

private slots:
    // The result runs up to and including the last separator, so a path that ends in one comes
    // back whole and a bare file name gives an empty text.
    void extractFolderPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("file in a folder") << u"/A/addin.xml"_qs << u"/A/"_qs;
        QTest::newRow("relative path") << u"themes/blue/theme.xml"_qs << u"themes/blue/"_qs;
        QTest::newRow("bare file name") << u"addin.xml"_qs << QString();
        QTest::newRow("folder with its separator") << u"/A/B/"_qs << u"/A/B/"_qs;
        QTest::newRow("empty") << QString() << QString();
    }
    void extractFolderPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(ExtractFolderPath(path), folder);
    }

    // At most one separator is added or taken away, and an empty path stays empty: with a
    // separator added it would turn into the root.
    void normalizeFolderPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("withSeparator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty, with") << QString() << true << QString();
        QTest::newRow("empty, without") << QString() << false << QString();
        QTest::newRow("no separator, with") << u"/A"_qs << true << u"/A/"_qs;
        QTest::newRow("no separator, without") << u"/A"_qs << false << u"/A"_qs;
        QTest::newRow("separator, with") << u"/A/"_qs << true << u"/A/"_qs;
        QTest::newRow("separator, without") << u"/A/"_qs << false << u"/A"_qs;
        QTest::newRow("two separators lose one") << u"/A//"_qs << false << u"/A/"_qs;
    }
    void normalizeFolderPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, withSeparator);
        QFETCH(QString, expected);
        QCOMPARE(NormalizeFolderPath(path, withSeparator), expected);
    }

    void isAbsolutePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("absolute");
        QTest::newRow("from the root") << u"/usr/lib/x.so"_qs << true;
        QTest::newRow("the root") << u"/"_qs << true;
        QTest::newRow("bare name") << u"lib.so"_qs << false;
        QTest::newRow("in a subfolder") << u"lib/x.so"_qs << false;
        QTest::newRow("from the current folder") << u"./x.so"_qs << false;
        // Only a leading separator makes a path absolute, so a drive letter is read as part of an
        // ordinary name.
        QTest::newRow("a drive marker means nothing here") << u"D:lib.so"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }
    void isAbsolutePath()
    {
        QFETCH(QString, path);
        QFETCH(bool, absolute);
        QCOMPARE(IsAbsolutePath(path), absolute);
    }

    void changeCurrentFolder()
    {
        // Kept to go back to, so that later relative paths resolve as they did before this test.
        const QString before = QDir::currentPath();
        QTemporaryDir folder;
        QVERIFY(ChangeCurrentFolder(folder.path()));
        // Compared with the canonical path because the system reports the current folder with
        // links resolved, and the temporary folder may be reached through one.
        QCOMPARE(QDir::currentPath(), QFileInfo(folder.path()).canonicalFilePath());
        // A failed change must leave the current folder where the last successful one put it.
        QVERIFY(!ChangeCurrentFolder(folder.filePath(u"missing"_qs)));
        QVERIFY(!ChangeCurrentFolder(QString()));
        QCOMPARE(QDir::currentPath(), QFileInfo(folder.path()).canonicalFilePath());
        QVERIFY(ChangeCurrentFolder(before));
    }

    // The fixture: root/addins/one (files, a subfolder, read-only parts), root/addins/link
    // (a link to root/outside), root/outside.
    void removeFolder_data()
    {
        QTest::addColumn<QString>("target"); // relative to the fixture's root; "/" the root itself
        QTest::addColumn<QString>("inside");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a folder with its contents") << u"addins/one"_qs << u"addins"_qs << true;
        QTest::newRow("the same named with a trailing separator") << u"addins/one/"_qs << u"addins/"_qs << true;
        QTest::newRow("no such folder") << u"addins/missing"_qs << u"addins"_qs << false;
        QTest::newRow("a file") << u"addins/one/a.txt"_qs << u"addins"_qs << false;
        QTest::newRow("the container itself") << u"addins"_qs << u"addins"_qs << false;
        QTest::newRow("outside the container") << u"outside"_qs << u"addins"_qs << false;
        // The text starts with the container's path but leads out of it, so the path has to be
        // resolved before the two are compared.
        QTest::newRow("out through ..") << u"addins/../outside"_qs << u"addins"_qs << false;
        QTest::newRow("a link that leads outside") << u"addins/link"_qs << u"addins"_qs << false;
        // A plain comparison of the beginnings would take addins2 for a part of addins; the
        // separator after the container's name has to count.
        QTest::newRow("a sibling whose name starts alike") << u"addins2"_qs << u"addins"_qs << false;
        QTest::newRow("the root") << u"/"_qs << u"/"_qs << false;
        QTest::newRow("an empty path") << QString() << u"addins"_qs << false;
        QTest::newRow("no container named") << u"addins/one"_qs << QString() << false;
    }
    void removeFolder()
    {
        QFETCH(QString, target);
        QFETCH(QString, inside);
        QFETCH(bool, removed);

        QTemporaryDir root;
        // The empty path and the root are passed on unchanged, since placing them under the
        // temporary folder would turn them into different cases.
        const auto at = [&](const QString &relative) {
            return relative.isEmpty() || relative == u"/" ? relative : root.filePath(relative);
        };
        // The files have to be written before the permissions are taken away below, or c.txt could
        // not be created in the locked folder.
        writeFile(at(u"addins/one/a.txt"_qs));
        writeFile(at(u"addins/one/sub/b.txt"_qs));
        writeFile(at(u"addins/one/locked/c.txt"_qs));
        writeFile(at(u"addins2/d.txt"_qs));
        writeFile(at(u"outside/e.txt"_qs));
        QVERIFY(QFile::link(at(u"outside"_qs), at(u"addins/link"_qs)));
        QFile::setPermissions(at(u"addins/one/a.txt"_qs), QFileDevice::ReadOwner);
        // Without write permission on the folder its entries cannot be deleted as they stand, so
        // RemoveFolder has to deal with that to get rid of c.txt.
        QFile::setPermissions(at(u"addins/one/locked"_qs), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        QCOMPARE(RemoveFolder(at(target), true, at(inside)), removed);
        // In a refused case the folder must still be there, including the rows whose target is
        // something else entirely.
        QCOMPARE(QFileInfo::exists(at(u"addins/one"_qs)), !removed);
        QVERIFY(QFileInfo::exists(at(u"addins"_qs)));
        QVERIFY(QFileInfo::exists(at(u"addins2/d.txt"_qs)));
        QVERIFY(QFileInfo::exists(at(u"outside/e.txt"_qs)));
        // exists follows the link, so this holds only while both the link and the folder it points
        // to are left.
        QVERIFY(QFileInfo::exists(at(u"addins/link"_qs)));
        // Gives write permission back so that the temporary folder can clear itself away. After a
        // successful removal the path no longer exists and the call changes nothing.
        QFile::setPermissions(at(u"addins/one/locked"_qs), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                               | QFileDevice::ExeOwner);
    }

    void shellAndWaitReportsAMissingProgram()
    {
        QTemporaryDir folder;
        QString error;
        // A program that cannot be started gives -1 and a message; the second call shows that the
        // message is optional.
        QCOMPARE(ShellAndWait(folder.filePath(u"missing-program"_qs), {}, &error), qint16(-1));
        QVERIFY(!error.isEmpty());
        QCOMPARE(ShellAndWait(folder.filePath(u"missing-program"_qs), {}), qint16(-1));
    }

    // The arguments reach the program as they are, without a shell; the call returns only
    // after the program has ended.
    void shellAndWaitWaitsForTheEnd()
    {
        QTemporaryDir folder;
        // The blank, the semicolon and the command substitution would be split or carried out if
        // the arguments were ever joined into a shell's command line.
        const QString marker = folder.filePath(u"a b;$(c).txt"_qs);
        QString error = u"untouched"_qs;
        // The shell gets the word sh as its own name and the marker as its first parameter. The
        // file is written only after the 0.3 seconds, so finding it right after the call proves
        // that the call waited.
        const qint16 result = ShellAndWait(u"/bin/sh"_qs,
                                           {u"-c"_qs, u"sleep 0.3; echo \"$1\" > \"$1\""_qs, u"sh"_qs, marker},
                                           &error);
        QCOMPARE(result, qint16(0));
        QVERIFY(QFileInfo::exists(marker));
        // The message is written on failure alone; after a success the caller's text stays as it
        // was.
        QCOMPARE(error, u"untouched"_qs);
        // Exactly one file with the full name shows that the marker arrived in one piece.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"a b;$(c).txt"_qs});
    }
};

RAVSTAT_TEST(TestUtility);
#include "tst_mutility.moc"
