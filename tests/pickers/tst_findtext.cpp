// The find window over the grids of open report windows, as a user works it: the scope,
// the direction, whole cell and match case, the messages at the end, and Cancel.

#include "codes/pickers/frmFindText.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "shell/PickerWindows.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// A report window with a result grid (a sheet), a second grid (an outline grid) and a text box.
//   sheet: headings 书名, 作者, 馆藏地; rows 1 to 6 "书1".."书6" in column 1 except
//          (2, 3) "abc", (4, 1) "ABC", (5, 2) "ABCD"
//   outline: 4 rows, 3 columns, 1 fixed row: (0, 0) "分类", (1, 1) "abc", (2, 2) "xabc", (3, 0) "abc"
class ReportWindow final : public QWidget
{
public:
    ReportWindow()
        : sheet(new platform::SheetGrid(this))
        , outline(new platform::OutlineGrid(this))
        , box(new QLineEdit(u"abc"_s, this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(sheet);
        layout->addWidget(outline);
        sheet->setMaxCols(3);
        sheet->setMaxRows(6);
        sheet->setText(1, 0, u"书名"_s);
        sheet->setText(2, 0, u"作者"_s);
        sheet->setText(3, 0, u"馆藏地"_s);
        for (int r = 1; r <= 6; ++r)
            sheet->setText(1, r, u"书%1"_s.arg(r));
        sheet->setText(3, 2, u"abc"_s);
        sheet->setText(1, 4, u"ABC"_s);
        sheet->setText(2, 5, u"ABCD"_s);
        outline->setRows(4);
        outline->setCols(3);
        outline->setFixedRows(1);
        outline->setFixedCols(0);
        outline->setTextMatrix(0, 0, u"分类"_s);
        outline->setTextMatrix(1, 1, u"abc"_s);
        outline->setTextMatrix(2, 2, u"xabc"_s);
        outline->setTextMatrix(3, 0, u"abc"_s);
    }

    platform::SheetGrid *sheet;
    platform::OutlineGrid *outline;
    QLineEdit *box;
};

struct Desk
{
    Desk()
    {
        main.setCentralWidget(area);
        main.resize(900, 700);
        first = new ReportWindow;
        second = new ReportWindow;
        area->addSubWindow(first)->show();
        area->addSubWindow(second)->show();
        main.show();
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
        first->sheet->setFocus();
        find = new frmFindText(&main);
        find->show();
        find->FindTextInit(&main);
    }

    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    ReportWindow *first;
    ReportWindow *second;
    QPointer<frmFindText> find;
};

// Deactivation, as when the user clicks into another window of the program.
void deactivate(frmFindText &find)
{
    QEvent event(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&find, &event);
}

// Types the text into the search box (Chinese text arrives from the input method whole).
void type(frmFindText &find, const QString &text)
{
    find.cmbValue->lineEdit()->clear();
    find.cmbValue->lineEdit()->insert(text);
}

// One find-next step; the sheet cell (row, column) it made current, or the message it showed.
QString step(frmFindText &find, platform::SheetGrid &sheet, BoxRecorder &boxes)
{
    const qsizetype before = boxes.boxes().size();
    QTest::mouseClick(find.cmdFind, Qt::LeftButton);
    if (boxes.boxes().size() > before)
        return boxes.boxes().last().text;
    return u"%1,%2"_s.arg(sheet.activeRow()).arg(sheet.activeCol());
}

QStringList steps(frmFindText &find, platform::SheetGrid &sheet, BoxRecorder &boxes, int count)
{
    QStringList results;
    for (int i = 0; i < count; ++i)
        results << step(find, sheet, boxes);
    return results;
}

QStringList earlierTexts(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

} // namespace

class TestFindText : public QObject
{
    Q_OBJECT

private slots:
    // Forward through the current list (the sheet that has the focus): each hit in turn, the
    // end of the area, then afresh in the same grid.
    void forwardThroughTheCurrentList_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QStringList>("expected");
        const QString end = u"已搜索指定区域！"_s;
        QTest::newRow("anywhere, any case")
            << false << false << QStringList{u"2,3"_s, u"4,1"_s, u"5,2"_s, end, u"2,3"_s};
        QTest::newRow("whole cell, any case: ABC but not ABCD")
            << true << false << QStringList{u"2,3"_s, u"4,1"_s, end, u"2,3"_s, u"4,1"_s};
        QTest::newRow("match case") << false << true << QStringList{u"2,3"_s, end, u"2,3"_s, end, u"2,3"_s};
    }
    void forwardThroughTheCurrentList()
    {
        QFETCH(bool, whole);
        QFETCH(bool, matchCase);
        QFETCH(QStringList, expected);
        BoxRecorder boxes;
        Desk desk;
        QCOMPARE(desk.find->windowTitle(), u"查找文本"_s);
        QVERIFY(desk.find->optSearch[0]->isChecked());
        QVERIFY(desk.find->optWay[1]->isChecked());
        desk.find->chkWhole->setChecked(whole);
        desk.find->chkCase->setChecked(matchCase);
        type(*desk.find, u"abc"_s);
        QCOMPARE(steps(*desk.find, *desk.first->sheet, boxes, int(expected.size())), expected);
        QCOMPARE(boxes.boxes().first().title, u"提示"_s);
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
    }

