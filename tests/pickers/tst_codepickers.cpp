// The code multi-select and the page-size dialog as a user works them, and the reading of
// quoted code lists.

#include "PickerFixture.h"

#include "codes/pickers/QuotedList.h"
#include "codes/pickers/frmMultiSelect.h"
#include "codes/pickers/frmSetPages.h"
#include "core/LibDialog.h"
#include "platform/grid/SheetGrid.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// A code table in the result layout: field 0 the code, field 1 the name.
QueryResult codeTable(const QList<QPair<QString, QString>> &entries)
{
    QueryResult table(int(entries.size()), 2);
    table.setField(0, u"CODE"_s, 10);
    table.setField(1, u"NAME"_s, 10);
    // The result is filled column by column, so the pairs are split into two lists of the same
    // order: entry n of both makes up row n. No entries give a table without rows, as emptyTable()
    // uses.
    QList<QString> codes;
    QList<QString> names;
    for (const auto &entry : entries) {
        codes << entry.first;
        names << entry.second;
    }
    table.setTextColumn(0, codes);
    table.setTextColumn(1, names);
    return table;
}

// The list holds quoted codes and names the rows to be selected at the start. It and the table are
// set before show(), and the tests read the finished grid right after this call.
QPointer<frmMultiSelect> openMultiSelect(const QueryResult &table, const QString &list)
{
    auto *dialog = new frmMultiSelect;
    dialog->varList = table;
    dialog->strList = list;
    dialog->show();
    return dialog;
}

QList<int> selectedRows(platform::SheetGrid &grid)
{
    QList<int> rows;
    for (int r = 1; r <= grid.maxRows(); ++r) {
        if (grid.isRowSelected(r))
            rows << r;
    }
    return rows;
}

const QueryResult &languages()
{
    // Built once and shared by the tests. Its rows carry the awkward cases: 015 begins with the
    // code 01, one name holds a comma and one code an apostrophe.
    static const QueryResult table = codeTable({{u"01"_s, u"中文"_s},
                                                {u"05"_s, u"日文"_s},
                                                {u"015"_s, u"中文,繁体"_s},
                                                {u"O'K"_s, u"其他"_s}});
    return table;
}

// A report window that prints by pages.
class PagedWindow final : public QWidget, public PageRecordsOwner
{
};

} // namespace

class TestQuotedList : public QObject
{
    Q_OBJECT

private slots:
    void contains_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("expected");
        QTest::newRow("first item") << u"'01','05'"_s << u"01"_s << true;
        QTest::newRow("last item") << u"'01','05'"_s << u"05"_s << true;
        QTest::newRow("a longer code is another") << u"'01','05'"_s << u"015"_s << false;
        QTest::newRow("a shorter code is another") << u"'015'"_s << u"01"_s << false;
        // Inside the quotes two apostrophes stand for one, so 'O''K' is the code O'K, which is
        // passed in without quoting.
        QTest::newRow("doubled apostrophe") << u"'A','O''K'"_s << u"O'K"_s << true;
        QTest::newRow("a comma inside the quotes") << u"'1,2','3'"_s << u"1,2"_s << true;
        // Cutting at the commas would tear '1,2' apart; a comma inside the quotes belongs to the
        // item, so 2 alone is no item of this list.
        QTest::newRow("no split of a quoted comma") << u"'1,2','3'"_s << u"2"_s << false;
        QTest::newRow("empty list") << QString() << u"01"_s << false;
    }
    void contains()
    {
        QFETCH(QString, list);
        QFETCH(QString, code);
        QFETCH(bool, expected);
        QCOMPARE(pickers::quotedListContains(list, code), expected);
    }
};

