// The cataloguing statistics against independent single statements that compute the same
// numbers: the MARC record status of every mode (two counting statements and the crosstab)
// against one grouped statement with the undefined codes folded in, and the intake detail
// runs (totals, rows, MARC texts, number ranges) against one statement per list. Both must
// give the same rows; the ratio of their times is printed.
//
//   bench_cataloguing --dsn sqlite:build/bench/large.db [--runs 2] [--from yyyy-mm-dd --to yyyy-mm-dd]
//   bench_cataloguing --dsn postgresql://user@host/ravstat_large ...
//
// Without --from and --to the intake period is the newest month of the register. The per-title
// comparison leaves out the two range columns, which no single statement folds.

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/procedures/ServerProcedures.h"
#include "platform/ui/MessageBox.h"
#include "reports/cataloguing/IntakeCounting.h"
#include "reports/cataloguing/MarcStatusCounting.h"

#include "bench/BenchSupport.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using bench::bestOf;
using bench::out;
using namespace reports::cataloguing;

namespace {

QString numberText(double value)
{
    return QString::number(value, 'f', 2);
}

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

// The rows of a result as texts, sorted.
QStringList textRows(const QueryResult &result)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f = 0; f < result.fieldCount(); ++f)
            cells << result.text(f, r);
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

// The counted cells of a crosstab: names, flag and count, the total row and zeros left out.
QStringList crosstabCells(const MarcStatusTable &table)
{
    QStringList cells;
    for (qsizetype r = 0; r + 1 < table.rows.size(); ++r) {
        const MarcStatusRow &row = table.rows.at(r);
        for (std::size_t flag = 0; flag < row.counts.size(); ++flag)
            if (row.counts[flag] && *row.counts[flag] > 0)
                cells << row.names.join(u'|') + u'|' + QString::number(flag + 1) + u'|' + numberText(*row.counts[flag]);
    }
    cells.sort();
    return cells;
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

struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline;                                      // one statement
    std::function<QStringList(const QueryResult &)> rows;  // its rows as the program's
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dsnOption(u"dsn"_s, u"sqlite:<file> or postgresql://..."_s, u"dsn"_s);
    const QCommandLineOption runsOption(u"runs"_s, u"timed runs of each way"_s, u"n"_s, u"2"_s);
    const QCommandLineOption fromOption(u"from"_s, u"first intake day"_s, u"yyyy-mm-dd"_s);
    const QCommandLineOption toOption(u"to"_s, u"last intake day"_s, u"yyyy-mm-dd"_s);
    parser.addOptions({dsnOption, runsOption, fromOption, toOption});
    parser.process(app);
    platform::ui::setMessageBoxResponder([](QMessageBox &box) { out() << "message: " << box.text() << Qt::endl; });
    db::registerServerProcedures();
    g_strDbName = parser.value(dsnOption);
    if (g_strDbName.isEmpty() || LIB_DB_Connect() < 0)
        return 1;
    if (LIB_DB_Select(u"select location, location_name from location_lst"_s, g_arrLocationTbl) < 0
        || LIB_DB_Select(u"select max(substr(in_date,1,7)) from indi_acct"_s, g_arrResult) < 0)
        return 1;
    const int runs = std::max(1, parser.value(runsOption).toInt());
    IntakeConditions intake;
    const QDate month = QDate::fromString(g_arrResult.text(0, 2) + u"-01"_s, u"yyyy-MM-dd"_s);
    intake.from = parser.isSet(fromOption) ? parser.value(fromOption) : month.toString(u"yyyy-MM-dd"_s);
    intake.to = parser.isSet(toOption) ? parser.value(toOption) : month.addMonths(1).addDays(-1).toString(u"yyyy-MM-dd"_s);
    out() << "intake " << intake.from << " to " << intake.to << Qt::endl;

    QList<Case> cases;
    const auto status = [](MarcStatusMode mode) {
        return [mode](QStringList &rows) {
            MarcStatusTable table;
            if (countMarcStatus(mode, table) < 0)
                return false;
            rows = crosstabCells(table);
            return true;
        };
    };
    const auto crosstab = [](const QueryResult &result) {
        QStringList rows = rowsOf(result);
        for (QString &row : rows) { // the flag as a number
            QStringList cells = row.split(u'|');
            cells[cells.size() - 2] = QString::number(cells.at(cells.size() - 2).toInt());
            row = cells.join(u'|');
        }
        rows.sort();
        return rows;
    };
    // Named groups count the records with a document type, the undefined ones every record.
    const auto counted = [](const QString &undefined) {
        return u"sum(case when "_s + undefined + u" or c.doc_type_code is not null then 1 else 0 end)"_s;
    };
    const QString flags = u" c.marc_use_flag in ('1','2','3','4') "_s;
    const QString language = u" left join (select distinct upper(lang_code) as code, lang_name from language_code) a "
                             u"on a.code = upper(c.lang_code) "_s;
    const QString country = u" left join (select distinct upper(country_code) as code, country_name from country_code) b "
                            u"on b.code = upper(c.country_code) "_s;
    cases << Case{u"按语种统计"_s, status(MarcStatusMode::Language),
                  u"select coalesce(a.lang_name, '未定义'), c.marc_use_flag, "_s + counted(u"a.code is null"_s) + u" from marc c"_s + language
                      + u" where c.lang_code is not null and"_s + flags + u" group by coalesce(a.lang_name, '未定义'), c.marc_use_flag"_s,
                  crosstab};
    cases << Case{u"按国别统计"_s, status(MarcStatusMode::Country),
                  u"select coalesce(b.country_name, '未定义'), c.marc_use_flag, "_s + counted(u"b.code is null"_s) + u" from marc c"_s + country
                      + u" where c.country_code is not null and"_s + flags
                      + u" group by coalesce(b.country_name, '未定义'), c.marc_use_flag"_s,
                  crosstab};
    const QString both = u"(a.code is not null and b.code is not null)"_s;
    cases << Case{u"按语种国别统计"_s, status(MarcStatusMode::LanguageCountry),
                  u"select case when "_s + both + u" then a.lang_name else '未定义' end, case when "_s + both
                      + u" then b.country_name else '未定义' end, c.marc_use_flag, "_s + counted(u"not "_s + both)
                      + u" from marc c"_s + language + country
                      + u" where ("_s + both
                      + u" or (a.code is null and c.lang_code is not null) or (b.code is null and c.country_code is not null)) and"_s
                      + flags + u" group by 1, 2, c.marc_use_flag"_s,
                  crosstab};
    cases << Case{u"按文献类型统计"_s, status(MarcStatusMode::DocType),
                  u"select a.doc_type_name, c.marc_use_flag, count(*) from marc c join doc_type_code a on "
                  u"a.doc_type_code = c.doc_type_code where"_s + flags + u" group by a.doc_type_name, c.marc_use_flag"_s,
                  crosstab};

    const QString period = u" where i.in_date >= "_s + LIB_Quote(intake.from) + u" and i.in_date <= "_s + LIB_Quote(intake.to);
    cases << Case{u"入藏明细 按册统计"_s,
                  [&](QStringList &rows) {
                      const QString condition = *intakeCondition(intake, IntakeLayout::PerCopy);
                      IntakeTotals totals;
                      QList<QStringList> copies;
                      if (countIntakeTotals(condition, totals) < 0 || listIntakeCopies(condition, copies) < 0)
                          return false;
                      rows = listCells(copies, {8, 0, 1, 6, 7, 13, 14, 15, 16, 19});
                      return true;
                  },
                  u"select i.prop_no, i.in_date, m.m_title, i.price, i.call_no, coalesce(s.location_name, i.location), "
                  u"coalesce(h.location_name, i.dis_location), i.resp_wkr, case when i.chk_batch_no is null or "
                  u"trim(i.chk_batch_no) = '' then '回溯编目' else '新书编目' end, m.marc_rec_no from indi_acct i join marc m "
                  u"on m.marc_rec_no = i.marc_rec_no left join location_lst s on s.location = i.location left join "
                  u"location_lst h on h.location = i.dis_location"_s + period,
                  textRows};
    cases << Case{u"入藏明细 按种统计"_s,
                  [&](QStringList &rows) {
                      const QString condition = *intakeCondition(intake, IntakeLayout::PerTitle);
                      IntakeTotals totals;
                      IntakeTitleList titles;
                      if (countIntakeTotals(condition, totals) < 0 || listIntakeTitles(condition, intake, titles) < 0)
                          return false;
                      rows = listCells(titles.rows, {0, 1, 2, 3, 8, 9, 10, 11});
                      return true;
                  },
                  u"select i.in_date, i.call_no, coalesce(h.location_name, i.dis_location), m.m_title, sum(i.price), "
                  u"count(i.prop_no), i.resp_wkr, i.marc_rec_no from indi_acct i join marc m on m.marc_rec_no = "
                  u"i.marc_rec_no left join location_lst h on h.location = i.dis_location"_s
                      + period
                      + u" group by i.in_date, i.call_no, i.dis_location, h.location_name, i.resp_wkr, i.marc_rec_no, m.m_title"_s,
                  textRows};

    bool allEqual = true;
    for (const Case &test : cases) {
        QStringList programRows, baselineRows;
        const double program = bestOf(runs, [&] { return test.program(programRows); });
        const double baseline = bestOf(runs, [&] {
            QueryResult result;
            if (LIB_DB_Select(test.baseline, result) < 0)
                return false;
            baselineRows = test.rows(result);
            return true;
        });
        const bool equal = program >= 0 && baseline >= 0 && programRows == baselineRows;
        allEqual = allEqual && equal;
        out() << test.name << ": " << programRows.size() << " rows, " << (equal ? "equal" : "DIFFERENT") << ", program "
              << program << " ms, baseline " << baseline << " ms, ratio " << (baseline > 0 ? program / baseline : 0)
              << Qt::endl;
        if (!equal) { // the first row of each side that the other lacks
            for (const QString &row : std::as_const(programRows))
                if (!baselineRows.contains(row)) {
                    out() << "  program only: " << row << Qt::endl;
                    break;
                }
            for (const QString &row : std::as_const(baselineRows))
                if (!programRows.contains(row)) {
                    out() << "  baseline only: " << row << Qt::endl;
                    break;
                }
        }
    }
    return allEqual ? 0 : 1;
}
