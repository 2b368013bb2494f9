/*
 * Saves the state of dialog controls and of the user font to a settings file and reads it back. A
 * saved control is looked up by the object name of its form and then by its own. The font goes
 * from the store into the g_ globals and from there onto a widget, so loading has to come before
 * setting. Each test function starts with an empty store, but the globals outlive it.
 */
#include "core/LibSettings.h"
#include "core/LibUserFont.h"
#include "platform/settings/UserSettings.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::settings::getSetting;
using platform::settings::saveSetting;

class TestLibSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The result is ignored because the file does not exist yet before the first test.
        QFile::remove(m_dir.filePath(u"settings.ini"_s));
        platform::settings::setStoreFile(m_dir.filePath(u"settings.ini"_s));
    }
    void cleanupTestCase() { platform::settings::setStoreFile(QString()); }

    void controlsOfADialog()
    {
        QDialog dialog;
        dialog.setObjectName(u"frmSelectLoca"_s);
        auto *combo = new QComboBox(&dialog);
        combo->setObjectName(u"cboLoca"_s);
        combo->addItems({u"一楼"_s, u"二楼"_s});
        // A filled combo box selects entry 0 by itself, so choosing entry 1 shows that the current
        // text is stored.
        combo->setCurrentIndex(1);
        auto *check = new QCheckBox(&dialog);
        check->setObjectName(u"chkAll"_s);
        check->setChecked(true);
        auto *option = new QRadioButton(&dialog);
        option->setObjectName(u"optGroup1"_s);
        option->setChecked(true);
        auto *edit = new QLineEdit(u"A01"_s, &dialog);
        edit->setObjectName(u"txtCode"_s);
        auto *label = new QLabel(u"x"_s, &dialog);
        label->setObjectName(u"lblCode"_s);
        // It gets no object name, so there is no key to save it under.
        auto *unnamed = new QLineEdit(u"lost"_s, &dialog);

        for (QWidget *control : {static_cast<QWidget *>(combo), static_cast<QWidget *>(check),
                                 static_cast<QWidget *>(option), static_cast<QWidget *>(edit),
                                 static_cast<QWidget *>(label), static_cast<QWidget *>(unnamed)})
            LIB_SaveControlSetting(control);

        QCOMPARE(getSetting(u"frmSelectLoca"_s, u"cboLoca"_s).toString(), u"二楼"_s);
        QCOMPARE(getSetting(u"frmSelectLoca"_s, u"chkAll"_s).toInt(), 1);
        QCOMPARE(getSetting(u"frmSelectLoca"_s, u"optGroup1"_s).toBool(), true);
        QCOMPARE(getSetting(u"frmSelectLoca"_s, u"txtCode"_s).toString(), u"A01"_s);
        // An invalid QVariant means that no value was stored: the label was passed to the save
        // like the others but leaves no entry.
        QVERIFY(!getSetting(u"frmSelectLoca"_s, u"lblCode"_s).isValid());
        // Without a key the text "lost" cannot be asked for, so the raw file is searched. The file
        // must exist on disk by now, or open fails.
        QFile file(m_dir.filePath(u"settings.ini"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("lost"));

        check->setCheckState(Qt::Unchecked);
        LIB_SaveControlSetting(check);
        QCOMPARE(getSetting(u"frmSelectLoca"_s, u"chkAll"_s).toInt(), 0);
    }

    // A window inside the main window's MDI area is a form of its own.
    void controlOfAnMdiChild()
    {
        QMainWindow main;
        main.setObjectName(u"frmMain"_s);
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        auto *form = new QWidget;
        form->setObjectName(u"frmBookInfo"_s);
        auto *edit = new QLineEdit(u"7-5"_s, form);
        edit->setObjectName(u"txtKey"_s);
        // This puts the form inside the main window, so the edit's top-level window is now
        // frmMain, yet the key must still use frmBookInfo.
        area->addSubWindow(form);
        LIB_SaveControlSetting(edit);
        QCOMPARE(getSetting(u"frmBookInfo"_s, u"txtKey"_s).toString(), u"7-5"_s);
        QVERIFY(!getSetting(u"frmMain"_s, u"txtKey"_s).isValid());
    }

    void defaultsOfDeclaredKeys()
    {
        QCOMPARE(getSetting(SETTING_FONT_NAME).toString(), u"宋体"_s);
        saveSetting(SETTING_FONT_NAME, u"黑体"_s);
        QCOMPARE(getSetting(SETTING_FONT_NAME).toString(), u"黑体"_s);
    }

    void userFont()
    {
        // init() does not touch these globals, so they are emptied here to get the state before
        // any load.
        g_strFontName.clear();
        g_strFontSize.clear();
        QLabel before;
        const QFont original = before.font();
        LIB_SetUserFont(&before); // nothing loaded yet: the font stays
        QCOMPARE(before.font().family(), original.family());
        QCOMPARE(before.font().pointSizeF(), original.pointSizeF());

        LIB_LoadUserFont();
        QCOMPARE(g_strFontName, u"宋体"_s);
        QCOMPARE(g_strFontSize, u"9"_s);
        QCOMPARE(g_bFontBold, false);

        // Both values are stored as text; after a reload "12" must arrive as 12.0 points and
        // "True" as bold.
        saveSetting(SETTING_FONT_SIZE, u"12"_s);
        saveSetting(SETTING_FONT_BOLD, u"True"_s);
        LIB_LoadUserFont();
        QLabel label;
        LIB_SetUserFont(&label);
        QCOMPARE(label.font().family(), u"宋体"_s);
        QCOMPARE(label.font().pointSizeF(), 12.0);
        QCOMPARE(label.font().bold(), true);
    }

private:
    QTemporaryDir m_dir;
};

RAVSTAT_TEST(TestLibSettings);
#include "tst_libsettings.moc"