// No library is needed, as the code table is handed over in memory. The choice returns through
// g_strMultiSelCodes and g_strMultiSelNames, and g_bDialogOK tells whether it was confirmed.
class TestMultiSelect : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test: the flag is the opposite of what Cancel must leave, and 'XX' and
        // 旧名 show whether an earlier choice was touched.
        g_bDialogOK = true;
        g_strMultiSelCodes = u"'XX'"_s;
        g_strMultiSelNames = u"旧名"_s;
    }

    // '01','05' selects 01 and 05, not 015; the choice comes back quoted, top to bottom.
    void selectAndConfirm()
    {
        QPointer<frmMultiSelect> dialog = openMultiSelect(languages(), u"'01','05'"_s);
        platform::SheetGrid &grid = *dialog->spdList;
        QCOMPARE(dialog->windowTitle(), u"多选"_s);
        QCOMPARE(dialog->strOriList, u"'XX'"_s);
        QCOMPARE(grid.getText(1, 0), u"名称"_s);
        QCOMPARE(grid.getText(2, 0), u"代码"_s);
        // The grid turns the fields round: field 1, the name, is column 1 and field 0, the code,
        // is column 2. The third table entry is grid row 3.
        QCOMPARE(grid.getText(1, 3), u"中文,繁体"_s);
        QCOMPARE(grid.getText(2, 3), u"015"_s);
        QCOMPARE(selectedRows(grid), (QList<int>{1, 2}));

        // A click toggles its row and leaves the others: the selection 1, 2 becomes 2 after the
        // first click, then rows 4 and 3 join.
        clickRow(grid, 1);
        clickRow(grid, 4);
        clickRow(grid, 3);
        QCOMPARE(selectedRows(grid), (QList<int>{2, 3, 4}));
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QVERIFY(g_bDialogOK);
        // Row 3 comes before row 4 although it was clicked later. The codes can be taken apart
        // again thanks to their quotes; the names are joined by bare commas, so three names read
        // like four.
        QCOMPARE(g_strMultiSelCodes, u"'05','015','O''K'"_s);
        // a name with a comma stays as it is
        QCOMPARE(g_strMultiSelNames, u"日文,中文,繁体,其他"_s);
        QTRY_VERIFY(dialog.isNull());
    }

    void selectAllAndNone()
    {
        BoxRecorder boxes;
        QPointer<frmMultiSelect> dialog = openMultiSelect(languages(), QString());
        QTest::mouseClick(dialog->cmdSelAll, Qt::LeftButton);
        QCOMPARE(selectedRows(*dialog->spdList), (QList<int>{1, 2, 3, 4}));
        QTest::mouseClick(dialog->cmdUnSelAll, Qt::LeftButton);
        QVERIFY(selectedRows(*dialog->spdList).isEmpty());
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{u"请选择条件"_s});
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->strList.isEmpty());
        QVERIFY(g_bDialogOK);
        QCOMPARE(g_strMultiSelCodes, u"'XX'"_s);
        QCOMPARE(g_strMultiSelNames, u"旧名"_s);
        QTest::mouseClick(dialog->cmdSelAll, Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Return); // OK is the default button
        QCOMPARE(g_strMultiSelCodes, u"'01','05','015','O''K'"_s);
    }

    void emptyTable()
    {
        BoxRecorder boxes;
        QPointer<frmMultiSelect> dialog = openMultiSelect(codeTable({}), QString());
        QCOMPARE(dialog->spdList->maxRows(), 0);
        // With no rows there is nothing to select, so OK is refused just as with an unselected
        // list, and the dialog has to be closed here.
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{u"请选择条件"_s});
        dialog->close();
    }

    // Cancel, Escape and the close box leave the earlier choice as it was.
    void cancelling_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("cancel button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelling()
    {
        QFETCH(int, how);
        QPointer<frmMultiSelect> dialog = openMultiSelect(languages(), u"'01'"_s);
        // Brings the selection to 01 and 05, so a choice that differs from 'XX' is there to be
        // dropped.
        clickRow(*dialog->spdList, 2);
        if (how == 0)
            QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        QVERIFY(!g_bDialogOK);
        QCOMPARE(g_strMultiSelCodes, u"'XX'"_s);
        QCOMPARE(g_strMultiSelNames, u"旧名"_s);
        QTRY_VERIFY(dialog.isNull());
    }
};

// The dialog reaches the report window through g_frmPageOwner. Each test sets it before creating
// the dialog and back to nullptr at its end, because the window it points to is a local of the
// test.
class TestSetPages : public QObject
{
    Q_OBJECT

private slots:
    // The box shows the window's records per page; 确定 writes a whole number back, 取消 and
    // Escape write nothing, and text that is no whole number of 1 or more is not taken.
    void editRecordsPerPage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("how"); // 0 确定, 1 取消, 2 Escape, 3 Enter
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("closed");
        QTest::newRow("ok") << u"35"_s << 0 << 35 << true;
        QTest::newRow("enter") << u"50"_s << 3 << 50 << true;
        QTest::newRow("cancel") << u"35"_s << 1 << 20 << true;
        QTest::newRow("escape") << u"35"_s << 2 << 20 << true;
        // The letters do not get into the box, which was cleared before, so OK meets an empty
        // text. It beeps, writes nothing and stays open, as it does for 0.
        QTest::newRow("letters are not typed") << u"abc"_s << 0 << 20 << false;
        QTest::newRow("zero") << u"0"_s << 0 << 20 << false;
    }
    void editRecordsPerPage()
    {
        QFETCH(QString, typed);
        QFETCH(int, how);
        QFETCH(int, expected);
        QFETCH(bool, closed);
        BoxRecorder boxes;
        PagedWindow window;
        QCOMPARE(window.lgRecords, 20);
        g_frmPageOwner = &window;
        QPointer<frmSetPages> dialog = new frmSetPages;
        dialog->show();
        QCOMPARE(dialog->windowTitle(), u"设定每页打印的记录数"_s);
        QCOMPARE(dialog->txtColWidth->text(), u"20"_s);
        // Without this the keys could join the 20 already shown. They are then sent one by one, so
        // the box's refusal of letters takes part, which setText() would not show.
        dialog->txtColWidth->clear();
        QTest::keyClicks(dialog->txtColWidth, typed);
        if (how == 0)
            QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
        else if (how == 1)
            QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
        else
            QTest::keyClick(dialog->txtColWidth, how == 2 ? Qt::Key_Escape : Qt::Key_Return);
        QCOMPARE(window.lgRecords, expected);
        if (closed) {
            QTRY_VERIFY(dialog.isNull());
        } else {
            QVERIFY(dialog->isVisible());
            QCOMPARE(boxes.beeps(), 1);
            dialog->close();
        }
        g_frmPageOwner = nullptr;
    }

    void windowWithoutPageSize()
    {
        // A plain QWidget is no PageRecordsOwner, unlike PagedWindow, so there is no page size to
        // show or to write: the box starts empty, and OK with 30 just closes the dialog.
        QWidget window;
        g_frmPageOwner = &window;
        QPointer<frmSetPages> dialog = new frmSetPages;
        dialog->show();
        QVERIFY(dialog->txtColWidth->text().isEmpty());
        QTest::keyClicks(dialog->txtColWidth, u"30"_s);
        QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
        g_frmPageOwner = nullptr;
    }
};

RAVSTAT_TEST(TestQuotedList);
RAVSTAT_TEST(TestMultiSelect);
RAVSTAT_TEST(TestSetPages);
#include "tst_codepickers.moc"
