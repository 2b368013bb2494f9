/*
 * Generates the tiny demo library and checks its rows by SQL, on each engine that testEngines()
 * lists. Most tests read one library per engine, which library() makes at first use and keeps for
 * the later tests, so they must only read it. The relation tests share one pattern: a _data slot
 * lists queries through addViolationRows(), and its slot calls checkViolations(), which wants 0
 * from each. Determinism and workstations need libraries of their own and call generated()
 * directly.
 */
#include "DbTestSupport.h"

#include "db/demo/DemoGenerator.h"
#include "support/TestMain.h"

#include <QTest>

#include <map>

using namespace ravstat::test;
using namespace Qt::StringLiterals;
using db::demo::DemoOptions;

namespace {

// Fixed options make every run comparable. Several expectations rest on them: the closing years
// end in 2024 because of the anchor, and three workstations are expected because test-host is not
// one of the demo's two. A change here has to be carried into those numbers.
DemoOptions tinyOptions()
{
    DemoOptions options;
    options.size = db::demo::DemoSize::Tiny;
    options.seed = 7;
    options.anchor = QDate(2024, 6, 30);
    options.workstation = u"test-host"_s;
    return options;
}

// Hands the generator the database just as openFreshDatabase() returns it; unlike
// openSchemaDatabase(), no schema is installed here first. The caller owns the result, and nullptr
// means that either opening or generating failed.
std::unique_ptr<Database> generated(Engine engine, const DemoOptions &options)
{
    auto db = openFreshDatabase(engine);
    if (!db)
        return nullptr;
    QString error;
    if (!db::demo::generateDemoLibrary(*db, options, &error)) {
        qWarning("demo: %s", qPrintable(error));
        return nullptr;
    }
    return db;
}

// The rows of a table in their stored order or the order given, numbers written alike on
// both engines.
QStringList dump(Database &db, const QString &table, const QString &order = QString())
{
    // Each row becomes one line of text, so that two libraries can be compared as plain string
    // lists. A query that fails gives the server's error text as its single line.
    QStringList lines;
    const auto rows = db.createDynaset(u"select * from "_s + table + (order.isEmpty() ? QString() : u" order by "_s + order));
    if (!rows) {
        lines << db.lastServerErrText();
        return lines;
    }
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext()) {
        QStringList cells;
        for (int i = 0; i < rows->fieldCount(); ++i) {
            // The engines may return the same number as an integer or as a double, so these types
            // all go through one format: 3 and 3.0 both become "3", and 12.50 becomes "12.5".
            // Twelve significant digits are kept, so a difference beyond them does not show. A
            // null is written as NULL to keep it apart from an empty text.
            const QVariant value = rows->value(i);
            if (value.isNull())
                cells << u"NULL"_s;
            else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong
                     || value.typeId() == QMetaType::Int)
                cells << QString::number(value.toDouble(), 'g', 12);
            else
                cells << value.toString();
        }
        // The table name in front tells which table a differing line came from, once dumpAll() has
        // put all tables into one list.
        lines << table + u": "_s + cells.join(u'|');
    }
    return lines;
}

// Flattens the listed tables into one list, in a fixed sequence, for deterministic() to compare. A
// table that is not named here is not covered by that test.
QStringList dumpAll(Database &db)
{
    QStringList lines;
    // These tables are read without an order by, so the comparison also covers the order in which
    // their rows come back.
    for (const QString &table : {u"sys_comm_para"_s, u"lib_worker"_s, u"user_comp_lst"_s, u"loca_comp_lst"_s,
                                 u"msg_mst"_s, u"location_sort"_s, u"circ_rule"_s, u"close_day"_s,
                                 u"publish_busi"_s, u"money_type"_s, u"marc_idx_para"_s, u"pytable"_s,
                                 u"stat_type_detl"_s, u"stat_cls_comp"_s})
        lines << dump(db, table);
    // The large tables, whose stored order the server may change.
    for (const auto &[table, order] : {std::pair{u"marc"_s, u"marc_rec_no"_s}, {u"call_no_lst"_s, u"marc_rec_no, call_no"_s},
                                       {u"indi_acct"_s, u"prop_no"_s}, {u"item"_s, u"prop_no"_s},
                                       {u"reader"_s, u"cert_id"_s}, {u"reader_cert"_s, u"redr_cert_id"_s},
                                       {u"tmp_itemlist"_s, u"itemtype, itemcontent"_s},
                                       {u"lend_hist"_s, u"lend_date, prop_no_f"_s}, {u"lend_lst"_s, u"prop_no"_s}})
        lines << dump(db, table, order);
    return lines;
}

