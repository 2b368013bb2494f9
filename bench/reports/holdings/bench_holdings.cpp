// The holdings statistics against independent single statements that compute the same
// numbers: the copies by location and by document type (a grouped statement and a title
// total in the program), by class of a template (the copies grouped once per call number and
// title, their listed call numbers met by their classes by equality on scheme and prefix in
// the baseline) and the asset cards (one statement that joins the copies to the classes and
// groups once in the baseline), the copies per item status over all copies and
// per location, and the transfers between locations. Both must give the same numbers; the
// ratio of their times is printed.
//
//   bench_holdings --dsn sqlite:/work/large/large.db [--runs 5] [--template S01] [--case n]
//   bench_holdings --dsn postgresql://user@host/ravstat_large ...
//
// Every statistic runs over the whole library, with the panels' own defaults (new intake
// only where the panel asks for an intake kind). Each way runs once to warm the caches, then
// --runs rounds alternate which way goes first; the median and the range are printed.

#include "codes/basStat.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/holdings/AssetCardCounting.h"
#include "reports/holdings/HoldingsCond.h"
#include "reports/holdings/HoldingsCounting.h"
#include "reports/holdings/ItemStatusCounting.h"
#include "reports/holdings/TransferCounting.h"
#include "support/BenchDsn.h"

#include "bench/support/PrefixClasses.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports;
using namespace reports::holdings;

namespace {

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

// The cells of a baseline row: text fields trimmed, number fields with two decimals.
QStringList rowsOf(const QueryResult &result)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f = 0; f < result.fieldCount(); ++f)
            cells << (result.fieldType(f) == 10 ? result.text(f, r).trimmed() : number(result.number(f, r)));
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

QString figures(const HoldingsFigures &f)
{
    return number(f.titles) + u'|' + number(f.copies) + u'|' + number(f.price) + u'|' + number(f.realPrice);
}

struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline; // one statement
};

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption templateOption = bench::templateOptionOf(u"S01"_s);
    const QCommandLineOption caseOption(u"case"_s, u"run only statistic n"_s, u"n"_s, u"0"_s);
    parser.addOptions({templateOption, caseOption});
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)) || LoadStatTemplate(parser.value(templateOption)) < 0)
        return 1;
    const int runs = std::max(1, parser.value(library.runs).toInt());
    const TemplateSets sets = TemplateSets::current(parser.value(templateOption), parser.value(templateOption));
    out() << sets.classCount() << " classes" << Qt::endl;

    HoldingsSettings settings;
    settings.languageName = QString::fromUtf16(kAllText);
    const QString byLocation = BuildHoldingsCond(settings, CondForm::ByLocation, Grouping::Location)->full;
    const QString byClass = BuildHoldingsCond(settings, CondForm::ByClass, Grouping::Location)->full;

    QList<Case> cases;
    const auto groups = [&](Grouping grouping) {
        return [&, grouping](QStringList &rows) {
            GroupCount count;
            if (countByGroup(byLocation, grouping, count) == Outcome::Failed || !count.hasTitleTotal)
                return false;
            rows.clear();
            for (const GroupRow &row : std::as_const(count.rows))
                rows << row.code.trimmed() + u'|' + figures(row.figures);
            rows << u"~|"_s + figures(count.total);
            rows.sort();
            return true;
        };
    };
    // PostgreSQL counts the groups and the total side by side, in one statement of two parts;
    // SQLite groups the copies once per group and record and counts both from those.
    const bool postgres = g_oraDatabase->engine() == platform::db::Engine::Postgres;
    const auto groupBaseline = [&](const QString &key) -> QString {
        if (!postgres)
            return u"with g as (select "_s + key
                + u" k, indi_acct.marc_rec_no r, count(*) n, sum(indi_acct.price) p, sum(indi_acct.real_price) rp"
                  u" from indi_acct join marc on marc.marc_rec_no = indi_acct.marc_rec_no where 1=1"_s
                + byLocation
                + u" group by 1, 2) select coalesce(k, ''), count(*), sum(n), sum(p), sum(rp) from g group by k"
                  u" union all select '~', count(distinct r), sum(n), sum(p), sum(rp) from g"_s;
        return u"select coalesce("_s + key
            + u", ''), count(distinct indi_acct.marc_rec_no), count(*), sum(indi_acct.price), sum(indi_acct.real_price)"
              u" from indi_acct join marc on marc.marc_rec_no = indi_acct.marc_rec_no where 1=1"_s
            + byLocation + u" group by "_s + key
            + u" union all select '~', count(distinct indi_acct.marc_rec_no), count(*), sum(indi_acct.price),"
              u" sum(indi_acct.real_price) from indi_acct join marc on marc.marc_rec_no = indi_acct.marc_rec_no where 1=1"_s
            + byLocation;
    };
    cases << Case{u"馆藏地统计 按馆藏地"_s, groups(Grouping::Location), groupBaseline(u"indi_acct.dis_location"_s)};
    cases << Case{u"馆藏地统计 按文献类型"_s, groups(Grouping::DocType), groupBaseline(u"marc.doc_type_code"_s)};

    cases << Case{u"分类统计"_s,
                  [&](QStringList &rows) {
                      ClassCount count;
                      if (countByClass(byClass, sets, count) != Outcome::Counted)
                          return false;
                      rows.clear();
                      for (int k = 0; k < count.classes.size(); ++k) {
                          if (count.classes.at(k).copies > 0)
                              rows << sets.classCode(k + 1) + u'|' + figures(count.classes.at(k));
                      }
                      rows << u"~none|"_s + figures(count.noCallNo) << u"~total|"_s + figures(count.total);
                      rows.sort();
                      return true;
                  },
                  // the copies grouped once per call number and title, the classes met as
                  // classRowsOfGroups meets them, every figure summed from the same groups
                  u"with g as (select indi_acct.call_no, indi_acct.marc_rec_no, count(*) n, sum(indi_acct.price) p,"
                  u" sum(indi_acct.real_price) rp from indi_acct join marc on marc.marc_rec_no = indi_acct.marc_rec_no"
                  u" where 1=1"_s + byClass
                      + u" group by indi_acct.call_no, indi_acct.marc_rec_no)"_s
                      + bench::classRowsOfGroups(sets, u"count(distinct g.marc_rec_no), sum(g.n), sum(g.p), sum(g.rp)"_s)
                      + u" union all select '~none', count(distinct marc_rec_no), coalesce(sum(n), 0), coalesce(sum(p), 0),"
                        u" coalesce(sum(rp), 0) from g where call_no is null union all select '~total',"
                        u" count(distinct marc_rec_no), sum(n), sum(p), sum(rp) from g"_s};

    StatusConditions status;
    status.limitDates = false;
    cases << Case{u"书刊状态统计 按状态"_s,
                  [&](QStringList &rows) {
                      QList<StatusColumn> columns;
                      if (countByStatus(status, columns) == Outcome::Failed)
                          return false;
                      rows.clear();
                      for (const StatusColumn &c : std::as_const(columns))
                          rows << c.code.trimmed() + u'|' + number(c.copies) + u'|' + number(c.price);
                      rows.sort();
                      return true;
                  },
                  u"select coalesce(book_stat_code, ''), count(*), coalesce(sum(price), 0) from indi_acct"
                  u" group by book_stat_code"_s};
    cases << Case{u"书刊状态统计 按馆藏地"_s,
                  [&](QStringList &rows) {
                      StatusTable table;
                      if (countStatusByLocation(status, table) == Outcome::Failed)
                          return false;
                      rows.clear();
                      for (qsizetype l = 0; l < table.locations.size(); ++l) {
                          for (qsizetype s = 0; s < table.statuses.size(); ++s) {
                              const QString cell = table.cells.at(l).at(s);
                              if (!cell.isEmpty())
                                  rows << table.locations.at(l) + u'|' + table.statuses.at(s).trimmed() + u'|'
                                          + number(cell.section(u'/', 0, 0).toDouble()) + u'|'
                                          + number(cell.section(u'/', 1).toDouble());
                          }
                      }
                      rows.sort();
                      return true;
                  },
                  // the copies without a location in a row of their own, as in the status mode
                  u"select coalesce(dis_location, ''), coalesce(book_stat_code, ''), count(*), coalesce(sum(price), 0)"
                  u" from indi_acct group by dis_location, book_stat_code"_s};

    const auto cards = [&](bool newIntake) {
        return [&, newIntake](QStringList &rows) {
            CardConditions c;
            c.newIntake = newIntake;
            c.maxRows = 1000000;
            QList<AssetCard> list;
            if (countAssetCards(c, sets, list) == Outcome::Failed)
                return false;
            rows.clear();
            for (const AssetCard &card : std::as_const(list))
                rows << (card.classCode.isEmpty() ? u"~none"_s : card.classCode) + u'|' + card.docType.trimmed() + u'|'
                        + card.date.trimmed() + u'|' + number(card.copies.toDouble()) + u'|' + number(card.price.toDouble());
            rows.sort();
            return true;
        };
    };
    // The copies grouped once per scheme, call-number prefix, document type and date, the groups
    // met by their classes by equality.
    const auto cardBaseline = [&](bool newIntake) -> QString {
        const QString date = newIntake ? u"check_acct.chk_batch_date"_s : u"indi_acct.in_date"_s;
        const QString from = newIntake
            ? u" from indi_acct join marc on marc.marc_rec_no = indi_acct.marc_rec_no join check_acct on"
              u" check_acct.chk_batch_no = indi_acct.chk_batch_no"_s
            : u" from indi_acct join marc on marc.marc_rec_no = indi_acct.marc_rec_no"_s;
        const QString where = newIntake ? u" where 1=1"_s : u" where indi_acct.chk_batch_no is null"_s;
        const QString prefix = classPrefix(u"call_no_lst"_s, sets);
        const QString group = u" group by marc.doc_type_code, "_s + date;
        return u"with c as materialized (select call_no_lst.cls_id, "_s + prefix + u" as call_no, marc.doc_type_code as t, "_s
            + date + u" as d, count(*) as n, sum(indi_acct.price) as p"_s + from
            + u" join call_no_lst on call_no_lst.call_no = indi_acct.call_no and call_no_lst.marc_rec_no ="
              u" indi_acct.marc_rec_no"_s
            + where + u" group by call_no_lst.cls_id, "_s + prefix + u", marc.doc_type_code, "_s + date
            + u") select k.class_code, c.t, c.d, sum(c.n), coalesce(sum(c.p), 0) from c"_s
            + bench::equalityClassJoin(sets, u"c"_s, true)
            + u" group by k.class_code, c.t, c.d union all select '~none', marc.doc_type_code, "_s + date
            + u", count(*), coalesce(sum(indi_acct.price), 0)"_s + from + where + u" and indi_acct.call_no is null"_s + group;
    };
    cases << Case{u"资产卡片 新入藏"_s, cards(true), cardBaseline(true)};
    cases << Case{u"资产卡片 回溯建库"_s, cards(false), cardBaseline(false)};

    TransferConditions transfers;
    transfers.limitDates = false;
    cases << Case{u"调拨统计"_s,
                  [&](QStringList &rows) {
                      TransferCount count;
                      if (countTransfers(transfers, count) == Outcome::Failed)
                          return false;
                      rows.clear();
                      for (const TransferRow &row : std::as_const(count.rows))
                          rows << row.source.trimmed() + u'|' + row.destination.trimmed() + u'|' + number(row.titles) + u'|'
                                  + number(row.copies) + u'|' + number(row.price);
                      rows.sort();
                      return true;
                  },
                  u"select d.src_loca, b.dst_loca, count(distinct i.marc_rec_no), count(*), sum(i.price) from goto_detl d"
                  u" join goto_batch b on b.batch_no = d.batch_no join indi_acct i on i.prop_no = d.prop_no"
                  u" where d.src_loca <> b.dst_loca group by d.src_loca, b.dst_loca"_s};

    const auto baselineRows = [](const Case &, const QueryResult &result) { return rowsOf(result); };
    return bench::compareCases(cases, parser.value(caseOption).toInt(), runs, baselineRows) ? 0 : 1;
}