    // A fresh forward search looks at the headings first; a text found nowhere is reported at
    // the first step.
    void headingsAndMissingText()
    {
        BoxRecorder boxes;
        Desk desk;
        type(*desk.find, u"馆藏"_s);
        QCOMPARE(steps(*desk.find, *desk.first->sheet, boxes, 2),
                 (QStringList{u"1,3"_s, u"已搜索指定区域！"_s}));
        type(*desk.find, u"没有的书"_s);
        QCOMPARE(step(*desk.find, *desk.first->sheet, boxes), u"未找到搜索文本！"_s);
    }

    // Backward from the last cell; after a hit in row 5, column 2 the next step looks at row 5
    // column 1, then row 4 from the last column down. A hidden column is skipped.
    void backwardAndHiddenColumns()
    {
        BoxRecorder boxes;
        Desk desk;
        QTest::mouseClick(desk.find->optWay[0], Qt::LeftButton);
        type(*desk.find, u"abc"_s);
        QCOMPARE(steps(*desk.find, *desk.first->sheet, boxes, 4),
                 (QStringList{u"5,2"_s, u"4,1"_s, u"2,3"_s, u"已搜索指定区域！"_s}));
        desk.first->sheet->setColHidden(3, true);
        QTest::mouseClick(desk.find->optWay[1], Qt::LeftButton);
        QCOMPARE(steps(*desk.find, *desk.first->sheet, boxes, 3),
                 (QStringList{u"4,1"_s, u"5,2"_s, u"已搜索指定区域！"_s}));
    }

    // The outline grid: fixed rows searched, hidden rows skipped, a hit starts editing.
    void outlineGrid()
    {
        BoxRecorder boxes;
        Desk desk;
        platform::OutlineGrid &outline = *desk.first->outline;
        outline.setRowHidden(2, true);
        outline.setFocus();
        deactivate(*desk.find);
        type(*desk.find, u"abc"_s);
        QTest::mouseClick(desk.find->cmdFind, Qt::LeftButton);
        QCOMPARE(outline.row(), 1);
        QCOMPARE(outline.col(), 1);
        QVERIFY(outline.editorWidget());
        QTest::mouseClick(desk.find->cmdFind, Qt::LeftButton);
        QCOMPARE(outline.row(), 3);
        QCOMPARE(outline.col(), 0);
        type(*desk.find, u"分类"_s);
        QTest::mouseClick(desk.find->cmdFind, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{u"未找到搜索文本！"_s}); // no cell after (3, 1) holds it
        QTest::mouseClick(desk.find->cmdFind, Qt::LeftButton);
        QCOMPARE(outline.row(), 0);
        QCOMPARE(outline.col(), 0);
        QCOMPARE(boxes.texts().size(), 1);
    }

