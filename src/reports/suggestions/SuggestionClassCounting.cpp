#include "reports/suggestions/SuggestionClassCounting.h"

#include "codes/basCodeFunc.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/db/WorkTables.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ClassTotals.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::suggestions {

namespace {

const QString kRecm = u"StatRecmCls"_s;
const QString kSuggest = u"StatSuggestCls"_s;

// The columns in the order the whole-row copy from one table into the other relies on.
const QString kColumns = u"asord_no TEXT NOT NULL, qty INTEGER, marc_rec_no TEXT, marc_type TEXT, call_no TEXT,"
                         u" cls_id TEXT, asord_flag INTEGER, order_flag INTEGER, indi_flag INTEGER"_s;

// The work table as the session's own. Its rows never outlive a run, so the table made in the
// session's first run serves every later one, empty. It has no indexes: each run fills it with
// one statement and reads it with one grouped pass, which no index serves, while every index
// would be written for each row.
bool createWorkTable(const QString &table)
{
    return executeReported(u"CREATE TEMP TABLE IF NOT EXISTS "_s + table + u" ("_s + kColumns + u')');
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
          u" COALESCE((SELECT 1 FROM order_record WHERE order_record.asord_no = g.k), 0) order_flag"
          u" FROM ("_s
        + grouped + u") g"_s;
    // The marks are worked out once per title: read where they are used, the look-ups behind
    // them would run again at every use. Each look-up is a probe of one key (an order line or
    // a catalogue title has one row per order number), which no engine turns into a pass over
    // the whole table.
    const QString flagged = u"SELECT f.*, CASE WHEN f.cat = 1 AND f.marc_rec_no IS NULL AND f.order_marc IS NULL"
                            u" THEN 1 ELSE 0 END asord_flag FROM f"_s;
    const QString catalogued = u"CASE WHEN e.asord_flag = 1 THEN (SELECT asord_cata_detl.%1 FROM asord_cata_detl"
                               u" WHERE asord_cata_detl.asord_no = e.k) END d_%1"_s;
    const QString known = u"SELECT e.*, "_s + catalogued.arg(u"asord_marc_rec_no"_s) + u", "_s
        + catalogued.arg(u"kind_no"_s) + u" FROM ("_s + flagged + u") e"_s;
    const QString fallback = LIB_Quote(fallbackScheme());
    return executeReported(
        u"INSERT INTO "_s + table
        + u" (asord_no, qty, marc_rec_no, marc_type, call_no, cls_id, asord_flag, order_flag, indi_flag)"
          u" WITH f AS MATERIALIZED ("_s
        + marked + u"), h AS MATERIALIZED ("_s + known
        + u") SELECT h.k, h.qty, CASE WHEN h.asord_flag = 1 THEN h.d_asord_marc_rec_no"
          u" ELSE COALESCE(h.marc_rec_no, h.order_marc) END,"
          u" CASE WHEN h.asord_flag = 1 THEN COALESCE((SELECT NULLIF(asord_marc.marc_type, '') FROM asord_marc"
          u" WHERE asord_marc.asord_marc_rec_no = h.d_asord_marc_rec_no), 'C')"
          u" ELSE COALESCE((SELECT NULLIF(marc.marc_type, '') FROM marc"
          u" WHERE marc.marc_rec_no = COALESCE(h.marc_rec_no, h.order_marc)), h.own_type, 'C') END,"
          u" CASE WHEN h.asord_flag = 1 THEN h.d_kind_no ELSE h.call_no END,"
          u" CASE WHEN h.asord_flag = 1 THEN CASE WHEN h.d_kind_no IS NOT NULL THEN "_s
        + fallback
        + u" END WHEN h.call_no IS NULL THEN NULL"
          u" ELSE COALESCE((SELECT MIN(call_no_lst.cls_id) FROM call_no_lst WHERE call_no_lst.call_no = h.call_no), "_s
        + fallback
        + u") END, h.asord_flag, h.order_flag, CASE WHEN h.marc_rec_no IS NULL THEN 0 ELSE 1 END FROM h"_s);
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
    if (sets.classCount() == 0) {
        LIB_MsgBox(u"E分类模板中没有任何分类，无法统计。"_s);
        return false;
    }
    // The tables are made together, once a session.
    QueryResult made;
    if (!selectReported(platform::db::sessionTableQuery(g_oraDatabase->engine(), kSuggest), made))
        return false;
    if (made.number(0, 2) == 0) {
        RunTransaction tables;
        if (!createWorkTable(kRecm) || !createWorkTable(kSuggest))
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

    QString chosen;
    switch (c.marcType) {
    case MarcTypeFilter::All: break;
    case MarcTypeFilter::Chinese: chosen = u" WHERE marc_type = 'C'"_s; break;
    case MarcTypeFilter::Western: chosen = u" WHERE marc_type = 'U'"_s; break;
    }
    // The titles grouped by scheme and the leading characters of the call number that the
    // classes test, the groups summed per class and in all in one statement.
    const QString prefix = classPrefix(kSuggest, sets);
    const QString groups = u"SELECT cls_id, "_s + prefix
        + u" AS call_no, COUNT(*) AS titles, SUM(qty) AS qty, SUM(order_flag) AS ordered, SUM(indi_flag) AS accessioned"
          u" FROM "_s
        + kSuggest + chosen + u" GROUP BY cls_id, "_s + prefix;
    ClassSums sums;
    if (!sumByClass(groups, {u"SUM(g.titles)"_s, u"SUM(g.qty)"_s, u"SUM(g.ordered)"_s, u"SUM(g.accessioned)"_s}, sets,
                    sums))
        return false;
    const auto figuresOf = [](const QList<double> &sum) {
        return SuggestionFigures{sum.value(0), sum.value(1), sum.value(2), sum.value(3)};
    };
    SuggestionClassCount result;
    result.total = figuresOf(sums.total);
    for (const QList<double> &sum : std::as_const(sums.classes))
        result.classes << figuresOf(sum);
    count = std::move(result);
    return true;
}

} // namespace reports::suggestions
