#pragma once

// Laid-out pages onto paged devices, a printer or a PDF file, and onto images for the page
// view: the same painting at the device's resolution.

#include <QImage>
#include <QSize>
#include <QString>

class QPagedPaintDevice;

namespace platform::print {

class PagedDocument;
struct PageSettings;

// Gives the device the document's paper and orientation without margins (the pages carry
// their own) and paints pages first to last (from 0). False when the device refuses.
bool paintPages(QPagedPaintDevice &device, const PagedDocument &document, int first, int last);

// Writes every page to the PDF file through a temporary file that replaces it only when
// complete: on failure, or for a document without pages, the file stays as it was.
bool writePdf(const PagedDocument &document, const QString &fileName);

// A page of those settings in pixels at dpi dots per inch.
QSize pagePixels(const PageSettings &settings, int dpi);

// The page (from 0) on white paper at dpi dots per inch, as a printer of that resolution
// prints it: tables that measure by their device's resolution fill the same places.
QImage pageImage(const PagedDocument &document, int page, int dpi);

} // namespace platform::print
