// The location pickers as a user works them: ticks, groupings, OK, Cancel, Escape and the
// close box, over a small library of their own, on every test engine.

#include "PickerFixture.h"

#include "codes/pickers/frmMultiSelectLoca.h"
#include "codes/pickers/frmSelectLoca.h"
#include "core/LibBaseData.h"
#include "core/LibDialog.h"
#include "core/LibSession.h"
#include "platform/grid/SheetGrid.h"
#include "platform/settings/UserSettings.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QPointer>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

QPointer<frmMultiSelectLoca> openMulti(const QString &list, const QString &operType = u"3"_s)
{
    auto *dialog = new frmMultiSelectLoca;
    dialog->strOperType = operType;
    dialog->strLocaList = list;
    dialog->show();
    return dialog;
}

// The results of an earlier opening, which a Cancel must not leave standing.
void setEarlierResults()
{
    g_bDialogOK = true;
    g_strLocaSelCodes = u"'XX'"_s;
    g_strLocaSelNames = u"旧名"_s;
}

} // namespace

class TestMultiSelectLoca : public QObject
{
    Q_OBJECT

    LogFolder m_log;

private slots:
    void init() { clearErrorState(); }
    void cleanup() { g_oraDatabase.reset(); }

    void startTicksAndGroupings_data() { addEngineRows(); }
    void startTicksAndGroupings()
    {
        QFETCH(Engine, engine);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        QPointer<frmMultiSelectLoca> dialog = openMulti(u"'01','02'"_s);
        QTreeWidget &tree = *dialog->trvLoca;

        QCOMPARE(dialog->windowTitle(), u"选择馆藏地"_s);
        QVERIFY(dialog->optGroup[0]->isChecked());
        QVERIFY(dialog->optGroup[2]->isVisibleTo(dialog));
        QCOMPARE(findNode(tree, u"R"_s)->text(0), u"演示大学图书馆"_s);
        // groups in use by code; 停用室 not in use, 无组室 without a group node, 典藏室 not
        // offered, and with it its group 典藏区, which would hold no location
        QCOMPARE(groupKeys(tree), (QStringList{u"TG1"_s, u"TG2"_s}));
        QCOMPARE(childKeys(tree, u"TG1"_s), (QStringList{u"L101"_s, u"L01"_s}));
        QCOMPARE(childKeys(tree, u"TG2"_s), (QStringList{u"L02"_s, u"LO'K"_s}));
        // the apostrophes delimit the codes: '01' does not tick 101
        QCOMPARE(tickedLocations(tree), (QStringList{u"L01"_s, u"L02"_s}));

        // campus grouping: the gift and exchange node after the campuses holds 02, still ticked
        QTest::mouseClick(dialog->optGroup[1], Qt::LeftButton);
        QCOMPARE(groupKeys(tree), (QStringList{u"T01"_s, u"T02"_s, u"T04"_s}));
        QCOMPARE(findNode(tree, u"T04"_s)->text(0), u"赠送交换"_s);
        QVERIFY(!findNode(tree, u"T04"_s)->isExpanded());
        QCOMPARE(childKeys(tree, u"T04"_s), QStringList{u"L02"_s});
        QCOMPARE(childKeys(tree, u"T01"_s), (QStringList{u"L101"_s, u"L01"_s}));
        QCOMPARE(tickedLocations(tree), (QStringList{u"L01"_s, u"L02"_s}));

        // branch grouping: 无组室 hangs under its branch
        QTest::mouseClick(dialog->optGroup[2], Qt::LeftButton);
        QCOMPARE(groupKeys(tree), (QStringList{u"TB1"_s, u"TB2"_s}));
        QCOMPARE(childKeys(tree, u"TB1"_s), (QStringList{u"L01"_s, u"L02"_s, u"L05"_s}));
        dialog->close();
    }

    // Ticks carried over a change of grouping come back in the order of the names.
    void okReturnsTicksInNameOrder_data() { addEngineRows(); }
    void okReturnsTicksInNameOrder()
    {
        QFETCH(Engine, engine);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        setEarlierResults();
        QPointer<frmMultiSelectLoca> dialog = openMulti(QString());
        QTreeWidget &tree = *dialog->trvLoca;
        QVERIFY(tickedLocations(tree).isEmpty());
        toggleNode(tree, u"LO'K"_s);
        toggleNode(tree, u"L01"_s);
        QCOMPARE(tickedLocations(tree), (QStringList{u"L01"_s, u"LO'K"_s}));
        QTest::mouseClick(dialog->optGroup[1], Qt::LeftButton);
        QCOMPARE(tickedLocations(tree), (QStringList{u"L01"_s, u"LO'K"_s}));
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);

