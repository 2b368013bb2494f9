/*
 * Checks how add-ins are registered, described, loaded, run and removed, using real plugin
 * libraries in a program folder made for the test. The tests of whole add-ins build an
 * AddinsFixture, install folders with an addin.xml, and then either call load(), which replaces
 * the global collection, or initialize a single cAddin. Commands pass through the collection to
 * the recorder object, and callsOf reads back what arrived there. A BoxRecorder, made before the
 * call under test, collects the message boxes, while the fixture's log holds the details. The
 * fixture drops the global collection at its end, so references from load() must not outlive it.
 */
#include "AddinsFixture.h"
#include "support/HostilePictures.h"

#include "addins/cAddinsCollection.h"
#include "addins/cRegistry.h"
#include "addins/mRegisterTypeLib.h"
#include "core/LibConfig.h"
#include "core/LibWorker.h"
#include "core/LibSession.h"
#include "support/BoxRecorder.h"
#include "support/HostileXml.h"
#include "support/StartCost.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

using namespace ravstat::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Registration must write this GUID for Recorder.Main, so it has to change together with the one
// the library declares.
const QString MainGuid = u"{1A2B3C4D-5E6F-4708-9A1B-2C3D4E5F6071}"_s;
const QString LibraryGuid = u"{0B8A3C1E-2D4F-4A6B-8C9D-1E2F3A4B5C6D}"_s;

