// The records, copies, readers and loans of the demo library: the relations that must hold
// between them, at the sizes tiny and small, on both engines.

#include "DemoChecks.h"

#include "support/TestMain.h"

#include <QTest>

#include <tuple>

using namespace ravstat::test;
using namespace Qt::StringLiterals;
using db::demo::DemoSize;

namespace {

// A date 'yyyy-mm-dd' or a date-time 'yyyy-mm-ddhh:mm:ss' in column c of table t: the
// count of values of another form.
QString dateForm(const QString &table, const QString &column, int length)
{
    // The two-argument arg fills %1 and %2 in one pass, and the second call then puts the length
    // into the remaining %3. Null values are left out, so a column may be empty without failing.
    // The parenthesis opened after "and" stays open here, so that the further "or" conditions
    // still fall under the null test.
    QString sql = u"select count(*) from %1 where %2 is not null and (length(%2) <> %3 or substr(%2,5,1) <> '-' "
                  "or substr(%2,8,1) <> '-'"_s.arg(table, column).arg(length);
    // Length 18 is the date-time written without a space: the date takes characters 1 to 10, the
    // hour 11 and 12, so the colons stand at 13 and 16. A plain date of length 10 has neither.
    if (length == 18)
        sql += u" or substr(%1,13,1) <> ':' or substr(%1,16,1) <> ':'"_s.arg(column);
    // Closes the group opened in the first part of the query; every condition has to be appended
    // before this point.
    return sql + u')';
}

} // namespace

// Qt Test runs each slot once for every row its `_data` partner lays down, and the slot itself
// only says which count it expects. Most queries count offending rows and expect none. The edge
// and shape slots turn this round and expect something to be found, so the demo data can fail
// either by breaking a relation or by losing its variety.
class TestDemoHoldings : public QObject
{
    Q_OBJECT

    DemoLibraries m_libraries{11};

    // Only the expected number is passed on; engine, size and query belong to the current data
    // row. An expectation of -1 stands for "at least one", as the agreement test spells out with
    // its `some` flag, while 0 and above are exact counts.
    void countIs(int expected) { m_libraries.verifyCount(expected); }
    // For queries written so that each counted row breaks the relation named by the data row.
    void noViolations() { countIs(0); }

private slots:
    // The sizes' counts of records, copies, readers and loans.
    void sizes_data()
    {
        // This slot lays out its own columns because its expected count differs from row to row,
        // whereas the other slots have one expectation for all their rows.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<DemoSize>("size");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("count");
        // the showcase record of the book window adds one record, five copies and nine loans, the
        // showcase reader of the reader window one reader, and his circulation two open and
        // fourteen returned loans; the batches of the range lists register copies of their own,
        // as many as the volumes they accepted (the agreement test holds them to that)
        const QList<std::tuple<const char *, QString, QList<int>>> tables = {
            {"marc", u"marc"_s, {61, 5001}},
            {"indi_acct", u"indi_acct where chk_batch_no is null or chk_batch_no not like 'RJ%'"_s, {185, 15005}},
            {"reader", u"reader"_s, {41, 2001}},
            {"lend_hist", u"lend_hist"_s, {625, 60025}}};
        // Four tables at two sizes give eight rows for each engine. The list of counts is read by
        // position, tiny first and small second, so a new table needs both numbers in that order.
        for (Engine engine : testEngines()) {
            for (const auto &[name, from, counts] : tables) {
                // The circulation total shows how the showcase adds up: nine loans of the record,
                // two open and fourteen returned ones of the reader make 25, so tiny expects 600 +
                // 25 = 625 and small 60000 + 25 = 60025. A change to the showcase data therefore
                // moves both numbers.
                QTest::addRow("%s tiny: %s", engineName(engine), name)
                    << engine << DemoSize::Tiny << u"select count(*) from "_s + from << counts.at(0);
                // The table text may bring its own where clause, as the copies' does, so it has to
                // stay the last part of the query. That clause names the null batch expressly,
                // because "not like" on a null is not true and would drop the copies that have no
                // batch.
                QTest::addRow("%s small: %s", engineName(engine), name)
                    << engine << DemoSize::Small << u"select count(*) from "_s + from << counts.at(1);
            }
        }
    }
    void sizes()
    {
        // The column exists only in the rows of sizes_data; the type here must match the one it
        // was added with.
        QFETCH(int, count);
        countIs(count);
    }

