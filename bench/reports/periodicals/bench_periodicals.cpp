// The periodical lists against independent single statements that compute the same rows: the
// order lists by subscriber and by place, the distribution per subscriber and per place, the
// grouped lists of every kind, the check-in list and both class lists. The order year is the
// newest of the order book unless --year names one; the class list by call number uses the
// first template of the database unless --template names one. Both ways must give the same
// rows; the ratio of their times is printed.
//
//   bench_periodicals --dsn sqlite:build/bench/large.db [--runs 5] [--year yyyy] [--template S01] [--only name]
//   bench_periodicals --dsn postgresql://user@host/ravstat_large ...

#include "codes/basCodeFunc.h"
#include "codes/basQK_TJinit.h"
#include "codes/basStat.h"
#include "core/LibConfig.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/periodicals/ArrivalCounting.h"
#include "reports/periodicals/ClassListCounting.h"
#include "reports/periodicals/PeriodicalCounting.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHash>

#include <functional>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports::periodicals;

namespace {

// Every periodical list is counted once by the program and once by a single SQL statement, and
// both results are turned into '|'-joined text rows and sorted, so that bench::compareWays can
// compare them whatever order they arrive in. The connection, the code tables, the order year and
// the class template have to be ready before the cases are built, because their SQL texts contain
// the year and the class conditions. Some statements return raw codes or class positions, which a
// function stored with the case turns into the program's wording. The exit code is 0 only if no
// comparison that ran failed.
QString money(double value)
{
    return QString::number(value, 'f', 2);
}

// Every record of a result as "f0|f1|...", the listed fields as numbers with two decimals.
QStringList recordTexts(const QueryResult &result, const QList<int> &numbers, int from = 0)
{
    QStringList rows;
    rows.reserve(result.recordCount());
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        // The positions in `numbers` are those of the result itself and do not shift with `from`:
        // with from = 1, position 6 still means field 6, although it becomes the sixth cell of the
        // text.
        for (int f = from; f < result.fieldCount(); ++f)
            cells << (numbers.contains(f) ? money(result.number(f, r)) : result.text(f, r));
        rows << cells.join(u'|');
    }
    return rows;
}

// The list is taken by value, so sorting it leaves the caller's list in its order.
QStringList sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

// Ten cells in the order that orderRows in main produces for the baseline. Adding or moving a cell
// here needs the same change there and in the statement's select list.
QStringList orderLineTexts(const OrderList &list)
{
    QStringList rows;
    for (const OrderLine &l : list.lines) {
        // A price the program left unset is written as 0.00, so that it still fills its cell and
        // the later cells keep their places.
        rows << QStringList{l.publCode,
                            l.asordNo,
                            l.marcRecNo,
                            l.location,
                            l.title,
                            money(l.copies),
                            money(l.totalPrice.value_or(0)),
                            money(l.annualPrice.value_or(0)),
                            l.fmtAsordNo,
                            l.freqName}
                    .join(u'|');
    }
    return sorted(rows);
}

// The groups of a grouped list, each its lines sorted and joined, the groups sorted: the
// grouping and the lines, whatever the order the database gives them.
QStringList groupTexts(const QList<QStringList> &groups)
{
    QStringList texts;
    // The line break keeps the lines of one group apart inside its text. The group's own value is
    // not part of it, so groups are compared by their lines alone.
    for (const QStringList &lines : groups)
        texts << sorted(lines).join(u'\n');
    return sorted(texts);
}

// Seven cells, class name and class number first. Both class lists are compared through this form,
// so their baselines must end up with the same seven.
QStringList shareTexts(const QList<ClassShare> &rows)
{
    QStringList texts;
    for (const ClassShare &s : rows)
        texts << QStringList{s.className, s.classNo, s.title, s.location, money(s.copies), money(s.price), s.remark}.join(u'|');
    return sorted(texts);
}

