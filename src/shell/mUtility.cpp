/*
 * Two independent helpers: one turns a text box into a paged document and prints it, the other
 * asks for a file. The file dialog passes through a replaceable responder kept in a function's
 * static variable, which setOpenFileDialogResponder writes and ShowOpenFileDialog reads on each
 * call.
 */
#include "shell/mUtility.h"

#include "platform/print/Document.h"
#include "platform/print/PagedDocument.h"
#include "platform/print/Printer.h"

#include <QFileDialog>
#include <QStringList>
#include <QTextEdit>

namespace {

constexpr double PageNumberTop = 360; // twips below the paper's top edge

// Returns a reference so that the setter can replace the stored function. The static is built on
// first use, so it exists whenever the first caller comes.
OpenFileDialogResponder &openFileResponder()
{
    static OpenFileDialogResponder responder;
    return responder;
}

// "a|*.x|b|*.y" as the dialog's filters "a (*.x);;b (*.y)"; a description that already ends
// with its pattern in brackets is kept as it is.
QString dialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // The step takes a description and its pattern together, and i + 1 must exist: in "a|*.x|b"
    // the trailing "b" has no pattern and is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString &pattern = parts.at(i + 1);
        // Qt reads the patterns from the brackets. "Excel|*.xls" becomes "Excel (*.xls)", while
        // "执行程序(*.exe)|*.exe" already ends with "(*.exe)" and would otherwise show it twice.
        filters << (description.endsWith(u'(' + pattern + u')')
                        ? description
                        : description + QStringLiteral(" (") + pattern + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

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
    // The bars part the line into left, centre and right: a text between them is centred, while
    // the page number below follows both bars and so stands at the right.
    if (!header.isEmpty())
        document.header = {u'|' + header + u'|', font, Qt::black};
    if (!footer.isEmpty())
        document.footer = {u'|' + footer + u'|', font, Qt::black};
    document.pageMarks.append({{QStringLiteral("||- {page} -"), font, Qt::black}, PageNumberTop});
    // The body is taken as plain text, so fonts set on parts of the box's text are lost and the
    // whole is printed in the widget's own font.
    document.setFont(font);
    // an empty text still prints one page with its number and header
    document.addParagraph(box.toPlainText());

    Printer printer;
    return printer.print(PagedDocument(std::move(document)), parent);
}

QString ShowOpenFileDialog(QWidget *owner, const QString &title, const QString &filter,
                           const QString &initialFolder)
{
    const QString filters = dialogFilter(filter);
    if (openFileResponder())
        return openFileResponder()(title, filters, initialFolder);
    return QFileDialog::getOpenFileName(owner, title, initialFolder, filters);
}

void setOpenFileDialogResponder(OpenFileDialogResponder responder)
{
    // An empty responder brings the real dialog back, since ShowOpenFileDialog tests it before the
    // call.
    openFileResponder() = std::move(responder);
}
