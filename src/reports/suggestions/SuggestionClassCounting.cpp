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

// The work table dropped and created anew as the session's own, with its five indexes.
bool createWorkTable(const QString &table, const QString &indexPrefix)
{
    const platform::db::Engine engine = g_oraDatabase->engine();
    if (!executeReported(u"DROP TABLE IF EXISTS "_s + platform::db::sessionSchema(engine) + table)
        || !executeReported(u"CREATE TEMP TABLE "_s + table + u" ("_s + kColumns + u')'))
        return false;
    const QStringList indexed{u"asord|asord_no"_s, u"marc|marc_rec_no"_s, u"asord_flag|asord_flag"_s,
                              u"call_no|call_no"_s, u"cls_id|cls_id"_s};
    for (const QString &index : indexed) {
        const QStringList f = index.split(u'|');
        if (!executeReported(u"CREATE INDEX "_s + indexPrefix + f[0] + u" ON "_s + table + u" ("_s + f[1] + u')'))
            return false;
    }
    return true;
}

// The titles of one source in the range, with their suggestions, the copy and order marks and
// the record, call number, scheme and MARC type that a copy or an order gives them.
bool fillTitles(const QString &table, const SuggestionClassConditions &c, bool catalogue)
{
    // A reader suggestion without an order number is a title of its own; its MARC type is kept
    // in marc_type until a record gives one.
    const QString grouped = catalogue
        ? u"SELECT recm_doc.asord_no k, COUNT(*) qty, NULL own_type FROM recm_doc WHERE recm_doc.asord_no IS NOT NULL"
          u" AND "_s + leadingRange(u"recm_doc.recm_date"_s, c.from, c.to) + u" GROUP BY recm_doc.asord_no"_s
        : u"SELECT COALESCE(NULLIF(suggest.asord_no, ''), 'READER-' || suggest.serial) k, COUNT(*) qty,"
          u" MIN(NULLIF(suggest.marc_type, '')) own_type FROM suggest WHERE "_s
              + leadingRange(u"suggest.sug_date"_s, c.from, c.to)
              + u" GROUP BY COALESCE(NULLIF(suggest.asord_no, ''), 'READER-' || suggest.serial)"_s;
    const QString t = table;
    const QString firstCopy = u"(SELECT indi_acct.%1 FROM indi_acct WHERE indi_acct.asord_no = "_s + t
        + u".asord_no ORDER BY indi_acct.prop_no LIMIT 1)"_s;
    QStringList steps{
        u"INSERT INTO "_s + t
            + u" (asord_no, qty, marc_type, asord_flag, order_flag, indi_flag) SELECT g.k, g.qty, g.own_type, 0,"
              u" CASE WHEN EXISTS (SELECT 1 FROM order_record WHERE order_record.asord_no = g.k) THEN 1 ELSE 0 END,"
              u" CASE WHEN EXISTS (SELECT 1 FROM indi_acct WHERE indi_acct.asord_no = g.k) THEN 1 ELSE 0 END FROM ("_s
            + grouped + u") g"_s,
        u"UPDATE "_s + t + u" SET marc_rec_no = "_s + firstCopy.arg(u"marc_rec_no"_s) + u", call_no = "_s
            + firstCopy.arg(u"call_no"_s) + u" WHERE indi_flag = 1"_s,
        u"UPDATE "_s + t + u" SET cls_id = (SELECT MIN(call_no_lst.cls_id) FROM call_no_lst WHERE call_no_lst.call_no = "_s
            + t + u".call_no) WHERE call_no IS NOT NULL"_s,
        u"UPDATE "_s + t + u" SET marc_rec_no = (SELECT MIN(order_record.marc_rec_no) FROM order_record"
                             u" WHERE order_record.asord_no = "_s
            + t + u".asord_no) WHERE marc_rec_no IS NULL AND order_flag = 1"_s,
        u"UPDATE "_s + t + u" SET marc_type = COALESCE((SELECT NULLIF(marc.marc_type, '') FROM marc WHERE marc.marc_rec_no = "_s
            + t + u".marc_rec_no), marc_type) WHERE marc_rec_no IS NOT NULL"_s,
    };
    if (catalogue) {
        // Neither a copy nor an order knows the title: the vendor's catalogue tells its record,
        // MARC type and class number.
        const QString detail = u" FROM asord_cata_detl WHERE asord_cata_detl.asord_no = "_s + t + u".asord_no)"_s;
        steps << u"UPDATE "_s + t + u" SET asord_flag = 1 WHERE marc_rec_no IS NULL"_s
              << u"UPDATE "_s + t + u" SET marc_rec_no = (SELECT asord_cata_detl.asord_marc_rec_no"_s + detail
                     + u", marc_type = (SELECT asord_marc.marc_type FROM asord_cata_detl JOIN asord_marc"
                       u" ON asord_marc.asord_marc_rec_no = asord_cata_detl.asord_marc_rec_no"
                       u" WHERE asord_cata_detl.asord_no = "_s
                     + t + u".asord_no), call_no = (SELECT asord_cata_detl.kind_no"_s + detail
                     + u" WHERE asord_flag = 1"_s;
    }
    steps << u"UPDATE "_s + t + u" SET cls_id = "_s + LIB_Quote(fallbackScheme())
                 + u" WHERE cls_id IS NULL AND call_no IS NOT NULL"_s
          << u"UPDATE "_s + t + u" SET marc_type = 'C' WHERE marc_type IS NULL OR marc_type = ''"_s;
    for (const QString &step : steps)
        if (!executeReported(step))
            return false;
    return true;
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
    if (!createWorkTable(kRecm, u"idx_recm_cls_"_s) || !createWorkTable(kSuggest, u"idx_sug_cls_"_s))
        return false;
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