    // Holds the copies against their records, the code tables, the circulation copies and the
    // hand-over documents. A null code passes a "not in" test uncounted, which lets the copies
    // without holding location, wanted by the edge rows, go through here.
    void copies_data()
    {
        // Two call numbers that are both null have to be matched expressly, since null never
        // equals null in SQL. The two hand-over checks work as a pair: the first wants the copy's
        // own hand-over on or after its intake, the second wants no lower-numbered one that would
        // also do. With hand-over 1 on the 5th and 2 on the 20th, a copy taken in on the 10th must
        // carry 2, and one taken in on the 5th must carry 1. The dates are text, and
        // year-month-day order makes text comparison follow time.
        addChecks({
            {"1 to 5 copies a record", u"select count(*) from marc m where (select count(*) from indi_acct a where a.marc_rec_no = m.marc_rec_no) > 5"_s},
            {"authority records without copies", u"select count(*) from indi_acct a, marc m where m.marc_rec_no = a.marc_rec_no and m.marc_type in ('c', 'u')"_s},
            {"item is the register's copy", u"select count(*) from item i where not exists (select 1 from indi_acct a where a.prop_no = i.prop_no "
                                            "and a.marc_rec_no = i.marc_rec_no and a.bar_code = i.bar_code and (a.call_no = i.call_no or (a.call_no is null and i.call_no is null)))"_s},
            {"copies in processing unknown to circulation", u"select count(*) from item where book_stat_code like '1%'"_s},
            {"a call number of the copy's record", u"select count(*) from indi_acct a where a.call_no is not null and not exists "
                                                   "(select 1 from call_no_lst c where c.marc_rec_no = a.marc_rec_no and c.call_no = a.call_no)"_s},
            {"property prefixes", u"select count(*) from indi_acct where substr(prop_no,1,1) not in (select trim(prop_prefix) from max_number)"_s},
            {"holding locations", u"select count(*) from indi_acct where dis_location not in (select location from location_lst)"_s},
            {"circulation locations", u"select count(*) from item where location not in (select location from location_lst)"_s},
            {"funds, modes, carriers", u"select count(*) from indi_acct where fund_src_code not in (select fund_src_code from fund_src_code) "
                                       "or get_mode_code not in (select get_mode_code from get_mode_code) or carrier_code not in (select carrier_code from carrier_code)"_s},
            {"statuses", u"select count(*) from indi_acct where book_stat_code not in ('11','12','13','14','15','16','17','33','34','35',"
                         "'36','37','38','39','3A','3B','3C','41','42','43','44','45','46')"_s},
            {"loans counted on the copy", u"select count(*) from item i where i.total_circ_times <> (select count(*) from lend_hist h where h.prop_no_f = i.prop_no)"_s},
            {"accession dates", dateForm(u"indi_acct"_s, u"in_date"_s, 10)},
            {"intake workers", u"select count(*) from indi_acct where resp_wkr not in (select wkr_no from lib_worker)"_s},
            {"a hand-over on or after the intake of an accepted copy",
             u"select count(*) from indi_acct a where a.move_batch is not null and (a.chk_batch_no is null or not exists "
              "(select 1 from transfer_doc t where t.move_batch = a.move_batch and t.send_cata_date >= a.in_date))"_s},
            {"the first hand-over on or after the intake",
             u"select count(*) from indi_acct a where a.move_batch is not null and exists (select 1 from transfer_doc t "
              "where t.send_cata_date >= a.in_date and t.move_batch < a.move_batch)"_s},
            {"a hand-over in every month of handed-over copies",
             u"select count(*) from (select distinct substr(in_date,1,7) as m from indi_acct where move_batch is not null) x "
              "where not exists (select 1 from transfer_doc t where substr(t.send_store_date,1,7) = x.m)"_s},
        });
    }
    void copies() { noViolations(); }

