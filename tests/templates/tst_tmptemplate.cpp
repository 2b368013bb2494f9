// The ad-hoc template: the check of a class-number text, the conversion of the dialog's rows
// into the template sets, the dialog as a user works it, and the class rows of a report grid.

#include "GridUser.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "templates/RangeText.h"
#include "templates/TemplateChoice.h"
#include "templates/frmTmpSetTemplate.h"

#include <QPushButton>
#include <QTimer>

using namespace ravstat::test;
using namespace Qt::StringLiterals;
using platform::SheetGrid;

namespace {

// Builds a query result from plain text records. Fields count from 0, but the first record goes
// into row 2, so record r of the list lands in row r + 2. A record shorter than the field count is
// padded, because QList::value gives an empty string past the end.
QueryResult textTable(const QList<QStringList> &records, int fields)
{
    QueryResult table(int(records.size()), fields);
    for (int r = 0; r < records.size(); ++r) {
        for (int f = 0; f < fields; ++f)
            table.setCell(f, r + 2, records.at(r).value(f));
    }
    return table;
}

// Reads a query result back into text records, the counterpart of textTable. recordCount leaves
// out row 1, so record 1 is read from row 2.
QList<QStringList> records(const QueryResult &table)
{
    QList<QStringList> list;
    for (int r = 1; r <= table.recordCount(); ++r) {
        QStringList record;
        for (int f = 0; f < table.fieldCount(); ++f)
            record << table.text(f, r + 1);
        list << record;
    }
    return list;
}

// Copies the first cols columns of every row. The grid takes the column before the row, and both
// count from 1; a grid with no rows gives an empty list.
QList<QStringList> gridRows(const SheetGrid &grid, int cols)
{
    QList<QStringList> list;
    for (int r = 1; r <= grid.maxRows(); ++r) {
        QStringList row;
        for (int c = 1; c <= cols; ++c)
            row << grid.getText(c, r);
        list << row;
    }
    return list;
}

// Reads the shared dialog's three columns: class name, scheme name, class-number ranges. It works
// whether or not the dialog is showing, so tests also call it after OK has closed the window.
QList<QStringList> dialogRows()
{
    return gridRows(*TmpSetTemplateForm().spdTmpSetTemplate, 3);
}

// Opens the shared dialog as a report window does; the user acts once it is up. Whether it
// was still open afterwards is returned; a dialog left open is then cancelled.
bool openAndAct(const std::function<void(frmTmpSetTemplate &)> &user)
{
    bool stayedOpen = false;
    // Queued before the dialog is shown, because ShowTmpSetTemplate returns only once the dialog
    // has closed. Capturing the locals by reference is fine for the same reason. A failed QCOMPARE
    // inside user returns from that lambda alone, so the cancel below still runs and the test does
    // not hang.
    QTimer::singleShot(0, [&] {
        frmTmpSetTemplate &form = TmpSetTemplateForm();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("the dialog did not show");
        user(form);
        stayedOpen = form.isVisible();
        if (stayedOpen)
            form.cmdCancel->click();
    });
    ShowTmpSetTemplate();
    return stayedOpen;
}

// Types names and ranges over the rows from the top, adding rows until there are enough. The
// scheme in column 2 is never typed, which is why callers pass {} for it. Surplus rows in the grid
// stay as they are.
void fill(frmTmpSetTemplate &form, const QList<QStringList> &rows)
{
    SheetGrid &grid = *form.spdTmpSetTemplate;
    while (grid.maxRows() < rows.size())
        form.cmdAdd->click();
    for (int r = 0; r < rows.size(); ++r) {
        typeInto(grid, 1, r + 1, rows.at(r).at(0));
        typeInto(grid, 3, r + 1, rows.at(r).at(2));
    }
}

// The message for a range text that is filled in but malformed. An empty one gets a different
// message.
const QString Reject = u"分类号设定不正确!"_s;

} // namespace

class TestTmpTemplate : public QObject
{
    Q_OBJECT

private slots:
    // Two schemes for turning a scheme name into its code: 中图法 gives 01 and 科图法 gives 02. The
    // expected CLS_ID values below depend on these records.
    void initTestCase()
    {
        g_arrClsSchemeTbl = textTable({{u"01"_s, u"中图法"_s, u"690"_s}, {u"02"_s, u"科图法"_s, u"692"_s}}, 3);
    }
    void cleanup()
    {
        // The dialog is shared by all tests, so it is dropped after each one. Deferred deletions
        // wait for an event loop, hence they are delivered by hand here; the next test then starts
        // with a fresh dialog.
        UnloadTmpSetTemplate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_bTmpTemplateOK = false;
    }