    // The current window gives its grids in control order; all windows the grids of every
    // window; a text box as the current list finds nothing.
    void scopes()
    {
        BoxRecorder boxes;
        Desk desk;
        desk.first->box->setFocus();
        deactivate(*desk.find);
        type(*desk.find, u"abc"_s);
        QTest::mouseClick(desk.find->cmdFind, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{u"未找到搜索文本！"_s});

        QTest::mouseClick(desk.find->optSearch[1], Qt::LeftButton);
        deactivate(*desk.find);
        QCOMPARE(steps(*desk.find, *desk.first->sheet, boxes, 3), (QStringList{u"2,3"_s, u"4,1"_s, u"5,2"_s}));
        QTest::mouseClick(desk.find->cmdFind, Qt::LeftButton);
        QCOMPARE(desk.first->outline->row(), 1);

        // every building clears "所有窗体": it must be chosen again before the next one
        QVERIFY(desk.find->optSearch[2]->isEnabled());
        QTest::mouseClick(desk.find->optSearch[2], Qt::LeftButton);
        deactivate(*desk.find);
        QVERIFY(!desk.find->optSearch[2]->isChecked());
        desk.first->sheet->setColHidden(1, true);
        desk.first->sheet->setColHidden(2, true);
        desk.first->sheet->setColHidden(3, true);
        desk.first->outline->setColHidden(0, true);
        desk.first->outline->setColHidden(1, true);
        desk.first->outline->setColHidden(2, true);
        QTest::mouseClick(desk.find->cmdFind, Qt::LeftButton);
        QCOMPARE(desk.second->sheet->activeRow(), 2);
        QCOMPARE(desk.second->sheet->activeCol(), 3);
        // a window closed since the candidates were collected is skipped
        desk.first->parentWidget()->close();
        QTRY_VERIFY(desk.area->subWindowList().size() == 1);
        QTest::mouseClick(desk.find->cmdFind, Qt::LeftButton);
        QCOMPARE(desk.second->sheet->activeRow(), 4);
    }

    // Without a grid to search the step does nothing; FindTextInit enables Find even with an
    // empty text, which then matches the first cell that holds anything.
    void nothingToSearchAndEmptyText()
    {
        BoxRecorder boxes;
        Desk desk;
        QVERIFY(desk.find->cmdFind->isEnabled());
        QTest::mouseClick(desk.find->cmdFind, Qt::LeftButton);
        QCOMPARE(desk.first->sheet->activeRow(), 1);
        QCOMPARE(desk.first->sheet->activeCol(), 1);
        QVERIFY(boxes.boxes().isEmpty());
        type(*desk.find, u"  "_s);
        QVERIFY(!desk.find->cmdFind->isEnabled());

        desk.area->closeAllSubWindows();
        QTRY_VERIFY(desk.area->subWindowList().isEmpty());
        desk.find->FindTextInit(&desk.main);
        type(*desk.find, u"abc"_s);
        QTest::mouseClick(desk.find->cmdFind, Qt::LeftButton);
        QVERIFY(boxes.boxes().isEmpty());

        frmFindText alone;
        alone.FindTextInit(nullptr);
        QVERIFY(!alone.cmdFind->isEnabled());
    }

    // A changed text after a hit joins the earlier texts and the search goes on after the hit;
    // Cancel and the close box hide the window and keep its texts and options.
    void earlierTextsAndCancel()
    {
        BoxRecorder boxes;
        Desk desk;
        type(*desk.find, u"abc"_s);
        QCOMPARE(step(*desk.find, *desk.first->sheet, boxes), u"2,3"_s);
        type(*desk.find, u"ABCD"_s);
        QCOMPARE(step(*desk.find, *desk.first->sheet, boxes), u"5,2"_s);
        QCOMPARE(earlierTexts(*desk.find->cmbValue), QStringList{u"ABCD"_s});
        desk.find->chkCase->setChecked(true);
        type(*desk.find, u"abc"_s);
        QCOMPARE(step(*desk.find, *desk.first->sheet, boxes), u"未找到搜索文本！"_s);
        QCOMPARE(earlierTexts(*desk.find->cmbValue), (QStringList{u"ABCD"_s, u"abc"_s}));

        QCOMPARE(step(*desk.find, *desk.first->sheet, boxes), u"2,3"_s);
        type(*desk.find, u"ABC"_s);
        QTest::mouseClick(desk.find->cmdCancel, Qt::LeftButton);
        QVERIFY(!desk.find->isVisible());
        QCOMPARE(earlierTexts(*desk.find->cmbValue), (QStringList{u"ABCD"_s, u"abc"_s, u"ABC"_s}));
        desk.find->show();
        desk.find->close();
        QVERIFY(!desk.find.isNull());
        QVERIFY(!desk.find->isVisible());
        QVERIFY(desk.find->chkCase->isChecked());
    }

    // The main window's find command finds the window under its name, in front of the main
    // window.
    void registeredForTheFindCommand()
    {
        registerPickerWindows();
        const shell::RegisteredWindow *registered = shell::registeredWindow(u"frmFindText"_s);
        QVERIFY(registered);
        QCOMPARE(registered->placement, shell::WindowPlacement::Owned);
        std::unique_ptr<QWidget> window(registered->create());
        QVERIFY(qobject_cast<frmFindText *>(window.get()));
        QVERIFY(registered->prepare);
    }
};

RAVSTAT_TEST(TestFindText);
#include "tst_findtext.moc"
