#include "addins/AddinPictures.h"
#include "addins/InstallFolder.h"
#include "addins/cThemesCollection.h"
#include "support/HostilePictures.h"
#include "support/HostileXml.h"
#include "support/LogFolder.h"
#include "support/SpecialFiles.h"
#include "support/StartCost.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

void writeTheme(const QString &folder, const QString &id, const QString &attributes = QString())
{
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + u"/theme.xml"_qs);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((u"<Theme id=\""_qs + id + u"\" name=\""_qs + id + u"\" "_qs + attributes + u"/>"_qs).toUtf8());
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The demo themes of the program folder: 湖蓝 (BlueTheme) and 经典灰 (DefaultTheme) with an icon
// and a preview each, and a theme of another module.
void copyDemoThemes(const QString &root)
{
    const QDir demo(qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/themes"_qs);
    const QStringList folders = demo.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 3);
    for (const QString &folder : folders) {
        QVERIFY(QDir().mkpath(root + u'/' + folder));
        const QStringList files = QDir(demo.filePath(folder)).entryList(QDir::Files);
        for (const QString &file : files)
            QVERIFY(QFile::copy(demo.filePath(folder + u'/' + file), root + u'/' + folder + u'/' + file));
    }
}

cThemesCollection thisModulesThemes()
{
    cThemesCollection themes;
    themes.setModule(2);
    themes.setConfigFile(u"theme.xml"_qs);
    return themes;
}

QStringList ids(const cThemesCollection &themes)
{
    QStringList list;
    for (const auto &[key, theme] : themes.Themes())
        list.append(theme->ID);
    return list;
}

} // namespace

class TestThemesCollection : public QObject
{
    Q_OBJECT

private slots:
    // each test with the whole budget of the session's pictures
    void init() { addinPictureReader().clear(); }

