#pragma once

// The printer set-up, page set-up and print dialogs, with a seam that answers them in place
// of the user, so that no test ever waits on a dialog.

#include <functional>

class QPrinter;
class QWidget;

namespace platform::print {

enum class PrintDialogKind { PrinterSetup, PageSetup, Print };

// Edits the printer as the user would in the dialog and returns whether it was confirmed.
using PrintDialogResponder = std::function<bool(PrintDialogKind kind, QPrinter &printer)>;

// Answers every dialog from now on; an empty responder brings the dialogs back.
void setPrintDialogResponder(PrintDialogResponder responder);

// Shows the dialog for the printer and returns whether the user confirmed it. pageCount is
// the number of pages the print dialog offers.
bool runPrintDialog(PrintDialogKind kind, QPrinter &printer, QWidget *parent, int pageCount = 0);

} // namespace platform::print