// The baseline is kept as SQL text with a separate function for its rows, and bench::statementRows
// joins the two when the case is run. The program way returns false when its counting fails.
struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline;                                     // one statement
    std::function<QStringList(const QueryResult &)> rows; // its rows as the program's
};

// The class condition of every class of the loaded template as one CASE over c.cls_id and
// c.call_no, its classes in template order, a call number no class covers "其他分类法".
QString classCase()
{
    // Class k stands in row k + 1 of the table, as records start at row 2, and yields the text of
    // k; '0' means that no condition held. CASE stops at the first match, so where classes
    // overlap, the earlier one in the template wins.
    QString text = u" case "_s;
    for (int k = 1; k <= g_arrSubStatTbl.recordCount(); ++k)
        text += u" when "_s + strGetClsCond(u"c"_s, g_arrSubStatTbl.text(0, k + 1)) + u" then "_s
            + LIB_Quote(QString::number(k));
    return text + u" else '0' end "_s;
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform has to be settled before the QApplication below is constructed, as Qt loads its
    // platform plugin at that point.
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption yearOption(u"year"_s, u"order year"_s, u"yyyy"_s);
    const QCommandLineOption templateOption(u"template"_s, u"template code of the class list"_s, u"code"_s);
    const QCommandLineOption onlyOption(u"only"_s, u"run the lists whose name contains this text"_s, u"text"_s);
    parser.addOptions({yearOption, templateOption, onlyOption});
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)))
        return 1;
    // The engine is known only after connecting. It decides which of two forms of the order list
    // statement is built.
    const bool postgres = g_oraDatabase->engine() == platform::db::Engine::Postgres;
    // The chain stops at the first failure. The last two steps leave the newest order year and the
    // smallest template code in the shared results g_arrResult and g_arrResult2, which are read
    // below before another query can refill them.
    if (InitBaseCode() < 0 || InitQKFreq() < 0 || InitQKPubl(u"-1"_s) < 0
        || LIB_DB_Select(u"select max(substr(peri_ord_year,1,4)) from m_peri_ord_lst"_s, g_arrResult) < 0
        || LIB_DB_Select(u"select min(stat_type_code) from stat_type_code where substr(stat_type_code,1,1) in ('S','U')"_s,
                         g_arrResult2) < 0)
        return 1;
    // At least one round is run: --runs 0 and a text that is no number both give 1.
    const int runs = std::max(1, parser.value(library.runs).toInt());
    PanelChoice choice;
    // A year given on the command line goes before the newest one of the order book, which is read
    // from the first record, at row 2.
    choice.year = parser.isSet(yearOption) ? parser.value(yearOption) : g_arrResult.text(0, 2);
    const QString templateCode = parser.isSet(templateOption) ? parser.value(templateOption) : g_arrResult2.text(0, 2);
    // The template must be loaded before the sets are taken from it and before classCase() builds
    // its conditions from the class table.
    if (LoadStatTemplate(templateCode) < 0)
        return 1;
    const reports::TemplateSets sets = reports::TemplateSets::current(templateCode, templateCode);
    out() << "order year " << choice.year << ", template " << templateCode << " (" << sets.classCount() << " classes)"
          << Qt::endl;
    const QString year = LIB_Quote(choice.year);
    // The stored order year may carry more than four characters, so it is matched by its
    // beginning: '2023%' takes "2023" and anything that starts with it.
    const QString pattern = LIB_Quote(QString(choice.year + u'%'));

    QList<Case> cases;
    // The order list: the frequency name and first price of each key; the demo's keys have
    // one order line each, so max() is that line's.
    const auto orderList = [&](bool bySubscriber) {
        // bySubscriber is copied because the outer call is over when the inner function runs;
        // `choice` lives in main and can be held by reference.
        return [&choice, bySubscriber](QStringList &rows) {
            OrderList list;
            // A negative result means that the counting failed; zero and above are accepted, so an
            // empty list is still compared.
            if (countOrderList(choice, bySubscriber, {}, list) < 0)
                return false;
            rows = orderLineTexts(list);
            return true;
        };
    };
    // The lines grouped first, then each line's frequency named; SQLite groups faster without
    // the records' titles and meets the records after, PostgreSQL with them.
    const auto orderLines = [&pattern, postgres](const QString &sums, const QString &shares,
                                                 const QString &location) -> QString {
        // Only the PostgreSQL form carries the title through the inner grouping, so there it must
        // also appear in the group by. The SQLite form joins marc outside instead. Both are inner
        // joins, so a line without a record is missing either way.
        const QString title = postgres ? u"m.m_title, "_s : QString();
        // The outer select gives eleven fields: the name of the frequency is field 9 and its code
        // field 10, which orderRows relies on. `shares` has to bring the alias s, since the join
        // conditions and the location expression use it.
        return u"select g.publ_code, g.asord_no, g.marc_rec_no, g.location, "_s + (postgres ? u"g."_s : u"m."_s)
            + u"m_title, g.copies, g.total, g.price, g.fmt, q.publ_freq_name, g.freq from (select p.publ_code, "
              u"p.asord_no, p.marc_rec_no, "_s
            + location + u" location, "_s + title + sums
            + u", max(p.peri_total_price) price, max(p.fmt_asord_no) fmt, max(p.publ_freq) freq from m_peri_ord_detl p "_s
            + (postgres ? u"join marc m on m.marc_rec_no = p.marc_rec_no "_s : QString()) + u"join "_s + shares
            + u" on s.publ_code = p.publ_code and s.peri_ord_year = p.peri_ord_year and s.asord_no = p.asord_no "
              u"where p.peri_ord_year like "_s
            + pattern + u" group by p.publ_code, p.asord_no, p.marc_rec_no, "_s + location
            + (postgres ? u", m.m_title) g "_s : u") g join marc m on m.marc_rec_no = g.marc_rec_no "_s)
            + u"left join publ_freq q on q.publ_freq = g.freq"_s;
    };
    const auto orderRows = [](const QueryResult &result) {
        // Fields 5, 6 and 7 are copies, total and price, the same three that orderLineTexts writes
        // with two decimals.
        QStringList rows = recordTexts(result, {5, 6, 7});
        for (QString &row : rows) { // a frequency not in the table shows its code
            QStringList cells = row.split(u'|');
            // The left join finds no name for an unknown frequency, so its code moves from cell 10
            // to cell 9. Cell 10 is then dropped in either case, which leaves the ten cells of the
            // program's row.
            if (cells.at(9).isEmpty())
                cells[9] = cells.at(10);
            cells.removeLast();
            row = cells.join(u'|');
        }
        return sorted(rows);
    };
    // The total by subscriber is the sum of the amounts stored with the shares; it is not worked
    // out again from copies and price.
    cases << Case{u"订购清单 按订户"_s, orderList(true),
                  orderLines(u"sum(s.sub_qty) copies, sum(s.sub_amt) total"_s, u"m_peri_sub_fund_out s"_s, u"s.location"_s),
                  orderRows};
    // Here the total is the sum of the copies times the price of the order line: 2 and 3 copies at
    // 120 give 600.00.
    cases << Case{u"订购清单 按分配地"_s, orderList(false),
                  orderLines(u"sum(s.dist_qty) copies, sum(s.dist_qty) * max(p.peri_total_price) total"_s,
                             u"m_peri_ord_dist_lst s"_s, u"s.dist_loca"_s),
                  orderRows};

    // One function serves both cases; the flag chooses the subscriber or the place, as in
    // orderList above.
    const auto distribution = [&](bool bySubscriber) {
        return [&choice, bySubscriber](QStringList &rows) {
            QList<LocationTotal> totals;
            if (countDistribution(choice, bySubscriber, totals) < 0)
                return false;
            rows.clear();
            // The three cells are place, copies and amount. The baseline returns them as fields 0,
            // 1 and 2, the last two formatted as numbers.
            for (const LocationTotal &t : totals)
                rows << t.location + u'|' + money(t.copies) + u'|' + money(t.money);
            rows.sort();
            return true;
        };
    };
    const auto numbers12 = [](const QueryResult &result) { return sorted(recordTexts(result, {1, 2})); };
    // The year of an order line by range, on both sides of the join, so that either side is read by it.
    const QString nextYear = LIB_Quote(QString::number(choice.year.toInt() + 1));
    // The years are compared as text in a half-open range: from '2023' up to but not including
    // '2024' takes in "2023" and longer values beginning with it, the same rows that the pattern
    // '2023%' selects.
    const auto inYear = [&year, &nextYear](const QString &table) -> QString {
        return table + u".peri_ord_year >= "_s + year + u" and "_s + table + u".peri_ord_year < "_s + nextYear;
    };
    // Both tables are limited to the year although the join already makes their years equal, so
    // either side can be narrowed before it is joined.
    cases << Case{u"分布统计 按订户"_s, distribution(true),
                  u"select f.location, sum(f.sub_qty), sum(f.sub_amt) from m_peri_sub_fund_out f join m_peri_ord_detl p "
                  u"on p.publ_code = f.publ_code and p.peri_ord_year = f.peri_ord_year and p.asord_no = f.asord_no "
                  u"join marc m on m.marc_rec_no = p.marc_rec_no where "_s
                      + inYear(u"f"_s) + u" and "_s + inYear(u"p"_s) + u" group by f.location"_s,
                  numbers12};
    cases << Case{u"分布统计 按分配地"_s, distribution(false),
                  u"select o.dist_loca, sum(o.dist_qty), sum(o.dist_qty * p.peri_total_price) from m_peri_ord_dist_lst o "
                  u"join m_peri_ord_detl p on p.publ_code = o.publ_code and p.peri_ord_year = o.peri_ord_year and "
                  u"p.asord_no = o.asord_no join marc m on m.marc_rec_no = p.marc_rec_no where o.peri_ord_year like "_s
                      + pattern + u" group by o.dist_loca"_s,
                  numbers12};

    // The grouped lists: one statement, its lines handed to the group of their value.
    const struct
    {
        // The column is what the baseline groups by and must be the one the program uses for the
        // kind beside it; a wrong pairing would still run but form other groups.
        const char16_t *name;
        OtherKind kind;
        const char16_t *column;
    } kinds[] = {{u"杂项订购清单 国别", OtherKind::Country, u"m.country_code"},
                 {u"杂项订购清单 语种", OtherKind::Language, u"m.lang_code"},
                 {u"杂项订购清单 出版社", OtherKind::Publisher, u"m.m_publisher"},
                 {u"杂项订购清单 出版频率", OtherKind::Frequency, u"p.publ_freq"}};
    for (const auto &k : kinds) {
        // The kind is copied out of the table entry so that the stored function captures a plain
        // value, not the loop's variable.
        const OtherKind kind = k.kind;
        cases << Case{QString::fromUtf16(k.name),
                      [&choice, kind](QStringList &rows) {
                          QList<OtherGroup> groups;
                          if (countOtherList(choice, kind, groups) < 0)
                              return false;
                          QList<QStringList> lines;
                          // The program's groups hold quantity, price and amount in fields 5, 6
                          // and 7. In the baseline they are 6, 7 and 8, because its first field is
                          // the group value.
                          for (const OtherGroup &g : groups)
                              lines << recordTexts(g.lines, {5, 6, 7});
                          rows = groupTexts(lines);
                          return true;
                      },
                      u"select "_s + QString::fromUtf16(k.column)
                          + u" as grp, p.publ_code, p.peri_ord_year, p.asord_no, m.m_title, m.m_isbn, p.peri_ord_qty, "
                            u"p.peri_total_price, p.peri_ord_qty * p.peri_total_price, m.marc_rec_no from m_peri_ord_detl p "
                            u"join marc m on m.marc_rec_no = p.marc_rec_no where p.peri_ord_year like "_s
                          + pattern,
                      [](const QueryResult &result) {
                          QHash<QString, QStringList> groups;
                          // Field 0 is left out of the texts, as the program's lines do not
                          // contain the group value; it serves only as the key below.
                          const QStringList lines = recordTexts(result, {6, 7, 8}, 1);
                          // The texts count from 0 and the rows from 2, so row 2 takes
                          // lines.at(0). The hash hands out its groups in no fixed order, which
                          // groupTexts evens out by sorting.
                          for (int r = 2; r < result.recordCount() + 2; ++r)
                              groups[result.text(0, r)] << lines.at(r - 2);
                          return groupTexts(groups.values());
                      }};
    }

    // The statement counts joined item rows per issue and place as the copies received, and takes
    // the ordered number from the distribution row. That number is in the group by, so it is shown
    // as stored and not summed.
    cases << Case{u"签收清单"_s,
                  [&](QStringList &rows) {
                      QList<ArrivalRow> list;
                      if (countArrivals(choice, {}, list) < 0)
                          return false;
                      rows.clear();
                      rows.reserve(list.size());
                      // The cells follow the select list of the statement; a.batch stands against
                      // peri_ord_year there, and the last two cells are the ordered and the
                      // received copies.
                      for (const ArrivalRow &a : list)
                          rows << QStringList{a.publCode, a.batch, a.asordNo, a.title, a.location, a.disLocation,
                                              a.periId, a.issue, a.marcRecNo, money(a.ordered), money(a.copies)}
                                      .join(u'|');
                      rows.sort();
                      return true;
                  },
                  u"select a.publ_code, a.peri_ord_year, a.asord_no, m.m_title, c.location, c.dis_location, c.peri_id, "
                  u"b.cover_vol || '卷' || b.cover_issue || '期', m.marc_rec_no, d.dist_qty, count(*) "
                  u"from m_peri_ord_detl a join m_peri_chk_vol b on b.publ_code = a.publ_code and "
                  u"b.peri_ord_year = a.peri_ord_year and b.asord_no = a.asord_no join m_peri_item c on c.peri_id = b.peri_id "
                  u"join m_peri_ord_dist_lst d on d.publ_code = a.publ_code and d.peri_ord_year = a.peri_ord_year and "
                  u"d.asord_no = a.asord_no and d.location = c.location and d.dist_loca = c.dis_location "
                  u"join marc m on m.marc_rec_no = a.marc_rec_no where a.peri_ord_year >= "_s
                      + year + u" and a.peri_ord_year < "_s + LIB_Quote(QString::number(choice.year.toInt() + 1))
                      + u" group by a.publ_code, a.peri_ord_year, a.asord_no, m.m_title, c.location, c.dis_location, "
                        u"c.peri_id, b.cover_vol, b.cover_issue, m.marc_rec_no, d.dist_qty"_s,
                  [](const QueryResult &result) { return sorted(recordTexts(result, {9, 10})); }};

    // The class of a call number by the template's own conditions, one CASE over the classes.
    QStringList classNames{u"其他分类法"_s};
    // Index 0 is taken by the name for uncovered numbers, so the first class gets index 1, the
    // value classCase() returns for it. This holds only while classEntries() lists the classes in
    // the order of the class table.
    for (const ClassEntry &e : classEntries(sets))
        classNames << e.name + u'|' + e.ranges;
    // Shared by both class lists. An order line appears once for each of its subscriber rows, and
    // the text ends before the where clause so that a further join can still be added.
    const QString shareFrom = u" from m_peri_ord_detl a join m_sub_ord_lst b on b.publ_code = a.publ_code and "
                              u"b.peri_ord_year = a.peri_ord_year and b.asord_no = a.asord_no "
                              u"join marc on marc.marc_rec_no = a.marc_rec_no "_s;
    // The left join keeps order lines whose record has no call number; they get the class '-1'. A
    // record with several call numbers gives one row for each of them.
    cases << Case{u"分类订购清单 按索书号"_s,
                  [&](QStringList &rows) {
                      QList<ClassShare> shares;
                      if (countSharesByCallNo(choice, sets, shares) < 0)
                          return false;
                      rows = shareTexts(shares);
                      return true;
                  },
                  u"select case when c.marc_rec_no is null then '-1' else "_s + classCase()
                      + u" end, c.call_no, marc.m_title, b.location, b.sub_peri_qty, a.peri_total_price, b.remark"_s
                      + shareFrom + u"left join call_no_lst c on c.marc_rec_no = a.marc_rec_no where a.peri_ord_year like "_s
                      + pattern,
                  [&classNames](const QueryResult &result) {
                      // Field 0 is the class position and field 1 the call number; both are
                      // replaced below by the class name and class number that the program shows.
                      QStringList rows = recordTexts(result, {4, 5});
                      for (QString &row : rows) {
                          QStringList cells = row.split(u'|');
                          // The new first cell already contains a '|' and so counts as two once
                          // the row is joined. For position 0 and call number K12 it becomes
                          // "其他分类法|K12"; for a covered number it is the class name with its
                          // ranges.
                          const int k = cells.at(0).toInt();
                          if (k < 0)
                              cells.replace(0, u"未分配索书号| "_s);
                          else if (k == 0)
                              cells.replace(0, classNames.at(0) + u'|' + cells.at(1));
                          else
                              cells.replace(0, classNames.at(k));
                          // The raw call number has done its work and is removed, which brings the
                          // row to the seven cells of shareTexts.
                          cells.removeAt(1);
                          row = cells.join(u'|');
                      }
                      return sorted(rows);
                  }};
    // The class is cut from the class number: "TP312" gives "T", "54A" gives "54", and a single
    // character stays as it is. An empty or null number gets the text "未分配分类号" and an empty number
    // cell.
    cases << Case{u"分类订购清单 按分类号"_s,
                  [&](QStringList &rows) {
                      QList<ClassShare> shares;
                      if (countSharesByKindNo(choice, shares) < 0)
                          return false;
                      // The statement already returns the seven cells of shareTexts in their
                      // order, so its rows need only the number format and sorting.
                      rows = shareTexts(shares);
                      return true;
                  },
                  u"select case when a.kind_no is null or a.kind_no = '' then '未分配分类号' when length(a.kind_no) = 1 "
                  u"then a.kind_no when substr(a.kind_no, 1, 1) between '0' and '9' then substr(a.kind_no, 1, 2) "
                  u"else substr(a.kind_no, 1, 1) end, coalesce(a.kind_no, ''), marc.m_title, b.location, b.sub_peri_qty, "
                  u"a.peri_total_price, b.remark"_s
                      + shareFrom + u"where a.peri_ord_year like "_s + pattern,
                  [](const QueryResult &result) { return sorted(recordTexts(result, {4, 5})); }};

    bool allEqual = true;
    // With --only, a case runs if its name contains the text: "分布统计" selects both distribution
    // cases. A skipped case has no influence on the result.
    for (const Case &test : cases) {
        if (parser.isSet(onlyOption) && !test.name.contains(parser.value(onlyOption)))
            continue;
        // The comparison is the left operand of &&, so it is carried out even after an earlier
        // case has failed, and each selected list gets its times printed.
        allEqual = bench::compareWays(test.name, runs, test.program, bench::statementRows(test.baseline, test.rows))
            && allEqual;
    }
    return allEqual ? 0 : 1;
}
