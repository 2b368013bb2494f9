#include "reports/suggestions/SuggestionClassCounting.h"

#include "codes/basCodeFunc.h"
#include "codes/basStatSort.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/db/WorkTables.h"
#include "platform/grid/VbFormat.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::suggestions {

namespace {

const QString kRecm = u"StatRecmCls"_s;
const QString kSuggest = u"StatSuggestCls"_s;

// The columns in the order the whole-row copy from one table into the other relies on.
const QString kColumns = u"asord_no TEXT NOT NULL, qty INTEGER, marc_rec_no TEXT, marc_type TEXT, call_no TEXT,"
                         u" cls_id TEXT, asord_flag INTEGER, order_flag INTEGER, indi_flag INTEGER"_s;

// The work table as the session's own, with its five indexes. Its rows never outlive a run,
// so the table made in the session's first run serves every later one, empty.
bool createWorkTable(const QString &table, const QString &indexPrefix)
{
    if (!executeReported(u"CREATE TEMP TABLE IF NOT EXISTS "_s + table + u" ("_s + kColumns + u')'))
        return false;
    const QStringList indexed{u"asord|asord_no"_s, u"marc|marc_rec_no"_s, u"asord_flag|asord_flag"_s,
                              u"call_no|call_no"_s, u"cls_id|cls_id"_s};
    for (const QString &index : indexed) {
        const QStringList f = index.split(u'|');
        if (!executeReported(u"CREATE INDEX IF NOT EXISTS "_s + indexPrefix + f[0] + u" ON "_s + table + u" ("_s + f[1] + u')'))
            return false;
    }
    return true;
}

// The titles of one source in the range, each with its suggestions and with what a copy (the
// first by property number) or an order tells of it: the copy and order marks, the record, the
// call number with its scheme and the MARC type. A catalogue recommendation that neither a copy
// nor an order knows takes the record, MARC type and class number of the vendor's catalogue; a
// call number without a scheme takes the fallback scheme; a title without a MARC type is
// Chinese. One set-wise statement per source.
bool fillTitles(const QString &table, const SuggestionClassConditions &c, bool catalogue)
{
    // A reader suggestion without an order number is a title of its own and keeps its own
    // MARC type for when no record gives one.
    const QString grouped = catalogue
        ? u"SELECT recm_doc.asord_no k, COUNT(*) qty, NULL own_type, 1 cat FROM recm_doc WHERE recm_doc.asord_no IS NOT NULL"
          u" AND "_s + leadingRange(u"recm_doc.recm_date"_s, c.from, c.to) + u" GROUP BY recm_doc.asord_no"_s
        : u"SELECT COALESCE(NULLIF(suggest.asord_no, ''), 'READER-' || suggest.serial) k, COUNT(*) qty,"
          u" MIN(NULLIF(suggest.marc_type, '')) own_type, 0 cat FROM suggest WHERE "_s
              + leadingRange(u"suggest.sug_date"_s, c.from, c.to)
              + u" GROUP BY COALESCE(NULLIF(suggest.asord_no, ''), 'READER-' || suggest.serial)"_s;
    const QString firstCopy = u"(SELECT indi_acct.%1 FROM indi_acct WHERE indi_acct.asord_no = g.k"
                              u" ORDER BY indi_acct.prop_no LIMIT 1) %1"_s;
    const QString marked = u"SELECT g.k, g.qty, g.own_type, g.cat, "_s + firstCopy.arg(u"marc_rec_no"_s) + u", "_s
        + firstCopy.arg(u"call_no"_s)
        + u", (SELECT MIN(order_record.marc_rec_no) FROM order_record WHERE order_record.asord_no = g.k) order_marc,"
          u" CASE WHEN EXISTS (SELECT 1 FROM order_record WHERE order_record.asord_no = g.k) THEN 1 ELSE 0 END order_flag"
          u" FROM ("_s
        + grouped + u") g"_s;
    // The marks are worked out once per title: read where they are used, the look-ups behind
    // them would run again at every use.
    const QString known = u"SELECT f.*, CASE WHEN f.cat = 1 AND f.marc_rec_no IS NULL AND f.order_marc IS NULL"
                          u" THEN 1 ELSE 0 END asord_flag FROM f"_s;
    const QString fallback = LIB_Quote(fallbackScheme());
    return executeReported(
        u"INSERT INTO "_s + table
        + u" (asord_no, qty, marc_rec_no, marc_type, call_no, cls_id, asord_flag, order_flag, indi_flag)"
          u" WITH f AS MATERIALIZED ("_s
        + marked
        + u") SELECT h.k, h.qty, CASE WHEN h.asord_flag = 1 THEN d.asord_marc_rec_no"
          u" ELSE COALESCE(h.marc_rec_no, h.order_marc) END,"
          u" CASE WHEN h.asord_flag = 1 THEN COALESCE((SELECT NULLIF(asord_marc.marc_type, '') FROM asord_marc"
          u" WHERE asord_marc.asord_marc_rec_no = d.asord_marc_rec_no), 'C')"
          u" ELSE COALESCE((SELECT NULLIF(marc.marc_type, '') FROM marc"
          u" WHERE marc.marc_rec_no = COALESCE(h.marc_rec_no, h.order_marc)), h.own_type, 'C') END,"
          u" CASE WHEN h.asord_flag = 1 THEN d.kind_no ELSE h.call_no END,"
          u" CASE WHEN h.asord_flag = 1 THEN CASE WHEN d.kind_no IS NOT NULL THEN "_s
        + fallback
        + u" END WHEN h.call_no IS NULL THEN NULL"
          u" ELSE COALESCE((SELECT MIN(call_no_lst.cls_id) FROM call_no_lst WHERE call_no_lst.call_no = h.call_no), "_s
        + fallback
        + u") END, h.asord_flag, h.order_flag, CASE WHEN h.marc_rec_no IS NULL THEN 0 ELSE 1 END FROM ("_s + known
        + u") h LEFT JOIN asord_cata_detl d ON h.asord_flag = 1 AND d.asord_no = h.k"_s);
}

void readFigures(const QStringList &pieces, SuggestionFigures &figures)
{
    figures.titles = platform::vbVal(pieces.value(0));
    figures.suggestions = platform::vbVal(pieces.value(1));
    figures.ordered = platform::vbVal(pieces.value(2));
    figures.accessioned = platform::vbVal(pieces.value(3));
}

} // namespace