// Reads one value below HKEY_CLASSES_ROOT as text; without a name it asks for the key's default
// value. After a removal the tests expect an empty text from it.
QString registryText(const QString &key, const QString &name = {})
{
    cRegistry registry;
    registry.setClassKey(HKEY_CLASSES_ROOT);
    registry.setSectionKey(key);
    registry.setValueKey(name);
    return registry.value().toString();
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name without the ending, which
// Qt Test then runs once per row.
class TestAddins final : public QObject
{
    Q_OBJECT

private slots:
    // Follows the entries from the class name to its GUID and on to the library file, then checks
    // that they are gone. The order counts: the last removal can fail only because the one before
    // it succeeded.
    void registersAndRemovesLibraryEntries()
    {
        AddinsFixture fixture;
        QVERIFY(RegisterComLibrary(RecorderLibrary, true));
        // Registering over existing entries has to succeed too; the values below are those left by
        // the second pass.
        QVERIFY(RegisterComLibrary(RecorderLibrary, true));
        const QString clsid = u"CLSID\\"_s + MainGuid;
        QCOMPARE(registryText(u"Recorder.Main"_s), u"Recorder.Main"_s);
        QCOMPARE(registryText(u"Recorder.Main\\Clsid"_s), MainGuid);
        QCOMPARE(registryText(clsid), u"Recorder.Main"_s);
        QCOMPARE(registryText(clsid + u"\\InprocServer32"_s), QFileInfo(RecorderLibrary).absoluteFilePath());
        QCOMPARE(registryText(clsid + u"\\InprocServer32"_s, u"ThreadingModel"_s), u"Apartment"_s);
        QCOMPARE(registryText(clsid + u"\\ProgID"_s), u"Recorder.Main"_s);
        QCOMPARE(registryText(clsid + u"\\TypeLib"_s), LibraryGuid);
        // The version is decimal here, while the type library's key below writes the same minor
        // number 10 as "a".
        QCOMPARE(registryText(clsid + u"\\VERSION"_s), u"1.10"_s);
        // the library's version in hexadecimal
        QCOMPARE(registryText(u"TypeLib\\"_s + LibraryGuid + u"\\1.a"_s), u"Recorder"_s);
        // A second class of the same library has to lead to the same file.
        QCOMPARE(RegisteredAddinLibrary(u"Recorder.Second"_s), QFileInfo(RecorderLibrary).absoluteFilePath());

        QVERIFY(RegisterComLibrary(RecorderLibrary, false));
        QCOMPARE(RegisteredAddinLibrary(u"Recorder.Main"_s), QString());
        QCOMPARE(registryText(clsid + u"\\InprocServer32"_s, u"ThreadingModel"_s), QString());
        QCOMPARE(registryText(u"TypeLib\\"_s + LibraryGuid + u"\\1.a"_s), QString());
        // removing what is not registered fails at its first step
        QVERIFY(!RegisterComLibrary(RecorderLibrary, false));
    }

    // Tries a real plugin with another interface identifier, a text file named like a library, and
    // a path without a file. Each must be refused without leaving an entry for the class.
    void refusesFilesThatAreNoAddinLibrary()
    {
        AddinsFixture fixture;
        const QString text = fixture.log().path() + u"/plain.so"_s;
        writeFile(text, u"not a library"_s);
        for (const QString &file : QStringList{OtherLibrary, text, fixture.log().path() + u"/missing.so"_s}) {
            QVERIFY2(!RegisterComLibrary(file, true), qPrintable(file));
            QCOMPARE(RegisteredAddinLibrary(u"Recorder.Main"_s), QString());
        }
    }

    // Reads one description that mixes the case of its names and holds an unknown element and a
    // comment. With true, Initialize takes everything including libraries and extensions; with
    // false it takes the root's attributes and leaves the lists empty. It returns 0 on success and
    // -1 for a malformed or absent file.
    void readsTheDescriptionFile()
    {
        AddinsFixture fixture;
        // The root element may have any name. To XML, id and ID are two attributes, and the add-in
        // has to take "full", not "other".
        const QString folder = fixture.install(u"full"_s, uR"(<?xml version="1.0"?>
<anything id="full" name="Full" version="2.1" provider="P" url="http://u" description="D" ID="other">
  <Requires><whatever/></Requires>
  <runtime>
    <IMPORT assembly="Recorder.so" class="Recorder.Main"/>
    <Import assembly="Recorder.so" class="RECORDER.MAIN"/>
  </runtime>
  <Initialize><Process shortcut="[Interface(Run)]" class="Recorder.Main"/></Initialize>
  <Option shortcut="[Interface(Options)]" CLASS="Recorder.Main" other="x"/>
  <Extension path="%frmMain%\%MainMenu%\mnuTool">
    <!-- a comment between the items -->
    <MenuItem id="a" Shortcut="[Program(x)]"/>
    <menuitem id="b"/>
  </Extension>
  <Extension path="%frmMain%\%Toolbar%\Standard"><CommandItem id="c"/></Extension>
</anything>
)"_s);
        cAddin addin;
        // Set before Initialize, because a library is accepted only from an add-in folder directly
        // below this one.
        addin.AddinsFolder = fixture.addinsFolder();
        QCOMPARE(addin.Initialize(folder + u"/addin.xml"_s, true), 0);
        QCOMPARE(addin.ID, u"full"_s);
        QCOMPARE(QStringList({addin.Name, addin.Version, addin.Provider, addin.UpgradeURL, addin.Description}),
                 QStringList({u"Full"_s, u"2.1"_s, u"P"_s, u"http://u"_s, u"D"_s}));
        QCOMPARE(addin.AddinPath, folder);
        // two imports of one class in different case keep the first object
        QCOMPARE(addin.Assemblys().size(), size_t(1));
        QVERIFY(addin.GetAssemblyByKey(u"recorder.main"_s)->classObject());
        QCOMPARE(addin.AddinInitProcess.size(), size_t(1));
        QCOMPARE(addin.AddinInitProcess[0].ShortCut, u"[Interface(Run)]"_s);
        QVERIFY(addin.AddinOption);
        QCOMPARE(addin.AddinOption->ShortCut, u"[Interface(Options)]"_s);
        QCOMPARE(addin.AddinOption->ClassName, u"Recorder.Main"_s);
        QCOMPARE(addin.Extensions().size(), size_t(2));
        const cExtension &menu = *addin.Extensions()[0];
        QCOMPARE(menu.Items().size(), size_t(2));
        QCOMPARE(menu.Items()[0]->ItemKey, u"MenuItem"_s);
        // Attribute names match in any case, so SHORTCUT finds Shortcut; the second argument of
        // the next lookup is what an absent attribute yields.
        QCOMPARE(menu.Items()[0]->GetAttributeValue(u"SHORTCUT"_s), u"[Program(x)]"_s);
        QCOMPARE(menu.Items()[1]->GetAttributeValue(u"label"_s, u"none"_s), u"none"_s);
        QCOMPARE(addin.Extensions()[1]->Items()[0]->GetAttributeValue(u"id"_s), u"c"_s);

        cAddin header;
        QCOMPARE(header.Initialize(folder + u"/addin.xml"_s, false), 0);
        QCOMPARE(header.ID, u"full"_s);
        QVERIFY(header.Assemblys().empty() && header.Extensions().empty() && header.AddinInitProcess.empty());
        QVERIFY(!header.AddinOption);

        const QString broken = fixture.install(u"broken"_s, u"<a id='x'><b></a>"_s, {});
        QCOMPARE(cAddin().Initialize(broken + u"/addin.xml"_s, true), -1);
        QCOMPARE(cAddin().Initialize(fixture.addinsFolder() + u"/none/addin.xml"_s, true), -1);
    }

    // A description beyond the reader's bounds leaves out its add-in only, and the log names it.
    void leavesOutAddinsWithRefusedDescriptions()
    {
        AddinsFixture fixture;
        fixture.install(u"rec"_s, recorderAddin(u"rec"_s));
        // With {} for the library, install writes the description alone.
        const QString deep = fixture.install(u"deep"_s, QString::fromLatin1(nestedXml(30000)), {});
        const QString wide = fixture.install(u"wide"_s, QString::fromLatin1(manyAttributesXml(60000)), {});
        // Made before the load to catch a box raised during it; a refused description may show
        // only in the log.
        BoxRecorder boxes;
        cAddinsCollection &addins = fixture.load();
        QCOMPARE(addins.Addins().size(), size_t(1));
        QCOMPARE(addins.Addins()[0]->ID, u"rec"_s);
        const QString log = fixture.log().texts().join(u'\n');
        QVERIFY2(log.contains(deep + u"/addin.xml"_s) && log.contains(wide + u"/addin.xml"_s), qPrintable(log));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The load removes the folder that an install killed while unpacking left beside the
    // add-ins folder, with the add-in it held half written, and leaves the themes' one.
    void removesWhatAnUnfinishedInstallLeft()
    {
        AddinsFixture fixture;
        fixture.install(u"rec"_s, recorderAddin(u"rec"_s));
        const QString program = fixture.log().path();
        // This folder and the themes' one below share the same ending, so the load has to tell
        // them apart by the part before ".install-".
        const QString left = program + u"/addins.install-Q1w2E3"_s;
        QVERIFY(QDir().mkpath(left + u"/package/half"_s) && QDir().mkpath(program + u"/themes.install-Q1w2E3"_s));
        // The leftover holds a complete description, so if it were loaded the count below would be
        // 2.
        writeFile(left + u"/package/half/addin.xml"_s, recorderAddin(u"half"_s));
        cAddinsCollection &addins = fixture.load();
        QCOMPARE(addins.Addins().size(), size_t(1));
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(QFileInfo(program + u"/themes.install-Q1w2E3"_s).isDir());
    }

    // An icon or picture that is a FIFO, a device or lies outside the add-in folder is not read:
    // the add-ins load, that one without its picture, and the log names the file with the reason.
    void loadsAddinsWhosePicturesAreRefused_data()
    {
        // The helper comes first because it has to add the columns before the next line can fill a
        // row of them.
        addRefusedPictureRows(u"../"_s);
        QTest::newRow("JPEG of a thousand scans") << u"icon"_s << u"scans.jpg"_s << u"JPEG 图片的扫描多于40次"_s;
    }
    void loadsAddinsWhosePicturesAreRefused()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        AddinsFixture fixture;
        // A plain add-in beside the pictured one; the count of 2 below shows that a refused
        // picture costs neither of them.
        fixture.install(u"rec"_s, recorderAddin(u"rec"_s));
        // The row's attribute decides which picture is asked for: "icon" with "scans.jpg" gives
        // icon="scans.jpg" in the description.
        const QString folder = fixture.install(
            u"pictured"_s, u"<package id=\"pictured\" name=\"P\" %1=\"%2\"/>"_s.arg(attribute, name), {});
        const RefusedPictureFiles refused(folder, fixture.addinsFolder());
        QVERIFY(refused.made());
        // Written for every row, though only a row that names scans.jpg makes the load look at it.
        QFile scans(folder + u"/scans.jpg"_s);
        QVERIFY(scans.open(QIODevice::WriteOnly));
        scans.write(withRepeatedLastScan(progressiveGreyJpeg({256, 256}), 1000));
        scans.close();
        BoxRecorder boxes;
        cAddinsCollection &addins = fixture.load();
        QCOMPARE(addins.Addins().size(), size_t(2));
        for (const auto &addin : addins.Addins())
            QVERIFY(addin->DemoIcon.isNull() && addin->DemoPic.isNull());
        // The refusal has to come before the open, since opening a FIFO for reading can block
        // until a writer appears.
        QVERIFY(!refused.wereOpened());
        const QString log = fixture.log().texts().join(u'\n');
        // The path is expected as the description gives it, joined to the add-in's folder with any
        // "../" left unresolved.
        QVERIFY2(log.contains(u"未读取文件 "_s + folder + u'/' + name + u"："_s + reason), qPrintable(log));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // Two add-ins that sort first, each with an icon made for a decoder's own way to blow up: the
    // add-ins load within about a second of processor time and 100 MB, the other add-in keeps
    // its icon, and an icon that decodes is held to its size.
    void loadsBesideHostileIcons_data() { addHostileIconRows(); }
    void loadsBesideHostileIcons()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        AddinsFixture fixture;
        const QString plain = fixture.install(u"plain"_s, u"<package id=\"plain\" name=\"Plain\" icon=\"icon.png\"/>"_s, {});
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(plain + u"/icon.png"_s));
        // The same bytes go into two add-ins, so their cost arises twice before "plain" gets its
        // turn.
        for (const QString &hostile : {u"0a"_s, u"0b"_s}) {
            const QString folder =
                fixture.install(hostile, u"<package id=\"%1\" name=\"%1\" icon=\"%2\"/>"_s.arg(hostile, name), {});
            QFile file(folder + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        BoxRecorder boxes;
        // Made after the files are written, so that preparing them does not count towards the
        // load.
        const StartCost cost(addinPictureReader());
        cAddinsCollection &addins = fixture.load();
        QVERIFY2(cost.cpu() < 2000ms, qPrintable(QString::number(cost.cpu().count())));
        QVERIFY2(cost.peakGrowthMegabytes() < 100, qPrintable(QString::number(cost.peakGrowthMegabytes())));
        QCOMPARE(addins.Addins().size(), size_t(3));
        for (const auto &addin : addins.Addins()) {
            // An icon that was refused is a null pixmap of size 0 x 0 and passes as well.
            QVERIFY2(addin->DemoIcon.width() <= 32 && addin->DemoIcon.height() <= 32, qPrintable(addin->ID));
            // Had this icon been dropped, its image would be null and the colour at (8, 8)
            // invalid, so the comparison also proves that it was decoded.
            if (addin->ID == u"plain"_s)
                QCOMPARE(addin->DemoIcon.toImage().pixelColor(8, 8), QColor(Qt::red));
        }
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The add-in's pictures are decoded to the size the manager shows them at.
    void decodesPicturesToTheSizeShown()
    {
        AddinsFixture fixture;
        const QString folder = fixture.install(
            u"pictured"_s, u"<package id=\"pictured\" name=\"P\" icon=\"i.png\" pic=\"p.png\"/>"_s, {});
        QImage large(960, 540, QImage::Format_RGB32);
        large.fill(Qt::red);
        QVERIFY(large.save(folder + u"/i.png"_s) && large.save(folder + u"/p.png"_s));
        cAddin addin;
        // Even the short reading with false decodes the pictures.
        QCOMPARE(addin.Initialize(folder + u"/addin.xml"_s, false), 0);
        // 960 x 540 fitted into 32 x 32 and into 480 x 360, its shape kept
        QCOMPARE(addin.DemoIcon.size(), QSize(32, 18));
        // The width sets the scale both times: 960 / 32 = 30 and 540 / 30 = 18 for the icon, 960 /
        // 480 = 2 and 540 / 2 = 270 for the picture.
        QCOMPARE(addin.DemoPic.size(), QSize(480, 270));
        QCOMPARE(addin.DemoPic.toImage().pixelColor(0, 0), QColor(Qt::red));
    }

    // "valid" is the answer of ValidPath for "asked"; "childOfMainMenu" depends on "path" alone
    // and is the component right after %MainMenu%.
    void extensionPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("childOfMainMenu");
        const QString tool = uR"(%frmMain%\%MainMenu%\mnuTool)"_s;
        QTest::newRow("below") << tool << uR"(%frmMain%\%MainMenu%)"_s << true << u"mnuTool"_s;
        QTest::newRow("any case") << tool << u"%FRMMAIN%"_s << true << u"mnuTool"_s;
        QTest::newRow("itself") << tool << tool << true << u"mnuTool"_s;
        // The asked text is a prefix of the path's characters but ends within %MainMenu%, so the
        // comparison must go by whole components.
        QTest::newRow("inside a component") << tool << uR"(%frmMain%\%Main)"_s << false << u"mnuTool"_s;
        QTest::newRow("menu path alone") << uR"(%frmMain%\%MainMenu%)"_s << uR"(%frmMain%\%MainMenu%)"_s << true
                                         << QString();
        // Only the next component counts, so the key is mnuTool and not x, and %MAINMENU% is found
        // in spite of its case.
        QTest::newRow("deeper") << uR"(%frmMain%\%MAINMENU%\mnuTool\x)"_s << tool << true << u"mnuTool"_s;
    }
    void extensionPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, asked);
        cExtension extension;
        extension.setPath(path);
        QTEST(extension.ValidPath(asked), "valid");
        QTEST(extension.GetChildPathKey(u"%MainMenu%"_s), "childOfMainMenu");
    }

    void refusesLibrariesFromOutsideTheAddinFolder_data()
    {
        QTest::addColumn<QString>("assembly");
        QTest::addColumn<QString>("message");
        // %PROGRAM% is replaced in the test, since the program folder is not known before the
        // fixture exists.
        QTest::newRow("absolute, outside") << u"%PROGRAM%/Recorder.so"_s << u"不在插件自己的文件夹内"_s;
        // Two steps up from addins/out is the program folder, where the test puts a real recorder
        // library; the refusal is therefore due to the place and not to an absent file.
        QTest::newRow("relative, leading out") << u"..\\..\\Recorder.so"_s << u"不在插件自己的文件夹内"_s;
        // The link itself lies inside the add-in folder, so its target has to be looked at.
        QTest::newRow("link leading out") << u"link.so"_s << u"不在插件自己的文件夹内"_s;
        // This file is in the right place and fails only at the registration.
        QTest::newRow("another interface") << u"Other.so"_s << u"注册Other.so文件失败"_s;
    }
    void refusesLibrariesFromOutsideTheAddinFolder()
    {
        QFETCH(QString, assembly);
        QFETCH(QString, message);
        AddinsFixture fixture;
        const QString program = fixture.log().path();
        QFile::copy(RecorderLibrary, program + u"/Recorder.so"_s);
        assembly.replace(u"%PROGRAM%"_s, program);
        // The description names Recorder.so once, in its Import element, so the replacement
        // changes nothing but the library asked for.
        const QString folder = fixture.install(
            u"out"_s, recorderAddin(u"out"_s).replace(u"Recorder.so"_s, assembly.toHtmlEscaped()), OtherLibrary,
            u"Other.so"_s);
        QFile::link(program + u"/Recorder.so"_s, folder + u"/link.so"_s);
        BoxRecorder boxes;
        cAddinsCollection &addins = fixture.load();
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes()[0].title, u"提示"_s);
        QVERIFY2(boxes.texts()[0].contains(message), qPrintable(boxes.texts()[0]));
        // the add-in stays, without the library
        QCOMPARE(addins.Addins().size(), size_t(1));
        QVERIFY(addins.Addins()[0]->Assemblys().empty());
        // A refused library must not leave its class registered either.
        QCOMPARE(RegisteredAddinLibrary(u"Recorder.Main"_s), QString());
    }

    // The folder "inner" lies two levels below the add-ins folder. Its description still reads
    // with result 0, but its library is left out and one box tells the user.
    void refusesAddinFoldersNotDirectlyBelowTheAddinsFolder()
    {
        AddinsFixture fixture;
        const QString nested = fixture.install(u"outer/inner"_s, recorderAddin(u"nested"_s));
        BoxRecorder boxes;
        cAddin addin;
        addin.AddinsFolder = fixture.addinsFolder();
        QCOMPARE(addin.Initialize(nested + u"/addin.xml"_s, true), 0);
        QVERIFY(addin.Assemblys().empty());
        QCOMPARE(boxes.boxes().size(), 1);
    }

    // Each row holds a command, the calls the recorder must have noted, and a text the log must
    // contain. A command of the wrong form or kind does nothing and says nothing; one that is
    // understood but cannot be carried out raises one box.
    void runsCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("reported");
        const QStringList none;
        QTest::newRow("no argument") << u"[Interface(Run)]"_s << QStringList{u"Run()"_s} << QString();
        QTest::newRow("kind in any case") << u"[interface(Run)]"_s << QStringList{u"Run()"_s} << QString();
        QTest::newRow("blank before the kind") << u"[ Interface(Run)]"_s << none << QString();
        QTest::newRow("other kind") << u"[Method(Run)]"_s << none << QString();
        // Text outside the brackets is ignored, and %A001% arrives as the program folder with its
        // closing slash.
        QTest::newRow("text around") << u"x[Interface(Run,%A001%)]y"_s << QStringList{u"Run(%PROGRAM%/)"_s}
                                     << QString();
        // With the blank in front, the argument no longer counts as a macro; it is handed over as
        // an empty value, which the recorder notes as "-".
        QTest::newRow("blank before a macro") << u"[Interface(Run, %C001%)]"_s << QStringList{u"Run(-)"_s}
                                              << QString();
        QTest::newRow("macro in any case") << u"[Interface(Run,%c001%)]"_s << QStringList{u"Run(0042)"_s}
                                           << QString();
        QTest::newRow("empty list") << u"[Interface()]"_s << none << QString();
        QTest::newRow("unclosed") << u"[Interface(Run"_s << none << QString();
        QTest::newRow("after the bracket") << u"[Interface]"_s << none << QString();
        // The test sets both passwords, so the two "-" mean that they were withheld; the user name
        // between the same brackets does arrive.
        QTest::newRow("passwords are not handed on")
            << u"[Interface(Run,%B004%,%C002%,%B003%)]"_s << QStringList{u"Run(-,-,dbuser)"_s} << QString();
        QTest::newRow("system values") << u"[Interface(Run,%E001%,%D001%,%D005%,%B002%)]"_s
                                       << QStringList{u"Run(RAVLEN 3.5,9.8.7,2018-05-02,dbname)"_s} << QString();
        // CMDBAR finds the menu bar named cmdBar, so the object's name matches in any case, unlike
        // the word OBJECT in the next row.
        QTest::newRow("control by name") << u"[Interface(Run,%OBJECT%CMDBAR)]"_s
                                         << QStringList{u"Run(object:cmdBar)"_s} << QString();
        QTest::newRow("object macro is case-sensitive")
            << u"[Interface(Run,%object%cmdBar,%OBJECT%nothing)]"_s << QStringList{u"Run(-,-)"_s} << QString();
        QTest::newRow("database") << u"[Interface(Run,%b001%)]"_s << QStringList{u"Run(object:AddinDatabase)"_s}
                                  << QString();
        // Plain words are no macros and arrive as empty values, but they still count as arguments.
        QTest::newRow("five arguments") << u"[Interface(Run,a,b,c,d,e)]"_s << QStringList{u"Run(-,-,-,-,-)"_s}
                                        << QString();
        // The expected text shows that the limit of five is reported as such, not as a method that
        // was not found.
        QTest::newRow("six arguments") << u"[Interface(Run,a,b,c,d,e,f)]"_s << none << u"参数多于5个"_s;
        QTest::newRow("no such method") << u"[Interface(Walk)]"_s << none << u"Walk"_s;
        // QObject declares deleteLater as a slot, so it could be invoked by name. It has to be
        // refused, or a command could delete the object that the add-in still holds.
        QTest::newRow("a method the class inherits") << u"[Interface(deleteLater)]"_s << none << u"deleteLater"_s;
        // The exception has to be caught around the call, and its text must reach the log.
        QTest::newRow("a method that throws") << u"[Interface(Fail)]"_s << none << u"recorder failed"_s;
    }
    void runsCommands()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, calls);
        QFETCH(QString, reported);
        AddinsFixture fixture;
        fixture.install(u"rec"_s, recorderAddin(u"rec"_s));
        cAddinsCollection &addins = fixture.load();
        QWidget mainForm;
        (new QMenuBar(&mainForm))->setObjectName(u"cmdBar"_s);
        addins.setMainForm(&mainForm);
        addins.ProgramVersion = u"9.8.7"_s;
        addins.ReleaseDate = u"2018-05-02"_s;
        g_strWorkerNo = u"0042"_s;
        g_strDbName = u"dbname"_s;
        g_strDbUser = u"dbuser"_s;
        // Both passwords are given values so that the row about them cannot pass merely because
        // they are empty.
        g_strDbPassword = u"secret"_s;
        g_strWorkerPassword = u"secret2"_s;

        BoxRecorder boxes;
        addins.ExcuteExtenShortcut(u"Recorder.Main"_s, command);
        // the object stays the add-in's, whatever the command named
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        calls.replaceInStrings(u"%PROGRAM%"_s, fixture.log().path());
        QCOMPARE(callsOf(*addins.Addins()[0]), calls);
        QCOMPARE(boxes.boxes().size(), reported.isEmpty() ? 0 : 1);
        if (!reported.isEmpty())
            QVERIFY2(fixture.log().texts().join(u'\n').contains(reported),
                     qPrintable(fixture.log().texts().join(u'\n')));
    }

    // An add-in's method reads through the database object what the session's database holds.
    void databaseObjectAnswersQueries_data() { addEngineRows(); }
    void databaseObjectAnswersQueries()
    {
        QFETCH(Engine, engine);
        AddinsFixture fixture;
        cAddinsCollection &addins = fixture.load();
        // The one macro passed in comes back at index 1 of the expanded list. With true the values
        // are meant for an add-in's method and may be objects.
        QObject *database = addins.ExpandArguments({u"%B001%"_s}, true).at(1).value<QObject *>();
        QVERIFY(database);
        // no object for a program
        QVERIFY(!addins.ExpandArguments({u"%B001%"_s}, false).at(1).isValid());

        // The database is opened after the object was handed out, so the object has to use the
        // session's database as it stands at the time of the query.
        g_oraDatabase = openFreshDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(g_oraDatabase->executeSql(u"create table t (n integer, s varchar(10))"_s));
        QVERIFY(g_oraDatabase->executeSql(u"insert into t values (1, 'a')"_s));
        QVERIFY(g_oraDatabase->executeSql(u"insert into t values (2, 'b')"_s));
        QVariantList rows;
        // Called by name, as a plugin can do without knowing the class. A true result says only
        // that the method was found and run, not that the SQL succeeded.
        QVERIFY(QMetaObject::invokeMethod(database, "Select", Q_RETURN_ARG(QVariantList, rows),
                                          Q_ARG(QString, u"select n, s from t order by n"_s)));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].toList().value(0).toInt(), 2);
        QCOMPARE(rows[1].toList().value(1).toString(), u"b"_s);

        // The table does not exist, yet the invocation itself succeeds: the failure shows as an
        // empty list in place of the two earlier rows, with its reason in LastError.
        QVERIFY(QMetaObject::invokeMethod(database, "Select", Q_RETURN_ARG(QVariantList, rows),
                                          Q_ARG(QString, u"select x from missing"_s)));
        QVERIFY(rows.isEmpty());
        QString error;
        QVERIFY(QMetaObject::invokeMethod(database, "LastError", Q_RETURN_ARG(QString, error)));
        QVERIFY(!error.isEmpty());
        // The connection is global and would otherwise stay open for the tests that follow.
        g_oraDatabase.reset();
    }

    void startsProgramsWithoutAShell()
    {
        AddinsFixture fixture;
        cAddinsCollection &addins = fixture.load();
        // a blank and a ";" stay inside the one argument
        const QString stamp = fixture.log().path() + u"/stamp; touch injected"_s;
        // %A001% expands to this first path, so the whole odd name has to reach touch as a single
        // argument.
        g_arrPaths[0] = stamp;
        BoxRecorder boxes;
        addins.ExcuteExtenShortcut({}, u"[Program(touch,%A001%,%OBJECT%cmdBar)]"_s);
        // The started program runs beside the test, so the file is waited for instead of being
        // checked once.
        QTRY_VERIFY(QFileInfo::exists(stamp));
        QVERIFY(!QFileInfo::exists(fixture.log().path() + u"/injected"_s));
        QCOMPARE(boxes.boxes().size(), 0);

        // A program that cannot be started is reported before the call returns; nothing is waited
        // for here.
        addins.ExcuteExtenShortcut({}, u"[Program(ravstat-no-such-program)]"_s);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(fixture.log().texts().join(u'\n').contains(u"ravstat-no-such-program"_s));
    }

    // The steps build on one another: load six folders of which three give add-ins, run their
    // items, release the objects, and remove two add-ins with their folders.
    void loadsRunsAndRemovesAddins()
    {
        AddinsFixture fixture;
        fixture.install(u"one"_s, recorderAddin(u"One"_s));
        fixture.install(u"two"_s, recorderAddin(u"Two"_s));
        fixture.install(u"three"_s, recorderAddin(u"Three"_s));
        // The element is not closed, so this description cannot be parsed.
        fixture.install(u"unreadable"_s, u"<addin id='bad'>"_s, {});
        fixture.install(u"nodescription"_s, {}, {});
        QFile::remove(fixture.addinsFolder() + u"/nodescription/addin.xml"_s);
        // "ONE" repeats "One" in another case, and only one of the two may load. The ids are
        // compared in lower case below, so either may be the one kept.
        fixture.install(u"samecase"_s, recorderAddin(u"ONE"_s));
        cAddinsCollection &addins = fixture.load();
        // The fixture passes the folder with a closing slash, and Path holds it without.
        QCOMPARE(addins.Path, fixture.addinsFolder());
        QStringList ids;
        for (const auto &addin : addins.Addins())
            ids.append(addin->ID.toLower());
        ids.sort();
        QCOMPARE(ids, QStringList({u"one"_s, u"three"_s, u"two"_s}));
        for (const auto &addin : addins.Addins())
            QCOMPARE(addin->Status, qint32(cAddin::Loaded));

        // every add-in's item of the id runs, each on the first add-in's object of the class
        ExecuteExtensionItem(uR"(%frmMain%\%MainMenu%)"_s, u"menuitem"_s, u"MNUREC"_s);
        const cAddin &first = *addins.Addins()[0];
        QCOMPARE(callsOf(first), QStringList({u"Run()"_s, u"Run()"_s, u"Run()"_s}));
        // An empty list, not "no object": the second add-in has an object of its own, but no call
        // went to it.
        QCOMPARE(callsOf(*addins.Addins()[1]), QStringList());
        // The items hang below the main menu, so asking under the toolbar's path runs none and the
        // count stays at 3.
        ExecuteExtensionItem(uR"(%frmMain%\%Toolbar%\Standard)"_s, u"MenuItem"_s, u"mnuRec"_s);
        QCOMPARE(callsOf(first).size(), 3);

        ReleaseAddinAssemblies();
        // Releasing takes away the object but keeps the assembly's entry, so the lookup still
        // finds something to ask.
        QVERIFY(!first.GetAssemblyByKey(u"Recorder.Main"_s)->classObject());
        // Paths are copied before the removal, which takes the add-ins out of the collection. For
        // the same reason "first" must not be used afterwards, as entry 0 is among those removed.
        const QString kept = addins.Addins()[1]->AddinPath;
        QStringList removed;
        // Marking the first and the last entry makes the removal cope with positions that shift
        // while entries go.
        for (const std::size_t i : {std::size_t(0), std::size_t(2)}) {
            addins.Addins()[i]->Status = cAddin::MarkedForRemoval;
            removed.append(addins.Addins()[i]->AddinPath);
        }
        RemoveUninstalledAddins();
        QCOMPARE(addins.Addins().size(), size_t(1));
        QCOMPARE(addins.Addins()[0]->AddinPath, kept);
        for (const QString &folder : removed)
            QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo::exists(kept + u"/addin.xml"_s));
        // The registration is gone even though the add-in that was kept imports the same class.
        QCOMPARE(RegisteredAddinLibrary(u"Recorder.Main"_s), QString());
    }
};

RAVSTAT_TEST(TestAddins);
#include "tst_addins.moc"