        QVERIFY(g_bDialogOK);
        QCOMPARE(g_strLocaSelCodes, u"'01','O''K'"_s);
        QCOMPARE(g_strLocaSelNames, u"一号库,奥克室"_s);
        QTRY_VERIFY(dialog.isNull());
        // the grouping chosen last is stored for the next opening
        QCOMPARE(platform::settings::getSetting(u"frmMultiSelectLoca"_s, u"optGroup0"_s).toString(), u"False"_s);
        QCOMPARE(platform::settings::getSetting(u"frmMultiSelectLoca"_s, u"optGroup1"_s).toString(), u"True"_s);
        QCOMPARE(platform::settings::getSetting(u"frmMultiSelectLoca"_s, u"optGroup2"_s).toString(), u"False"_s);
        QPointer<frmMultiSelectLoca> again = openMulti(g_strLocaSelCodes);
        QVERIFY(again->optGroup[1]->isChecked());
        QCOMPARE(groupKeys(*again->trvLoca), (QStringList{u"T01"_s, u"T02"_s, u"T04"_s}));
        again->close();
    }

    // Ticking the root ticks every group and location; unticking a group unticks its
    // locations and leaves the root alone.
    void tickingANodeTicksWhatHangsUnderIt_data() { addEngineRows(); }
    void tickingANodeTicksWhatHangsUnderIt()
    {
        QFETCH(Engine, engine);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        QPointer<frmMultiSelectLoca> dialog = openMulti(QString());
        QTreeWidget &tree = *dialog->trvLoca;
        toggleNode(tree, u"R"_s);
        QCOMPARE(findNode(tree, u"TG2"_s)->checkState(0), Qt::Checked);
        QCOMPARE(tickedLocations(tree), (QStringList{u"L101"_s, u"L01"_s, u"L02"_s, u"LO'K"_s}));
        toggleNode(tree, u"TG1"_s);
        QCOMPARE(tickedLocations(tree), (QStringList{u"L02"_s, u"LO'K"_s}));
        QCOMPARE(findNode(tree, u"R"_s)->checkState(0), Qt::Checked);
        toggleNode(tree, u"TG1"_s);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QVERIFY(g_bDialogOK);
        // every offered location with a node, by name; 无组室 has none in this grouping
        QCOMPARE(g_strLocaSelCodes, u"'101','01','02','O''K'"_s);
        QCOMPARE(g_strLocaSelNames, u"一〇一室,一号库,二号库,奥克室"_s);
    }

    void okWithoutTicksKeepsTheDialogOpen_data() { addEngineRows(); }
    void okWithoutTicksKeepsTheDialogOpen()
    {
        QFETCH(Engine, engine);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        setEarlierResults();
        BoxRecorder boxes;
        // 05 is in use but has no node in the group grouping: it does not count as ticked
        QPointer<frmMultiSelectLoca> dialog = openMulti(u"'05'"_s);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{u"请选择馆藏地"_s});
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
        QVERIFY(dialog->isVisible());
        QVERIFY(g_bDialogOK);
        QCOMPARE(g_strLocaSelCodes, u"'XX'"_s);
        QCOMPARE(g_strLocaSelNames, u"旧名"_s);
        dialog->close();
    }

    // Cancel, Escape and the close box all answer Cancel: the list handed in comes back and
    // the names of the earlier opening stay.
    void cancelling_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("how");
        const char *ways[] = {"cancel button", "escape", "close box"};
        for (Engine engine : testEngines()) {
            for (int how = 0; how < 3; ++how)
                QTest::addRow("%s, %s", engineName(engine), ways[how]) << engine << how;
        }
    }
    void cancelling()
    {
        QFETCH(Engine, engine);
        QFETCH(int, how);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        setEarlierResults();
        QPointer<frmMultiSelectLoca> dialog = openMulti(u"'02'"_s);
        toggleNode(*dialog->trvLoca, u"L101"_s);
        if (how == 0)
            QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        QVERIFY(!g_bDialogOK);
        QCOMPARE(g_strLocaSelCodes, u"'02'"_s);
        QCOMPARE(g_strLocaSelNames, u"旧名"_s);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(platform::settings::getSetting(u"frmMultiSelectLoca"_s, u"optGroup0"_s).toString(), u"True"_s);
    }

    // The opener's way: a modal dialog; its results are read after exec() has returned.
    void modalOpening_data() { addEngineRows(); }
    void modalOpening()
    {
        QFETCH(Engine, engine);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        QPointer<frmMultiSelectLoca> dialog = new frmMultiSelectLoca;
        dialog->strOperType = u"3"_s;
        QTimer::singleShot(0, dialog, [dialog] {
            toggleNode(*dialog->trvLoca, u"L02"_s);
            QTest::keyClick(dialog, Qt::Key_Return); // OK is the default button
        });
        dialog->exec();
        QVERIFY(g_bDialogOK);
        QCOMPARE(g_strLocaSelCodes, u"'02'"_s);
        QCOMPARE(g_strLocaSelNames, u"二号库"_s);
        QTRY_VERIFY(dialog.isNull());
    }

    // Without branch mode the option "分馆" is hidden, but a stored True still chooses it.
    void branchOptionHiddenOutsideBranchMode_data() { addEngineRows(); }
    void branchOptionHiddenOutsideBranchMode()
    {
        QFETCH(Engine, engine);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        QVERIFY(execute({u"update sys_comm_para set sys_para_value = '0' where sys_para_code = '47'"_s}));
        QVERIFY(LIB_LoadBaseData() == 0);
        platform::settings::saveSetting(u"frmMultiSelectLoca"_s, u"optGroup0"_s, u"False"_s);
        platform::settings::saveSetting(u"frmMultiSelectLoca"_s, u"optGroup2"_s, u"True"_s);
        QPointer<frmMultiSelectLoca> dialog = openMulti(QString());
        QVERIFY(!dialog->optGroup[2]->isVisibleTo(dialog));
        QVERIFY(dialog->optGroup[2]->isChecked());
        QCOMPARE(groupKeys(*dialog->trvLoca), (QStringList{u"TB1"_s, u"TB2"_s}));
        dialog->close();
    }

    // A failing select is reported once; the dialog opens without locations.
    void failingSelect_data() { addEngineRows(); }
    void failingSelect()
    {
        QFETCH(Engine, engine);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        QVERIFY(execute({u"drop table location_sort"_s}));
        BoxRecorder boxes;
        QPointer<frmMultiSelectLoca> dialog = openMulti(u"'01'"_s);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(groupKeys(*dialog->trvLoca).isEmpty());
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QCOMPARE(boxes.texts().last(), u"请选择馆藏地"_s);
        dialog->close();
    }
};

