// The template manager and its two dialogs, driven as a user works them: the tree and the
// toolbar rules, the grid of a template, new, rename and delete of templates, copy, cut and
// paste of classes, the sub-class editor for a new and an edited class, and delete of classes.

#include "GridUser.h"
#include "TemplateFixture.h"

#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "shell/frmTJLogo.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"
#include "templates/TemplateClip.h"
#include "templates/frmNewClsComp.h"
#include "templates/frmNewTemplate.h"
#include "templates/frmStatSet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace ravstat::test;
using namespace Qt::StringLiterals;
using platform::SheetGrid;

namespace {

const QStringList Keys = {u"newfolder"_s, u"editfolder"_s, u"deltemplate"_s, u"copy"_s, u"cut"_s,
                          u"paste"_s,     u"new"_s,        u"delete"_s,      u"modify"_s};

QString enabledButtons(const frmStatSet &window)
{
    QStringList on;
    for (const QString &key : Keys) {
        if (window.button(key)->isEnabled())
            on << key;
    }
    return on.join(u' ');
}

QList<QStringList> gridRows(const SheetGrid &grid)
{
    QList<QStringList> list;
    for (int r = 0; r <= grid.maxRows(); ++r) {
        QStringList row;
        for (int c = 1; c <= grid.maxCols(); ++c)
            row << grid.getText(c, r);
        list << row;
    }
    return list;
}

QStringList childTexts(QTreeWidgetItem *root)
{
    QStringList texts;
    for (int i = 0; i < root->childCount(); ++i)
        texts << root->child(i)->data(0, Qt::UserRole).toString() + u' ' + root->child(i)->text(0);
    texts.sort();
    return texts;
}

void clickNode(frmStatSet &window, const QString &key)
{
    QTreeWidgetItem *item = window.node(key);
    window.trvTemplate->setCurrentItem(item);
    const QRect rect = window.trvTemplate->visualItemRect(item);
    QTest::mouseClick(window.trvTemplate->viewport(), Qt::LeftButton, {}, rect.center());
}

// Acts on the modal dialog of type T once it is up, while the command that opened it runs.
template<typename T>
void whenDialog(const std::function<void(T &)> &user)
{
    QTimer::singleShot(0, [user] {
        if (!QTest::qWaitFor([] { return qobject_cast<T *>(QApplication::activeModalWidget()) != nullptr; })) {
            qWarning("no dialog came up");
            return;
        }
        T &dialog = *qobject_cast<T *>(QApplication::activeModalWidget());
        user(dialog);
        if (dialog.isVisible())
            dialog.reject();
    });
}

void press(frmStatSet &window, const QString &key)
{
    window.button(key)->trigger();
}

} // namespace

class TestStatSet : public QObject
{
    Q_OBJECT

    LogFolder m_log;
    std::unique_ptr<frmStatSet> m_window;

    frmStatSet &open()
    {
        m_window = std::make_unique<frmStatSet>();
        m_window->resize(900, 500);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("the manager did not show");
        return *m_window;
    }

private slots:
    void init()
    {
        clearErrorState();
        g_strWorkerNo = u"ROOT"_s;
        TemplateClipboard() = TemplateClip();
    }
    void cleanup()
    {
        m_window.reset();
        g_arrUserRights = QueryResult();
        g_oraDatabase.reset();
    }

