// The demo library's MARC text: every record reads back through the MARC reader with the
// values of its header columns, and the index terms follow the search groups.

#include "DbTestSupport.h"

#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/demo/DemoGenerator.h"
#include "marc/BMMarcField.h"
#include "marc/BMMarcIdxPara.h"
#include "marc/BMMarcItem.h"
#include "marc/BMMarcRead.h"
#include "platform/text/CodePage.h"
#include "support/DemoLibrary.h"
#include "support/TestMain.h"

#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// Both the queries below and the cleanup use the global g_oraDatabase, so a test calls this before
// anything else. The arguments are the same for each engine, and the fixed numbers asserted
// further down, such as 61 records, hold for this library only.
bool generateTiny(Engine engine)
{
    g_oraDatabase = openDemoLibrary(engine, db::demo::DemoSize::Tiny, 11);
    return g_oraDatabase != nullptr;
}

// Which MARC value repeats which header column, by marc_type.
struct Repeat
{
    // `types` is a set of one-letter marc_type values, matched with case: "C" and "c" are
    // different types with different fields. `column` must be one of the names listed in
    // recordsReadBack, and `specs` goes to BM_GetMarcValue as it stands.
    QString types, column, specs;
};

// A column may stand here more than once for a type, and then each place must hold the value: for
// "C" the author is expected both in 200f and in 701a.
const QList<Repeat> &repeats()
{
    static const QList<Repeat> list = {
        {u"CUcu"_s, u"marc_rec_no"_s, u"001"_s},
        {u"C"_s, u"m_title"_s, u"200a"_s},
        {u"C"_s, u"m_author"_s, u"200f"_s},
        {u"C"_s, u"m_author"_s, u"701a"_s},
        {u"C"_s, u"m_publisher"_s, u"210c"_s},
        {u"C"_s, u"m_pub_year"_s, u"210d"_s},
        {u"C"_s, u"m_isbn"_s, u"010a,011a"_s},
        {u"C"_s, u"m_classno"_s, u"690a"_s},
        {u"C"_s, u"lang_code"_s, u"101a"_s},
        {u"C"_s, u"country_code"_s, u"102a"_s},
        {u"c"_s, u"m_heading"_s, u"200a"_s},
        {u"U"_s, u"m_title"_s, u"245a"_s},
        {u"U"_s, u"m_author"_s, u"245c"_s},
        {u"U"_s, u"m_author"_s, u"100a"_s},
        {u"U"_s, u"m_publisher"_s, u"260b"_s},
        {u"U"_s, u"m_pub_year"_s, u"260c"_s},
        {u"U"_s, u"m_isbn"_s, u"020a,022a"_s},
        {u"U"_s, u"m_classno"_s, u"082a"_s},
        {u"u"_s, u"m_heading"_s, u"100a"_s},
    };
    return list;
}

} // namespace

