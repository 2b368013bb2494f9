/*
 * Tests the parsers for theme colours and type names, and cTheme from reading a description to
 * changing real widgets. A theme passes through three calls in order: Initialize() reads the
 * header and its pictures, LoadTheme() collects the entries for forms and controls, and
 * ApplyTheme() carries them out. ApplyTheme() is given no window; it finds the open ones by object
 * name, so a test builds its windows before that call. The descriptions are put together from
 * small XML helpers and written below one temporary folder that all tests share, each under its
 * own subfolder name.
 */
#include "addins/ThemeValues.h"
#include "addins/cTheme.h"
#include "platform/grid/VbColor.h"
#include "platform/ui/ControlIndex.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates the parent folders first and truncates an existing file, so data rows that share a path
// do not see each other's text. A failed QVERIFY leaves only this helper; the calling test carries
// on, marked as failed.
void writeText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Fills the whole picture with one colour, so that a single pixel later tells which file was
// loaded.
void writePicture(const QString &path, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// The header is inserted as it stands, as the attributes of the root element, which lets a row
// leave out or misspell whatever it wants to test.
QString themeXml(const QString &header, const QString &forms = QString())
{
    return u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Theme "_qs + header + u">"_qs + forms
        + u"</Theme>"_qs;
}

// An empty type leaves out the Type element altogether, and each value gets its own Value element.
// Nothing is escaped, so a caller has to write "&amp;" for an ampersand.
QString propertyXml(const QString &name, const QString &type, const QStringList &values)
{
    QString xml = u"<Property><Name>"_qs + name + u"</Name>"_qs;
    if (!type.isEmpty())
        xml += u"<Type>"_qs + type + u"</Type>"_qs;
    for (const QString &value : values)
        xml += u"<Value>"_qs + value + u"</Value>"_qs;
    return xml + u"</Property>"_qs;
}

// Asks for the role the widget really paints its text with, since labels and buttons may use
// different palette roles.
QColor textColour(const QWidget &widget)
{
    return widget.palette().color(widget.foregroundRole());
}

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files of earlier tests and rows are still there; a new
    // test needs a folder name of its own.
    QTemporaryDir m_dir;

    // A main window "frmMain" and, in its client area, the report window "frmReport" with a
    // title label, the two-element button array cmdPick, a plain button and a hidden label.
    struct Windows
    {
        // The one owner: the main window takes the area as its central widget, the area takes the
        // report as a subwindow, and the report is the parent of its controls. The plain pointers
        // below are therefore valid as long as this object is.
        std::unique_ptr<QMainWindow> main = std::make_unique<QMainWindow>();
        QMdiArea *area = new QMdiArea;
        // Declared before the controls because members are initialised in this order and each
        // control is given the report as its parent.
        QWidget *report = new QWidget;
        QLabel *title = new QLabel(u"标题"_qs, report);
        QPushButton *pick0 = new QPushButton(u"甲"_qs, report);
        QPushButton *pick1 = new QPushButton(u"乙"_qs, report);
        QPushButton *plain = new QPushButton(u"丙"_qs, report);
        QLabel *hidden = new QLabel(report);

        Windows()
        {
            main->setObjectName(u"frmMain"_qs);
            main->setCentralWidget(area);
            report->setObjectName(u"frmReport"_qs);
            report->setWindowTitle(u"报表"_qs);
            title->setObjectName(u"lblTitle"_qs);
            // Both elements of the array share one object name, so only the control index set
            // below tells them apart.
            pick0->setObjectName(u"cmdPick"_qs);
            pick1->setObjectName(u"cmdPick"_qs);
            platform::ui::setControlIndex(*pick0, 0);
            platform::ui::setControlIndex(*pick1, 1);
            plain->setObjectName(u"cmdPlain"_qs);
            hidden->setObjectName(u"lblHidden"_qs);
            hidden->hide();
            area->addSubWindow(report);
        }
    };

    // Returns the full path, ready to be handed to Initialize().
    QString writeTheme(const QString &folder, const QString &xml)
    {
        const QString path = m_dir.filePath(folder + u"/theme.xml"_qs);
        writeText(path, xml);
        return path;
    }

private slots:
    void parsesRgbColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("colour");
        QTest::newRow("red") << u"255,0,0"_qs << 255;
        // Red is the lowest byte, then green, then blue: 1 + 512 + 196608 = 197121.
        QTest::newRow("all three") << u"1,2,3"_qs << (1 + 2 * 256 + 3 * 65536);
        QTest::newRow("part over 255 counts as 255") << u"300,0,0"_qs << 255;
        QTest::newRow("blanks around the digits") << u" 1 , 2 ,3 "_qs << (1 + 2 * 256 + 3 * 65536);
        // 1.5 goes up to 2 and 2.5 goes down to 2, so the result is 2 + 512 = 514.
        QTest::newRow("halves round to even") << u"1.5,2.5,0"_qs << (2 + 2 * 256);
        QTest::newRow("a fourth part is ignored") << u"0,0,1,9"_qs << 65536;
        // Text that cannot be read gives 0, which is also the value of black; the result alone
        // does not tell the two apart.
        QTest::newRow("only two parts") << u"255,255"_qs << 0;
        QTest::newRow("empty part") << u"255,,255"_qs << 0;
        QTest::newRow("no number") << u"red,0,0"_qs << 0;
        QTest::newRow("negative") << u"-1,0,0"_qs << 0;
        // 40000 lies above 32767, the largest signed 16-bit number, and voids the whole colour,
        // whereas 300 above is merely cut to 255.
        QTest::newRow("beyond 16 bits") << u"40000,0,0"_qs << 0;
    }
    void parsesRgbColours()
    {
        QFETCH(QString, text);
        QFETCH(qint32, colour);
        QCOMPARE(ParseRGBColor(text), colour);
    }

    void parsesHexColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("colour");
        // Blue is the high byte here, the reverse of the order used in web colours.
        QTest::newRow("blue as stored") << u"&HFF0000"_qs << 0xFF0000;
        QTest::newRow("lower case") << u"&hff"_qs << 255;
        // Eight digits fill the whole qint32, so the highest bit makes the result negative; a
        // ninth digit no longer fits and gives 0.
        QTest::newRow("all 32 bits") << u"&HFFFFFFFF"_qs << -1;
        QTest::newRow("wider than 32 bits") << u"&H100000000"_qs << 0;
        QTest::newRow("two characters") << u"&H"_qs << 0;
        QTest::newRow("one character") << u"F"_qs << 0;
        QTest::newRow("not hexadecimal") << u"&HXYZ"_qs << 0;
    }
    void parsesHexColours()
    {
        QFETCH(QString, text);
        QFETCH(qint32, colour);
        QCOMPARE(ParseStrColor(text), colour);
    }

    // Case does not matter, and an unknown or empty type gives 0.
    void parsesTypeTexts()
    {
        QCOMPARE(ParseParamType(u"cbool"_qs), 1);
        QCOMPARE(ParseParamType(u"RGBCOLOR"_qs), 7);
        QCOMPARE(ParseParamType(u"LongColor"_qs), 9);
        QCOMPARE(ParseParamType(u"Variant"_qs), 0);
        QCOMPARE(ParseParamType(QString()), 0);
    }

    void readsTheHeader_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("valid");
        QTest::newRow("full header")
            << u"id=\"Blue\" name=\"蓝色\" version=\"1.0\" icon=\"icon.png\" pic=\"img\\pic.png\" url=\"https://x\""_qs
            << true;
        QTest::newRow("without pictures") << u"id=\"Blue\""_qs << true;
        QTest::newRow("empty pictures") << u"id=\"Blue\" icon=\"\" pic=\"\""_qs << true;
        QTest::newRow("empty id") << u"id=\"\" name=\"x\""_qs << false;
        QTest::newRow("no id") << u"name=\"x\""_qs << false;
        QTest::newRow("missing icon file") << u"id=\"Blue\" icon=\"none.png\""_qs << false;
        // The file exists, since it is the description itself, so this row shows that a picture
        // must also decode and not just be present.
        QTest::newRow("icon that is no picture") << u"id=\"Blue\" icon=\"theme.xml\""_qs << false;
        QTest::newRow("attribute names in any case") << u"ID=\"Blue\" PIC=\"icon.png\""_qs << true;
    }
    void readsTheHeader()
    {
        QFETCH(QString, header);
        QFETCH(bool, valid);
        const QString folder = m_dir.filePath(u"header"_qs);
        // Both pictures have to be on disk before Initialize(), which reads them at once and
        // rejects the theme if a named one is missing.
        writePicture(folder + u"/icon.png"_qs, Qt::red);
        writePicture(folder + u"/img/pic.png"_qs, Qt::blue);
        const QString path = writeTheme(u"header"_qs, themeXml(header));
        cTheme theme;
        QCOMPARE(theme.Initialize(path), valid);
        // set before the identifier is tested
        QCOMPARE(theme.ConfigFile, path);
        // The path ends with a slash, so file names can be appended to it directly.
        QCOMPARE(theme.ThemePath, folder + u'/');
        // Only this row names every attribute, so the fields are compared for it alone; the
        // backslash in its "pic" has to lead into the img subfolder.
        if (QByteArray(QTest::currentDataTag()) == "full header") {
            QCOMPARE(theme.ID, u"Blue"_qs);
            QCOMPARE(theme.Name, u"蓝色"_qs);
            QCOMPARE(theme.Version, u"1.0"_qs);
            QCOMPARE(theme.UpgradeURL, u"https://x"_qs);
            QCOMPARE(theme.DemoIcon.toImage().pixelColor(0, 0), QColor(Qt::red));
            QCOMPARE(theme.DemoPic.toImage().pixelColor(0, 0), QColor(Qt::blue));
        }
        if (QByteArray(QTest::currentDataTag()) == "without pictures")
            QVERIFY(theme.DemoIcon.isNull());
    }

    // A file that cannot be read leaves ConfigFile empty, unlike a description without an
    // identifier, where the path is already set. The second file is refused because its root
    // element is never closed.
    void unreadableDescriptionsAreNoThemes()
    {
        cTheme theme;
        QVERIFY(!theme.Initialize(m_dir.filePath(u"none/theme.xml"_qs)));
        QVERIFY(theme.ConfigFile.isEmpty());
        QVERIFY(!theme.Initialize(writeTheme(u"broken"_qs, u"<Theme id=\"x\">"_qs)));
    }

    void appliesPropertiesThroughItsTable()
    {
        const QString folder = m_dir.filePath(u"apply"_qs);
        writePicture(folder + u"/img/logo.png"_qs, Qt::green);
        const QString absolutePicture = m_dir.filePath(u"elsewhere/abs.png"_qs);
        writePicture(absolutePicture, Qt::yellow);
        // Mixes entries that must take effect with ones that must be passed over: a form that is
        // not open, a second ApplyParam list, a control that does not exist, an array name without
        // an index, a missing picture and method calls. Form and control names are also written in
        // another case than the object names.
        const QString forms =
            u"<Form id=\"FRMMAIN\"><FormTheme><ApplyParam>"_qs
            + propertyXml(u"BackColor"_qs, u"RGBColor"_qs, {u"0,0,255"_qs})
            + u"</ApplyParam></FormTheme></Form>"_qs
            + u"<Form id=\"frmNotOpen\"><FormTheme><ApplyParam>"_qs
            + propertyXml(u"Caption"_qs, u"String"_qs, {u"x"_qs})
            + u"</ApplyParam></FormTheme></Form>"_qs
            + u"<Form id=\"frmReport\"><!-- the report window -->"
              u"<FormTheme><BeforeParam>"_qs
            + propertyXml(u"Caption"_qs, u"String"_qs, {u"前"_qs})
            + u"</BeforeParam><ApplyParam>"_qs
            + propertyXml(u"Caption"_qs, u"String"_qs, {u"新标题"_qs})
            + u"</ApplyParam><ApplyParam>"_qs
            + propertyXml(u"Caption"_qs, u"String"_qs, {u"second list is not read"_qs})
            + u"</ApplyParam></FormTheme><Controls>"
              u"<Control id=\"lbltitle\"><ApplyParam>"_qs
            + propertyXml(u"ForeColor"_qs, u"StrColor"_qs, {u"&amp;H0000FF"_qs})
            + propertyXml(u"FontBold"_qs, u"CBool"_qs, {u"True"_qs})
            + propertyXml(u"FontSize"_qs, u"Double"_qs, {u"14"_qs})
            + propertyXml(u"Left"_qs, u"Long"_qs, {u"2000"_qs})
            + propertyXml(u"Caption"_qs, QString(), {u"no type"_qs})
            + propertyXml(u"Caption"_qs, u"String"_qs, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs})
            + u"</ApplyParam><AfterParam>"_qs
            + propertyXml(u"Picture"_qs, u"Picture"_qs, {u"img\\logo.png"_qs})
            + u"</AfterParam></Control>"
              u"<Control id=\"cmdPick\" index=\"1\"><ApplyParam>"_qs
            + propertyXml(u"Caption"_qs, u"String"_qs, {u"第二"_qs})
            + u"</ApplyParam></Control>"
              u"<Control id=\"cmdPick\"><ApplyParam>"_qs
            + propertyXml(u"Caption"_qs, u"String"_qs, {u"no index, no array element"_qs})
            + u"</ApplyParam></Control>"
              u"<Control id=\"cmdPlain\"><ApplyParam>"_qs
            + propertyXml(u"Caption"_qs, u"String"_qs, {u"平"_qs})
            + propertyXml(u"Picture"_qs, u"Picture"_qs, {absolutePicture})
            + propertyXml(u"Picture"_qs, u"Picture"_qs, {u"missing.png"_qs})
            + u"</ApplyParam></Control>"
              u"<Control id=\"lblHidden\"><ApplyParam>"
              u"<Method><Name>Show</Name></Method>"
              u"<Method><Name>setVisible</Name><Type>CBool</Type><Value>True</Value></Method>"
              u"</ApplyParam></Control>"
              u"<Control id=\"cmdMissing\"><ApplyParam>"_qs
            + propertyXml(u"Caption"_qs, u"String"_qs, {u"x"_qs})
            + u"</ApplyParam></Control></Controls></Form>"_qs;
        // Created before ApplyTheme(), which looks for windows that exist at that moment.
        Windows windows;
        const QString currentFolder = QDir::currentPath();
        cTheme theme;
        QVERIFY(theme.Initialize(writeTheme(u"apply"_qs, themeXml(u"id=\"Blue\""_qs, forms))));
        QVERIFY(theme.LoadTheme());
        // Succeeds although some entries have no target, so one unusable entry neither stops the
        // others nor fails the whole theme.
        QVERIFY(theme.ApplyTheme());

        // The main window's back colour shows up on its client area, which covers the window.
        QCOMPARE(windows.area->background().color(), QColor(0, 0, 255));
        // BeforeParam set another caption first, so this also proves that ApplyParam is carried
        // out after it.
        QCOMPARE(windows.report->windowTitle(), u"新标题"_qs);
        // "&H0000FF" is 255, the low byte alone, and therefore pure red.
        QCOMPARE(textColour(*windows.title), QColor(255, 0, 0));
        QVERIFY(windows.title->font().bold());
        QCOMPARE(windows.title->font().pointSizeF(), 14.0);
        // The label stays where it was: the entry for "Left" does not move it.
        QCOMPARE(windows.title->x(), 0);
        // The relative name is resolved against the theme's own folder, with its backslash taken
        // as a separator.
        QCOMPARE(windows.title->pixmap().toImage().pixelColor(0, 0), QColor(Qt::green));
        // Neither the entry for index 1 nor the one without an index may reach element 0.
        QCOMPARE(windows.pick0->text(), u"甲"_qs);
        QCOMPARE(windows.pick1->text(), u"第二"_qs);
        QCOMPARE(windows.plain->text(), u"平"_qs);
        // Still the picture given by absolute path; the entry after it names a missing file and
        // must not clear the icon.
        QCOMPARE(windows.plain->icon().pixmap(4, 4).toImage().pixelColor(0, 0),
                 QColor(Qt::yellow));
        // a theme calls no method outside its short list
        QVERIFY(windows.hidden->isHidden());
        // Resolving relative picture names must not leave the process in another working
        // directory.
        QCOMPARE(QDir::currentPath(), currentFolder);
    }

    void aBadIndexStopsTheReadingThere()
    {
        const QString caption = u"<ApplyParam>"_qs
            + propertyXml(u"Caption"_qs, u"String"_qs, {u"改"_qs}) + u"</ApplyParam>"_qs;
        // The faulty index stands in the middle, with one good control before it and one after it.
        const QString forms = u"<Form id=\"frmReport\"><Controls>"
                              u"<Control id=\"lblTitle\">"_qs
            + caption + u"</Control><Control id=\"cmdPick\" index=\"one\">"_qs + caption
            + u"</Control><Control id=\"cmdPlain\">"_qs + caption
            + u"</Control></Controls></Form>"_qs;
        Windows windows;
        cTheme theme;
        QVERIFY(theme.Initialize(writeTheme(u"badindex"_qs, themeXml(u"id=\"x\""_qs, forms))));
        QVERIFY(!theme.LoadTheme());
        // The entry read before the fault is kept although LoadTheme() reports failure.
        QCOMPARE(theme.ItemCount(), 1);
        // The kept entry can still be applied: the title changes, while the button described after
        // the fault keeps its text.
        theme.ApplyTheme();
        QCOMPARE(windows.title->text(), u"改"_qs);
        QCOMPARE(windows.plain->text(), u"丙"_qs);
    }

    void itemsAreReadOncePerLoad()
    {
        // Five candidates are offered: an empty FormTheme, a control holding only a comment, a
        // control without children, and a control and a form that have children but no id.
        const QString forms = u"<Form id=\"frmReport\"><FormTheme/><Controls>"
                              u"<Control id=\"lblTitle\"><!-- empty lists --></Control>"
                              u"<Control id=\"cmdPlain\"></Control>"
                              u"<Control><ApplyParam/></Control>"
                              u"</Controls></Form><Form><FormTheme><ApplyParam/></FormTheme></Form>"_qs;
        cTheme theme;
        QVERIFY(theme.Initialize(writeTheme(u"twice"_qs, themeXml(u"id=\"x\""_qs, forms))));
        // only the control with a child node (the comment) yields an entry
        QVERIFY(theme.LoadTheme());
        QCOMPARE(theme.ItemCount(), 1);
        // Loading again starts from an empty list; entries added to the old ones would make the
        // count 2.
        QVERIFY(theme.LoadTheme());
        QCOMPARE(theme.ItemCount(), 1);
        // a description that has gone reads as nothing to apply
        QVERIFY(QFile::remove(theme.ConfigFile));
        // The file is read anew on each load, so its removal empties the list, yet the call still
        // reports success.
        QVERIFY(theme.LoadTheme());
        QCOMPARE(theme.ItemCount(), 0);
    }
};

RAVSTAT_TEST(TestTheme);
#include "tst_theme.moc"
