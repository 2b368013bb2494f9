/*
 * Keeps the brief catalogue texts of a list of records in one process-wide list, so that a single
 * query serves many lookups. A load replaces the whole list; a lookup then turns a record number
 * into an index, and that index with a field number into a text.
 */
#include "marc/BMBriefCache.h"

#include "core/LibError.h"
#include "core/LibMarcSelect.h"
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

namespace {

// The column of the select (from 0) that fills each field of an entry.
constexpr std::array<int, 12> COLUMN_OF_FIELD = {0, 1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

void BM_LoadBriefRecords(const QString &recordList)
{
    g_strSQL = u"SELECT /*+ INDEX(marc) */  MARC_REC_NO,DOC_TYPE_CODE,MARC_TYPE,LANG_CODE,"
               "COUNTRY_CODE,M_CALL_NO,M_TITLE,M_AUTHOR,M_PUBLISHER,M_PUB_YEAR,M_ISBN,"
               "MARC_USE_FLAG FROM "_s
        + u"marc WHERE marc_rec_no in ("_s + recordList + u")"_s;
    QueryResult result;
    g_nRetCode = qint16(LIB_DB_SelectMarc(g_strSQL, result));
    if (g_nRetCode == -1) {
        LIB_ShowError();
        return;
    }
    QList<BriefRecord> cache(result.recordCount() + 1);
    for (int r = 1; r <= result.recordCount(); ++r) {
        // Entry 0 is read from result row 2. Field 2 comes from column 11, and the fields after it
        // each sit one column lower.
        for (int field = 0; field < int(COLUMN_OF_FIELD.size()); ++field)
            cache[r - 1][field] = result.text(COLUMN_OF_FIELD[field], r + 1);
    }
    g_arrBriefCache = std::move(cache);
}

qint32 BM_FindBriefRecord(const QString &marcRecNo)
{
    // Stopping before the closing entry keeps an empty record number from matching it.
    for (qsizetype i = 0; i + 1 < g_arrBriefCache.size(); ++i) {
        if (g_arrBriefCache.at(i)[0] == marcRecNo)
            return qint32(i);
    }
    return -1;
}

QString BM_BriefRecordText(qint32 index, int field)
{
    if (index < 0 || index >= g_arrBriefCache.size() || field < 0 || field >= 12)
        return QString();
    return g_arrBriefCache.at(index)[field];
}