    // Checks the bibliographic records and their call numbers against the code tables, and the
    // stored loan totals against the history.
    void records_data()
    {
        // Codes are raised to capitals before the lookup because some records hold them in small
        // letters, such as 'chi'. 'KOR' and 'KR' are let through by name, as the edge rows require
        // them to be there and unlisted. The S01 check wants exactly one matching prefix: with
        // classes 'T' and 'TP' both listed, a call number 'TP3' would match twice and count as a
        // violation, just as one matching nowhere would. Loan totals are compared only for scheme
        // '01', and by record, not by copy.
        addChecks({
            {"document types", u"select count(*) from marc where doc_type_code not in (select doc_type_code from doc_type_code)"_s},
            {"languages but the unknown one", u"select count(*) from marc where upper(lang_code) not in (select lang_code from language_code) and lang_code <> 'KOR'"_s},
            {"countries but the unknown one", u"select count(*) from marc where upper(country_code) not in (select country_code from country_code) and country_code <> 'KR'"_s},
            {"schemes, circulation types, grades", u"select count(*) from call_no_lst where cls_id not in (select cls_id from classifica_code) "
                                                   "or circ_type_code not in (select circ_type_code from circ_type_code) or lend_grd not in (select lend_grd from lend_grd)"_s},
            {"cataloguers", u"select count(*) from marc where cata_oper not in (select wkr_no from lib_worker) or create_oper not in (select wkr_no from lib_worker)"_s},
            {"loans counted on the call number", u"select count(*) from call_no_lst c where c.cls_id = '01' and c.total_circ_times <> "
                                                 "(select count(*) from lend_hist h where h.marc_rec_no_f = c.marc_rec_no)"_s},
            {"a call number in one main class of S01",
             u"select count(*) from call_no_lst c where c.cls_id = '01' and (select count(*) from stat_cls_comp s "
              "where s.stat_type_code = 'S01' and c.call_no like s.comp_cls || '%') <> 1"_s},
            {"creation dates", dateForm(u"marc"_s, u"create_date"_s, 10)},
        });
    }
    void records() { noViolations(); }

    // Covers the readers, their cards, and the lists of choices drawn from the readers' own
    // values.
    void readers_data()
    {
        // The removal check compares two truth values, so it catches a cancelled reader without a
        // date as well as a date on a reader not cancelled. The choice lists are tested in both
        // directions: each listed value must occur in some reader, and each reader value must be
        // listed exactly once. Both queries carry the same pairing of item types '11' to '15' with
        // reader columns, so a new list type has to go into both. The union removes repeated
        // values, so a value shared by many readers is tested once.
        addChecks({
            {"a card each", u"select count(*) from reader r where not exists (select 1 from reader_cert c where c.cert_id = r.cert_id)"_s},
            {"the shown barcode is the reader's card", u"select count(*) from reader r where not exists (select 1 from reader_cert c where c.redr_cert_id = r.code08 and c.cert_id = r.cert_id)"_s},
            {"types and departments", u"select count(*) from reader where redr_type_code not in (select redr_type_code from reader_type) "
                                      "or r_dep_id not in (select dep_id from department) or lend_grd not in (select lend_grd from lend_grd)"_s},
            {"cancelled readers have a removal date", u"select count(*) from reader where (redr_flag = '0') <> (redr_del_day is not null)"_s},
            {"card states", u"select count(*) from reader_cert where cert_flag not in ('0','1','2','3')"_s},
            {"choice lists hold the readers' values",
             u"select count(*) from tmp_itemlist t where not exists (select 1 from reader r where (t.itemtype = '11' and r.code01 = t.itemcontent) "
              "or (t.itemtype = '12' and r.occupation = t.itemcontent) or (t.itemtype = '13' and r.duty = t.itemcontent) "
              "or (t.itemtype = '14' and r.position = t.itemcontent) or (t.itemtype = '15' and r.dept = t.itemcontent)) or trim(t.itemcontent) is null"_s},
            {"every value of the readers is listed once",
             u"select count(*) from (select '11' as k, code01 as v from reader union select '12', occupation from reader union select '13', duty from reader "
              "union select '14', position from reader union select '15', dept from reader) x where trim(x.v) is not null and "
              "(select count(*) from tmp_itemlist t where t.itemtype = x.k and t.itemcontent = x.v) <> 1"_s},
            {"loans counted on the reader", u"select count(*) from reader r where r.total_lend_qty <> (select count(*) from lend_hist h where h.cert_id_f = r.cert_id)"_s},
            {"registration dates", dateForm(u"reader"_s, u"redr_reg_day"_s, 10)},
            {"card issue times", dateForm(u"reader_cert"_s, u"oper_date"_s, 18)},
        });
    }
    void readers() { noViolations(); }

