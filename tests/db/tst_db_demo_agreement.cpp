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

// The batches' accepted volumes (`accepted`), those of them that enter the property accounts
// (`property`: all but the items taken in without property numbers) and the copies they
// registered (`registered`), with their dates.
const QString kBatchVolumes =
    u"select c.chk_batch_no, c.chk_batch_date, (select coalesce(sum(o.chk_set_qty * o.chk_vol_qty), 0) from order_check o "
    "where o.chk_batch_no = c.chk_batch_no) accepted, (select coalesce(sum(o.chk_set_qty * o.chk_vol_qty), 0) from order_check o "
    "where o.chk_batch_no = c.chk_batch_no and not exists (select 1 from bk_prsn_exch_lst g where g.asord_no = o.asord_no)) property, "
    "(select count(*) from indi_acct a where a.chk_batch_no = c.chk_batch_no) registered from check_acct c"_s;

// The days of the workload's year where the staff's recorded `job` differs from the count of
// the rows of `table` by the day of `column`: either way round.
QString workloadFollows(const QString &job, const QString &table, const QString &column, const QString &condition)
{
    const QString from = u"(select min(oper_date) from wkr_job_qty where job_type = '%1')"_s.arg(job);
    return u"select (select count(*) from (select substr(%3, 1, 10) d, count(*) n from %2 where %4 %3 >= %5 group by substr(%3, 1, 10)) t "
           "where t.n <> coalesce((select sum(w.volume) from wkr_job_qty w where w.job_type = '%1' and w.oper_date = t.d), 0)) "
           "+ (select count(*) from wkr_job_qty w where w.job_type = '%1' and not exists (select 1 from %2 where %4 substr(%3, 1, 10) = w.oper_date))"_s
        .arg(job, table, column, condition, from);
}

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
            {"lost vendor's lines outstanding", u"select count(*) from order_record where publ_code = 'P009' "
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

    // What a batch accepted it registered as copies, but a batch of the last two weeks may still
    // have its copies in processing; the items taken in without property numbers register none.
    void acceptedRegistered_data()
    {
        addChecks({
            {"a copy of a batch not on record", u"select count(*) from indi_acct where chk_batch_no is not null "
                                                "and chk_batch_no not in (select chk_batch_no from check_acct)"_s},
            {"a batch registering more than it accepted", u"select count(*) from ("_s + kBatchVolumes + u") b where registered > accepted"_s},
            {"an older batch not registering its volumes",
             u"select count(*) from ("_s + kBatchVolumes + u") b where chk_batch_date <= '2024-06-16' and registered <> property"_s},
        });
    }
    void acceptedRegistered() { countIs(false); }

    // A library of some size registers four in five of the volumes accepted, the rest being items
    // without property numbers and the newest batches (in the tiny one the items outweigh).
    void registeredShare_data()
    {
        addChecks({{"less than four in five accepted volumes registered",
                    u"select case when 5 * sum(registered) >= 4 * sum(accepted) then 0 else 1 end from ("_s + kBatchVolumes + u") b"_s}},
                  {DemoSize::Small});
    }
    void registeredShare() { countIs(false); }

    // A batch's amount paid is its list value at its discount, its copies' net prices the same,
    // and its invoices (dated) add up to what it paid; an invoice over several batches to theirs.
    void settlement_data()
    {
        addChecks({
            {"paid is the lines at the discount",
             u"select count(*) from check_acct c where c.discount is not null and exists (select 1 from order_check o where o.chk_batch_no = c.chk_batch_no) "
             "and abs(c.real_pay_amt - round(c.discount * (select sum(o.price * o.chk_set_qty) from order_check o where o.chk_batch_no = c.chk_batch_no), 2)) > 0.001"_s},
            {"net price at the batch's discount",
             u"select count(*) from indi_acct a, check_acct c where c.chk_batch_no = a.chk_batch_no and a.price is not null "
             "and (a.real_price is null or abs(a.real_price - round(a.price * c.discount, 2)) > 0.001)"_s},
            {"a bought copy without net price", u"select count(*) from indi_acct where get_mode_code = '01' and price is not null and real_price is null"_s},
            {"copies at their lines' price",
             u"select count(*) from ("_s + kBatchVolumes
                 + u") b where registered = property and registered > 0 and abs((select sum(a.price) from indi_acct a where a.chk_batch_no = b.chk_batch_no) "
                   "- (select sum(o.price * o.chk_set_qty) from order_check o where o.chk_batch_no = b.chk_batch_no and not exists "
                   "(select 1 from bk_prsn_exch_lst g where g.asord_no = o.asord_no))) > 0.001"_s},
            {"invoices add up to the batch",
             u"select count(*) from check_acct c where exists (select 1 from batch_invo b where b.chk_batch_no = c.chk_batch_no) and abs(c.real_pay_amt - "
             "(select sum(i.invo_amt) from batch_invo b, invo i where i.invo_no = b.invo_no and i.invo_code = b.invo_code and b.chk_batch_no = c.chk_batch_no)) > 0.001"_s},
            {"an invoice without date", u"select count(*) from invo where invo_date is null"_s},
            {"an invoice over batches adds up to them",
             u"select count(*) from chk_batch_invo i where abs(i.invo_amt - (select sum(c.real_pay_amt) from check_acct c where c.chk_batch_no in "
             "(select x.chk_batch_no from chk_batch_invo x where x.invo_no = i.invo_no))) > 0.001"_s},
        });
    }
    void settlement() { countIs(false); }

    // Copies come in after their order; a title's copies share one price but where a later
    // purchase brought it at a new one, or the volumes of a set share the set's price.
    void copiesAndOrders_data()
    {
        addChecks({
            {"a copy before its order", u"select count(*) from indi_acct a, order_record o where o.asord_no = a.asord_no and a.in_date < o.ord_date"_s},
            {"a title at several prices but its later purchases",
             u"select count(*) from (select marc_rec_no from indi_acct where chk_batch_no is null or chk_batch_no not like 'RJ%' "
             "group by marc_rec_no having count(distinct price) > 1) t"_s},
        });
    }
    void copiesAndOrders() { countIs(false); }

    // The workload sheet counts the desks' loans, returns and renewals of each day; the log
    // holds an entry of every kind, one for each loan and return of its year.
    void workAndLog_data()
    {
        addChecks({
            {"loans recorded as worked", workloadFollows(u"401"_s, u"lend_hist"_s, u"lend_date"_s, QString())},
            {"returns recorded as worked", workloadFollows(u"402"_s, u"lend_hist"_s, u"ret_date"_s, QString())},
            {"renewals recorded as worked", workloadFollows(u"403"_s, u"log_detl"_s, u"log_date"_s, u"log_type = '41003' and"_s)},
            {"a kind of operation never logged", u"select count(*) from log_type t where not exists (select 1 from log_detl g where g.log_type = t.log_type)"_s},
            {"a loan of the log's year not logged",
             u"select count(*) from lend_hist h where h.lend_date >= (select min(oper_date) from wkr_job_qty) and not exists "
             "(select 1 from log_detl g where g.log_type = '41001' and g.prop_no = h.prop_no_f and g.cert_id = h.cert_id_f and g.log_date = substr(h.lend_date, 1, 10))"_s},
        });
    }
    void workAndLog() { countIs(false); }

    // Only a lendable copy is out on loan, and every code stored has its name but the vendor
    // kept nameless for the source statistics (compensation type 4 is the information windows'
    // pre-processing, of a compensation still waiting).
    void loansAndCodes_data()
    {
        addChecks({
            {"a current loan of a copy not lendable", u"select count(*) from lend_lst l, item i where i.prop_no = l.prop_no and i.book_stat_code <> '41'"_s},
            {"a location without name", u"select count(*) from indi_acct where dis_location not in (select location from location_lst)"_s},
            {"a payment item without name", u"select count(*) from deposit_account_lst where payment_item not in "
                                            "('0','1','2','3','4','5','6','7','8','9','A','B')"_s},
            {"a compensation done of a type without name", u"select count(*) from lost_recoup_lst where recoup_type not in ('1','2','3') "
                                                           "and (recoup_type <> '4' or recoup_flag <> '0')"_s},
            {"a vendor without name but P009",
             u"select count(*) from (select publ_code from order_record union select publ_code from check_acct) v "
             "where v.publ_code not in (select publ_code from publish_busi) and v.publ_code <> 'P009'"_s},
        });
    }
    void loansAndCodes() { countIs(false); }
};

RAVSTAT_TEST(TestDemoAgreement);
#include "tst_db_demo_agreement.moc"
