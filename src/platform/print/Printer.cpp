/*
 * Carries page settings to the printer, runs a dialog on it and takes the result back. The two
 * set-up calls share setUp, which reads the page layout back after a confirmed dialog. print
 * applies the document's own settings first, then turns the page range chosen into indexes from 0
 * for paintPages.
 */
#include "platform/print/Printer.h"

#include "platform/print/PageOutput.h"
#include "platform/print/PageSettings.h"
#include "platform/print/PagedDocument.h"

namespace platform::print {

Printer::Printer() = default;

void Printer::showSettings(const PageSettings &settings)
{
    // A real printer refuses margins below its own; the dialogs then show the full page.
    QPageLayout layout = settings.pageLayout();
    if (!m_printer.setPageLayout(layout)) {
        layout.setMode(QPageLayout::FullPageMode);
        m_printer.setPageLayout(layout);
    }
}

bool Printer::setUp(PrintDialogKind kind, PageSettings &settings, QWidget *parent)
{
    showSettings(settings);
    if (!runPrintDialog(kind, m_printer, parent))
        return false;
    settings = PageSettings::fromPageLayout(m_printer.pageLayout());
    return true;
}

bool Printer::printerSetup(PageSettings &settings, QWidget *parent)
{
    return setUp(PrintDialogKind::PrinterSetup, settings, parent);
}

bool Printer::pageSetup(PageSettings &settings, QWidget *parent)
{
    return setUp(PrintDialogKind::PageSetup, settings, parent);
}

bool Printer::print(const PagedDocument &document, QWidget *parent)
{
    const int pages = document.pageCount();
    if (pages == 0)
        return false;
    showSettings(document.pageSettings());
    if (!runPrintDialog(PrintDialogKind::Print, m_printer, parent, pages))
        return false;
    int first = 0;
    int last = pages - 1;
    if (m_printer.printRange() == QPrinter::PageRange && m_printer.fromPage() > 0) {
        // Pages in the dialog count from 1. Of 10 pages, a range of 8 to 20 gives 7 and 9, and one
        // of 15 to 20 gives the last page alone.
        first = qMin(m_printer.fromPage(), pages) - 1;
        last = qBound(first, m_printer.toPage() - 1, pages - 1);
    }
    return paintPages(m_printer, document, first, last)
           && m_printer.printerState() != QPrinter::Error;
}

} // namespace platform::print
