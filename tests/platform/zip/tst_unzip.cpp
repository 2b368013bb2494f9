/*
 * Checks the listing and the unpacking of zip packages by cUnzip, and the splitting of entry names
 * by mUnzip. For a listing, the archive is named, Directory reads it, and the lookups then answer
 * from what was read; for an unpacking, a target folder is set and Unzip reports success, with
 * ErrorText holding the reason otherwise. Archives come from ziptest::writeZip and lie in one
 * temporary folder for the whole run. Packages that have to be refused go through checkRefusal,
 * which also looks for anything left on disk.
 */
#include "ZipFixture.h"
#include "platform/zip/cUnzip.h"
#include "platform/zip/mUnzip.h"
#include "support/SpecialFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using ziptest::ZipItem;

Q_DECLARE_METATYPE(QList<ZipItem>)

namespace {

// "主题" in code page 936
const QByteArray GbkTheme("\xd6\xf7\xcc\xe2");

// Every file and folder below the folder, as paths relative to it.
QStringList contentsOf(const QString &folder)
{
    QStringList paths;
    // Hidden and system entries are included so that dot files, pipes and dangling links show up
    // too when something is left behind.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(folder).relativeFilePath(it.next()));
    // The order of a directory is not defined, so the paths are sorted before they can be compared
    // with a list.
    paths.sort();
    return paths;
}

} // namespace

class TestUnzip : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Items with the default name replace the archive of an earlier test. An empty path means that
    // libzip refused an item.
    QString archive(const QList<ZipItem> &items, const QString &name = u"package.vpz"_qs)
    {
        const QString path = m_dir.filePath(name);
        if (!ziptest::writeZip(path, items))
            return QString();
        return path;
    }

