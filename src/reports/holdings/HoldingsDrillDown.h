#pragma once

// The hand-over of a result row of the holdings statistics to the detail lists of the titles
// behind it. The detail windows are registered through setDrillDownOpener; until they are,
// opening does nothing.

#include <QString>
#include <QStringList>

#include <functional>

// The row of the opener's result that the detail list starts on.
inline int g_lDrillRow = 0;

namespace reports::holdings {

struct DrillDownRequest
{
    QString window;    // "frmNewBookLoca" or "frmNewBookCls"
    QString strPath;   // "sys"
    int row = 0;       // g_lDrillRow
    QString operMode;  // "0" by location, "1" by document type (frmNewBookLoca)
    QString sqlCond;   // the run's m_strSQLCond, " AND" terms over indi_acct and marc
    QString statText;  // m_strStatType or m_strStatTime
    QString docType;   // m_strDocType
    QString locType;   // m_strLocType
    QStringList entries; // the choice list: the rows' names
};

using DrillDownOpener = std::function<void(const DrillDownRequest &request)>;
void setDrillDownOpener(DrillDownOpener opener);
// Sets g_lDrillRow and hands the request to the registered opener, which shows the detail
// window modally.
void openDrillDown(const DrillDownRequest &request);

} // namespace reports::holdings