// Violation counts: each query counts the rows that break one relation.
void addViolationRows(const QList<QPair<const char *, QString>> &checks)
{
    // The column names and types must match the QFETCH lines of checkViolations(). Each query has
    // to return a single number that is 0 when the relation holds; a fact that must be present is
    // therefore written as a difference, such as 1 - count(*).
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QString>("violations");
    for (Engine engine : testEngines()) {
        for (const auto &check : checks)
            QTest::addRow("%s: %s", engineName(engine), check.first) << engine << check.second;
    }
}

} // namespace

class TestDbDemo : public QObject
{
    Q_OBJECT

    std::map<Engine, std::unique_ptr<Database>> m_libraries;

    // The map owns the library, and the pointer stays valid as long as the test object lives. If
    // generating fails, the entry stays null, so the next test that asks tries again and each
    // caller has to check the result.
    Database *library(Engine engine)
    {
        auto &db = m_libraries[engine];
        if (!db)
            db = generated(engine, tinyOptions());
        return db.get();
    }

    // Declared outside the slots, so QTest does not run it as a test of its own; it reads the data
    // row of the slot that calls it. A failing QVERIFY or QCOMPARE returns from this function
    // only, which is why the callers do nothing after it. A query that cannot run fails too, since
    // countOf() then gives -1, not 0.
    void checkViolations()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, violations);
        Database *db = library(engine);
        QVERIFY(db);
        QCOMPARE(countOf(*db, violations), 0);
    }