QString fallbackScheme()
{
    for (int r = 2; r < g_arrClsSchemeTbl.recordCount() + 2; ++r)
        if (g_arrClsSchemeTbl.text(1, r) == u"中图法"_s)
            return g_arrClsSchemeTbl.text(0, r);
    return u"01"_s;
}

bool countSuggestionClasses(const SuggestionClassConditions &c, const TemplateSets &sets, SuggestionClassCount &count)
{
    const int n = sets.classCount();
    if (n == 0) {
        LIB_MsgBox(u"E分类模板中没有任何分类，无法统计。"_s);
        return false;
    }
    // The tables and their indexes are made together, once a session.
    QueryResult made;
    if (!selectReported(platform::db::sessionTableQuery(g_oraDatabase->engine(), kSuggest), made))
        return false;
    if (made.number(0, 2) == 0) {
        RunTransaction tables;
        if (!createWorkTable(kRecm, u"idx_recm_cls_"_s) || !createWorkTable(kSuggest, u"idx_sug_cls_"_s))
            return false;
        tables.commit();
    }
    sets.install();

    // The rows live only in the run's transaction; the tables stay, empty.
    RunTransaction run;
    const bool catalogue = c.kind != SuggestionKind::Reader;
    if (catalogue && !fillTitles(kRecm, c, true))
        return false;
    if (c.kind != SuggestionKind::Catalogue && !fillTitles(kSuggest, c, false))
        return false;
    if (catalogue && !executeReported(u"INSERT INTO "_s + kSuggest + u" SELECT * FROM "_s + kRecm))
        return false;

    QString base = u"SELECT COUNT(*) || ',' || COALESCE(SUM(qty), 0) || ',' || COALESCE(SUM(order_flag), 0) || ','"
                   u" || COALESCE(SUM(indi_flag), 0) FROM "_s
        + kSuggest;
    switch (c.marcType) {
    case MarcTypeFilter::All: base += u" where 1=1"_s; break;
    case MarcTypeFilter::Chinese: base += u" where marc_type='C' "_s; break;
    case MarcTypeFilter::Western: base += u" where marc_type='U' "_s; break;
    }

    SuggestionClassCount result;
    g_strSQL = base;
    BulkData totals;
    if (CallGetBulkData(g_strSQL, totals) < 0)
        return false;
    readFigures(totals.row(1), result.total);
    QList<QStringList> perClass;
    g_strSQL = base;
    if (CallGetCommonSortData(g_strSQL, kSuggest, perClass) < 0)
        return false;
    result.classes = QList<SuggestionFigures>(n);
    for (int k = 0; k < n; ++k)
        readFigures(perClass.value(k), result.classes[k]);
    count = std::move(result);
    return true;
}

} // namespace reports::suggestions
