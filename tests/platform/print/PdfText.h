#pragma once

// Reads PDF files back with poppler's pdftotext and pdfinfo.

#include <QString>

// The text of one page (from 1) or of all pages (0), or a null string when pdftotext fails;
// in layout, the text of a line of the page stands on one line, as placed.
QString pdfPageText(const QString &fileName, int page, bool layout = false);
// The page count pdfinfo reports, -1 when it fails.
int pdfPageCount(const QString &fileName);