    void filtersFolderNamesByModule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint32>("module");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("five parts") << u"vxui.ravlen.dc.blue.1"_qs << 2 << true;
        QTest::newRow("mixed case") << u"VXUI.Ravlen.DC.blue.1"_qs << 2 << true;
        QTest::newRow("seven parts") << u"vxui.ravlen.dc.blue.1.2.3"_qs << 2 << true;
        QTest::newRow("empty fourth and fifth part") << u"vxui.ravlen.dc.."_qs << 2 << true;
        QTest::newRow("four parts") << u"vxui.ravlen.dc.blue"_qs << 2 << false;
        QTest::newRow("another module") << u"vxui.ravlen.tj.blue.1"_qs << 2 << false;
        QTest::newRow("other module's own setting") << u"vxui.ravlen.tj.blue.1"_qs << 8 << true;
        QTest::newRow("wrong first part") << u"vxgui.ravlen.dc.blue.1"_qs << 2 << false;
        QTest::newRow("wrong second part") << u"vxui.raven.dc.blue.1"_qs << 2 << false;
        QTest::newRow("module without code, empty third part")
            << u"vxui.ravlen..blue.1"_qs << 10 << true;
        QTest::newRow("module without code") << u"vxui.ravlen.dc.blue.1"_qs << 10 << false;
        QTest::newRow("negative module") << u"vxui.ravlen.cf.blue.1"_qs << -1 << false;
    }
    void filtersFolderNamesByModule()
    {
        QFETCH(QString, name);
        QFETCH(qint32, module);
        QFETCH(bool, accepted);
        QCOMPARE(cThemesCollection::IsThemeFolder(name, module), accepted);
    }

    void loadsTheModulesValidThemes()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(u"themes"_qs);
        writeTheme(root + u"/vxui.ravlen.dc.blue.1"_qs, u"Blue"_qs);
        writeTheme(root + u"/vxui.ravlen.dc.copy.1"_qs, u"BLUE"_qs); // same id, listed later
        writeTheme(root + u"/vxui.ravlen.dc.red.1"_qs, u"Red"_qs);
        writeTheme(root + u"/vxui.ravlen.dc.noid.1"_qs, QString());
        writeTheme(root + u"/vxui.ravlen.tj.green.1"_qs, u"Green"_qs);
        writeTheme(root + u"/vxui.ravlen.dc.nested.1/vxui.ravlen.dc.deep.1"_qs, u"Deep"_qs);
        QVERIFY(QDir().mkpath(root + u"/vxui.ravlen.dc.empty.1"_qs));

        cThemesCollection themes;
        themes.setModule(2);
        themes.setConfigFile(u"theme.xml"_qs);
        QVERIFY(themes.LoadThemes(root + u'/'));
        QCOMPARE(themes.Path(), root);
        QCOMPARE(ids(themes), (QStringList{u"Blue"_qs, u"Red"_qs}));
        QCOMPARE(themes.Themes().Item(u"rED"_qs)->ThemePath,
                 root + u"/vxui.ravlen.dc.red.1/"_qs);
        QCOMPARE(themes.Themes().Item(1)->ID, u"Blue"_qs);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, themes.Themes().Item(u"Green"_qs));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, themes.Themes().Item(3));
        QVERIFY(!themes.Themes().Add(std::make_shared<cTheme>(), u"blue"_qs));
        QVERIFY(themes.Themes().Remove(u"BLUE"_qs));
        QCOMPARE(ids(themes), QStringList{u"Red"_qs});

        // an empty argument lists the same folder again, from scratch
        writeTheme(root + u"/vxui.ravlen.dc.added.1"_qs, u"Added"_qs);
        QVERIFY(themes.LoadThemes(QString()));
        QCOMPARE(ids(themes), (QStringList{u"Added"_qs, u"Blue"_qs, u"Red"_qs}));
    }

    // A description beyond the reader's bounds leaves out its theme only, and the log names it.
    void leavesOutThemesWithRefusedDescriptions()
    {
        ravstat::test::LogFolder log;
        const QString root = log.path() + u"/themes"_qs;
        writeTheme(root + u"/vxui.ravlen.dc.blue.1"_qs, u"Blue"_qs);
        const QString deep = root + u"/vxui.ravlen.dc.deep.1/theme.xml"_qs;
        QVERIFY(QDir().mkpath(QFileInfo(deep).path()));
        QFile file(deep);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<Theme id=\"Deep\">" + ravstat::test::nestedXml(30000) + "</Theme>");
        file.close();
        cThemesCollection themes;
        themes.setModule(2);
        themes.setConfigFile(u"theme.xml"_qs);
        QVERIFY(themes.LoadThemes(root));
        QCOMPARE(ids(themes), QStringList{u"Blue"_qs});
        QVERIFY2(log.texts().join(u'\n').contains(deep), qPrintable(log.texts().join(u'\n')));
    }

    // A theme whose icon or picture is a FIFO, a device or lies outside its folder is left out
    // without reading it, the file named with the reason; the other themes load.
    void leavesOutThemesWhosePicturesAreRefused_data() { ravstat::test::addRefusedPictureRows(u"..\\"_qs); }
    void leavesOutThemesWhosePicturesAreRefused()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        ravstat::test::LogFolder log;
        const QString root = log.path() + u"/themes"_qs;
        const QString folder = root + u"/vxui.ravlen.dc.bad.1"_qs;
        writeTheme(root + u"/vxui.ravlen.dc.blue.1"_qs, u"Blue"_qs);
        writeTheme(folder, u"Bad"_qs, attribute + u"=\""_qs + name + u'"');
        const ravstat::test::RefusedPictureFiles refused(folder, root);
        QVERIFY(refused.made());
        cThemesCollection themes;
        themes.setModule(2);
        themes.setConfigFile(u"theme.xml"_qs);
        QVERIFY(themes.LoadThemes(root));
        QCOMPARE(ids(themes), QStringList{u"Blue"_qs});
        QVERIFY(!refused.wereOpened());
        const QString named = log.texts().join(u'\n');
        QVERIFY2(named.contains(u"未读取文件 "_qs + folder + u'/' + QString(name).replace(u'\\', u'/') + u"："_qs + reason),
                 qPrintable(named));
    }

    // A progressive JPEG whose last scan is written a thousand times over (a few hundred
    // kilobytes that take seconds to decode) is refused from its header and its markers, as
    // large as it is and as small: the themes load within a second.
    void refusesAJpegOfEndlessScansQuickly_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("reason");
        QTest::newRow("5600 x 5600") << QSize(5600, 5600) << u"图片有5600×5600像素"_qs;
        QTest::newRow("2048 x 2048") << QSize(2048, 2048) << u"JPEG 图片的扫描多于40次"_qs;
    }
    void refusesAJpegOfEndlessScansQuickly()
    {
        QFETCH(QSize, size);
        QFETCH(QString, reason);
        ravstat::test::LogFolder log;
        const QString root = log.path() + u"/themes"_qs;
        const QString folder = root + u"/vxui.ravlen.dc.slow.1"_qs;
        writeTheme(root + u"/vxui.ravlen.dc.blue.1"_qs, u"Blue"_qs);
        writeTheme(folder, u"Slow"_qs, u"icon=\"icon.jpg\""_qs);
        writeBytes(folder + u"/icon.jpg"_qs,
                   ravstat::test::withRepeatedLastScan(ravstat::test::progressiveGreyJpeg(size), 1000));
        cThemesCollection themes;
        themes.setModule(2);
        themes.setConfigFile(u"theme.xml"_qs);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(themes.LoadThemes(root));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(ids(themes), QStringList{u"Blue"_qs});
        const QString named = log.texts().join(u'\n');
        QVERIFY2(named.contains(u"未读取文件 "_qs + folder + u"/icon.jpg："_qs + reason), qPrintable(named));
    }

    // The load removes what installs that did not finish left beside the themes folder: the
    // real folders of an install's name, emptied without following a symlink in them. A folder
    // that a running install holds, a symlink in the place of one, the add-ins' and other
    // names stay, and so does whatever a symlink leads to.
    void removesWhatUnfinishedInstallsLeft()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(u"themes"_qs);
        writeTheme(root + u"/vxui.ravlen.dc.blue.1"_qs, u"Blue"_qs);
        const QString left = dir.filePath(u"themes.install-a1B2c3"_qs);
        writeTheme(left + u"/package/vxui.ravlen.dc.evil.1"_qs, u"Evil"_qs);
        for (const QString &outside : {u"outside"_qs, u"other"_qs}) {
            QVERIFY(QDir().mkpath(dir.filePath(outside)));
            writeBytes(dir.filePath(outside + u"/kept.txt"_qs), "kept");
        }
        QVERIFY(ravstat::test::makeSymlink(dir.filePath(u"outside"_qs), left + u"/package/link"_qs));
        QVERIFY(ravstat::test::makeSymlink(dir.filePath(u"other/kept.txt"_qs), left + u"/kept.txt"_qs));
        QVERIFY(ravstat::test::makeSymlink(dir.filePath(u"other"_qs), dir.filePath(u"themes.install-Link00"_qs)));
        for (const QString &name : {u"addins.install-x1y2z3"_qs, u"themes.install-backup1"_qs, u"themes.installed"_qs})
            QVERIFY(QDir().mkpath(dir.filePath(name + u"/inner"_qs)));
        const InstallFolder running(root);
        QVERIFY(running.isValid());
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        QVERIFY(before.contains(u"themes.install-a1B2c3"_qs));
        QCOMPARE(before.size(), 9);

        cThemesCollection themes;
        themes.setModule(2);
        themes.setConfigFile(u"theme.xml"_qs);
        QVERIFY(themes.LoadThemes(root));
        QCOMPARE(ids(themes), QStringList{u"Blue"_qs});
        QStringList expected = before;
        expected.removeOne(u"themes.install-a1B2c3"_qs);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), expected);
        for (const QString &outside : {u"outside"_qs, u"other"_qs}) {
            QFile kept(dir.filePath(outside + u"/kept.txt"_qs));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("kept"));
        }
        QVERIFY(QFileInfo(running.filePath(u"."_qs)).isDir());
    }

    // Two theme folders that sort first, each with an icon made for a decoder's own way to blow
    // up: the themes load within about a second of processor time and 100 MB, the demo themes
    // stay listed, the current one among them, and an icon that decodes is held to its size.
    void loadsBesideHostileIcons_data() { ravstat::test::addHostileIconRows(); }
    void loadsBesideHostileIcons()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        ravstat::test::LogFolder log;
        const QString root = log.path() + u"/themes"_qs;
        copyDemoThemes(root);
        for (const QString &hostile : {u"vxui.ravlen.dc.0a.1"_qs, u"vxui.ravlen.dc.0b.1"_qs}) {
            writeTheme(root + u'/' + hostile, hostile, u"icon=\""_qs + name + u'"');
            writeBytes(root + u'/' + hostile + u'/' + name, bytes);
        }
        cThemesCollection themes = thisModulesThemes();
        const ravstat::test::StartCost cost(addinPictureReader());
        QVERIFY(themes.LoadThemes(root, u"DefaultTheme"_qs));
        QVERIFY2(cost.cpu() < 2000ms, qPrintable(QString::number(cost.cpu().count())));
        QVERIFY2(cost.peakGrowthMegabytes() < 100, qPrintable(QString::number(cost.peakGrowthMegabytes())));
        const QStringList listed = ids(themes);
        QVERIFY2(listed.contains(u"BlueTheme"_qs) && listed.contains(u"DefaultTheme"_qs), qPrintable(listed.join(u' ')));
        QCOMPARE(themes.Themes().Item(u"DefaultTheme"_qs)->DemoIcon.size(), QSize(16, 16));
        for (const auto &[key, theme] : themes.Themes())
            QVERIFY2(theme->DemoIcon.width() <= 32 && theme->DemoIcon.height() <= 32, qPrintable(key));
    }

    // Folders that sort first and spend the session's time of decoding on their icons leave
    // the themes after them without their pictures, and so out, but not the current theme,
    // whose pictures are read first.
    void readsTheCurrentThemesPicturesFirst()
    {
        ravstat::test::LogFolder log;
        const QString root = log.path() + u"/themes"_qs;
        copyDemoThemes(root);
        const QByteArray slow = ravstat::test::pngOfTextChunks();
        for (int i = 0; i < 7; ++i) {
            const QString folder = root + u"/vxui.ravlen.dc.0%1.1"_qs.arg(i);
            writeTheme(folder, u"Slow%1"_qs.arg(i), u"icon=\"icon.png\""_qs);
            writeBytes(folder + u"/icon.png"_qs, slow);
        }
        cThemesCollection themes = thisModulesThemes();
        QVERIFY(themes.LoadThemes(root, u"DefaultTheme"_qs));
        QCOMPARE(ids(themes), QStringList{u"DefaultTheme"_qs});
        const QString named = log.texts().join(u'\n');
        QVERIFY2(named.contains(root + u"/vxui.ravlen.dc.blue.1/icon.png：解码图片的时间已用完"_qs), qPrintable(named));
    }

    // Twenty theme folders whose icons are hard links of one broken JPEG within the bounds of an
    // icon: it is decoded once.
    void decodesAPictureOfManyHardLinksOnce()
    {
        ravstat::test::LogFolder log;
        const QString root = log.path() + u"/themes"_qs;
        copyDemoThemes(root);
        const QString broken = log.path() + u"/broken.jpg"_qs;
        writeBytes(broken, ravstat::test::jpegOfBrokenLastScan({2048, 2048}));
        for (int i = 0; i < 20; ++i) {
            const QString folder = root + u"/vxui.ravlen.dc.link%1.1"_qs.arg(i, 2, 10, QChar(u'0'));
            writeTheme(folder, u"Link%1"_qs.arg(i), u"icon=\"icon.jpg\""_qs);
            QCOMPARE(::link(QFile::encodeName(broken).constData(), QFile::encodeName(folder + u"/icon.jpg"_qs).constData()), 0);
        }
        cThemesCollection themes = thisModulesThemes();
        const ravstat::test::StartCost cost(addinPictureReader());
        QVERIFY(themes.LoadThemes(root, u"DefaultTheme"_qs));
        QCOMPARE(ids(themes), (QStringList{u"BlueTheme"_qs, u"DefaultTheme"_qs}));
        // the demo themes' icons and previews, and the broken picture once
        QCOMPARE(addinPictureReader().requestCount(), 4 + 1);
        QVERIFY2(cost.cpu() < 2000ms, qPrintable(QString::number(cost.cpu().count())));
    }

    void aMissingFolderGivesNoThemes()
    {
        QTemporaryDir dir;
        writeTheme(dir.filePath(u"vxui.ravlen.dc.blue.1"_qs), u"Blue"_qs);
        cThemesCollection themes;
        themes.setModule(2);
        themes.setConfigFile(u"theme.xml"_qs);
        QVERIFY(themes.LoadThemes(dir.path()));
        QCOMPARE(themes.Themes().Count(), 1);
        QVERIFY(!themes.LoadThemes(dir.filePath(u"none"_qs)));
        QCOMPARE(themes.Themes().Count(), 0);
    }
};

RAVSTAT_TEST(TestThemesCollection);
#include "tst_themescollection.moc"