private slots:
    void splitZipPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("in a folder") << u"MyAddin/addin.xml"_qs << u"MyAddin"_qs << u"addin.xml"_qs;
        QTest::newRow("two folders deep")
            << u"MyAddin/res/pic.bmp"_qs << u"MyAddin/res"_qs << u"pic.bmp"_qs;
        QTest::newRow("top level") << u"addin.xml"_qs << QString() << u"addin.xml"_qs;
        // Nothing follows the last slash, so the file name is empty, which is how a folder entry
        // can be told from a file.
        QTest::newRow("folder entry") << u"MyAddin/"_qs << u"MyAddin"_qs << QString();
        QTest::newRow("leading slash") << u"/x/addin.xml"_qs << u"/x"_qs << u"addin.xml"_qs;
        // The only slash is the divider and is dropped, so the folder is empty and not "/", unlike
        // in the row before.
        QTest::newRow("leading slash only") << u"/addin.xml"_qs << QString() << u"addin.xml"_qs;
        QTest::newRow("backslashes") << u"A\\b\\c.xml"_qs << u"A/b"_qs << u"c.xml"_qs;
        // The literal keeps its length past the NUL. The name has to be cut there before it is
        // split, or the last slash would be the one in the junk.
        QTest::newRow("cut at NUL") << u"A/b.xml\0junk/x"_qs << u"A"_qs << u"b.xml"_qs;
    }
    void splitZipPath()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        const auto [gotFolder, gotFile] = mUnzip::SplitZipPath(name);
        QCOMPARE(gotFolder, folder);
        QCOMPARE(gotFile, fileName);
    }

    void listsFileEntriesWithTheirFolders()
    {
        // The same file name appears in three folders and in two cases, and one entry is a folder
        // itself.
        const QString path = archive({{"MyAddin/"},
                                      {"MyAddin/addin.xml"},
                                      {"MyAddin/res/pic.bmp"},
                                      {"Other/ADDIN.XML"},
                                      {"addin.xml"}});
        cUnzip reader;
        reader.setZipFile(path);
        reader.Directory();
        // Lookups go by the file name without its folder and ignore case.
        QVERIFY(reader.IsExistFile(u"Addin.Xml"_qs));
        QVERIFY(reader.IsExistFile(u"PIC.BMP"_qs));
        QVERIFY(!reader.IsExistFile(u"MyAddin"_qs)); // a folder's name is no file name
        QVERIFY(!reader.IsExistFile(u"res"_qs));

        QStringList folders;
        // The count is that of the matches, but the list is one longer: its first element stays
        // empty and the folders follow from index 1 in the archive's order. An empty string at
        // index 3 is the entry at the top level.
        QCOMPARE(reader.GetFilePath(u"addin.xml"_qs, folders), qint16(3));
        QCOMPARE(folders, (QStringList{QString(), u"MyAddin"_qs, u"Other"_qs, QString()}));
        QCOMPARE(reader.GetFilePath(u"pic.bmp"_qs, folders), qint16(1));
        QCOMPARE(folders, (QStringList{QString(), u"MyAddin/res"_qs}));
        QCOMPARE(reader.GetFilePath(u"none.xml"_qs, folders), qint16(0));
        // Without a match the list is reset to its empty first element, so the folders of the
        // lookup before don't linger.
        QCOMPARE(folders, QStringList{QString()});

        // a second listing of the same archive appends every entry again
        reader.Directory();
        QCOMPARE(reader.GetFilePath(u"pic.bmp"_qs, folders), qint16(2));
        // naming the archive again discards the listing
        reader.setZipFile(path);
        // Naming the archive puts the reader back to the state before Directory, where a lookup
        // raises an error instead of answering no.
        QVERIFY_THROWS_EXCEPTION(UnzipError, reader.IsExistFile(u"pic.bmp"_qs));
    }

    void decodesNamesByTheirFlag()
    {
        // The GBK bytes are not valid UTF-8, so libzip's guess flags only the second name as
        // UTF-8. One archive thus needs both ways of decoding.
        const QString path =
            archive({{GbkTheme + "/theme.xml"}, {QByteArray("界面/pic.bmp")}});
        cUnzip reader;
        reader.setZipFile(path);
        reader.Directory();
        QStringList folders;
        QCOMPARE(reader.GetFilePath(u"theme.xml"_qs, folders), qint16(1));
        QCOMPARE(folders.at(1), u"主题"_qs);
        QCOMPARE(reader.GetFilePath(u"pic.bmp"_qs, folders), qint16(1));
        QCOMPARE(folders.at(1), u"界面"_qs);
    }

    void lookUpsFailUntilSomethingIsListed_data()
    {
        QTest::addColumn<QByteArray>("fileContent");
        QTest::addColumn<bool>("list");
        QTest::newRow("not listed yet") << QByteArray() << false;
        QTest::newRow("text file named .vpz") << QByteArray("<addin id=\"x\"/>") << true;
        QTest::newRow("missing archive") << QByteArray() << true;
    }
    void lookUpsFailUntilSomethingIsListed()
    {
        QFETCH(QByteArray, fileContent);
        QFETCH(bool, list);
        QString path = archive({{"addin.xml"}});
        // Rows that list get another path, with a text file at it or, when the content is empty,
        // nothing at all.
        if (list) {
            path = m_dir.filePath(u"text.vpz"_qs);
            QFile::remove(path);
            if (!fileContent.isEmpty()) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(fileContent);
            }
        }
        cUnzip reader;
        reader.setZipFile(path);
        // Neither a missing file nor one that is no archive raises an error here; it shows only in
        // the lookup that follows.
        if (list)
            reader.Directory();
        try {
            reader.IsExistFile(u"addin.xml"_qs);
            QFAIL("no error raised");
        } catch (const UnzipError &error) {
            // The error's number is checked as well as its type, as callers can tell errors apart
            // by it.
            QCOMPARE(error.number(), 9);
        }
        QStringList folders;
        QVERIFY_THROWS_EXCEPTION(UnzipError, reader.GetFilePath(u"addin.xml"_qs, folders));
    }

    void unpacksIntoAFreshFolder()
    {
        // Blue/img has no entry of its own, so the unpacking has to create that folder for the
        // file in it.
        const QString path =
            archive({{"Blue/", ""}, {"Blue/theme.xml", "<theme/>"}, {"Blue/img/bg.bmp", "BM"}});
        cUnzip reader;
        reader.setZipFile(path);
        const QString target = m_dir.filePath(u"fresh"_qs);
        reader.setUnzipFolder(target);
        reader.setUseFolderNames(true);
        QVERIFY2(reader.Unzip(), qPrintable(reader.ErrorText()));
        // The folders are part of the comparison, so a stray file or folder in the target would
        // fail it too.
        QCOMPARE(contentsOf(target),
                 (QStringList{u"Blue"_qs, u"Blue/img"_qs, u"Blue/img/bg.bmp"_qs,
                              u"Blue/theme.xml"_qs}));
        QFile xml(target + u"/Blue/theme.xml"_qs);
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QCOMPARE(xml.readAll(), QByteArray("<theme/>"));

        // the folder exists now, and an unpacking never goes into one that does
        QVERIFY(!reader.Unzip());
        QVERIFY(reader.ErrorText().contains(u"已存在"_qs));
        // The failed second run leaves the four paths of the first one alone.
        QCOMPARE(contentsOf(target).size(), 4);
    }

    // A package of pictures that are packed already unpacks, entries of zeros among them too:
    // the whole package's ratio is that of all its bytes.
    void packedPicturesPassTheWholeRatio()
    {
        // Two entries of zeros that shrink to almost nothing, beside three pictures of noise that
        // don't shrink: about 5 MiB unpacked from a little over 3 MiB packed, a ratio below 2
        // where the bound is 100.
        QList<ZipItem> items = ziptest::zerosBesideDescription("Blue/theme.xml", "<theme/>", 2);
        QByteArray noise(1 << 20, Qt::Uninitialized);
        // A fixed seed gives the same noise, and so the same ratio, in each run.
        QRandomGenerator rng(92);
        for (int i = 0; i < 3; ++i) {
            // The range is counted in 32-bit numbers, hence the division by 4. Asking for the data
            // first separates noise from the copy already in items, so the earlier picture keeps
            // its bytes.
            rng.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
            items.append({"Blue/picture" + QByteArray::number(i) + ".png", noise});
        }
        cUnzip reader;
        reader.setZipFile(archive(items, u"pictures.vtz"_qs));
        const QString target = m_dir.filePath(u"pictures"_qs);
        reader.setUnzipFolder(target);
        reader.setUseFolderNames(true);
        QVERIFY2(reader.Unzip(), qPrintable(reader.ErrorText()));
        QCOMPARE(QFileInfo(target + u"/Blue/picture2.png"_qs).size(), 1 << 20);
        QCOMPARE(QFileInfo(target + u"/Blue/zeros1.bin"_qs).size(), 1 << 20);
    }

    void withoutFolderNamesUnpacksFlat()
    {
        cUnzip reader;
        reader.setZipFile(archive({{"Blue/theme.xml"}, {"Blue/img/bg.bmp"}}));
        const QString target = m_dir.filePath(u"flat"_qs);
        reader.setUnzipFolder(target);
        // Folder names are not switched on, so both files land directly in the target and Blue and
        // img are not created.
        QVERIFY2(reader.Unzip(), qPrintable(reader.ErrorText()));
        QCOMPARE(contentsOf(target), (QStringList{u"bg.bmp"_qs, u"theme.xml"_qs}));
    }

    void unzipWithoutArchiveDoesNothing()
    {
        cUnzip reader;
        const QString target = m_dir.filePath(u"never"_qs);
        reader.setUnzipFolder(target);
        QVERIFY(!reader.Unzip());
        // Without an archive the run fails before the target folder is made.
        QVERIFY(!QFileInfo::exists(target));
    }

    void refusesHostilePackages_data()
    {
        QTest::addColumn<QList<ZipItem>>("items");
        QTest::addColumn<bool>("useFolderNames");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("reason");

        // A harmless entry comes first in most rows, so a refusal at the second entry also has to
        // leave nothing of the first.
        const ZipItem good{"Blue/theme.xml"};
        QTest::newRow("traversal") << QList<ZipItem>{good, {"Blue/../../evil.txt"}} << true
                                   << u"Blue/../../evil.txt"_qs << u".."_qs;
        // A backslash counts as a separator, yet the message quotes the name as it is stored.
        QTest::newRow("traversal by backslash")
            << QList<ZipItem>{good, {"..\\evil.txt"}} << true << u"..\\evil.txt"_qs << u".."_qs;
        QTest::newRow("absolute") << QList<ZipItem>{good, {"/tmp/evil.txt"}} << true
                                  << u"/tmp/evil.txt"_qs << u"开头"_qs;
        QTest::newRow("absolute by backslash")
            << QList<ZipItem>{good, {"\\evil.txt"}} << true << u"\\evil.txt"_qs << u"开头"_qs;
        QTest::newRow("drive") << QList<ZipItem>{good, {"C:/evil.txt"}} << true
                               << u"C:/evil.txt"_qs << u"盘符"_qs;
        QTest::newRow("link")
            << QList<ZipItem>{good, {"Blue/link", "/etc/passwd", ZipItem::Kind::Link}} << true
            << u"Blue/link"_qs << u"链接"_qs;
        QTest::newRow("encrypted")
            << QList<ZipItem>{good, {"Blue/secret.txt", "x", ZipItem::Kind::Encrypted}} << true
            << u"Blue/secret.txt"_qs << u"加密"_qs;
        // Without folder names both entries become theme.xml, and the second is refused rather
        // than written over the first.
        QTest::newRow("two entries onto one file")
            << QList<ZipItem>{good, {"Red/theme.xml"}} << false << u"Red/theme.xml"_qs
            << u"已存在"_qs;
        QList<ZipItem> many;
        for (int i = 0; i < 10000; ++i)
            many.append({u"Blue/%1.txt"_qs.arg(i).toUtf8()});
        // The number of entries is a matter of the whole package, so no entry is expected in the
        // message.
        QTest::newRow("10,000 entries") << many << true << QString() << u"多于"_qs;
        // each entry at the ratio's floor, the whole past one bound or the other
        QTest::newRow("200 entries of 1 MiB zeros")
            << ziptest::zerosBesideDescription("Blue/theme.xml", "x", 200) << true << u"Blue/zeros63.bin"_qs
            << u"解压后总计超过 67108864 字节"_qs;
        // 40 MiB stay below the bound for the total, so it is the ratio of the whole package that
        // refuses this one.
        QTest::newRow("40 entries of 1 MiB zeros")
            << ziptest::zerosBesideDescription("Blue/theme.xml", "x", 40) << true << QString()
            << u"解压后总计的压缩比超过 100"_qs;
        // The zeros are produced while the archive is packed, so the gigabyte is held neither in
        // memory nor on disk by the test.
        QTest::newRow("1 GB of zeros")
            << QList<ZipItem>{good, {"Blue/zeros.bin", {}, ZipItem::Kind::Zeros, 1ull << 30}}
            << true << u"Blue/zeros.bin"_qs << u"字节"_qs;
    }
    void refusesHostilePackages()
    {
        QFETCH(QList<ZipItem>, items);
        QFETCH(bool, useFolderNames);
        QFETCH(QString, entry);
        QFETCH(QString, reason);
        const QString path = archive(items);
        // Only the encrypted row may be skipped for want of an archive; in another row an empty
        // path is a failure of the test.
        if (path.isEmpty() && QByteArray(QTest::currentDataTag()) == "encrypted")
            QSKIP("libzip was built without encryption");
        QVERIFY(!path.isEmpty());
        checkRefusal(path, useFolderNames, entry, reason);
    }

    void refusesASizeHeaderThatLies()
    {
        const QString path = archive({{"Blue/zeros.bin", {}, ZipItem::Kind::Zeros, 4u << 20}});
        // Both headers now claim 1000 bytes while the data unpack to 4 MiB, so the mismatch comes
        // to light only by unpacking.
        QVERIFY(ziptest::patchStoredSize(path, 1000));
        checkRefusal(path, true, u"Blue/zeros.bin"_qs, u"不符"_qs);
    }

    void refusesATextFileNamedLikeAPackage()
    {
        const QString path = m_dir.filePath(u"readme.vpz"_qs);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("This is no package.\r\n");
        // Closed before the check, so that the text is on disk when the package is opened.
        file.close();
        checkRefusal(path, true, QString(), u"压缩包"_qs);
    }

    // A package that is no regular file is refused at once, with what it is; libzip never sees
    // its path.
    void refusesAPackageThatIsNoRegularFile_data()
    {
        ravstat::test::addNoRegularFileKinds(true);
    }
    void refusesAPackageThatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = m_dir.filePath(u"special-"_qs + kind + u".vpz"_qs);
        QVERIFY(ravstat::test::placeNoRegularFile(kind, path));
        // The check runs under a time limit, because a pipe opened by mistake would keep it
        // waiting without end.
        QVERIFY2(ravstat::test::returnsWithin([&] { checkRefusal(path, true, QString(), reason); }, {path}),
                 "the package waits");
    }

    void limitsCanBeTightened()
    {
        cUnzip reader;
        reader.setZipFile(archive({{"Blue/a.txt", QByteArray(3000, 'a')}}));
        platform::zip::ZipLimits limits;
        // The entry unpacks to 3000 bytes, so this bound alone refuses it, and the message names
        // the entry.
        limits.maxEntrySize = 2000;
        reader.setLimits(limits);
        reader.setUnzipFolder(m_dir.filePath(u"tight"_qs));
        QVERIFY(!reader.Unzip());
        QVERIFY(reader.ErrorText().contains(u"Blue/a.txt"_qs));
        // Now the entry passes its own bound, 3000 under 4000, and the total of 2000 refuses it.
        // The target is the same as before, which works because a refused run leaves no folder
        // behind.
        limits.maxEntrySize = 4000;
        limits.maxTotalSize = 2000;
        reader.setLimits(limits);
        QVERIFY(!reader.Unzip());
        QVERIFY(reader.ErrorText().contains(u"总计"_qs));
    }

