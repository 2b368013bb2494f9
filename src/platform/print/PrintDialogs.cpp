/*
 * Shows the printer's dialogs, or hands the request to the responder when one is set, in which
 * case no dialog is built and parent and pageCount go unused.
 */
#include "platform/print/PrintDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace platform::print {

namespace {
PrintDialogResponder &responder()
{
    // Built on first use, so it is ready even for a call made while other statics are being set
    // up.
    static PrintDialogResponder instance;
    return instance;
}
} // namespace

void setPrintDialogResponder(PrintDialogResponder responder)
{
    platform::print::responder() = std::move(responder);
}

bool runPrintDialog(PrintDialogKind kind, QPrinter &printer, QWidget *parent, int pageCount)
{
    if (responder())
        return responder()(kind, printer);

    if (kind == PrintDialogKind::PageSetup) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, parent);
    if (kind == PrintDialogKind::PrinterSetup) {
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    } else {
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                          | QAbstractPrintDialog::PrintCollateCopies
                          | QAbstractPrintDialog::PrintShowPageSize);
        // The page count is 0 by default; the lower limit keeps the range from running from 1 to
        // 0.
        dialog.setMinMax(1, qMax(1, pageCount));
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace platform::print
