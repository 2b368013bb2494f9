#pragma once

// The printer of the print documents: its set-up dialogs edit page settings, and it prints
// laid-out documents after its print dialog.

#include "platform/print/PrintDialogs.h"

#include <QPrinter>

class QWidget;

namespace platform::print {

class PagedDocument;
struct PageSettings;

class Printer final
{
public:
    Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    QPrinter &device() { return m_printer; }

    // Shows the printer set-up or the page set-up dialog with the settings. When the user
    // confirms, the settings take the paper, orientation and margins chosen and true is
    // returned; a cancelled dialog leaves them as they were.
    bool printerSetup(PageSettings &settings, QWidget *parent);
    bool pageSetup(PageSettings &settings, QWidget *parent);

    // Shows the print dialog and prints the pages chosen there on the document's paper.
    // False for a document without pages (no dialog is shown), a cancelled dialog or a
    // printer that fails.
    bool print(const PagedDocument &document, QWidget *parent);

private:
    bool setUp(PrintDialogKind kind, PageSettings &settings, QWidget *parent);
    void showSettings(const PageSettings &settings);

    QPrinter m_printer{QPrinter::HighResolution};
};

} // namespace platform::print