private:
    // The refusal names the entry and the reason, and nothing stays on disk: neither the
    // target folder nor anything beside it.
    void checkRefusal(const QString &path, bool useFolderNames, const QString &entry,
                      const QString &reason)
    {
        // A folder of its own for each check, with the target two levels down. An entry such as
        // Blue/../../evil.txt would land in inner, beside the target, where the listing at the end
        // finds it.
        QTemporaryDir outer(m_dir.filePath(u"outer-XXXXXX"_qs));
        const QString target = outer.filePath(u"inner/target"_qs);
        // Only the parent is made: an existing target would be refused for that reason alone.
        QVERIFY(QDir().mkpath(outer.filePath(u"inner"_qs)));
        cUnzip reader;
        reader.setZipFile(path);
        reader.setUnzipFolder(target);
        reader.setUseFolderNames(useFolderNames);
        QVERIFY(!reader.Unzip());
        const QString message = reader.ErrorText();
        // The entry is looked for with its quotation marks, so a longer name that contains it
        // doesn't pass.
        if (!entry.isEmpty())
            QVERIFY2(message.contains(u"“"_qs + entry + u"”"_qs), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        // The one folder made above is what may remain, neither a partly filled target nor a
        // temporary file next to it.
        QCOMPARE(contentsOf(outer.path()), QStringList{u"inner"_qs});
        // The rows with absolute names point outside the listed folder, so this path is looked at
        // separately.
        QVERIFY(!QFileInfo::exists(u"/tmp/evil.txt"_qs));
    }
};

RAVSTAT_TEST(TestUnzip);
#include "tst_unzip.moc"
