/*
 * Hands a finished list to the print preview through the shared print array and its two counts,
 * then sets the preview's own fields and opens it. The array has to be complete before the modal
 * call, which returns only after the preview is closed. Row 0 of the array holds the headings and
 * column 0 the keys, so the cells proper start at 1.
 */
#include "reports/accounts/AccountSheet.h"

#include "core/LibBaseData.h"
#include "core/LibMessage.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"

#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace reports::accounts {

void showSheet(const AccountSheet &sheet)
{
    const int cols = int(sheet.headings.size());
    const int rows = int(sheet.rows.size());
    g_vPrintData.resize(cols, rows);
    g_lPrintCols = cols;
    g_lPrintRows = rows;
    for (int c = 1; c <= cols; ++c)
        g_vPrintData(c, 0) = sheet.headings.at(c - 1);
    for (int r = 1; r <= rows; ++r) {
        const QStringList &row = sheet.rows.at(r - 1);
        // A missing key or cell becomes an empty text, because value() tolerates an index past the
        // end where at() does not.
        g_vPrintData(0, r) = sheet.keys.value(r - 1);
        for (int c = 1; c <= cols; ++c)
            g_vPrintData(c, r) = row.value(c - 1);
    }
    frmFlexPrint &preview = frmFlexPrint::instance();
    preview.m_strApp = sheet.app;
    preview.m_iSimplePrint = sheet.simplePrint;
    preview.m_iAddOrder = 0;
    for (int line = 0; line < 7; ++line)
        preview.lblInfo(line).setPlainText(sheet.info.at(std::size_t(line)));
    preview.showModal();
}

std::optional<AccountSheet> reportNothingToPrint()
{
    LIB_MsgBox(u"I打印无数据！"_s);
    return std::nullopt;
}

QString sheetTitle(const QString &title)
{
    return LIB_GetSysPara(1).toString() + title;
}

} // namespace reports::accounts
