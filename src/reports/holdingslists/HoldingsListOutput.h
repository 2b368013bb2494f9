#pragma once

// A finished holdings list taken out of the worker's work table: to the print preview, or into
// a new Access file; the work table goes once its rows are out.

#include "reports/holdingslists/HoldingsListRun.h"

#include "platform/access/JetStream.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace reports::holdingslists {

// The most rows that 打印 prints; a longer list is exported instead.
inline constexpr qint64 PrintRowLimit = 20000;

// "馆藏清单(按册统计)" or "馆藏清单(按种统计)": the preview's report key and title.
QString reportKey(ListMode mode);

// The table of the Access file: "馆藏清单" and the workstation's date.
QString exportTableName();

using StatusLine = std::function<void(const QString &)>;

// The list in the print table (row 0 the headings, column 0 the MARC号), then the work table
// dropped and the preview shown. false when the list could not be read (reported).
bool PrintHoldingsList(const HoldingsListRun &run, const StatusLine &status);

// The Access fields of the list: numbers as numbers, texts as long as the longest in the
// list, memo fields for the invoices and for texts over 255 characters; memo fields too for
// the longest texts when a row could not hold them all. Empty, with the cause, when the list
// cannot be read or would not fit in an Access file.
std::vector<platform::access::JetField> exportFields(const HoldingsListRun &run, QString *error,
                                                     qint64 maxPages = platform::access::JetMaxPages);

// Writes the list into a new Access file at path, read from the work table page by page; an
// existing file is replaced only once the new one is complete. false with the cause.
bool writeAccessFile(const HoldingsListRun &run, const QString &path, QString *error,
                     qint64 maxPages = platform::access::JetMaxPages);

// Asks for the file and exports the list into it; then the work table is dropped. A failure
// is shown with its cause and logged. false when nothing was exported.
bool ExportHoldingsList(const HoldingsListRun &run, QWidget *owner, const StatusLine &status);

} // namespace reports::holdingslists