namespace {

QPointer<frmSelectLoca> openSingle(const QString &operType = u"3"_s)
{
    auto *dialog = new frmSelectLoca;
    dialog->strOperType = operType;
    dialog->strLoca = u"01"_s;
    dialog->show();
    return dialog;
}

// The names of the rows the search leaves shown, top to bottom.
QStringList shownRows(platform::SheetGrid &grid)
{
    QStringList names;
    for (int r = 1; r <= grid.maxRows(); ++r) {
        if (!grid.rowHidden(r))
            names << grid.getText(1, r);
    }
    return names;
}

void clickNode(QTreeWidget &tree, const QString &key)
{
    QTreeWidgetItem *node = findNode(tree, key);
    QVERIFY2(node, qPrintable(key));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
}

} // namespace

class TestSelectLoca : public QObject
{
    Q_OBJECT

    LogFolder m_log;

private slots:
    void init() { clearErrorState(); }
    void cleanup() { g_oraDatabase.reset(); }

    // The list offers every location of the operation type, in use or not, by name; typed
    // initials and typed names narrow it from their start.
    void searchByInitialsAndByName_data() { addEngineRows(); }
    void searchByInitialsAndByName()
    {
        QFETCH(Engine, engine);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        QPointer<frmSelectLoca> dialog = openSingle();
        platform::SheetGrid &grid = *dialog->spdLoca;
        QCOMPARE(dialog->sstMode->currentIndex(), 0);
        QVERIFY(dialog->optSearchMode[1]->isChecked());
        dialog->sstMode->setCurrentIndex(1);
        QCOMPARE(shownRows(grid), (QStringList{u"一〇一室"_s, u"一号库"_s, u"二号库"_s, u"停用室"_s,
                                               u"奥克室"_s, u"无组室"_s}));
        QCOMPARE(grid.getText(2, 2), u"yhk"_s);
        QVERIFY(grid.colHidden(2) && grid.colHidden(3));

        QTest::keyClicks(dialog->txtSearchCont, u" Y"_s);
        QCOMPARE(shownRows(grid), (QStringList{u"一〇一室"_s, u"一号库"_s}));
        QTest::keyClicks(dialog->txtSearchCont, u"h"_s);
        QCOMPARE(shownRows(grid), QStringList{u"一号库"_s});
        dialog->txtSearchCont->clear();
        QCOMPARE(shownRows(grid).size(), 6);

        QTest::mouseClick(dialog->optSearchMode[0], Qt::LeftButton);
        // Chinese text arrives from the input method, not as key strokes
        dialog->txtSearchCont->insert(u"奥"_s);
        QCOMPARE(shownRows(grid), QStringList{u"奥克室"_s});
        clickRow(grid, 5);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QVERIFY(g_bDialogOK);
        // a single code comes back bare, not quoted
        QCOMPARE(g_strLocaSelCodes, u"O'K"_s);
        QCOMPARE(g_strLocaSelNames, u"奥克室"_s);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(platform::settings::getSetting(u"frmSelectLoca"_s, u"sstMode"_s).toInt(), 1);
        QCOMPARE(platform::settings::getSetting(u"frmSelectLoca"_s, u"optSearchMode0"_s).toString(), u"True"_s);
        QCOMPARE(platform::settings::getSetting(u"frmSelectLoca"_s, u"optSearchMode1"_s).toString(), u"False"_s);

        QPointer<frmSelectLoca> again = openSingle();
        QCOMPARE(again->sstMode->currentIndex(), 1);
        QVERIFY(again->optSearchMode[0]->isChecked());
        again->close();
    }