    // Ties each loan to its copy, call number, reader, desk and rule, and keeps the history, the
    // current loans and the copies' lending flags in step with one another.
    void loans_data()
    {
        // The overlap check pairs a loan with a later one of the same copy; the strict "less than"
        // keeps a row from meeting itself. A return in the very second of the next loan passes,
        // while an open loan followed by another fails. Loans are cut to their first ten
        // characters to compare with reader dates, so lending on the day of registration or
        // removal is allowed. In the last check the hour 24 sorts after 23:59:59, which takes in
        // the whole final day. Status '43' is accepted here, though the agreement test narrows
        // current loans to '41'.
        addChecks({
            {"the copy, its record and call number",
             u"select count(*) from lend_hist l where not exists (select 1 from item i where i.prop_no = l.prop_no_f and i.marc_rec_no = l.marc_rec_no_f "
              "and (i.call_no = l.call_no or (i.call_no is null and l.call_no is null)))"_s},
            {"the call number's scheme", u"select count(*) from lend_hist l where l.call_no is not null and not exists (select 1 from call_no_lst c "
                                        "where c.marc_rec_no = l.marc_rec_no_f and c.call_no = l.call_no and c.cls_id = l.cls_id)"_s},
            {"a reader registered and not removed",
             u"select count(*) from lend_hist l where not exists (select 1 from reader r where r.cert_id = l.cert_id_f and "
              "(r.redr_reg_day is null or r.redr_reg_day <= substr(l.lend_date,1,10)) and (r.redr_del_day is null or substr(l.lend_date,1,10) <= r.redr_del_day))"_s},
            {"returned after lent", u"select count(*) from lend_hist where ret_date <= lend_date"_s},
            {"lent at a circulation desk", u"select count(*) from lend_hist where location_f not in (select location from location_sort where oper_type = '3')"_s},
            {"one loan of a copy at a time",
             u"select count(*) from lend_hist a, lend_hist b where a.prop_no_f = b.prop_no_f and a.lend_date < b.lend_date "
              "and (a.ret_date is null or a.ret_date > b.lend_date)"_s},
            {"current loans are open history rows",
             u"select count(*) from lend_lst l where not exists (select 1 from lend_hist h where h.prop_no_f = l.prop_no and h.cert_id_f = l.cert_id "
              "and h.lend_date = l.lend_date and h.ret_date is null)"_s},
            {"open history rows are current loans", u"select count(*) from lend_hist h where h.ret_date is null and not exists (select 1 from lend_lst l where l.prop_no = h.prop_no_f)"_s},
            {"lent copies are flagged", u"select count(*) from item where book_lend_flag = '1' and prop_no not in (select prop_no from lend_lst)"_s},
            {"flagged copies are lent", u"select count(*) from lend_lst l, item i where i.prop_no = l.prop_no and (i.book_lend_flag <> '1' or i.book_stat_code not in ('41', '43'))"_s},
            {"rules and workers", u"select count(*) from lend_hist where rule_no_f not in (select rule_no from circ_rule) "
                                  "or resp_wkr not in (select wkr_no from lib_worker) or ret_wkr not in (select wkr_no from lib_worker)"_s},
            {"lending times", dateForm(u"lend_hist"_s, u"lend_date"_s, 18)},
            {"return times", dateForm(u"lend_hist"_s, u"ret_date"_s, 18)},
            {"history of the five years and this one", u"select count(*) from lend_hist where lend_date < '2019-01-01' or lend_date > '2024-06-3024:00:00'"_s},
        });
    }
    void loans() { noViolations(); }

    // The deliberate edge rows.
    void edges_data()
    {
        // Several of these rows are the ones that the relation checks excuse, such as the unlisted
        // language and country, so the two sides have to change together. The shared call number
        // is looked for with a "less than" on the record numbers, which keeps a record from
        // pairing with itself and counts each pair once.
        addChecks({
            {"a record without document type", u"select count(*) from marc where doc_type_code is null"_s},
            {"an unknown language", u"select count(*) from marc where lang_code = 'KOR'"_s},
            {"an unknown country", u"select count(*) from marc where country_code = 'KR'"_s},
            {"language codes in small letters", u"select count(*) from marc where lang_code = 'chi'"_s},
            {"a record without state", u"select count(*) from marc where marc_use_flag is null"_s},
            {"two records with one call number", u"select count(*) from call_no_lst a, call_no_lst b where a.call_no = b.call_no and a.marc_rec_no < b.marc_rec_no"_s},
            {"copies without call number", u"select count(*) from indi_acct where call_no is null"_s},
            {"copies without holding location", u"select count(*) from indi_acct where dis_location is null"_s},
            {"copies without price", u"select count(*) from indi_acct where price is null"_s},
            {"circulation copies accessioned on another day", u"select count(*) from item i, indi_acct a where a.prop_no = i.prop_no and a.in_date <> i.in_date"_s},
            {"a unit typed as a blank", u"select count(*) from reader where dept = ' '"_s},
            {"cancelled readers", u"select count(*) from reader where redr_flag = '0'"_s},
            {"readers without registration", u"select count(*) from reader where redr_reg_day is null"_s},
            {"a lost card and its successor", u"select count(*) from reader_cert where cert_flag = '2'"_s},
            {"current loans", u"select count(*) from lend_lst"_s},
            {"new copies without holding location", u"select count(*) from indi_acct where chk_batch_no is not null and dis_location is null"_s},
            {"new copies without call number", u"select count(*) from indi_acct where chk_batch_no is not null and call_no is null"_s},
        }, {DemoSize::Tiny, DemoSize::Small});
    }
    // A count of zero fails here, so demo data that is tidied until it has no odd rows breaks this
    // test even when every relation still holds.
    void edges() { countIs(-1); }