    // The accepted form is a list of items separated by commas, none of them empty, each with at
    // most one ~ and text on both sides of it. The empty text has no row here, since the dialog
    // answers it with a message of its own.
    void rangeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a prefix") << u"A"_s << true;
        QTest::newRow("a range") << u"A1~A9"_s << true;
        QTest::newRow("a prefix and a range") << u"A,C~D"_s << true;
        QTest::newRow("a range, a comma and a prefix") << u"TP31~TP39,TP2"_s << true;
        QTest::newRow("a blank after a comma") << u"A, B"_s << true;
        QTest::newRow("bounds in either order") << u"K~A"_s << true;
        // Shows only that full-width characters are accepted. It would pass whether or not the
        // full-width comma separates items.
        QTest::newRow("full-width text") << u"Ｔ，Ｕ"_s << true;
        QTest::newRow("ends with a comma") << u"A,"_s << false;
        QTest::newRow("begins with a comma") << u",A"_s << false;
        QTest::newRow("two commas in a row") << u"A,,B"_s << false;
        QTest::newRow("a lone comma") << u","_s << false;
        QTest::newRow("an item beginning with ~") << u"A,~B"_s << false;
        QTest::newRow("an item ending with ~") << u"A~"_s << false;
        QTest::newRow("two ~ in an item") << u"A~B~C"_s << false;
        QTest::newRow("a lone ~") << u"~"_s << false;
    }
    void rangeText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidRangeText(text), valid);
    }

    // The full-width ａ must stay as it is. QString::toUpper would turn it into Ａ, so it cannot
    // stand in for UpperCaseLatin.
    void upperCaseOnlyLatinLetters()
    {
        QCOMPARE(UpperCaseLatin(u"tp3~tp9, ａ中z"_s), u"TP3~TP9, ａ中Z"_s);
    }

    // Rows with the same name share one class, numbered by first appearance, while each row yields
    // its own range record. Here 100 + 3 rows give 102 classes, because the inserted 类1 repeats
    // the first, and 103 ranges.
    void conversion()
    {
        QList<TmpTemplateRow> rows;
        for (int k = 1; k <= 100; ++k)
            rows.append({u"类%1"_s.arg(k), u"中图法"_s, u"A%1"_s.arg(k)});
        rows.insert(1, {u"类1"_s, u"科图法"_s, u"11~12"_s}); // the same class in another scheme
        rows.append({u" 类1"_s, QString(), u"b"_s});          // a leading blank makes another class
        rows.append({u"类Ａ"_s, u"无此分类法"_s, u"C"_s});
        const TmpTemplateSets sets = TmpTemplateSetsOf(rows);

        QCOMPARE(sets.classes.recordCount(), 102);
        QCOMPARE(sets.classes.fieldCount(), 2);
        QCOMPARE(sets.classes.fieldName(0), u"SUB_STAT_CODE"_s);
        QCOMPARE(sets.classes.fieldName(1), u"SUB_STAT_NAME"_s);
        QCOMPARE(sets.classes.fieldType(1), 10);
        const QList<QStringList> classes = records(sets.classes);
        QCOMPARE(classes.at(0), (QStringList{u"01"_s, u"类1"_s}));
        // Codes are padded to two digits and simply grow longer from 100 on.
        QCOMPARE(classes.at(8), (QStringList{u"09"_s, u"类9"_s}));
        QCOMPARE(classes.at(99), (QStringList{u"100"_s, u"类100"_s}));
        QCOMPARE(classes.at(100), (QStringList{u"101"_s, u" 类1"_s}));

        QCOMPARE(sets.ranges.recordCount(), 103);
        QCOMPARE(sets.ranges.fieldName(1), u"CLS_ID"_s);
        QCOMPARE(sets.ranges.fieldName(2), u"COMP_CLS"_s);
        const QList<QStringList> ranges = records(sets.ranges);
        QCOMPARE(ranges.at(0), (QStringList{u"01"_s, u"01"_s, u"A1"_s}));
        QCOMPARE(ranges.at(1), (QStringList{u"01"_s, u"02"_s, u"11~12"_s}));
        QCOMPARE(ranges.at(2), (QStringList{u"02"_s, u"01"_s, u"A2"_s}));
        // The blank scheme and, in the next record, the unknown one both give an empty scheme code
        // instead of dropping the row. The b also stays lower-case: the conversion takes range
        // text as it finds it.
        QCOMPARE(ranges.at(101), (QStringList{u"101"_s, QString(), u"b"_s}));
        QCOMPARE(ranges.at(102), (QStringList{u"102"_s, QString(), u"C"_s}));
        // an empty cell beyond the records
        QCOMPARE(sets.ranges.text(2, 105), QString());
    }

    void opensWithTwoRows()
    {
        BoxRecorder boxes;
        const bool stayed = openAndAct([](frmTmpSetTemplate &form) {
            QCOMPARE(form.windowTitle(), u"临时自定义分类模板"_s);
            QCOMPARE(dialogRows(), (QList<QStringList>{{QString(), u"中图法"_s, QString()},
                                                        {u"分类合计"_s, QString(), QString()}}));
            QCOMPARE(form.currentRow(), 1);
            typeInto(*form.spdTmpSetTemplate, 1, 1, u"文学"_s);
            typeInto(*form.spdTmpSetTemplate, 3, 1, u"I"_s);
            form.cmdOk->click();
        });
        // Row 1 is complete, so the refusal comes from row 2, the total row, whose ranges are
        // still empty. A refused OK leaves the dialog open.
        QVERIFY(stayed);
        QCOMPARE(boxes.texts(), QStringList{u"分类号不能为空"_s});
        QCOMPARE(boxes.boxes().at(0).icon, QMessageBox::Critical);
        QVERIFY(!g_bTmpTemplateOK);
    }

    void emptyNameBeforeEmptyRanges()
    {
        BoxRecorder boxes;
        QVERIFY(openAndAct([](frmTmpSetTemplate &form) { form.cmdOk->click(); }));
        // Row 1 lacks both name and ranges, yet a single message appears: the name is checked
        // first and checking stops at the first fault.
        QCOMPARE(boxes.texts(), QStringList{u"分类名称不能为空"_s});
    }

    void okTrimsChecksAndKeepsTheRows()
    {
        BoxRecorder boxes;
        // the first refusal leaves the rows before it trimmed
        QVERIFY(openAndAct([](frmTmpSetTemplate &form) {
            // OK works from the top, trimming and checking row by row. Row 1 passes and is trimmed
            // but not upper-cased, row 2 is refused for its double comma, and row 3 is never
            // reached, so it keeps its blanks.
            fill(form, {{u"文学"_s, {}, u"  i1~i9 "_s}, {u"分类合计"_s, {}, u"A,,B"_s}, {u"历史"_s, {}, u" k "_s}});
            form.cmdOk->click();
            QCOMPARE(dialogRows().at(0).at(2), u"i1~i9"_s);
            QCOMPARE(dialogRows().at(2).at(2), u" k "_s);
        }));
        QCOMPARE(boxes.texts(), QStringList{Reject});
        QCOMPARE(boxes.boxes().at(0).icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes().at(0).title, QCoreApplication::applicationName());

        // openAndAct cancelled the refused dialog, so this one starts again with two rows and fill
        // adds none.
        QVERIFY(!openAndAct([](frmTmpSetTemplate &form) {
            fill(form, {{u"文学"_s, {}, u"  i1~i9 "_s}, {u"分类合计"_s, {}, u"I,K"_s}});
            // a click on the window's background upper-cases the ranges
            QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(4, form.height() - 4));
            form.cmdOk->click();
        }));
        QVERIFY(g_bTmpTemplateOK);
        const QList<QStringList> typed = {{u"文学"_s, u"中图法"_s, u"I1~I9"_s}, {u"分类合计"_s, QString(), u"I,K"_s}};
        // The click made "  i1~i9 " upper-case and OK then trimmed it, giving I1~I9. Column 2
        // still holds the initial schemes: 中图法 in row 1, none in the total row.
        QCOMPARE(dialogRows(), typed);

        // another report opens it: the rows are there again, and its conversion reads them
        QVERIFY(!openAndAct([](frmTmpSetTemplate &form) {
            // Row 2 was the last one typed into; the current row survives closing along with the
            // rows.
            QCOMPARE(form.currentRow(), 2);
            form.cmdOk->click();
        }));
        QCOMPARE(dialogRows(), typed);
        LoadTmpTemplate();
        // The total row is converted like any other and becomes class 02.
        QCOMPARE(records(g_arrSubStatTbl), (QList<QStringList>{{u"01"_s, u"文学"_s}, {u"02"_s, u"分类合计"_s}}));
        QCOMPARE(records(g_arrTplClsComp),
                 (QList<QStringList>{{u"01"_s, u"01"_s, u"I1~I9"_s}, {u"02"_s, QString(), u"I,K"_s}}));
    }

    void cancelDiscardsTheRows()
    {
        QVERIFY(!openAndAct([](frmTmpSetTemplate &form) {
            fill(form, {{u"文学"_s, {}, u"I"_s}, {u"历史"_s, {}, u"K"_s}});
            form.cmdCancel->click();
        }));
        QVERIFY(!g_bTmpTemplateOK);
        // Delivers any pending deletion of the cancelled dialog, so that the load below cannot
        // read the discarded rows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // read without showing: a fresh dialog with its two initial rows
        LoadTmpTemplate();
        // The load does not apply the checks made by OK: the unnamed row 1 becomes class 01 with
        // an empty range.
        QCOMPARE(records(g_arrSubStatTbl), (QList<QStringList>{{u"01"_s, QString()}, {u"02"_s, u"分类合计"_s}}));
        QCOMPARE(records(g_arrTplClsComp),
                 (QList<QStringList>{{u"01"_s, u"01"_s, QString()}, {u"02"_s, QString(), QString()}}));
    }

    void addAndDeleteAroundTheCurrentRow()
    {
        frmTmpSetTemplate &form = TmpSetTemplateForm();
        // Shown directly, not through ShowTmpSetTemplate, so the test keeps control and can work
        // the buttons step by step.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        SheetGrid &grid = *form.spdTmpSetTemplate;
        typeInto(grid, 1, 1, u"一"_s);
        form.cmdAdd->click(); // below the current row 1
        QCOMPARE(gridRows(grid, 1), (QList<QStringList>{{u"一"_s}, {QString()}, {u"分类合计"_s}}));

        clickCell(grid, 1, 3);
        form.cmdAdd->click(); // the last row is current: appended
        typeInto(grid, 1, 4, u"四"_s);
        QCOMPARE(grid.maxRows(), 4);
        clickCell(grid, 1, 0); // the heading row leaves the current row
        QCOMPARE(form.currentRow(), 4);

        form.cmdDel->click(); // the last row: the current row lies past the end
        QCOMPARE(gridRows(grid, 1), (QList<QStringList>{{u"一"_s}, {QString()}, {u"分类合计"_s}}));
        // The current row is still 4 with only three rows left; a current row past the end deletes
        // the last row.
        form.cmdDel->click(); // the new last row
        QCOMPARE(gridRows(grid, 1), (QList<QStringList>{{u"一"_s}, {QString()}}));
        form.cmdAdd->click(); // past the end: appended
        QCOMPARE(grid.maxRows(), 3);

        // Three deletes from row 1 empty the grid, and the current row falls to 0, meaning none.
        clickCell(grid, 1, 1);
        form.cmdDel->click();
        form.cmdDel->click();
        form.cmdDel->click();
        QCOMPARE(grid.maxRows(), 0);
        QCOMPARE(form.currentRow(), 0);
        form.cmdDel->click(); // nothing to delete
        form.cmdAdd->click(); // no current row: row 1
        QCOMPARE(grid.maxRows(), 1);
        // Adding without a current row does not make the new row current, so the delete that
        // follows has no target.
        QCOMPARE(form.currentRow(), 0);
        form.cmdDel->click(); // still no current row: nothing happens
        QCOMPARE(grid.maxRows(), 1);
        form.hide();
    }

    void reportGridForms()
    {
        g_strTemplateCode = u"  "_s; // blank: the ad-hoc template
        // Fills the dialog's grid directly, without showing it or passing through OK;
        // subLoadTemplate reads the rows from there.
        SheetGrid &form = *TmpSetTemplateForm().spdTmpSetTemplate;
        form.setMaxRows(3);
        const QList<QStringList> rows = {{u"文学"_s, u"中图法"_s, u"I"_s},
                                         {u"科技"_s, u"中图法"_s, u"T"_s},
                                         {u"文学"_s, u"科图法"_s, u"42~47"_s}};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                form.setText(c + 1, r + 1, rows.at(r).at(c));
        }

        SheetGrid book;
        book.setMaxCols(3);
        book.setMaxRows(5);
        // A leftover in the last row: loading must cut the grid from five rows to two and leave no
        // old text behind.
        book.setText(3, 5, u"旧的结果"_s);
        QVERIFY(subLoadTemplate(book, ClassGridForm::NamesAndCodes));
        QCOMPARE(gridRows(book, 3), (QList<QStringList>{{u"文学"_s, u"01"_s, QString()}, {u"科技"_s, u"02"_s, QString()}}));

        SheetGrid preg;
        preg.setMaxCols(7);
        preg.setMaxRows(1);
        preg.setText(4, 1, u"9"_s);
        QVERIFY(subLoadTemplate(preg, ClassGridForm::NamesAndRanges));
        QCOMPARE(gridRows(preg, 4), (QList<QStringList>{{u"文学"_s, u"I;42~47"_s, QString(), QString()},
                                                         {u"科技"_s, u"T"_s, QString(), QString()},
                                                         {u"馆藏合计"_s, QString(), QString(), QString()}}));

        // every row deleted: no class, and only the total row
        form.setMaxRows(0);
        // A template without classes still counts as loaded: the result is true.
        QVERIFY(subLoadTemplate(book, ClassGridForm::NamesAndCodes));
        QCOMPARE(book.maxRows(), 0);
        QVERIFY(subLoadTemplate(preg, ClassGridForm::NamesAndRanges));
        QCOMPARE(gridRows(preg, 1), (QList<QStringList>{{u"馆藏合计"_s}}));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it.
RAVSTAT_TEST(TestTmpTemplate);
#include "tst_tmptemplate.moc"
