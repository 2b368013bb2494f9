// Column and cell editing in the preview, the grid style dialog and the output choice for
// long listings, driven as a user does; pictures of the dialogs for a person to look at.
#include "support/Pictures.h"
#include "support/TestMain.h"

#include "PreviewFixture.h"
#include "core/LibQuery.h"
#include "platform/grid/OutlineGrid.h"
#include "print/PreviewSetup.h"
#include "print/frmFlexPrint.h"
#include "print/frmFlexPrtCustom.h"
#include "print/frmFlexPrtNode.h"
#include "print/frmFlexPrtStyle.h"
#include "print/frmPrintExpSelect.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using platform::GridAlignment;
using platform::GridRange;
using platform::HighlightMode;
using platform::OutlineGrid;
using platform::TextStyle;
using namespace ravstat::test;

namespace {

// The listing with the date and the worker under the table.
frmFlexPrint &signedListing()
{
    // The tests below count on this grid: columns 1 to 4 are 书名, 册数, 书名 and 价格, row 0 holds the
    // headings shown, row 1 their source names and rows 2 to 4 the data. Column 0 and row 1 do not
    // appear in visibleTable().
    frmFlexPrint &preview = ravstat::test::shownListing(1);
    preview.lblInfo(3).setPlainText(QStringLiteral("制表日期：2026-01-01"));
    preview.lblInfo(4).setPlainText(QStringLiteral("制表人：0001"));
    return preview;
}

// Starts editing the cell; true when the grid opened its editor (then left with Esc).
bool editable(OutlineGrid &grid, int row, int col)
{
    // editCell() works on the current cell, so select() has to come first; a probe therefore moves
    // the grid's current cell.
    grid.select(row, col);
    grid.editCell();
    QWidget *editor = grid.editorWidget();
    // Esc drops the edit, so probing a cell leaves its text as it was and no editor stays open for
    // the next probe.
    if (editor)
        QTest::keyClick(editor, Qt::Key_Escape);
    return editor != nullptr;
}

} // namespace