    void treeGridAndRules_data() { addEngineRows(); }
    void treeGridAndRules()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFixture(engine));
        QVERIFY(execute({u"insert into stat_type_code values ('U005', '空模板')"_s,
                         u"insert into stat_type_code values ('X01', '别的')"_s}));
        frmStatSet &window = open();
        QCOMPARE(window.windowTitle(), u"设定统计类型代码"_s);
        QCOMPARE(window.intOperMode, -1);
        QCOMPARE(window.trvTemplate->topLevelItemCount(), 2);
        QCOMPARE(window.trvTemplate->topLevelItem(0)->text(0), u"用户模板"_s);
        QCOMPARE(childTexts(window.node(u"R0"_s)), (QStringList{u"NU001 我的"_s, u"NU005 空模板"_s}));
        QCOMPARE(childTexts(window.node(u"R1"_s)), QStringList{u"NS01 系统"_s});
        QCOMPARE(enabledButtons(window), u"copy"_s); // nothing clicked yet: the system kind

        clickNode(window, u"NS01"_s);
        QCOMPARE(window.m_strTemplateNo, u"S01"_s);
        QCOMPARE(window.m_strTemplateName, u"系统"_s);
        QCOMPARE(enabledButtons(window), u"copy"_s);
        // one column per scheme, the class code hidden last; 停用 is not in use
        QCOMPARE(gridRows(*window.spdTemplate),
                 (QList<QStringList>{{u"子类型"_s, u"中图法"_s, u"科图法"_s, QString()},
                                     {u"文学"_s, u"I"_s, QString(), u"01"_s},
                                     {u"历史"_s, u"K"_s, u"42"_s, u"02"_s}}));
        QVERIFY(window.spdTemplate->colHidden(4));
        clickCell(*window.spdTemplate, 1, 1); // a system template: copy only
        QVERIFY(window.button(u"copy"_s)->isEnabled());
        QVERIFY(!window.button(u"cut"_s)->isEnabled());

        clickNode(window, u"R0"_s);
        QCOMPARE(enabledButtons(window), u"newfolder"_s);
        QCOMPARE(window.spdTemplate->maxRows(), 2); // the grid keeps the template shown before

        clickNode(window, u"NU001"_s);
        // the second class of the same name stands in its own row
        QCOMPARE(gridRows(*window.spdTemplate),
                 (QList<QStringList>{{u"子类型"_s, u"中图法"_s, QString()},
                                     {u"文学"_s, u"i5"_s, u"01"_s},
                                     {u"文学"_s, u"J"_s, u"02"_s}}));
        QCOMPARE(enabledButtons(window), u"editfolder deltemplate copy cut new delete modify"_s);
        clickCell(*window.spdTemplate, 1, 2);
        QVERIFY(window.button(u"cut"_s)->isEnabled());

        clickNode(window, u"NU005"_s);
        QCOMPARE(gridRows(*window.spdTemplate), (QList<QStringList>{{QString(), QString()}}));

        // without the right everything stays off, apart from what a selection turns on
        g_strWorkerNo = u"0002"_s;
        g_arrUserRights = QueryResult(1, 1);
        g_arrUserRights.setCell(0, 2, u"7000"_s);
        clickNode(window, u"NU001"_s);
        QCOMPARE(enabledButtons(window), QString());
        clickCell(*window.spdTemplate, 1, 1);
        QCOMPARE(enabledButtons(window), u"copy cut"_s);
        doubleClickCell(*window.spdTemplate, 1, 1); // no editor without the right
        QVERIFY(!QApplication::activeModalWidget());
    }

    void templateCommands_data() { addEngineRows(); }
    void templateCommands()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFixture(engine));
        BoxRecorder boxes;
        frmStatSet &window = open();

        // a copy of the system template, under the user root, selected and shown
        clickNode(window, u"R0"_s);
        whenDialog<frmNewTemplate>([](frmNewTemplate &dialog) {
            QCOMPARE(dialog.txtName->selectedText(), u"新建模板"_s);
            QVERIFY(dialog.chkNewFromTemp->isChecked());
            QCOMPARE(dialog.cboTemplate->count(), 2);
            dialog.txtName->setText(u"  "_s);
            dialog.cmdOK->click(); // a blank name: nothing happens
            QVERIFY(dialog.isVisible());
            dialog.txtName->insert(u"复制"_s);
            dialog.cboTemplate->setCurrentIndex(dialog.cboTemplate->findText(u"系统"_s));
            dialog.cmdOK->click();
        });
        press(window, u"newfolder"_s);
        QCOMPARE(window.trvTemplate->currentItem()->data(0, Qt::UserRole).toString(), u"NU002"_s);
        QCOMPARE(window.m_strTemplateName, u"  复制"_s);
        QCOMPARE(window.spdTemplate->maxRows(), 2);
        QCOMPARE(window.spdTemplate->getText(3, 2), u"42"_s);

        // closing the dialog by its frame creates nothing
        clickNode(window, u"R0"_s);
        whenDialog<frmNewTemplate>([](frmNewTemplate &dialog) { dialog.close(); });
        press(window, u"newfolder"_s);
        QCOMPARE(templatesOf().size(), 3);

        // rename: blank and 51 characters refused, 50 accepted
        const auto rename = [&](const QString &text) {
            clickNode(window, u"NU002"_s);
            press(window, u"editfolder"_s);
            QLineEdit *editor = nullptr;
            for (QLineEdit *line : window.trvTemplate->findChildren<QLineEdit *>()) {
                if (line->isVisible())
                    editor = line;
            }
            QVERIFY(editor);
            editor->setText(text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the tree takes the text at the next turn
        };
        rename(u"   "_s);
        rename(QString(51, u'名'));
        QCOMPARE(boxes.texts(), (QStringList{u"输入的模板名称不能为空!"_s, u"输入的模板名称过长!"_s}));
        QCOMPARE(window.node(u"NU002"_s)->text(0), u"  复制"_s);
        rename(QString(50, u'名'));
        QCOMPARE(templatesOf(u"U002"_s), QStringList{u"U002|"_s + QString(50, u'名')});
        clickNode(window, u"NS01"_s);
        press(window, u"editfolder"_s); // disabled on a system template
        for (QLineEdit *line : window.trvTemplate->findChildren<QLineEdit *>())
            QVERIFY(!line->isVisible());

        // delete: Cancel keeps it; the next sibling, else the previous one, else the root
        clickNode(window, u"NU001"_s);
        boxes.answer({BoxAnswer::Cancel, BoxAnswer::Ok, BoxAnswer::Ok});
        press(window, u"deltemplate"_s);
        QCOMPARE(templatesOf().size(), 3);
        press(window, u"deltemplate"_s);
        QCOMPARE(window.m_strTemplateNo, u"U002"_s);
        press(window, u"deltemplate"_s);
        QCOMPARE(window.m_strTemplateNo, u"R0"_s);
        QCOMPARE(templatesOf(), QStringList{u"S01|系统"_s});
        QCOMPARE(window.node(u"R0"_s)->childCount(), 0);
        QCOMPARE(g_arrStatTypeTbl.recordCount(), 1);
        QCOMPARE(logs().size(), 3); // created, and two deleted
    }

    void classCommands_data() { addEngineRows(); }
    void classCommands()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFixture(engine));
        QVERIFY(execute({u"insert into stat_type_code values ('U002', '目标')"_s}));
        BoxRecorder boxes;
        frmStatSet &window = open();
        SheetGrid &grid = *window.spdTemplate;

        // copy every row of the system template, paste into U002 twice: nothing doubled
        clickNode(window, u"NS01"_s);
        press(window, u"copy"_s);
        clickNode(window, u"NU002"_s);
        QVERIFY(window.button(u"paste"_s)->isEnabled());
        press(window, u"paste"_s);
        press(window, u"paste"_s);
        QCOMPARE(rangesOf(u"U002"_s), (QStringList{u"01|01|I"_s, u"02|01|K"_s, u"02|02|42"_s}));
        QCOMPARE(grid.maxRows(), 2);

        // cut the second row of U001 ("文学", J), paste into U002: it joins 文学 there
        clickNode(window, u"NU001"_s);
        clickCell(grid, 1, 2);
        press(window, u"cut"_s);
        QCOMPARE(classesOf(u"U001"_s).size(), 2); // nothing happens before the paste
        clickNode(window, u"NU002"_s);
        press(window, u"paste"_s);
        QCOMPARE(rangesOf(u"U002"_s), (QStringList{u"01|01|I"_s, u"01|01|J"_s, u"02|01|K"_s, u"02|02|42"_s}));
        QCOMPARE(classesOf(u"U001"_s), QStringList{u"01|文学|1"_s});

        // a new class through the sub-class editor
        whenDialog<frmNewClsComp>([](frmNewClsComp &dialog) {
            QCOMPARE(dialog.windowTitle(), u"新建分类明细"_s);
            QCOMPARE(dialog.txtName->text(), u"新建类型"_s);
            QCOMPARE(dialog.spdTmpSetTemplate->getText(1, 1), u"中图法"_s);
            dialog.txtName->setText(u"哲学"_s);
            typeInto(*dialog.spdTmpSetTemplate, 2, 1, u" b1~b9 "_s);
            dialog.cmdAdd->click();
            dialog.spdTmpSetTemplate->setComboIndex(1, 2, 1); // the drop-down does not open offscreen
            typeInto(*dialog.spdTmpSetTemplate, 2, 2, u"b"_s);
            dialog.cmdOK->click();
        });
        QCOMPARE(window.intOperMode, -1);
        press(window, u"new"_s);
        QCOMPARE(window.intOperMode, 0);
        QCOMPARE(classesOf(u"U002"_s).last(), u"03|哲学|1"_s);
        QCOMPARE(rangesOf(u"U002"_s).mid(4), (QStringList{u"03|01|B1~B9"_s, u"03|02|B"_s}));
        QCOMPARE(grid.maxRows(), 3);

        // edit 历史 (K in 中图法, 42 in 科图法): two rows; the rewrite replaces them
        const int row = 2;
        QCOMPARE(grid.getText(1, row), u"历史"_s);
        whenDialog<frmNewClsComp>([](frmNewClsComp &dialog) {
            QCOMPARE(dialog.txtName->text(), u"历史"_s);
            QCOMPARE(dialog.rows().size(), 2);
            QCOMPARE(dialog.rows().at(1).schemeName, u"科图法"_s);
            QCOMPARE(dialog.rows().at(1).ranges, u"42"_s);
            dialog.txtName->setText(u"历史地理"_s);
            clickCell(*dialog.spdTmpSetTemplate, 0, 1); // the row heading selects the row
            dialog.cmdDel->click();
            dialog.cmdOK->click();
        });
        doubleClickCell(grid, 2, row);
        QCOMPARE(window.intOperMode, 1);
        QCOMPARE(classesOf(u"U002"_s).at(1), u"02|历史地理|1"_s);
        QCOMPARE(rangesOf(u"U002"_s).mid(2, 1), QStringList{u"02|02|42"_s});
        QCOMPARE(rangesOf(u"U002"_s).size(), 5);

        // delete two selected classes after the question; the third keeps its code
        clickCell(grid, 1, 1);
        clickCell(grid, 1, 3, Qt::ControlModifier);
        boxes.answer({BoxAnswer::Ok});
        press(window, u"delete"_s);
        QCOMPARE(boxes.texts().last(), u"是否确定要删除这些分类代码?"_s);
        QCOMPARE(classesOf(u"U002"_s), QStringList{u"02|历史地理|1"_s});
        QCOMPARE(grid.maxRows(), 1);
    }

    void subClassEditorChecks()
    {
        BoxRecorder boxes;
        g_arrClsSchemeTbl = QueryResult(2, 3);
        g_arrClsSchemeTbl.setCell(1, 2, u"中图法"_s);
        g_arrClsSchemeTbl.setCell(1, 3, u"中图法"_s); // a name twice is offered once
        g_arrEditClsComp = {{u"中图法"_s, u"A"_s, u"类"_s}, {u"科图法"_s, u"  "_s, u"类"_s}, {u"人大法"_s, u"B~C"_s, u"类"_s}};
        frmNewClsComp dialog(1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        SheetGrid &grid = *dialog.spdTmpSetTemplate;
        QCOMPARE(grid.comboCount(1, 1), 1);
        QCOMPARE(dialog.rows().size(), 2);
        QCOMPARE(dialog.rows().at(1).schemeName, u"人大法"_s);

        dialog.txtName->setText(u" "_s);
        dialog.cmdOK->click();
        QCOMPARE(dialog.txtName->text(), u"类"_s); // the opening name is put back
        typeInto(grid, 2, 1, u" A,,B "_s);
        dialog.cmdOK->click();
        QCOMPARE(grid.getText(2, 1), u"A,,B"_s);
        typeInto(grid, 2, 2, u""_s);
        clickCell(grid, 2, 1); // leaving the row with an empty cell
        dialog.cmdOK->click();
        QCOMPARE(boxes.texts(), (QStringList{u"分类名称不能为空!"_s, u"分类号设定不正确!"_s, u"分类代码不能为空!"_s,
                                             u"分类号设定不正确!"_s}));
        QCOMPARE(boxes.boxes().at(2).icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes().at(1).icon, QMessageBox::Information);
        QVERIFY(dialog.isVisible());

        // Delete: the selected row; past the end the last; an empty grid has no selected row
        clickCell(grid, 0, 2);
        dialog.cmdDel->click();
        QCOMPARE(grid.maxRows(), 1);
        dialog.cmdDel->click();
        QCOMPARE(grid.maxRows(), 0);
        QCOMPARE(dialog.selectedRow(), 0);
        dialog.cmdAdd->click();
        dialog.cmdAdd->click();
        dialog.cmdDel->click(); // no selected row: nothing happens
        QCOMPARE(grid.maxRows(), 2);
        grid.setMaxRows(0);
        g_bDialogOK = false;
        dialog.cmdOK->click(); // no row at all is accepted
        QVERIFY(g_bDialogOK);
        g_arrEditClsComp.clear();
    }
};

RAVSTAT_TEST(TestStatSet);
#include "tst_statset.moc"
