/*
 * Builds small preview pages by hand, passes them to RenderPreview and checks the document that
 * comes back: header, footer, page mark and the paragraphs around the table. Both tests are
 * data-driven, so a _data slot fills rows and the slot of the same name runs once per row.
 * Paragraph text is joined again from its runs, so whole strings can be compared however the
 * renderer splits them.
 */
#include "support/TestMain.h"

#include "platform/print/TextTable.h"
#include "print/PreviewDocument.h"

#include <QTest>

using platform::print::Document;
using platform::print::Paragraph;
using platform::print::TableBlock;

namespace {

// The block at this index has to be a Paragraph; std::get throws std::bad_variant_access for
// another kind.
QString paragraphText(const Document &document, qsizetype block)
{
    QString text;
    for (const auto &run : std::get<Paragraph>(document.blocks().at(block)).runs)
        text += run.text;
    return text;
}

} // namespace

class PreviewDocumentTest final : public QObject
{
    Q_OBJECT

private slots:
    // Box 1 ends at 800 twips, the table spans 1000 to 5000.
    void layout_data()
    {
        QTest::addColumn<bool>("box2Hidden");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // A shown box gives its text and five spaces, so the empty box 4 leaves ten spaces between
        // b3 and "at box 1"; a hidden box 2 takes its five spaces away with it.
        QTest::newRow("all boxes") << false << QStringLiteral("b1     b2     b3          at box 1     ")
                                   << QStringLiteral("b5     b6     at table     ");
        QTest::newRow("box 2 hidden") << true << QStringLiteral("b1     b3          at box 1     ")
                                      << QStringLiteral("b5     b6     at table     ");
    }
    void layout()
    {
        QFETCH(bool, box2Hidden);
        QFETCH(QString, before);
        QFETCH(QString, after);
        PreviewPage page;
        // Position does not place boxes 1 to 4: b3 starts at 5200, below the table, and is still
        // expected before it. From box 7 on the top decides: 800 equals the end of box 1 and goes
        // before, 801 is past it and is dropped, 5000 equals the table's end and goes after.
        page.boxes = {{QStringLiteral("标题"), {}, Qt::black, 300, 400, true},
                      {QStringLiteral("b1"), {}, Qt::black, 500, 300},
                      {QStringLiteral("b2"), {}, Qt::black, 500, 300, box2Hidden},
                      {QStringLiteral("b3"), {}, Qt::black, 5200, 300},
                      {QString(), {}, Qt::black, 5200, 300},
                      {QStringLiteral("b5"), {}, Qt::black, 5700, 300},
                      {QStringLiteral("b6"), {}, Qt::black, 6200, 300},
                      {QStringLiteral("at box 1"), {}, Qt::black, 800, 255},
                      {QStringLiteral("between"), {}, Qt::black, 801, 255},
                      {QStringLiteral("at table"), {}, Qt::black, 5000, 255}};
        page.table = std::make_shared<platform::print::TextTable>(QList<platform::print::TextTable::Column>{{}});
        page.tableTop = 1000;
        page.tableHeight = 4000;
        page.pageSettings.marginBottom = 1000;
        const Document document = RenderPreview(page);

        // The title, hidden or not, stands only in the header.
        QCOMPARE(document.header.text, QStringLiteral("标题|"));
        QCOMPARE(document.footer.text, QStringLiteral(" "));
        QCOMPARE(document.blocks().size(), 3);
        QCOMPARE(paragraphText(document, 0), before);
        const auto &table = std::get<TableBlock>(document.blocks().at(1));
        // 1000 - 800 = 200 from the end of box 1 to the table; 5200 - 5000 = 200 from the table's
        // end to the top of boxes 3 and 4.
        QCOMPARE(table.spaceBefore, 200.0);
        QCOMPARE(table.spaceAfter, 200.0);
        QCOMPARE(paragraphText(document, 2), after);
        QCOMPARE(document.pageMarks.size(), 1);
        QCOMPARE(document.pageMarks[0].text.text, QStringLiteral("|第 {page} 页，共 {pages} 页|"));
        // The mark sits 300 below the upper edge of the bottom margin, with {page} and {pages}
        // still unfilled.
        QCOMPARE(document.pageMarks[0].top, page.pageSettings.pageHeight() - 1000 + 300);
    }

    // A heading's labels stay with their values, the spaces after a colon and the value's
    // first word; the rest of a long value wraps as it will.
    void labelsKeepTheirValues_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("date") << QStringLiteral("制表日期：2026-12-18") << QStringList{QStringLiteral("制表日期：2026-12-18")};
        QTest::newRow("two pairs in a box")
            << QStringLiteral("语种：中文  文献类型：图书")
            << QStringList{QStringLiteral("语种：中文"), QStringLiteral("文献类型：图书")};
        QTest::newRow("spaces around the colon, a long value")
            << QStringLiteral("统计时期 : 入藏时间 2024-01-01 到 2024-01-31")
            << QStringList{QStringLiteral("统计时期 : 入藏时间")};
        QTest::newRow("label with an empty value") << QStringLiteral("馆藏地：") << QStringList{QStringLiteral("馆藏地：")};
        QTest::newRow("no label") << QStringLiteral("图书馆 借阅 统计") << QStringList{};
    }
    void labelsKeepTheirValues()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, kept);
        PreviewPage page;
        page.boxes = {{QStringLiteral("标题"), {}, Qt::black, 300, 400}, {box, {}, Qt::black, 500, 300}};
        // Hidden fillers bring the page to seven boxes, 0 to 6; they add no text, so box 1 is
        // followed by its own five spaces and no more.
        for (int i = 2; i < 7; ++i)
            page.boxes.append({QString(), {}, Qt::black, 500, 300, true});
        page.table = std::make_shared<platform::print::TextTable>(QList<platform::print::TextTable::Column>{{}});
        const Document document = RenderPreview(page);

        // Splitting the text into unbroken and ordinary runs must neither lose nor add a
        // character.
        QCOMPARE(paragraphText(document, 0), box + QStringLiteral("     "));
        QStringList unbroken;
        for (const auto &run : std::get<Paragraph>(document.blocks().at(0)).runs)
            if (run.unbroken)
                unbroken << run.text;
        QCOMPARE(unbroken, kept);
    }
};

RAVSTAT_TEST(PreviewDocumentTest);
#include "tst_previewdocument.moc"
