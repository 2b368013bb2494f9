/*
 * Reads the figures of the annual check-in list from the database: order batches, arrived copies
 * per issue and place, and bound volumes per record. Each function builds its statement in
 * g_strSQL, collects the answer in a local container and hands it over at the end, so after a
 * failure it shows the error, returns -1 and leaves the caller's container untouched. Result rows
 * start at 2, hence the loops up to recordCount() + 1.
 */
#include "reports/periodicals/ArrivalCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ReportConditions.h"

using namespace Qt::StringLiterals;

namespace reports::periodicals {

int loadBatchList(const QString &publCode, const QString &year, QStringList &batches)
{
    g_strSQL = u" SELECT peri_ord_year FROM m_peri_ord_lst "_s u" WHERE publ_code="_s + LIB_Quote(publCode)
        + yearPattern(u" AND peri_ord_year LIKE "_s, year);
    QueryResult result;
    if (LIB_DB_Select(g_strSQL, result) < 0) {
        LIB_ShowError();
        return -1;
    }
    QStringList texts;
    for (int r = 2; r <= result.recordCount() + 1; ++r)
        texts << result.text(0, r);
    batches = texts;
    return 0;
}

int countArrivals(const PanelChoice &choice, const QString &batch, QList<ArrivalRow> &rows)
{
    // Every copy counts once: "<不定>" adds no distributor condition, so two copies of one
    // issue for one place stay two, and a distributor outside the list is not lost. The copies
    // of one issue for one place are counted on the server, one line each, and only the lines
    // counted fetch their record.
    const QString keys = u"a.publ_code,a.peri_ord_year,a.asord_no,a.marc_rec_no,c.location,c.dis_location,c.peri_id,"
                         u"b.cover_vol,b.cover_issue"_s;
    // The outer query adds title and record data to the grouped lines. Volume 3 and issue 5 become
    // "3卷5期". The order of the selected columns is the order in which ArrivalRow is filled below,
    // so the two must change together.
    g_strSQL = u" SELECT x.publ_code,x.peri_ord_year,x.asord_no,m.m_title,m.m_isbn,x.location,x.dis_location,"_s
               u"x.peri_id,x.cover_vol ||'卷'|| x.cover_issue||'期' vol,m.marc_rec_no,x.dist_qty,x.copies "_s
               u" FROM (SELECT "_s
        + keys
        + u",MIN(d.dist_qty) dist_qty,COUNT(*) copies "_s
          u" FROM m_peri_ord_detl a,m_peri_chk_vol b,m_peri_item c,m_peri_ord_dist_lst d "_s
          u" WHERE a.asord_no=b.asord_no AND a.publ_code=b.publ_code AND a.peri_ord_year=b.peri_ord_year "_s
          u" AND b.peri_id=c.peri_id "_s
          u" AND a.publ_code=d.publ_code AND a.peri_ord_year=d.peri_ord_year AND a.asord_no=d.asord_no "_s
          u" AND c.location=d.location AND c.dis_location=d.dist_loca AND "_s
        + leadingRange(u"a.peri_ord_year"_s, choice.year, choice.year) + distributorCondition(choice, u"a.publ_code"_s);
    // Narrows the year range already in the inner WHERE to one batch; this must be appended before
    // GROUP BY closes that query.
    if (!batch.isEmpty())
        g_strSQL += u" AND a.peri_ord_year="_s + LIB_Quote(batch);
    // The same key list serves SELECT and GROUP BY, so they cannot drift apart. Document type and
    // language are tested out here because marc is joined only at this level. The sort puts the
    // issues of one order line and place next to each other, which the window needs to merge their
    // repeated cells.
    g_strSQL += u" GROUP BY "_s + keys + u") x, marc m WHERE x.marc_rec_no=m.marc_rec_no "_s
        + docTypeCondition(choice, u"m.doc_type_code"_s) + languageCondition(choice, u"m.lang_code"_s)
        + u" ORDER BY x.publ_code,x.peri_ord_year,x.asord_no,x.location,x.dis_location,x.peri_id "_s;
    QueryResult result;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, result));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return -1;
    }
    QList<ArrivalRow> list;
    list.reserve(result.recordCount());
    for (int r = 2; r <= result.recordCount() + 1; ++r)
        list << ArrivalRow{result.text(0, r), result.text(1, r), result.text(2, r), result.text(3, r),
                           result.text(4, r), result.text(5, r), result.text(6, r), result.text(7, r),
                           result.text(8, r), result.text(9, r), result.number(10, r), int(result.number(11, r))};
    rows = list;
    return 0;
}

int loadBindVolumes(const QString &year, QHash<QString, QString> &volumes)
{
    // The trailing % also takes in longer year texts: "2023" matches "2023" and "2023-1". DISTINCT
    // leaves one line where several accession rows name the same volume.
    g_strSQL = u" SELECT DISTINCT marc_rec_no,year||' '||vol_peri FROM indi_acct WHERE year LIKE "_s
        + LIB_Quote(QString(year + u'%')) + u" ORDER by marc_rec_no asc "_s;
    QueryResult result;
    if (LIB_DB_Select(g_strSQL, result) < 0) {
        LIB_ShowError();
        return -1;
    }
    QHash<QString, QString> texts;
    // The first access creates an empty text, then each volume is appended. Two volumes "1-6" and
    // "7-12" give "2023 1-6" and "2023 7-12" on separate lines under one record.
    for (int r = 2; r <= result.recordCount() + 1; ++r)
        texts[result.text(0, r)] += result.text(1, r) + u"\r\n"_s;
    volumes = texts;
    return 0;
}

} // namespace reports::periodicals
