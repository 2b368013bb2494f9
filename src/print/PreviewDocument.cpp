/*
 * Turns the preview page into a print document by adding its parts in reading order: the upper
 * heading boxes, the table, then the lower boxes. Font, colour and spacing are set on the document
 * before the text they apply to, so the order of the calls decides the look. Boxes the user added
 * are placed by their position on the design page.
 */
#include "print/PreviewDocument.h"

#include <QRegularExpression>

using platform::print::Document;

namespace {

// Boxes 0 to 6 have fixed places in the document; those from index 7 on are placed by their top
// edge.
constexpr int kDesignBoxes = 7;

// A label with its colon and the first word of its value, with the spaces between.
const QRegularExpression kLabelAndValue(QStringLiteral("[^\\s：:]+\\s*[：:](?:\\s*\\S+)?"));

void PrintHeadingBox(Document &document, const HeadingBox &box)
{
    if (box.hidden)
        return;
    document.setFont(box.font);
    document.setTextColor(box.color);
    // A heading wraps before a label, never between it and its value.
    const QString text = box.text + QStringLiteral("     ");
    qsizetype done = 0;
    // In "书名：红楼 梦" the match is "书名：红楼", kept in one piece, while " 梦" goes on as ordinary text
    // that may wrap.
    for (QRegularExpressionMatchIterator pairs = kLabelAndValue.globalMatch(text); pairs.hasNext();) {
        const QRegularExpressionMatch pair = pairs.next();
        if (pair.capturedStart() > done)
            document.addText(text.mid(done, pair.capturedStart() - done));
        document.addUnbrokenText(pair.captured());
        done = pair.capturedEnd();
    }
    document.addText(text.mid(done));
}

} // namespace

Document RenderPreview(const PreviewPage &page)
{
    Document document;
    document.pageSettings = page.pageSettings;
    // The list must hold at least the seven design boxes, since indexes 0 to 6 are read without a
    // check, even for hidden boxes.
    const HeadingBox &title = page.boxes.at(0);
    document.header = {QString(title.text + u'|'), title.font, title.color};
    document.footer = {QStringLiteral(" "), page.windowFont, Qt::black};

    for (int i = 1; i <= 4; ++i)
        PrintHeadingBox(document, page.boxes.at(i));
    const HeadingBox &box1 = page.boxes.at(1);
    // With box 1 at 1000 and 300 high, an added box at 1300 still prints above the table, one at
    // 1301 does not.
    for (qsizetype i = kDesignBoxes; i < page.boxes.size(); ++i)
        if (box1.top + box1.height >= page.boxes.at(i).top)
            PrintHeadingBox(document, page.boxes.at(i));

    document.setSpaceBefore(200);
    document.setSpaceAfter(200);
    document.addParagraph();
    document.addTable(page.table);

    PrintHeadingBox(document, page.boxes.at(5));
    PrintHeadingBox(document, page.boxes.at(6));
    for (qsizetype i = kDesignBoxes; i < page.boxes.size(); ++i)
        if (page.tableTop + page.tableHeight <= page.boxes.at(i).top)
            PrintHeadingBox(document, page.boxes.at(i));

    // Centred between the margins, 300 twips below the bottom margin's line.
    const auto &settings = page.pageSettings;
    // A page 16838 high with a bottom margin of 1440 gets its numbers at 15698.
    document.pageMarks.append({{QStringLiteral("|第 {page} 页，共 {pages} 页|"), page.windowFont, Qt::black},
                               settings.pageHeight() - settings.marginBottom + 300});
    return document;
}