// Tests that need the preview open it themselves and cleanup() closes it, so no edit, selection or
// colour carries over. The menu slots are called directly, after pressCell() has set the cell or
// column they work on. Dialogs go through whileModal(): its second function opens the modal dialog
// and the first works on it while it is open.
class PreviewEditingTest final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The chooser is static, and styleDialogColours() installs a lambda that refers to its own
        // local list; it has to be reset before anything calls it with that list gone.
        frmFlexPrtStyle::setColorChooser({});
        closePreview();
        QVERIFY(!frmFlexPrint::exists());
    }

    // A typed column at the pressed heading takes typing; other data cells refuse it, and
    // every heading can be renamed in place.
    void typedColumnAndTheEditCheck()
    {
        frmFlexPrint &preview = signedListing();
        OutlineGrid &grid = preview.grdOrder();
        // A right press on heading 3 sets the insertion point: the new column takes index 3 and
        // the second 书名 moves on to 4, so the grid grows from five columns to six.
        pressCell(grid, 0, 3, Qt::RightButton);
        preview.menuNewCustomCol();
        QCOMPARE(grid.cols(), 6);
        QCOMPARE(visibleTable(grid).at(0), (QStringList{QStringLiteral("书名"), QStringLiteral("册数"),
                                                        QStringLiteral("自定义列"), QStringLiteral("书名"),
                                                        QStringLiteral("价格")}));
        QCOMPARE(grid.cellBackColor(0, 3), QColor(0xE0, 0xE0, 0xE0));
        // Cell (2, 3) lies in the new column and opens; column 2 holds listing data and refuses,
        // as does column 0. Heading (0, 2) opens although the data below it does not.
        QVERIFY(editable(grid, 2, 3));
        QVERIFY(!editable(grid, 2, 2));
        QVERIFY(!editable(grid, 3, 0));
        QVERIFY(editable(grid, 0, 2));

        grid.select(3, 3);
        grid.editCell();
        QVERIFY(grid.editorWidget());
        QTest::keyClicks(grid.editorWidget(), QStringLiteral("note"));
        QTest::keyClick(grid.editorWidget(), Qt::Key_Return);
        QCOMPARE(grid.textMatrix(3, 3), QStringLiteral("note"));

        // Column 4 is the second 书名 since the insert. menuRename() opens the editor by itself, and
        // typing gives ED alone, so the old heading is replaced rather than extended.
        pressCell(grid, 0, 4, Qt::RightButton);
        preview.menuRename();
        QVERIFY(grid.editorWidget());
        QTest::keyClicks(grid.editorWidget(), QStringLiteral("ED"));
        QTest::keyClick(grid.editorWidget(), Qt::Key_Return);
        QCOMPARE(grid.textMatrix(0, 4), QStringLiteral("ED"));
        QCOMPARE(grid.textMatrix(1, 4), QStringLiteral("书名")); // the source stays
    }

    // "选中列" then "右对齐": only the data cells of the column; without a selection every cell
    // of rows 1 to the last in columns 1 to the last.
    void selectAndAlign()
    {
        frmFlexPrint &preview = signedListing();
        OutlineGrid &grid = preview.grdOrder();
        pressCell(grid, 0, 1, Qt::RightButton);
        // menuSelect() takes the column of the last press and shows it as a lasting highlight;
        // menuAlign() then works on that selection instead of the whole table.
        preview.menuSelect();
        QCOMPARE(grid.highlight(), HighlightMode::Always);
        preview.menuAlign(GridAlignment::RightCenter);
        for (int r = 2; r <= 4; ++r) {
            QCOMPARE(grid.cellAlignment(r, 1), GridAlignment::RightCenter);
            QCOMPARE(grid.cellAlignment(r, 3), GridAlignment::LeftCenter);
        }
        QCOMPARE(grid.cellAlignment(0, 1), GridAlignment::CenterCenter);
        // A press on a data cell ends the selection, which the highlight mode shows; the next
        // menuAlign() therefore covers the table.
        pressCell(grid, 3, 2);
        QCOMPARE(grid.highlight(), HighlightMode::Never);
        preview.menuAlign(GridAlignment::LeftCenter);
        // Cells (2, 1) to (4, 1) were right-aligned above, so finding them left-aligned shows that
        // the second call reached them too. Row 0 lies outside the range and keeps its centring.
        for (int c = 1; c <= 4; ++c)
            for (int r = 1; r <= 4; ++r)
                QCOMPARE(grid.cellAlignment(r, c), GridAlignment::LeftCenter);
        QCOMPARE(grid.cellAlignment(0, 2), GridAlignment::CenterCenter);
    }

    void textStylesAndMerging()
    {
        frmFlexPrint &preview = signedListing();
        OutlineGrid &grid = preview.grdOrder();
        // Nothing is selected in a fresh listing, so the style becomes the model's default for
        // data cells and fixed cells alike.
        preview.menuTextStyle(TextStyle::Raised);
        QCOMPARE(grid.model()->textStyle(), TextStyle::Raised);
        QCOMPARE(grid.model()->textStyleFixed(), TextStyle::Raised);
        pressCell(grid, 0, 2, Qt::RightButton);
        preview.menuSelect();
        preview.menuTextStyle(TextStyle::Inset);
        QCOMPARE(grid.model()->textStyle(), TextStyle::Raised);
        // With column 2 selected the style is stored for the cells themselves and read through
        // TextStyleRole; the table-wide value stays Raised.
        QCOMPARE(grid.model()->data(grid.model()->index(3, 2), platform::TextStyleRole).toInt(), int(TextStyle::Inset));
        preview.menuUnion();
        QVERIFY(grid.mergeCol(2));
        preview.menuDisUnion();
        QVERIFY(!grid.mergeCol(2));
    }

    // Removing the second of two columns headed "书名" offers it under "插入列"; the entry
    // brings back that column with its own data, at the pressed column.
    void restoringADuplicateHeading()
    {
        frmFlexPrint &preview = signedListing();
        OutlineGrid &grid = preview.grdOrder();
        pressCell(grid, 0, 3, Qt::RightButton);
        // Cutting column 3 leaves the first 书名 in the table, so a heading match alone could not
        // tell which column to bring back.
        preview.menuCut();
        QAction *entry = preview.menuInsert()->actions().constLast();
        QCOMPARE(entry->text(), QStringLiteral("书名"));
        // The press on heading 1 sets where the column returns: 乙版 now stands before 甲书, so the
        // second 书名 column leads the table with its own data.
        pressCell(grid, 0, 1, Qt::RightButton);
        entry->trigger();
        const QList<QStringList> expected = {
            {QStringLiteral("书名"), QStringLiteral("书名"), QStringLiteral("册数"), QStringLiteral("价格")},
            {QStringLiteral("乙版"), QStringLiteral("甲书"), QStringLiteral("5"), QStringLiteral("12.5")},
            {QStringLiteral("丁版"), QStringLiteral("丙书"), QStringLiteral("10"), QStringLiteral("3")},
            {QStringLiteral("己版"), QStringLiteral("戊书"), QStringLiteral("2"), QStringLiteral("40")}};
        QCOMPARE(visibleTable(grid), expected);
        QCOMPARE(preview.menuInsert()->actions().size(), 2);
    }

    void styleDialogColours()
    {
        frmFlexPrint &preview = signedListing();
        OutlineGrid &grid = preview.grdOrder();
        pressCell(grid, 3, 2); // the current cell, no highlight
        // Two answers serve the first two squares; the third request finds the list empty and gets
        // nullopt, which counts as cancelling.
        QList<QColor> answers = {Qt::yellow, Qt::blue};
        frmFlexPrtStyle::setColorChooser([&]() -> std::optional<QColor> {
            if (answers.isEmpty())
                return std::nullopt;
            return answers.takeFirst();
        });
        const QColor gridColor = grid.gridColor();
        whileModal(
            [&] {
                frmFlexPrtStyle &dialog = preview.styleDialog();
                QCOMPARE(dialog.lblHelp()->text(), QStringLiteral("点击颜色方块重新设定："));
                // Row 0 stands for the background and row 1 for the text colour, as the grid shows
                // after OK; rows 4 and 5 hold line style and width.
                QVERIFY(!dialog.grdColor().rowHidden(0));
                QCOMPARE(dialog.grdColor().textMatrix(4, 1), QStringLiteral("正常显示"));
                QCOMPARE(dialog.grdColor().textMatrix(5, 1), QStringLiteral("1"));
                QCOMPARE(dialog.grdColor().cellBackColor(0, 1), grid.backColor());
                const QColor border = dialog.grdColor().cellBackColor(3, 1);
                dialog.chooseColor(0);
                dialog.chooseColor(1);
                dialog.chooseColor(3); // cancelled: the square stays
                QCOMPARE(dialog.grdColor().cellBackColor(3, 1), border);
                QVERIFY(!editable(dialog.grdColor(), 0, 0));
                dialog.cmdOK()->click();
            },
            [&] { preview.menuGridColor(); });
        // Without a selection the new colours reach fixed and data cells alike, while grid colour,
        // outer border and line style stay as they were.
        QCOMPARE(grid.backColor(), QColor(Qt::yellow));
        QCOMPARE(grid.backColorFixed(), QColor(Qt::yellow));
        QCOMPARE(grid.foreColor(), QColor(Qt::blue));
        QCOMPARE(grid.foreColorFixed(), QColor(Qt::blue));
        QCOMPARE(grid.cellForeColor(3, 2), QColor(Qt::blue));
        QCOMPARE(grid.gridColor(), gridColor);
        QVERIFY(!grid.outerBorderColor().isValid());
        QCOMPARE(grid.gridLines(), 1);

        // with a highlighted selection only the selected cells change
        pressCell(grid, 0, 4, Qt::RightButton);
        preview.menuSelect();
        // The chooser refers to this list, so refilling it is enough for the second dialog.
        answers = {Qt::green};
        whileModal(
            [&] {
                frmFlexPrtStyle &dialog = preview.styleDialog();
                dialog.chooseColor(0);
                dialog.cmdOK()->click();
            },
            [&] { preview.menuGridColor(); });
        // The grid's own background stays yellow; green is held by the cells of column 4 in rows 2
        // to 4.
        QCOMPARE(grid.backColor(), QColor(Qt::yellow));
        for (int r = 2; r <= 4; ++r)
            QCOMPARE(grid.cellBackColor(r, 4), QColor(Qt::green));
        QCOMPARE(grid.cellBackColor(2, 1), QColor(Qt::yellow));
    }

    // Captions are written into the dialog's row 4 and come out as grid line numbers, for example
    // 只显示水平线 as 4; the second opening of the dialog checks the way back from number to caption.
    void styleDialogGridLines_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("lines");
        QTest::newRow("正常显示") << QStringLiteral("正常显示") << 1;
        QTest::newRow("不显示") << QStringLiteral("不显示") << 0;
        QTest::newRow("只显示水平线") << QStringLiteral("只显示水平线") << 4;
        QTest::newRow("只显示垂直线") << QStringLiteral("只显示垂直线") << 8;
    }
    void styleDialogGridLines()
    {
        QFETCH(QString, style);
        QFETCH(int, lines);
        frmFlexPrint &preview = signedListing();
        OutlineGrid &grid = preview.grdOrder();
        const QColor back = grid.backColor();
        whileModal(
            [&] {
                frmFlexPrtStyle &dialog = preview.styleDialog();
                OutlineGrid &rows = dialog.grdColor();
                QCOMPARE(dialog.lblHelp()->text(), QStringLiteral("设定网格线风格："));
                // The line form is the same dialog with its rows 0 to 3 hidden, so style and width
                // keep row numbers 4 and 5 in both forms.
                for (int r = 0; r <= 3; ++r)
                    QVERIFY(rows.rowHidden(r));
                rows.select(4, 1);
                // The style cell is edited through a combo box with the four captions. Esc closes
                // it before the two cells are written directly, and OK then applies what stands in
                // them.
                rows.editCell();
                auto *list = qobject_cast<QComboBox *>(rows.editorWidget());
                QVERIFY(list);
                QCOMPARE(list->count(), 4);
                QTest::keyClick(list, Qt::Key_Escape);
                rows.setTextMatrix(4, 1, style);
                rows.setTextMatrix(5, 1, QStringLiteral("3"));
                dialog.cmdOK()->click();
            },
            [&] { preview.menuGridLine(); });
        QCOMPARE(grid.gridLines(), lines);
        QCOMPARE(grid.gridLinesFixed(), lines);
        QCOMPARE(grid.gridLineWidth(), 3);
        QCOMPARE(grid.backColor(), back);

        // Cancel changes nothing
        whileModal(
            [&] {
                frmFlexPrtStyle &dialog = preview.styleDialog();
                // The form opens with the grid's current style, so the earlier OK shows here; 7 is
                // entered and rejected, and the width must remain 3.
                QCOMPARE(dialog.grdColor().textMatrix(4, 1), style);
                dialog.grdColor().setTextMatrix(5, 1, QStringLiteral("7"));
                dialog.reject();
            },
            [&] { preview.menuGridLine(); });
        QCOMPARE(grid.gridLineWidth(), 3);
    }

    void outputChoice_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << QStringLiteral("enter") << 1;
        QTest::newRow("输出文件") << QStringLiteral("exp") << 1;
        QTest::newRow("继续打印") << QStringLiteral("print") << 7;
        QTest::newRow("退出") << QStringLiteral("cancel") << 2;
        QTest::newRow("window closed") << QStringLiteral("close") << 2;
    }
    void outputChoice()
    {
        QFETCH(QString, answer);
        QFETCH(int, result);
        // Zero is none of the expected results, so the 2 found before the dialog opens must come
        // from its constructor. Leaving by 退出 or by closing the window ends with that same 2.
        g_nRetCode = 0;
        frmPrintExpSelect dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("打印输出选择"));
        QCOMPARE(dialog.lblInfo()->text(), QStringLiteral("打印这些记录会消耗大量纸张,是否直接输出到文件?\""));
        QCOMPARE(g_nRetCode, qint16(2));
        whileModal(
            [&] {
                // Enter gives 1, the same as the file button, so it must not end in printing,
                // which gives 7.
                if (answer == u"enter")
                    QTest::keyClick(&dialog, Qt::Key_Return);
                else if (answer == u"exp")
                    dialog.cmdExp()->click();
                else if (answer == u"print")
                    dialog.cmdPrint()->click();
                else if (answer == u"cancel")
                    dialog.cmdCancel()->click();
                else
                    dialog.close();
            },
            [&] { dialog.exec(); });
        QCOMPARE(g_nRetCode, qint16(result));
    }

    // Pictures of the preview and of every dialog for a person to look at.
    void pictures()
    {
        frmFlexPrint &preview = signedListing();
        preview.lblInfo(1).setPlainText(QStringLiteral("统计时期：2026-01-01至2026-06-30"));
        OutlineGrid &grid = preview.grdOrder();
        pressCell(grid, 0, 3, Qt::RightButton);
        preview.menuNewCustomCol();
        grid.setTextMatrix(2, 3, QStringLiteral("备注"));
        // A picture with few colours would mean an almost blank window; the counts are lower
        // bounds, not exact values.
        QVERIFY(colourCount(savePicture(preview, QStringLiteral("preview-edited.png"))) > 20);
        whileModal(
            [&] {
                frmFlexPrtCustom &dialog = preview.customDialog();
                pressCell(dialog.grdSetup(), 2, 0);
                QVERIFY(colourCount(savePicture(dialog, QStringLiteral("dialog-setup.png"))) > 20);
                dialog.reject();
            },
            [&] { preview.menuChan(); });
        // 0 opens the colour form and 1 the line form of one dialog class. The lambdas copy name
        // and mode into n and m because C++17 does not let a lambda capture structured bindings.
        for (const auto &[mode, name] : {std::pair{0, "dialog-style-colours.png"}, std::pair{1, "dialog-style-lines.png"}}) {
            whileModal(
                [&, n = name] {
                    frmFlexPrtStyle &dialog = preview.styleDialog();
                    QVERIFY(colourCount(savePicture(dialog, QString::fromLatin1(n))) > 5);
                    dialog.reject();
                },
                [&, m = mode] {
                    if (m == 0)
                        preview.menuGridColor();
                    else
                        preview.menuGridLine();
                });
        }
        frmFlexPrtNode popup(&preview);
        popup.txtCN()->setText(QStringLiteral("200a"));
        popup.txtUS()->setText(QStringLiteral("245a"));
        whileModal(
            [&] {
                QVERIFY(colourCount(savePicture(popup, QStringLiteral("popup-marc.png"))) > 5);
                QTest::keyClick(popup.txtCN(), Qt::Key_Escape);
            },
            [&] { popup.ShowNote(grid, 0, 2); });
        frmPrintExpSelect choice;
        whileModal(
            [&] {
                QVERIFY(colourCount(savePicture(choice, QStringLiteral("dialog-output-choice.png"))) > 5);
                choice.close();
            },
            [&] { choice.exec(); });
    }
};

RAVSTAT_TEST(PreviewEditingTest);
#include "tst_previewediting.moc"
