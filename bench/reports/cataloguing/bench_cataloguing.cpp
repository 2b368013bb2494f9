// The cataloguing statistics against independent single statements that compute the same
// numbers: the MARC record status of every mode (the counting statements and the crosstab)
// against one pass over marc grouped by code, use flag and format, matched with the code
// tables afterwards; and the intake detail runs (totals, rows, MARC texts, number ranges) against one
// statement per list, whose totals are counted from its rows. Both must give the same
// numbers; the ratio of their times is printed.
//
//   bench_cataloguing --dsn sqlite:build/bench/large.db [--runs 5] [--case n] [--from yyyy-mm-dd --to yyyy-mm-dd]
//   bench_cataloguing --dsn postgresql://user@host/ravstat_large ...
//
// Without --from and --to the intake period is the newest month of the register. Every column
// of the grid is compared, but for the per-title ranges, which no single statement folds. Each way runs
// once to warm the caches, then --runs rounds alternate which way goes first; the median and
// the range of the rounds are printed.

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/cataloguing/IntakeCounting.h"
#include "reports/cataloguing/MarcStatusCounting.h"
#include "support/BenchDsn.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports::cataloguing;

namespace {

QString numberText(double value)
{
    return QString::number(value, 'f', 2);
}

// The rows of a result, texts as they are and numbers with two decimals, sorted.
QStringList rowsOf(const QueryResult &result)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f = 0; f < result.fieldCount(); ++f)
            cells << (result.fieldType(f) == 10 ? result.text(f, r) : numberText(result.number(f, r)));
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

QString formatCell(int nameCount, const QString &letter, double count)
{
    QStringList names{u"格式"_s};
    while (names.size() < nameCount)
        names << QString();
    return names.join(u'|') + u'|' + letter + u'|' + numberText(count);
}

// The counted cells of a crosstab: names, flag and count, the total row and zeros left out;
// then the CNMARC and USMARC counts.
QStringList crosstabCells(const MarcStatusTable &table, int nameCount)
{
    QStringList cells;
    for (qsizetype r = 0; r + 1 < table.rows.size(); ++r) {
        const MarcStatusRow &row = table.rows.at(r);
        for (std::size_t flag = 0; flag < row.counts.size(); ++flag)
            if (row.counts[flag] && *row.counts[flag] > 0)
                cells << row.names.join(u'|') + u'|' + QString::number(flag + 1) + u'|' + numberText(*row.counts[flag]);
    }
    if (table.cnMarc > 0)
        cells << formatCell(nameCount, u"C"_s, table.cnMarc);
    if (table.usMarc > 0)
        cells << formatCell(nameCount, u"U"_s, table.usMarc);
    cells.sort();
    return cells;
}

QList<int> allColumns(int count)
{
    QList<int> cols(count);
    std::iota(cols.begin(), cols.end(), 0);
    return cols;
}

// The grid cells of the listed columns of each row.
QStringList listCells(const QList<QStringList> &rows, const QList<int> &cols)
{
    QStringList cells;
    for (const QStringList &row : rows) {
        QStringList picked;
        for (int c : cols)
            picked << row.value(c);
        cells << picked.join(u'|');
    }
    cells.sort();
    return cells;
}

QString totalsCell(const IntakeTotals &totals)
{
    return u"合计|"_s + numberText(totals.titles) + u'|' + numberText(totals.copies) + u'|' + numberText(totals.price);
}

// The totals of a list whose fields hold the record number, the copy count and the price.
QString totalsOf(const QueryResult &result, int recordField, int copiesField, int priceField)
{
    QSet<QString> titles;
    IntakeTotals totals;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        titles.insert(result.text(recordField, r));
        totals.copies += copiesField < 0 ? 1 : result.number(copiesField, r);
        totals.price += result.number(priceField, r);
    }
    totals.titles = double(titles.size());
    totals.price = std::round(totals.price * 100) / 100;
    return totalsCell(totals);
}

// The rows of a list as texts, sorted, then the totals line counted from them.
QStringList listWithTotals(const QueryResult &result, int recordField, int copiesField, int priceField)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f = 0; f < result.fieldCount(); ++f)
            cells << result.text(f, r);
        rows << cells.join(u'|');
    }
    rows.sort();
    rows << totalsOf(result, recordField, copiesField, priceField);
    return rows;
}

struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline;                                      // one statement
    std::function<QStringList(const QueryResult &)> rows;  // its rows as the program's
};

// One pass over marc grouped by the codes of the mode as they are written, the use flag and
// the format, with the records and the records of a document type in each group; the few
// groups are then matched with the code tables, upper-cased.
QString marcGroups(const QStringList &codes)
{
    return u"with g as (select "_s + codes.join(u", "_s)
        + u", marc_use_flag as flag, marc_type as fmt, count(*) as records, count(doc_type_code) as typed "
          u"from marc group by "_s
        + codes.join(u", "_s) + u", marc_use_flag, marc_type) "_s;
}

const QString kFlags = u"g.flag in ('1','2','3','4')"_s;

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption caseOption = bench::caseOptionOf(6);
    const QCommandLineOption fromOption(u"from"_s, u"first intake day"_s, u"yyyy-mm-dd"_s);
    const QCommandLineOption toOption(u"to"_s, u"last intake day"_s, u"yyyy-mm-dd"_s);
    parser.addOptions({caseOption, fromOption, toOption});
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)))
        return 1;
    if (LIB_DB_Select(u"select location, location_name from location_lst"_s, g_arrLocationTbl) < 0
        || LIB_DB_Select(u"select max(substr(in_date,1,7)) from indi_acct"_s, g_arrResult) < 0) {
        LIB_ShowError();
        return 1;
    }
    const int runs = std::max(1, parser.value(library.runs).toInt());
    IntakeConditions intake;
    const QDate month = QDate::fromString(g_arrResult.text(0, 2) + u"-01"_s, u"yyyy-MM-dd"_s);
    intake.from = parser.isSet(fromOption) ? parser.value(fromOption) : month.toString(u"yyyy-MM-dd"_s);
    intake.to = parser.isSet(toOption) ? parser.value(toOption) : month.addMonths(1).addDays(-1).toString(u"yyyy-MM-dd"_s);
    if (!QDate::fromString(intake.from, u"yyyy-MM-dd"_s).isValid() || !QDate::fromString(intake.to, u"yyyy-MM-dd"_s).isValid()) {
        out() << "--from and --to must be dates yyyy-mm-dd" << Qt::endl;
        return 2;
    }
    out() << "intake " << intake.from << " to " << intake.to << Qt::endl;

    QList<Case> cases;
    const auto status = [](MarcStatusMode mode, int nameCount) {
        return [mode, nameCount](QStringList &rows) {
            MarcStatusTable table;
            if (countMarcStatus(mode, table) < 0)
                return false;
            rows = crosstabCells(table, nameCount);
            return true;
        };
    };
    // The format branch: every record of format C or U, whatever its flag.
    const auto formats = [](const QString &names) -> QString {
        return u" union all select '格式', "_s + names + u"g.fmt, sum(g.records) from g where g.fmt in ('C','U') group by g.fmt"_s;
    };
    const QString knownLanguage = u"(select upper(lang_code) from language_code)"_s;
    const QString knownCountry = u"(select upper(country_code) from country_code)"_s;

    // A named row counts the records with a document type, the undefined row every record
    // whose code is not in the code table: by one code (its column, also the code table's,
    // the code table and its name column).
    const auto byOneCode = [&](const QString &code, const QString &table, const QString &name) -> QString {
        const QString known = u"(select upper("_s + code + u") from "_s + table + u')';
        return marcGroups({code}) + u"select a."_s + name + u", g.flag, sum(g.typed) from g join "_s + table + u" a on upper(a."_s
            + code + u") = upper(g."_s + code + u") where "_s + kFlags + u" group by a."_s + name
            + u", g.flag having sum(g.typed) > 0 union all select '未定义', g.flag, sum(g.records) from g where "_s + kFlags
            + u" and upper(g."_s + code + u") not in "_s + known + u" group by g.flag"_s + formats(QString());
    };
    cases << Case{u"按语种统计"_s, status(MarcStatusMode::Language, 1),
                  byOneCode(u"lang_code"_s, u"language_code"_s, u"lang_name"_s), rowsOf};
    cases << Case{u"按国别统计"_s, status(MarcStatusMode::Country, 1),
                  byOneCode(u"country_code"_s, u"country_code"_s, u"country_name"_s), rowsOf};
    cases << Case{u"按语种国别统计"_s, status(MarcStatusMode::LanguageCountry, 2),
                  marcGroups({u"lang_code"_s, u"country_code"_s})
                      + u"select a.lang_name, b.country_name, g.flag, sum(g.typed) from g join language_code a on "
                        u"upper(a.lang_code) = upper(g.lang_code) join country_code b on upper(b.country_code) = "
                        u"upper(g.country_code) where "_s
                      + kFlags
                      + u" group by a.lang_name, b.country_name, g.flag having sum(g.typed) > 0"
                        u" union all select '未定义', '未定义', g.flag, sum(g.records) from g where "_s
                      + kFlags + u" and (upper(g.lang_code) not in "_s + knownLanguage + u" or upper(g.country_code) not in "_s
                      + knownCountry + u") group by g.flag"_s + formats(u"'', "_s),
                  rowsOf};
    cases << Case{u"按文献类型统计"_s, status(MarcStatusMode::DocType, 1),
                  marcGroups({u"doc_type_code"_s})
                      + u"select a.doc_type_name, g.flag, sum(g.records) from g join doc_type_code a on a.doc_type_code = "
                        u"g.doc_type_code where "_s
                      + kFlags + u" and a.doc_type_name is not null group by a.doc_type_name, g.flag"_s + formats(QString()),
                  rowsOf};

    const QString period = u" where i.in_date >= "_s + LIB_Quote(intake.from) + u" and i.in_date <= "_s + LIB_Quote(intake.to);
    cases << Case{u"入藏明细 按册统计"_s,
                  [&](QStringList &rows) {
                      const QString condition = *intakeCondition(intake, IntakeLayout::PerCopy);
                      IntakeTotals totals;
                      QList<QStringList> copies;
                      if (listIntakeCopies(condition, copies, totals) < 0)
                          return false;
                      rows = listCells(copies, allColumns(20));
                      rows << totalsCell(totals);
                      return true;
                  },
                  u"select i.in_date, m.m_title, m.m_author, m.m_publisher, m.m_pub_year, m.m_isbn, i.price, i.call_no, "
                  u"i.prop_no, i.bar_code, '1', i.year, i.vol_peri, coalesce(s.location_name, i.location), "
                  u"coalesce(h.location_name, i.dis_location), i.resp_wkr, case when i.chk_batch_no is null or "
                  u"trim(i.chk_batch_no) = '' then '回溯编目' else '新书编目' end, i.chk_batch_no, i.move_batch, m.marc_rec_no "
                  u"from indi_acct i join marc m on m.marc_rec_no = i.marc_rec_no left join location_lst s on "
                  u"s.location = i.location left join location_lst h on h.location = i.dis_location"_s + period,
                  [](const QueryResult &result) { return listWithTotals(result, 19, -1, 6); }};
    cases << Case{u"入藏明细 按种统计"_s,
                  [&](QStringList &rows) {
                      const QString condition = *intakeCondition(intake, IntakeLayout::PerTitle);
                      IntakeTotals totals;
                      IntakeTitleList titles;
                      if (listIntakeTitles(condition, titles, totals) < 0)
                          return false;
                      rows = listCells(titles.rows, allColumns(12));
                      rows << totalsCell(totals);
                      return true;
                  },
                  u"select i.in_date, i.call_no, coalesce(h.location_name, i.dis_location), m.m_title, m.m_author, "
                  u"m.m_publisher, m.m_pub_year, m.m_isbn, sum(i.price), count(i.prop_no), i.resp_wkr, i.marc_rec_no "
                  u"from indi_acct i join marc m on m.marc_rec_no = i.marc_rec_no left join location_lst h on "
                  u"h.location = i.dis_location"_s
                      + period
                      + u" group by i.in_date, i.call_no, i.dis_location, h.location_name, i.resp_wkr, i.marc_rec_no, "
                        u"m.m_title, m.m_author, m.m_publisher, m.m_pub_year, m.m_isbn"_s,
                  [](const QueryResult &result) { return listWithTotals(result, 11, 9, 8); }};

    const auto baselineRows = [](const Case &test, const QueryResult &result) { return test.rows(result); };
    return bench::compareCases(cases, parser.value(caseOption).toInt(), runs, baselineRows) ? 0 : 1;
}