    // Only a location node can be chosen in the tree; the tree has no ticks and no gift and
    // exchange node.
    void pickFromTheTree_data() { addEngineRows(); }
    void pickFromTheTree()
    {
        QFETCH(Engine, engine);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        BoxRecorder boxes;
        QPointer<frmSelectLoca> dialog = openSingle();
        QTreeWidget &tree = *dialog->trvLoca;
        QCOMPARE(childKeys(tree, u"TG1"_s), (QStringList{u"L101"_s, u"L01"_s, u"L03"_s}));
        QVERIFY(!findNode(tree, u"L01"_s)->data(0, Qt::CheckStateRole).isValid());
        QVERIFY(tree.selectedItems().isEmpty());
        QTest::mouseClick(dialog->optGroup[1], Qt::LeftButton);
        QCOMPARE(groupKeys(tree), (QStringList{u"T01"_s, u"T02"_s}));

        clickNode(tree, u"T01"_s);
        QVERIFY(tree.selectedItems().isEmpty());
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{u"请选择馆藏地"_s});
        QVERIFY(dialog->isVisible());

        clickNode(tree, u"L03"_s);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QVERIFY(g_bDialogOK);
        QCOMPARE(g_strLocaSelCodes, u"03"_s);
        QCOMPARE(g_strLocaSelNames, u"停用室"_s);
    }

    void cancelling_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("closeBox");
        for (Engine engine : testEngines()) {
            QTest::addRow("%s, cancel button", engineName(engine)) << engine << false;
            QTest::addRow("%s, close box", engineName(engine)) << engine << true;
        }
    }
    void cancelling()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, closeBox);
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(engine)));
        setEarlierResults();
        QPointer<frmSelectLoca> dialog = openSingle();
        clickNode(*dialog->trvLoca, u"L02"_s);
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
        QVERIFY(!g_bDialogOK);
        QVERIFY(g_strLocaSelCodes.isEmpty());
        QVERIFY(g_strLocaSelNames.isEmpty());
        QTRY_VERIFY(dialog.isNull());
    }
};

RAVSTAT_TEST(TestMultiSelectLoca);
RAVSTAT_TEST(TestSelectLoca);
#include "tst_locapickers.moc"
