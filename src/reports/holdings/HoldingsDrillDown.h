#pragma once

// The hand-over of a result row of the holdings statistics to the detail lists of the titles
// behind it. The detail windows are registered through setDrillDownOpener; until they are,
// opening does nothing.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The row of the opener's result that the detail list starts on.
inline int g_lDrillRow = 0;

namespace reports::holdings {

// A row of the opener's result as the detail list offers it: its name as shown and the code
// the row counted, so that a location missing from the code table, two locations of one name
// and the copies without a location each open their own copies.
struct DrillEntry
{
    QString name;
    QString code;        // location or document-type code; the class code for a class
    bool noCode = false; // the copies without one (IS NULL); for a class list the row of the
                         // copies without a call number
};

// Everything the detail list needs of its opener's last run, copied when it opens, so that
// neither a later run nor a template another window loads changes what the list shows.
struct DrillDownRequest
{
    QString window;    // "frmNewBookLoca" or "frmNewBookCls"
    QString strPath;   // "sys" or "new"
    int row = 0;       // g_lDrillRow
    QString operMode;  // "0" by location, "1" by document type (frmNewBookLoca)
    QString sqlCond;   // the run's m_strSQLCond, " AND" terms over indi_acct and marc
    QString statText;  // the dates of the run as text
    QString docType;   // m_strDocType
    QString locType;   // m_strLocType
    QList<DrillEntry> entries; // the choice list: the rows without the totals row
    reports::TemplateSets templateSets; // frmNewBookCls: the template the run counted with

    QStringList entryNames() const;
};

using DrillDownOpener = std::function<void(const DrillDownRequest &request)>;
void setDrillDownOpener(DrillDownOpener opener);
// Sets g_lDrillRow and hands the request to the registered opener, which shows the detail
// window modally.
void openDrillDown(const DrillDownRequest &request);

} // namespace reports::holdings
