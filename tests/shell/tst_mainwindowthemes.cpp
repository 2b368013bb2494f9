/*
 * Loads the themes of a program folder while a main window with an open report exists, then checks
 * which theme is current and which colours the windows took. The loader is given the folder alone
 * and works through shared globals: g_strStyleID goes in as the user's choice and may come out
 * changed, g_oCurrentTheme holds the result. The windows therefore have to exist before the load,
 * and the globals are released after each data row.
 */
#include "shell/MainWindowSettings.h"
#include "shell/MainWindowThemes.h"
#include "support/TestMain.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program folder of the demo, which holds its themes.
QString demoProgramFolder()
{
    return qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/"_qs;
}

// A main window with a report window open in its client area.
struct OpenWindows
{
    QMainWindow main;
    // Neither pointer is deleted here: setCentralWidget and addSubWindow put both widgets under
    // main, whose destructor removes them.
    QMdiArea *area = new QMdiArea;
    QWidget *report = new QWidget;

    OpenWindows()
    {
        main.setObjectName(u"frmMain"_qs);
        main.setCentralWidget(area);
        report->setObjectName(u"frmCheckStat1"_qs);
        area->addSubWindow(report);
    }
};

} // namespace

class TestMainWindowThemes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ReleaseMainWindowThemes(); }

    void appliesTheUsersTheme_data()
    {
        QTest::addColumn<QString>("styleId");
        // The id that both g_oCurrentTheme and g_strStyleID must hold after the load: "bluetheme"
        // goes in, and the setting comes out in the theme's own spelling, "BlueTheme".
        QTest::addColumn<QString>("appliedId");
        QTest::addColumn<QColor>("workspace");
        QTest::addColumn<QColor>("report");
        QTest::newRow("the default") << u"DefaultTheme"_qs << u"DefaultTheme"_qs
                                     << QColor(128, 128, 128) << QColor(240, 240, 240);
        QTest::newRow("the user's, in any case") << u"bluetheme"_qs << u"BlueTheme"_qs
                                                 << QColor(58, 110, 165) << QColor(220, 235, 250);
        // the themes are listed by folder name: "...dc.blue.1" comes first
        QTest::newRow("not installed: the first") << u"NoSuchTheme"_qs << u"BlueTheme"_qs
                                                  << QColor(58, 110, 165) << QColor(220, 235, 250);
        QTest::newRow("another module's: the first") << u"GreenTheme"_qs << u"BlueTheme"_qs
                                                     << QColor(58, 110, 165)
                                                     << QColor(220, 235, 250);
    }
    void appliesTheUsersTheme()
    {
        QFETCH(QString, styleId);
        QFETCH(QString, appliedId);
        QFETCH(QColor, workspace);
        QFETCH(QColor, report);
        OpenWindows windows;
        g_strStyleID = styleId;
        LoadMainWindowThemes(demoProgramFolder());
        QCOMPARE(g_oThemes->Themes().Count(), 2);
        QVERIFY(g_oCurrentTheme);
        QCOMPARE(g_oCurrentTheme->ID, appliedId);
        QCOMPARE(g_strStyleID, appliedId);
        QCOMPARE(windows.area->background().color(), workspace);
        QCOMPARE(windows.report->palette().color(QPalette::Window), report);
        // A child widget paints its palette's Window colour only when it fills its own background,
        // so the palette check alone would not show that the colour is seen.
        QVERIFY(windows.report->autoFillBackground());
    }

    void withoutThemesNothingIsApplied()
    {
        QTemporaryDir programFolder;
        OpenWindows windows;
        const QColor before = windows.area->background().color();
        g_strStyleID = u"DefaultTheme"_qs;
        LoadMainWindowThemes(programFolder.path() + u'/');
        QCOMPARE(g_oThemes->Themes().Count(), 0);
        QVERIFY(!g_oCurrentTheme);
        // With no theme to fall back on, the user's choice stays as it was.
        QCOMPARE(g_strStyleID, u"DefaultTheme"_qs);
        QCOMPARE(windows.area->background().color(), before);
    }
};

RAVSTAT_TEST(TestMainWindowThemes);
#include "tst_mainwindowthemes.moc"
