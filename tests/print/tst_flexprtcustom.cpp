// The output-column setup and the MARC columns of the print preview, driven as a user does:
// the dialog's rows, its buttons and the MARC popup, then the preview read cell by cell.
#include "support/TestMain.h"

#include "PreviewFixture.h"
#include "platform/grid/OutlineGrid.h"
#include "print/PreviewGrid.h"
#include "print/PreviewSetup.h"
#include "print/frmFlexPrint.h"
#include "print/frmFlexPrtCustom.h"
#include "print/frmFlexPrtNode.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using platform::GridAlignment;
using platform::OutlineGrid;
using namespace ravstat::test;

namespace {

void rightPressHeading(frmFlexPrint &preview, int col)
{
    pressCell(preview.grdOrder(), 0, col, Qt::RightButton);
}

frmFlexPrtNode *openPopup()
{
    return qobject_cast<frmFlexPrtNode *>(QApplication::activePopupWidget());
}

// Types the two specs into the open MARC popup and presses the key in the US box.
void answerPopup(const QString &cn, const QString &us, Qt::Key key = Qt::Key_Return)
{
    frmFlexPrtNode *popup = openPopup();
    QVERIFY(popup);
    popup->txtCN()->setText(cn);
    popup->txtUS()->setText(us);
    QTest::keyClick(popup->txtUS(), key);
}

const QList<QStringList> kListingTable = {{QStringLiteral("书名"), QStringLiteral("册数"), QStringLiteral("书名"),
                                           QStringLiteral("价格")},
                                          kListingRows.at(0), kListingRows.at(1), kListingRows.at(2)};

} // namespace

