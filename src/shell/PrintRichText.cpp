/*
 * Copies the plain text of a rich-text box into a portrait document, set throughout in the box's
 * own font, and prints it. Character formatting and pictures are lost, because toPlainText()
 * carries characters only.
 */
#include "shell/PrintRichText.h"

#include "platform/print/Document.h"
#include "platform/print/PagedDocument.h"
#include "platform/print/Printer.h"

#include <QTextEdit>

namespace {

// At 1440 twips to the inch, 360 is a quarter inch.
constexpr double PageNumberTop = 360; // twips below the paper's top edge

} // namespace

bool PrintRichText(const QTextEdit &box, int left, int top, int right, int bottom,
                   const QString &header, const QString &footer, QWidget *parent)
{
    using namespace platform::print;
    Document document;
    document.pageSettings.orientation = QPageLayout::Portrait;
    document.pageSettings.marginLeft = left;
    document.pageSettings.marginTop = top;
    document.pageSettings.marginRight = right;
    document.pageSettings.marginBottom = bottom;
    const QFont font = box.font();
    // The bars separate left, centre and right parts: "|Title|" centres Title, while "||- {page}
    // -" below puts the page number on the right.
    if (!header.isEmpty())
        document.header = {u'|' + header + u'|', font, Qt::black};
    if (!footer.isEmpty())
        document.footer = {u'|' + footer + u'|', font, Qt::black};
    document.pageMarks.append({{QStringLiteral("||- {page} -"), font, Qt::black}, PageNumberTop});
    document.setFont(font);
    // an empty text still prints one page with its number and header
    document.addParagraph(box.toPlainText());

    Printer printer;
    return printer.print(PagedDocument(std::move(document)), parent);
}