class TestDemoMarc : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each data row, also after a failed one, so one engine's library is
    // gone before the next is opened.
    void cleanup() { g_oraDatabase.reset(); }

    void recordsReadBack_data() { addEngineRows(); }
    void recordsReadBack()
    {
        QFETCH(Engine, engine);
        QVERIFY(generateTiny(engine));
        const auto rows = g_oraDatabase->createDynaset(
            u"select marc_rec_no, marc_type, m_title, m_author, m_publisher, m_pub_year, m_isbn, m_classno, "
            "lang_code, country_code, m_heading from marc order by marc_rec_no"_s);
        QVERIFY(rows);
        // The same names in the same order as in the select above: the position of a name here is
        // the index passed to rows->value(), so the two lists must change together.
        const QStringList columns = {u"marc_rec_no"_s, u"marc_type"_s, u"m_title"_s, u"m_author"_s,
                                     u"m_publisher"_s, u"m_pub_year"_s, u"m_isbn"_s, u"m_classno"_s,
                                     u"lang_code"_s, u"country_code"_s, u"m_heading"_s};
        int records = 0;
        for (rows->moveFirst(); !rows->isEof(); rows->moveNext(), ++records) {
            const QString number = rows->value(0).toString();
            const QString type = rows->value(1).toString();
            const MarcRecord record = BM_ReadMarc(number);
            QCOMPARE(g_nRetCode, qint16(0));
            QVERIFY2(record.field_count > 1, qPrintable(number));
            // In the record leader, characters 0 to 4 give the whole length and characters 12 to
            // 16 the offset at which the data begins. An offset of 00205 with 300 of data must
            // therefore give 00505.
            QCOMPARE(record.leader.text().left(5).toInt(), int(record.leader.text().mid(12, 5).toInt() + record.data.size()));
            for (const Repeat &repeat : repeats()) {
                if (!repeat.types.contains(type))
                    continue;
                // A NULL column becomes an empty string, so for a record without an ISBN the
                // reader has to return nothing as well.
                const QString expected = rows->value(int(columns.indexOf(repeat.column))).toString();
                // The reset stands inside the loop so that each look-up starts from the same
                // state, whatever field the one before it read.
                BM_ResetFieldPos();
                QCOMPARE(BM_GetMarcValue(record, repeat.specs), expected);
            }
        }
        // The exact count also keeps the test from passing when the query returns no rows and the
        // loop never runs.
        QCOMPARE(records, 61); // with the showcase record of the book window
    }

    // The items that the windows read by position from the demo's display items give what
    // the windows head them with: responsibility, every ISBN, publisher, class numbers and
    // year, as the header columns of the book records hold them.
    void displayItems_data() { addEngineRows(); }
    void displayItems()
    {
        QFETCH(Engine, engine);
        QVERIFY(generateTiny(engine));
        // This has to follow the opening of the database and come before the first BM_GetMarcItem.
        QCOMPARE(BM_InitMarcIdxPara(), qint16(0));
        const auto rows = g_oraDatabase->createDynaset(
            u"select marc_rec_no, m_author, m_isbn, m_publisher, m_classno, m_pub_year from marc "
            "where marc_type in ('C', 'U') and doc_type_code in ('01', '02', '03') order by marc_rec_no"_s);
        QVERIFY(rows);
        // Item k of this list is compared with select column k + 1, since column 0 is the record
        // number: item 1 with m_author, 2 with m_isbn, 3 with m_publisher, 4 with m_classno and 8
        // with m_pub_year. A new item needs its column at the same place in the select.
        const QList<qint16> items = {1, 2, 3, 4, 8};
        int withIsbn = 0;
        for (rows->moveFirst(); !rows->isEof(); rows->moveNext()) {
            const MarcRecord record = BM_ReadMarc(rows->value(0).toString());
            for (qsizetype k = 0; k < items.size(); ++k)
                QCOMPARE(BM_GetMarcItem(record, items.at(k)), rows->value(int(k) + 1).toString());
            withIsbn += rows->value(2).isNull() ? 0 : 1;
        }
        // Two empty values compare as equal, so the ISBN comparison only means something if enough
        // records have one; at least 11 must.
        QVERIFY(withIsbn > 10);
    }

    void pieces_data() { addEngineRows(); }
    void pieces()
    {
        QFETCH(Engine, engine);
        QVERIFY(generateTiny(engine));
        platform::db::Database &db = *g_oraDatabase;
        QCOMPARE(countOf(db, u"select count(*) from marc m where not exists "
                              "(select 1 from marc_data d where d.marc_rec_no = m.marc_rec_no and d.data_serial = 1)"_s), 0);
        // Without a record long enough for a second piece, the last check of this test would have
        // nothing to look at.
        QVERIFY(countOf(db, u"select count(*) from marc_data where data_serial = 2"_s) > 0);
        // a piece is full unless it is the record's last
        QCOMPARE(countOf(db, u"select count(*) from marc_data where length(marc01) > 2000 or length(marc02) > 2000 "
                              "or length(marc03) > 2000 or (marc02 is not null and length(marc01) <> 2000) "
                              "or (marc03 is not null and length(marc02) <> 2000)"_s), 0);
        // A second piece may exist only if the first is full, that is three columns of 2000, or
        // 6000 characters. The null test is written out because length(NULL) <> 2000 is not true
        // in SQL and would let an empty marc03 through.
        QCOMPARE(countOf(db, u"select count(*) from marc_data d where d.data_serial = 2 and exists (select 1 from "
                              "marc_data e where e.marc_rec_no = d.marc_rec_no and e.data_serial = 1 and "
                              "(e.marc03 is null or length(e.marc03) <> 2000))"_s), 0);
    }

    void indexTerms_data() { addEngineRows(); }
    void indexTerms()
    {
        QFETCH(Engine, engine);
        QVERIFY(generateTiny(engine));
        platform::db::Database &db = *g_oraDatabase;
        // Titles are indexed whole and in capitals under group '02'. The comparison is for
        // equality, so a term cut short would be counted here as missing.
        QCOMPARE(countOf(db, u"select count(*) from marc m where m_title is not null and not exists (select 1 from "
                              "marc_idx i where i.marc_rec_no = m.marc_rec_no and i.marc_idx_grp = '02' "
                              "and i.marc_idx_cont = upper(m.m_title))"_s), 0);
        QCOMPARE(countOf(db, u"select count(*) from marc m where m_isbn is not null and not exists (select 1 from "
                              "marc_idx i where i.marc_rec_no = m.marc_rec_no and i.marc_idx_grp = '05' "
                              "and i.marc_idx_cont = m.m_isbn)"_s), 0);
        const auto terms = db.createDynaset(u"select marc_idx_cont from marc_idx"_s);
        QVERIFY(terms);
        QVERIFY(terms->recordCount() > 0);
        for (terms->moveFirst(); !terms->isEof(); terms->moveNext()) {
            const QString term = terms->value(0).toString();
            QCOMPARE(term, term.toUpper());
            // The limit applies to the GBK length, where a Chinese character takes two bytes: 60
            // is room for 30 of them. As titles are indexed whole, it bounds the demo's titles
            // too.
            QVERIFY2(platform::text::gbkLength(term) <= 60, qPrintable(term));
        }
    }
};

RAVSTAT_TEST(TestDemoMarc);
#include "tst_db_demo_marc.moc"