class FlexPrtCustomTest final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        closePreview();
        QVERIFY(!frmFlexPrint::exists());
    }

    // The setup lists the preview's columns; each keeps its own print-table column, so the
    // second "书名" is read from column 3, and OK without changes gives the same table.
    void okKeepsEveryColumnsOwnData()
    {
        frmFlexPrint &preview = shownListing();
        OutlineGrid &grid = preview.grdOrder();
        QCOMPARE(visibleTable(grid), kListingTable);
        whileModal(
            [&] {
                frmFlexPrtCustom &dialog = preview.customDialog();
                const OutlineGrid &setup = dialog.grdSetup();
                QCOMPARE(setup.rows(), 5);
                QCOMPARE(dialog.windowTitle(), QStringLiteral("订单输出设置"));
                for (int s = 1; s <= 4; ++s) {
                    QCOMPARE(setup.rowData(s).toInt(), s);
                    QCOMPARE(setup.textMatrix(s, kSetupSource), kListingHeadings.at(s - 1));
                    QVERIFY(setup.isChecked(s, kSetupOutput));
                    QCOMPARE(setup.textMatrix(s, kSetupSort), QStringLiteral("0"));
                }
                // 册数 and 价格 are right-aligned by their headings' "数" and "价"
                QCOMPARE(setup.textMatrix(2, kSetupAlign), QStringLiteral("2"));
                QCOMPARE(setup.textMatrix(3, kSetupAlign), QStringLiteral("0"));
                QCOMPARE(setup.textMatrix(4, kSetupAlign), QStringLiteral("2"));
                dialog.cmdOK()->click();
            },
            [&] { preview.menuChan(); });
        QCOMPARE(visibleTable(grid), kListingTable);
        for (int r = 2; r <= 4; ++r) {
            QCOMPARE(grid.textMatrix(r, 0), QString::number(r - 1));
            QCOMPARE(grid.rowData(r).toString(), QStringLiteral("000000000%1").arg(r - 1));
        }
        QCOMPARE(grid.textMatrix(1, 3), QStringLiteral("书名"));
        QVERIFY(grid.rowHidden(1));
    }

    // Clearing an output box, renaming, moving a row, a sort and an alignment code and the
    // row-number box, after the user had sorted the preview.
    void okRebuildsFromTheSetup()
    {
        frmFlexPrint &preview = shownListing();
        OutlineGrid &grid = preview.grdOrder();
        rightPressHeading(preview, 4);
        preview.menuDesc(); // 40, 12.5, 3: rows 3, 1, 2
        QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("戊书"));
        whileModal(
            [&] {
                frmFlexPrtCustom &dialog = preview.customDialog();
                OutlineGrid &setup = dialog.grdSetup();
                QCOMPARE(setup.textMatrix(4, kSetupSort), QStringLiteral("2"));
                setup.setChecked(2, kSetupOutput, false);
                setup.setTextMatrix(4, kSetupHeading, QStringLiteral("单价(元)"));
                setup.setTextMatrix(1, kSetupAlign, QStringLiteral("1"));
                pressCell(setup, 4, 0);
                QCOMPARE(dialog.selectedRow(), 4);
                QVERIFY(dialog.cmdUp()->isEnabled());
                QVERIFY(!dialog.cmdDel()->isEnabled()); // a print-table column cannot be deleted
                dialog.cmdUp()->click();
                dialog.cmdUp()->click();
                QCOMPARE(dialog.selectedRow(), 2);
                dialog.chkOrder().setChecked(false);
                dialog.cmdOK()->click();
            },
            [&] { preview.menuChan(); });
        // setup order: 书名, 价格 (as 单价(元)), 册数 (not output, kept hidden), 书名
        QCOMPARE(grid.cols(), 5);
        QCOMPARE(grid.textMatrix(0, 2), QStringLiteral("单价(元)"));
        QVERIFY(grid.colHidden(3));
        QCOMPARE(grid.textMatrix(0, 3), QStringLiteral("册数"));
        const QList<QStringList> expected = {
            {QStringLiteral("书名"), QStringLiteral("单价(元)"), QStringLiteral("书名")},
            {QStringLiteral("甲书"), QStringLiteral("12.5"), QStringLiteral("乙版")},
            {QStringLiteral("丙书"), QStringLiteral("3"), QStringLiteral("丁版")},
            {QStringLiteral("戊书"), QStringLiteral("40"), QStringLiteral("己版")}};
        QCOMPARE(visibleTable(grid), expected); // print-table order again, not sorted
        QCOMPARE(grid.colSort(2), platform::SortSetting::GenericDescending);
        QCOMPARE(grid.cellAlignment(2, 1), GridAlignment::CenterCenter);
        QCOMPARE(grid.cellAlignment(2, 2), GridAlignment::RightCenter);
        QCOMPARE(grid.cellAlignment(2, 4), GridAlignment::LeftCenter);
        QCOMPARE(preview.m_iAddOrder, qint16(0));
        QVERIFY(grid.colHidden(0));
        QCOMPARE(grid.colData(0).toString(), QStringLiteral("Hide"));
        QCOMPARE(grid.textMatrix(2, 0), QString());
        QCOMPARE(grid.rowData(4).toString(), QStringLiteral("0000000003"));

        // the next opening shows the box as last left and the column not output
        whileModal(
            [&] {
                frmFlexPrtCustom &dialog = preview.customDialog();
                QVERIFY(!dialog.chkOrder().isChecked());
                QVERIFY(!dialog.grdSetup().isChecked(3, kSetupOutput));
                QCOMPARE(dialog.grdSetup().rowData(3).toInt(), 2);
                dialog.reject();
            },
            [&] { preview.menuChan(); });
    }

    // A typed column keeps what was typed into it, row by row, whatever the preview's order.
    void okKeepsTypedCells()
    {
        frmFlexPrint &preview = shownListing(1);
        OutlineGrid &grid = preview.grdOrder();
        rightPressHeading(preview, 2);
        preview.menuNewCustomCol();
        QCOMPARE(grid.textMatrix(0, 2), QStringLiteral("自定义列"));
        QCOMPARE(grid.textMatrix(0, 3), QStringLiteral("册数"));
        rightPressHeading(preview, 5);
        preview.menuAsc(); // by price: 3, 12.5, 40 = rows 2, 1, 3
        grid.setTextMatrix(2, 2, QStringLiteral("二"));
        grid.setTextMatrix(3, 2, QStringLiteral("一"));
        grid.setTextMatrix(4, 2, QStringLiteral("三"));
        whileModal([&] { preview.customDialog().cmdOK()->click(); }, [&] { preview.menuChan(); });
        QCOMPARE(grid.textMatrix(0, 2), QStringLiteral("自定义列"));
        QCOMPARE(grid.textMatrix(1, 2), QString());
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(grid.textMatrix(r + 1, 1), kListingRows.at(r - 1).at(0));
            QCOMPARE(grid.textMatrix(r + 1, 2), (QStringList{QStringLiteral("一"), QStringLiteral("二"),
                                                             QStringLiteral("三")}.at(r - 1)));
        }
    }

    // A refill drops the row selected at the last opening: the delete button cannot act on
    // the print-table column that now stands in that row.
    void refillDropsTheSelection()
    {
        frmFlexPrint &preview = shownListing();
        OutlineGrid &grid = preview.grdOrder();
        rightPressHeading(preview, 4);
        preview.menuNewCustomCol(); // columns 书名 册数 书名 自定义列 价格
        whileModal(
            [&] {
                frmFlexPrtCustom &dialog = preview.customDialog();
                pressCell(dialog.grdSetup(), 4, 0);
                QVERIFY(dialog.cmdDel()->isEnabled());
                dialog.reject();
            },
            [&] { preview.menuChan(); });
        rightPressHeading(preview, 4);
        preview.menuCut(); // the typed column is gone; 价格 is row 4 now
        QCOMPARE(grid.cols(), 5);
        whileModal(
            [&] {
                frmFlexPrtCustom &dialog = preview.customDialog();
                QCOMPARE(dialog.selectedRow(), 0);
                QVERIFY(!dialog.cmdDel()->isEnabled());
                QVERIFY(!dialog.cmdUp()->isEnabled());
                dialog.cmdDel()->click();
                QCOMPARE(dialog.grdSetup().rows(), 5);
                dialog.reject();
            },
            [&] { preview.menuChan(); });
    }

    void marcRowsOfTheDialog_data() { addEngineRows(); }
    void marcRowsOfTheDialog()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFreshLibrary(engine));
        QVERIFY(insertListingRecords());
        frmFlexPrint &preview = shownListing();
        OutlineGrid &grid = preview.grdOrder();
        whileModal(
            [&] {
                frmFlexPrtCustom &dialog = preview.customDialog();
                OutlineGrid &setup = dialog.grdSetup();
                QVERIFY(dialog.cmdNewMarc()->isVisible());
                // Esc in the popup of a new row: the row goes again
                QTimer::singleShot(0, qApp, [] { answerPopup(QStringLiteral("200a"), {}, Qt::Key_Escape); });
                dialog.cmdNewMarc()->click();
                QCOMPARE(setup.rows(), 5);
                QTimer::singleShot(0, qApp, [] { answerPopup(QStringLiteral("200a"), QStringLiteral("245a")); });
                dialog.cmdNewMarc()->click();
                QCOMPARE(setup.rows(), 6);
                QCOMPARE(setup.textMatrix(5, kSetupSource), QStringLiteral("200a;245a."));
                QCOMPARE(setup.cellData(5, kSetupSource).toString(), QStringLiteral("NewField"));
                QCOMPARE(setup.rowData(5).toInt(), 0);
                QCOMPARE(setup.textMatrix(5, kSetupHeading), QString());
                setup.setTextMatrix(5, kSetupHeading, QStringLiteral("题名"));
                pressCell(setup, 5, 0);
                QVERIFY(dialog.cmdDel()->isEnabled());
                dialog.cmdUp()->click(); // the MARC row before the price
                dialog.cmdOK()->click();
            },
            [&] { preview.menuChan(); });
        const QList<QStringList> expected = {
            {QStringLiteral("书名"), QStringLiteral("册数"), QStringLiteral("书名"), QStringLiteral("题名"),
             QStringLiteral("价格")},
            {QStringLiteral("甲书"), QStringLiteral("5"), QStringLiteral("乙版"), QStringLiteral("统计学"),
             QStringLiteral("12.5")},
            {QStringLiteral("丙书"), QStringLiteral("10"), QStringLiteral("丁版"), QStringLiteral("Statistics"),
             QStringLiteral("3")},
            {QStringLiteral("戊书"), QStringLiteral("2"), QStringLiteral("己版"), QStringLiteral("Authority"),
             QStringLiteral("40")}};
        QCOMPARE(visibleTable(grid), expected);
        QCOMPARE(grid.textMatrix(1, 4), QStringLiteral("$200a;245a."));

        // the MARC row comes back into the setup with its spec, and deleting it removes it
        whileModal(
            [&] {
                frmFlexPrtCustom &dialog = preview.customDialog();
                OutlineGrid &setup = dialog.grdSetup();
                QCOMPARE(setup.textMatrix(4, kSetupSource), QStringLiteral("200a;245a."));
                QCOMPARE(setup.cellData(4, kSetupSource).toString(), QStringLiteral("NewField"));
                QTimer::singleShot(0, qApp, [] {
                    frmFlexPrtNode *popup = openPopup();
                    QVERIFY(popup);
                    QCOMPARE(popup->txtCN()->text(), QStringLiteral("200a"));
                    QCOMPARE(popup->txtUS()->text(), QStringLiteral("245a"));
                    answerPopup(QStringLiteral("200a"), QStringLiteral("001"));
                });
                dialog.editMarcSpec(4);
                QCOMPARE(setup.textMatrix(4, kSetupSource), QStringLiteral("200a;001."));
                pressCell(setup, 4, 0);
                dialog.cmdDel()->click();
                QCOMPARE(setup.rows(), 5);
                QCOMPARE(dialog.selectedRow(), 0);
                dialog.cmdOK()->click();
            },
            [&] { preview.menuChan(); });
        QCOMPARE(visibleTable(grid), kListingTable);
    }

    void marcColumnOfThePreview_data() { addEngineRows(); }
    void marcColumnOfThePreview()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFreshLibrary(engine));
        QVERIFY(insertListingRecords());
        frmFlexPrint &preview = shownListing();
        OutlineGrid &grid = preview.grdOrder();

        // Esc: the table as it was before the insertion
        rightPressHeading(preview, 2);
        whileModal([] { answerPopup(QStringLiteral("200a"), QStringLiteral("245a"), Qt::Key_Escape); },
                   [&] { preview.menuNewMarcCol(); });
        QCOMPARE(grid.cols(), 5);
        QCOMPARE(visibleTable(grid), kListingTable);

        rightPressHeading(preview, 2);
        whileModal([] { answerPopup(QStringLiteral("200a"), QStringLiteral("245a")); },
                   [&] { preview.menuNewMarcCol(); });
        QCOMPARE(grid.cols(), 6);
        QCOMPARE(grid.textMatrix(0, 2), QStringLiteral("新增Marc子字段"));
        QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("$200a;245a."));
        QCOMPARE(grid.textMatrix(2, 2), QStringLiteral("统计学"));
        QCOMPARE(grid.textMatrix(3, 2), QStringLiteral("Statistics"));
        QCOMPARE(grid.textMatrix(4, 2), QStringLiteral("Authority"));
        QCOMPARE(grid.textMatrix(2, 3), QStringLiteral("5"));

        // a double-click on its heading opens the popup with the specs; the refill follows
        // even after Esc, and Enter with both boxes empty gives empty cells
        whileModal(
            [] {
                frmFlexPrtNode *popup = openPopup();
                QVERIFY(popup);
                QCOMPARE(popup->txtCN()->text(), QStringLiteral("200a"));
                QCOMPARE(popup->txtUS()->text(), QStringLiteral("245a"));
                answerPopup({}, {});
            },
            [&] { QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(0, 2).center()); });
        QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("$;."));
        for (int r = 2; r <= 4; ++r)
            QCOMPARE(grid.textMatrix(r, 2), QString());
    }

    // While transposed, row 1 holds values: no column setup, no MARC column, no layout save.
    void transposedTableOffersNoColumnSetup()
    {
        frmFlexPrint &preview = shownListing();
        preview.menuTransPos();
        QVERIFY(!preview.columnSetupAction()->isEnabled());
        QVERIFY(!preview.newMarcColumnAction()->isEnabled());
        QVERIFY(!preview.saveLayoutAction()->isEnabled());
        preview.menuChan();
        QVERIFY(!QApplication::activeModalWidget());
        preview.menuExitTransPos();
        QVERIFY(preview.columnSetupAction()->isEnabled());
        QVERIFY(preview.newMarcColumnAction()->isEnabled());
        QVERIFY(preview.saveLayoutAction()->isEnabled());
    }
};

RAVSTAT_TEST(FlexPrtCustomTest);
#include "tst_flexprtcustom.moc"