private slots:
    // Row counts of the tables of system, codes and templates, as the demo's description
    // lists them.
    void rowCounts_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        // Some counts follow from others and from tinyOptions(). The two demo workstations and
        // test-host make 3 in loca_comp_lst; eight of the nine workers are bound to each, which
        // makes 8 * 3 = 24 in user_comp_lst. The 0 for login_log also shows that the table exists,
        // as a missing one would give -1.
        const QList<QPair<const char *, int>> counts = {
            {"sys_comm_para", 10}, {"lib_worker", 9}, {"user_auth_lst", 9},
            {"loca_comp_lst", 3}, {"user_comp_lst", 24}, {"login_log", 0},
            {"msg_mst", 31}, {"log_type", 11}, {"job_type", 22},
            {"location_lst", 10}, {"location_sort", 24}, {"campus", 3}, {"loca_group", 4},
            {"branch", 3}, {"department", 6}, {"reader_type", 6}, {"chilibclass", 25},
            {"doc_type_code", 8}, {"circ_rule", 3}, {"rule_comp", 3}, {"close_day", 12},
            {"open_time", 14}, {"publish_busi", 7}, {"publish_sort_wkr", 8}, {"money_type", 5},
            {"marc_idx_para", 76}, {"title_field", 6}, {"stopword", 4}, {"pytable", 45},
            {"word_lst", 21}, {"stat_type_code", 5}, {"stat_type_detl", 133},
            {"stat_cls_comp", 134},
        };
        for (Engine engine : testEngines()) {
            // The row name carries the engine, so a failure names both engine and table. The name
            // is turned into a QString because the column was declared with that type and QTest
            // checks it.
            for (const auto &c : counts)
                QTest::addRow("%s: %s", engineName(engine), c.first) << engine << QString::fromLatin1(c.first) << c.second;
        }
    }
    void rowCounts()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, table);
        QFETCH(int, count);
        Database *db = library(engine);
        QVERIFY(db);
        QCOMPARE(countOf(*db, u"select count(*) from "_s + table), count);
    }

    // Same options, same rows in the same order: twice on one engine, and across engines.
    void deterministic_data() { addEngineRows(); }
    void deterministic()
    {
        // Compares a second library made from the same options with the shared one. On Postgres
        // the shared library is also held against the SQLite one; the SQLite row covers repetition
        // on its own engine.
        QFETCH(Engine, engine);
        auto again = generated(engine, tinyOptions());
        QVERIFY(again);
        Database *first = library(engine);
        QVERIFY(first);
        const QStringList expected = dumpAll(*first);
        QCOMPARE(dumpAll(*again), expected);
        if (engine == Engine::Postgres) {
            Database *sqlite = library(Engine::Sqlite);
            QVERIFY(sqlite);
            QCOMPARE(expected, dumpAll(*sqlite));
        }
    }

    // Every worker's password is the digest of the demo password (md5sum of its bytes: seven
    // letters and digits, a standard tail); the host joins the two demo workstations unless
    // it is one of them.
    void workersAndWorkstations_data()
    {
        // Both rows give the workstation in lower case and expect upper case. test-host is new and
        // becomes a third station, while demo-pc matches the existing DEMO-PC and adds none.
        QTest::addColumn<QString>("workstation");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<QString>("stations");
        QTest::newRow("default password, own host") << u"test-host"_s << u"demo123"_s
            << u"62CC2D8B4BF2D8728120D052163A77DF"_s << u"DEMO-EAST,DEMO-PC,TEST-HOST"_s;
        QTest::newRow("other password, demo host") << u"demo-pc"_s << u"secret9"_s
            << u"69BD6D5CE8A549832CE03561A32FEFE2"_s << u"DEMO-EAST,DEMO-PC"_s;
    }
    void workersAndWorkstations()
    {
        QFETCH(QString, workstation);
        QFETCH(QString, password);
        QFETCH(QString, digest);
        QFETCH(QString, stations);
        // The options differ from tinyOptions(), so this test generates its own library and leaves
        // the shared ones alone. It runs on SQLite only.
        DemoOptions options = tinyOptions();
        options.workstation = workstation;
        options.password = password;
        auto db = generated(Engine::Sqlite, options);
        QVERIFY(db);
        // Nine is the full number of lib_worker rows that rowCounts() expects, so a single worker
        // with another digest fails the test.
        QCOMPARE(countOf(*db, u"select count(*) from lib_worker where password = '%1'"_s.arg(digest)), 9);
        QStringList names;
        const auto rows = db->createDynaset(u"select comp_name from loca_comp_lst order by comp_name"_s);
        QVERIFY(rows);
        for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
            names << rows->value(0).toString();
        QCOMPARE(names.join(u','), stations);
        // Eight workers are bound to every workstation; ROOT has no bindings, as staffAndRights()
        // checks. That makes 24 rows for three stations and 16 for two.
        const int bound = 8 * names.size();
        QCOMPARE(countOf(*db, u"select count(*) from user_comp_lst"_s), bound);
    }

    void codesExist_data()
    {
        // With "not in", a null code is not counted, because the comparison yields null rather
        // than true; a null inside the subselect would likewise keep any row from being counted.
        // The desk locations use "not exists" instead, so a null lending, return or fine location
        // does count as a violation. The '*' in a rule combination is let through before the
        // lookup. The periodical types compare two conditions: a row counts when just one of them
        // is true.
        addViolationRows({
            {"location group", u"select count(*) from location_lst where group_id not in (select group_id from loca_group)"_s},
            {"location branch", u"select count(*) from location_lst where branch_id not in (select branch_id from branch)"_s},
            // 04 is the gift and exchange property, never a campus.
            {"location campus", u"select count(*) from location_lst where location_property <> '04' and location_property not in (select campus_code from campus)"_s},
            {"desk locations", u"select count(*) from location_lst l where not exists (select 1 from location_lst d where d.location = l.lend_location) or not exists (select 1 from location_lst d where d.location = l.ret_location) or not exists (select 1 from location_lst d where d.location = l.fine_location)"_s},
            {"location sort", u"select count(*) from location_sort where location not in (select location from location_lst)"_s},
            {"workstation location", u"select count(*) from loca_comp_lst where location not in (select location from location_lst)"_s},
            {"closing days", u"select count(*) from close_day where location not in (select location from location_lst)"_s},
            {"opening hours", u"select count(*) from open_time where location not in (select location from location_lst)"_s},
            {"rule of a combination", u"select count(*) from rule_comp where rule_no not in (select rule_no from circ_rule)"_s},
            {"combination location", u"select count(*) from rule_comp where loca_code_c <> '*' and loca_code_c not in (select location from location_lst)"_s},
            {"combination type", u"select count(*) from rule_comp where circ_type_code_c <> '*' and circ_type_code_c not in (select circ_type_code from circ_type_code)"_s},
            {"combination department", u"select count(*) from rule_comp where r_dep_id <> '*' and r_dep_id not in (select dep_id from department)"_s},
            {"group rule", u"select count(*) from group_rule_comp where r_group_id not in (select group_id from loca_group) or redr_type_code_r not in (select redr_type_code from reader_type) or circ_type_code_r not in (select circ_type_code from circ_type_code)"_s},
            {"circulation type sort", u"select count(*) from circ_type_sort where cls_id not in (select cls_id from classifica_code) or circ_type_code not in (select circ_type_code from circ_type_code)"_s},
            {"periodical publishers", u"select count(*) from publish_sort where publ_code not in (select publ_code from publish_busi)"_s},
            {"worker vendors", u"select count(*) from publish_sort_wkr where publ_code not in (select publ_code from publish_busi)"_s},
            {"periodical types", u"select count(*) from doc_type_code where (substr(doc_type_code,1,1) = '1') <> (doc_type_prop = '1')"_s},
            // the reader window's showcase: a header whose codes all have names, and a union card
            {"showcase reader", u"select 1 - count(*) from reader r where r.cert_id = 'R99999901' and r.code02 = 'TY99999901-' and r.redr_type_code in (select redr_type_code from reader_type) and r.lend_grd in (select lend_grd from lend_grd) and r.r_dep_id in (select dep_id from department)"_s},
        });
    }
    // The showcase query gives 1 when no reader fits and 0 when exactly one does, so an absent
    // showcase fails like any violation. Its "in" conditions need a value, so a null type, grade
    // or department fails it as well.
    void codesExist() { checkViolations(); }

    // Rights, bindings, vendors and rules must name workers that exist, and bindings must name
    // existing workstations too. The query on ROOT explains the factor of eight in the binding
    // counts. The upper case check matters because tinyOptions() passes test-host in lower case.
    void staffAndRights_data()
    {
        addViolationRows({
            {"rights", u"select count(*) from user_auth_lst where wkr_no not in (select wkr_no from lib_worker)"_s},
            {"bindings", u"select count(*) from user_comp_lst where wkr_no not in (select wkr_no from lib_worker) or comp_name not in (select comp_name from loca_comp_lst)"_s},
            {"administrator unbound", u"select count(*) from user_comp_lst where wkr_no = 'ROOT'"_s},
            {"vendor workers", u"select count(*) from publish_sort_wkr where wkr_no not in (select wkr_no from lib_worker)"_s},
            {"rule workers", u"select count(*) from circ_rule where resp_wkr not in (select wkr_no from lib_worker)"_s},
            {"worker flags", u"select count(*) from lib_worker where wkr_flag not in ('0', '1')"_s},
            {"workstations upper case", u"select count(*) from loca_comp_lst where comp_name <> upper(comp_name)"_s},
        });
    }
    void staffAndRights() { checkViolations(); }

    void templates_data()
    {
        // A range belongs to its class by template code and class code together, so both are
        // matched. A class code needs two characters or more and a digit in front: ':' follows '9'
        // in ASCII, so "12" passes, while "5" is too short and "A1" sorts behind the bound. A
        // range without a scheme is allowed.
        addViolationRows({
            {"ranges of a class", u"select count(*) from stat_cls_comp c where not exists (select 1 from stat_type_detl d where d.stat_type_code = c.stat_type_code and d.sub_stat_code = c.sub_stat_code)"_s},
            {"classes of a template", u"select count(*) from stat_type_detl where stat_type_code not in (select stat_type_code from stat_type_code)"_s},
            {"schemes", u"select count(*) from stat_cls_comp where cls_id is not null and cls_id not in (select cls_id from classifica_code)"_s},
            {"class codes", u"select count(*) from stat_type_detl where length(sub_stat_code) < 2 or sub_stat_code < '0' or sub_stat_code >= ':'"_s},
        });
    }
    void templates() { checkViolations(); }

    void propertyAccounts_data()
    {
        // An invoice is matched by number and code together. A currency in use must both exist and
        // carry the use flag '1'; a null currency is passed over. The last query is 0 for exactly
        // two distinct currencies: one gives 1, three give -1, and nulls do not enter the count.
        addViolationRows({
            {"invoices of a link", u"select count(*) from batch_invo b where not exists (select 1 from invo i where i.invo_no = b.invo_no and i.invo_code = b.invo_code)"_s},
            {"batches of a non-property item", u"select count(*) from bk_prsn_exch_lst a where not exists (select 1 from check_acct c where c.chk_batch_no = a.chk_batch_no)"_s},
            {"currencies in use", u"select count(*) from check_acct c where c.money_code is not null and not exists (select 1 from money_type m where m.money_code = c.money_code and m.code_use_flag = '1')"_s},
            {"two currencies", u"select 2 - count(distinct money_code) from check_acct"_s},
        });
    }
    void propertyAccounts() { checkViolations(); }

    // What the holdings list narrows copies by: shelf numbers only in rooms, order numbers of
    // the copy's own record, workspaces of existing records, and every kind present.
    void holdingsListDetails_data()
    {
        // The order check covers only copies without a batch number that do name an order, and the
        // order must belong to the same record as the copy. The last query adds up what is
        // lacking: a missing kind adds 1, and attachments and remarks add what they fall short of
        // four distinct values. Three remarks with everything else present give 1.
        addViolationRows({
            {"shelf numbers in rooms", u"select count(*) from indi_acct where shelf_no is not null and dis_location is null"_s},
            {"orders of the record", u"select count(*) from indi_acct a where a.chk_batch_no is null and a.asord_no is not null and not exists (select 1 from order_record o where o.asord_no = a.asord_no and o.marc_rec_no = a.marc_rec_no)"_s},
            {"workspace records", u"select count(*) from workspace_detl w where not exists (select 1 from marc m where m.marc_rec_no = w.marc_rec_no)"_s},
            {"every kind present", u"select (select case when count(*) > 0 then 0 else 1 end from indi_acct where shelf_no is not null) + (select 4 - count(distinct attachment) from indi_acct) + (select 4 - count(distinct remark) from indi_acct) + (select case when count(*) > 0 then 0 else 1 end from indi_acct a join order_record o on o.asord_no = a.asord_no) + (select case when count(*) > 0 then 0 else 1 end from workspace_detl)"_s},
        });
    }
    void holdingsListDetails() { checkViolations(); }

    void dates_data()
    {
        // %1 is the table and %2 the column, filled in at each place where it stands. The query
        // tests the shape only: 2024-06-30 passes and 2024-6-30 is counted for its nine
        // characters. With the year in the first four places, the range below can compare years as
        // text.
        const QString form = u"select count(*) from %1 where length(%2) <> 10 or substr(%2,5,1) <> '-' or substr(%2,8,1) <> '-'"_s;
        addViolationRows({
            {"closing start", form.arg(u"close_day"_s, u"close_bgn_day"_s)},
            {"closing end", form.arg(u"close_day"_s, u"close_end_day"_s)},
            {"rule registered", form.arg(u"circ_rule"_s, u"reg_day"_s)},
            {"rule updated", form.arg(u"circ_rule"_s, u"upt_day"_s)},
            // The history: 2019 to the anchor's year 2024.
            {"closing years", u"select count(*) from close_day where substr(close_bgn_day,1,4) < '2019' or substr(close_bgn_day,1,4) > '2024'"_s},
        });
    }
    void dates() { checkViolations(); }

    // No stored text is empty, and none starts or ends with a blank but the Western
    // property prefix, which keeps its trailing blank on purpose, and the units of a few
    // readers, typed as one blank. The pieces of MARC text are cut at any character, a
    // blank included.
    void storedTexts_data() { addEngineRows(); }
    void storedTexts()
    {
        QFETCH(Engine, engine);
        Database *db = library(engine);
        QVERIFY(db);
        // The text columns come from each engine's own catalogue, so a new table or column is
        // covered without a change here. SQLite reports the type as it was declared, hence the
        // pattern for VARCHAR with a length.
        const QString columnsSql = engine == Engine::Sqlite
            ? u"select m.name, p.name from sqlite_master m, pragma_table_info(m.name) p "
              "where m.type = 'table' and (upper(p.type) = 'TEXT' or upper(p.type) like 'VARCHAR%')"_s
            : u"select table_name, column_name from information_schema.columns "
              "where table_schema = 'public' and data_type in ('text', 'character varying')"_s;
        const auto columns = db->createDynaset(columnsSql);
        QVERIFY2(columns, qPrintable(db->lastServerErrText()));
        // Guards the loop below: a catalogue query that matched few or no columns would leave
        // little to check.
        QVERIFY(columns->recordCount() > 300);
        QStringList offending;
        for (columns->moveFirst(); !columns->isEof(); columns->moveNext()) {
            const QString table = columns->value(0).toString();
            const QString column = columns->value(1).toString();
            // Nulls are not counted, so a column may lack a value but not hold an empty one. A
            // query that fails gives -1 and puts its column on the list as well.
            const int bad = countOf(*db, u"select count(*) from %1 where length(%2) = 0 or substr(%2,1,1) = ' ' "
                                             "or substr(%2,length(%2),1) = ' '"_s.arg(table, column));
            if (bad != 0)
                offending << table + u'.' + column;
        }
        // The catalogue's order is not fixed, so the names are sorted before they are compared
        // with the expected list, which must itself stay in alphabetical order.
        offending.sort();
        offending.removeIf([](const QString &name) { return name.startsWith(u"marc_data.marc"); });
        // The comparison is exact in both directions: a further column fails the test, and so does
        // either of these two when it no longer holds such a text.
        QCOMPARE(offending, (QStringList{u"max_number.prop_prefix"_s, u"reader.dept"_s}));
    }

    // The pinyin tables read every character of the location and department names.
    void pinyinCoversNames_data() { addEngineRows(); }
    void pinyinCoversNames()
    {
        QFETCH(Engine, engine);
        Database *db = library(engine);
        QVERIFY(db);
        const auto names = db->createDynaset(
            u"select location_name from location_lst union all select dep_name from department"_s);
        QVERIFY(names);
        QStringList missing;
        for (names->moveFirst(); !names->isEof(); names->moveNext()) {
            // Looks up each character by itself. The loop goes by UTF-16 units, which fits
            // characters of the basic plane; one beyond it would be looked up as two halves.
            for (const QChar c : names->value(0).toString()) {
                if (countOf(*db, u"select count(*) from pytable where hz = '%1'"_s.arg(c)) < 1)
                    missing << c;
            }
        }
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the uncovered characters. The reading check after it relies on scalar() taking the first
        // row, here the one with the highest counts.
        QCOMPARE(missing, QStringList());
        // A character with two readings gives the one of these names first.
        QCOMPARE(scalar(*db, u"select py from pytable where hz = '藏' order by counts desc"_s), QVariant(u"cang"_s));
    }
};

// The include that follows brings in moc's output for this class; it is needed because the
// Q_OBJECT class is defined in a .cpp and not in a header.
RAVSTAT_TEST(TestDbDemo);
#include "tst_db_demo.moc"