    // What five years of circulation look like, once there are enough loans to tell.
    void circulationShape_data()
    {
        // The queries on dual turn a condition into a count: its single row survives when the
        // condition is true, giving 1, and otherwise the count is 0 and the check fails. If the
        // average call number had 3 loans, for instance, the busiest would need more than 30. The
        // time of day starts at character 11 because no space follows the date, and the month is
        // characters 6 and 7.
        addChecks({
            {"returns at midnight", u"select count(*) from lend_hist where substr(ret_date,11) = '00:00:00'"_s},
            {"returns at the last second", u"select count(*) from lend_hist where substr(ret_date,11) = '23:59:59'"_s},
            {"returns on the day of the loan", u"select count(*) from lend_hist where substr(ret_date,1,10) = substr(lend_date,1,10)"_s},
            {"copy, entrusted and reservation loans", u"select count(*) from dual where exists (select 1 from lend_hist where copy_flag = '1') "
                                                      "and exists (select 1 from lend_hist where rele_flag = '1') and exists (select 1 from lend_hist where preg_flag = '1')"_s},
            {"renewed and overdue loans", u"select count(*) from dual where exists (select 1 from lend_hist where renew_times > 0) "
                                          "and exists (select 1 from lend_hist where excd_days > 0)"_s},
            {"terms busier than holidays", u"select count(*) from dual where (select count(*) from lend_hist where substr(lend_date,6,2) = '03') "
                                           "> 2 * (select count(*) from lend_hist where substr(lend_date,6,2) = '02')"_s},
            {"a few records lent often", u"select count(*) from dual where (select max(total_circ_times) from call_no_lst) "
                                         "> 10 * (select avg(total_circ_times) from call_no_lst)"_s},
            {"every reader type and desk", u"select count(*) from (select count(distinct r.redr_type_code) as t, count(distinct h.location_f) as d "
                                           "from lend_hist h, reader r where r.cert_id = h.cert_id_f) x where t >= 5 and d >= 5"_s},
        }, {DemoSize::Small});
    }
    // Expects a row from each query; the combined conditions yield at most one, so one missing
    // kind of loan is enough to fail them.
    void circulationShape() { countIs(-1); }

    // The intake detail's months: several workers and hand-over batches, beside copies that
    // came in without one.
    void intakeShape_data()
    {
        // Months are the first seven characters of the intake date. Counting distinct hand-overs
        // passes over nulls, so copies without one do not count as a second batch in their month.
        // The thresholds ask for one such month at least, not for every month to look like this.
        addChecks({
            {"a month taken in by three workers", u"select count(*) from (select substr(in_date,1,7) as m from indi_acct "
                                                  "group by substr(in_date,1,7) having count(distinct resp_wkr) >= 3) x"_s},
            {"a month of two hand-overs", u"select count(*) from (select substr(in_date,1,7) as m from indi_acct "
                                          "group by substr(in_date,1,7) having count(distinct move_batch) >= 2) x"_s},
            {"copies without hand-over", u"select count(*) from indi_acct where move_batch is null"_s},
        }, {DemoSize::Small});
    }
    void intakeShape() { countIs(-1); }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for Q_OBJECT
// to link; the name of that include follows the name of this source file.
RAVSTAT_TEST(TestDemoHoldings);
#include "tst_db_demo_holdings.moc"
