// The demo library's rows agree with each other as a library's would: what the acquisitions,
// property-account and ranking windows put side by side (orders and their acceptances,
// batches and their copies, credit totals and their entries, the display items the windows
// read by position) tells one story. Each query counts the rows that break one relation, at
// the sizes tiny and small, on both engines.

#include "DemoChecks.h"

#include "support/TestMain.h"

#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;
using db::demo::DemoSize;

namespace {

// The display item in row `row` (from 0, in group order) of every MARC type: the count of
// types whose row does not carry the name.
QString displayRow(int row, const QString &name)
{
    return u"select count(*) from (select distinct marc_type_id from marc_idx_para) t where not exists "
           "(select 1 from marc_idx_para p where p.marc_type_id = t.marc_type_id and p.use_type = '1' "
           "and p.marc_idx_grp_name = '%2' and (select count(*) from marc_idx_para q where "
           "q.marc_type_id = p.marc_type_id and q.use_type = '1' and q.marc_idx_grp < p.marc_idx_grp) = %1)"_s
        .arg(row)
        .arg(name);
}

// The batches of the range lists: their serial starts with their class's batch prefix.
const QString kRangeBatches =
    u"select c.chk_batch_no from check_acct c, max_number n where n.class_type_code = c.class_type_code "
    "and substr(c.chk_year_batch, 1, length(n.check_batch_prefix)) = n.check_batch_prefix"_s;

} // namespace

class TestDemoAgreement : public QObject
{
    Q_OBJECT

    DemoLibraries m_libraries{5};

    void countIs(bool some) { m_libraries.verifyCount(some ? -1 : 0); }

private slots:
    // The windows take an item from a fixed row of the display items: the responsibility from
    // row 2, every ISBN from row 4, the class numbers from row 7, the publisher from row 8 and
    // the year from row 10.
    void displayItems_data()
    {
        addChecks({
            {"row 2 responsibility", displayRow(2, u"责任者"_s)},
            {"row 4 ISBN", displayRow(4, u"ISBN"_s)},
            {"row 7 class numbers", displayRow(7, u"分类号"_s)},
            {"row 8 publisher", displayRow(8, u"出版社"_s)},
            {"row 10 year", displayRow(10, u"出版年"_s)},
        });
    }
    void displayItems() { countIs(false); }

    void orders_data()
    {
        addChecks({
            {"accepted before ordered",
             u"select count(*) from order_check o, order_record r, check_acct c where r.asord_no = o.asord_no "
             "and c.chk_batch_no = o.chk_batch_no and c.chk_batch_date < r.ord_date"_s},
            // the arrival cycle counts from the catalogue's orders
            {"accepted before the last order of the catalogue",
             u"select count(*) from order_check o, order_record r, check_acct c where r.asord_no = o.asord_no "
             "and c.chk_batch_no = o.chk_batch_no and c.chk_batch_date < (select max(x.ord_date) from order_record x "
             "where x.asord_cata_no = r.asord_cata_no and x.publ_code = r.publ_code)"_s},
            {"accepted after the anchor", u"select count(*) from check_acct where chk_batch_date > '2024-06-30'"_s},
            {"sent lines all arrived", u"select count(*) from order_record where finish_flag = '1' "
                                       "and alr_arri_set_qty >= order_set_qty"_s},
            {"partly accepted lines all arrived", u"select count(*) from order_record where finish_flag = '4' "
                                                  "and alr_arri_set_qty >= order_set_qty"_s},
            {"accepted lines not all arrived", u"select count(*) from order_record where finish_flag = '2' "
                                               "and alr_arri_set_qty <> order_set_qty"_s},
            {"arrived sets are the accepted sets",
             u"select count(*) from order_record r where r.alr_arri_set_qty <> coalesce((select sum(o.chk_set_qty) "
             "from order_check o where o.asord_no = r.asord_no), 0)"_s},
        });
    }
    void orders() { countIs(false); }

    // The overdue list of the lost vendor shows outstanding sets and their value.
    void outstanding_data()
    {
        addChecks({
            {"lost vendor's lines outstanding", u"select count(*) from order_record where publ_code = 'P099' "
                                                "and finish_flag = '1' and alr_arri_set_qty < order_set_qty and price > 0"_s},
            {"partly arrived lines", u"select count(*) from order_record where finish_flag = '4' "
                                     "and alr_arri_set_qty < order_set_qty"_s},
        });
    }
    void outstanding() { countIs(true); }

    void batchCopies_data()
    {
        addChecks({
            {"range batch without copies", u"select count(*) from ("_s + kRangeBatches
                                               + u") b where not exists (select 1 from indi_acct a where a.chk_batch_no = b.chk_batch_no)"_s},
            {"copies of a range batch are its accepted volumes",
             u"select count(*) from ("_s + kRangeBatches
                 + u") b where (select count(*) from indi_acct a where a.chk_batch_no = b.chk_batch_no) <> "
                   "(select coalesce(sum(o.chk_set_qty * o.chk_vol_qty), 0) from order_check o where o.chk_batch_no = b.chk_batch_no)"_s},
            {"copies of a range batch under their class's prefix",
             u"select count(*) from indi_acct a, check_acct c, max_number n where a.chk_batch_no = c.chk_batch_no "
             "and n.class_type_code = c.class_type_code and c.chk_batch_no in ("_s
                 + kRangeBatches + u") and substr(a.prop_no, 1, 1) <> trim(n.prop_prefix)"_s},
            {"copies of a range batch are of its accepted lines",
             u"select count(*) from indi_acct a where a.chk_batch_no in ("_s + kRangeBatches
                 + u") and not exists (select 1 from order_check o where o.chk_batch_no = a.chk_batch_no "
                   "and o.asord_no = a.asord_no and o.marc_rec_no = a.marc_rec_no)"_s},
            {"copies registered on their batch's day",
             u"select count(*) from indi_acct a, check_acct c where a.chk_batch_no = c.chk_batch_no and c.chk_batch_no in ("_s
                 + kRangeBatches + u") and a.in_date <> c.chk_batch_date"_s},
        });
    }
    void batchCopies() { countIs(false); }

    // Total: the points earned; remaining: what the entries leave; used: their deductions.
    void credits_data()
    {
        addChecks({
            {"remaining points are the entries' sum",
             u"select count(*) from reader r where r.credit_num <> coalesce((select sum(d.credit_num) "
             "from reader_credit_detl d where d.cert_id = r.cert_id), 0)"_s},
            {"total points are the entries earned",
             u"select count(*) from reader r where r.credit_total_num <> coalesce((select sum(d.credit_num) "
             "from reader_credit_detl d where d.cert_id = r.cert_id and d.credit_num > 0), 0)"_s},
        });
    }
    void credits() { countIs(false); }
};

RAVSTAT_TEST(TestDemoAgreement);
#include "tst_db_demo_agreement.moc"
