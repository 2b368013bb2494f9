#pragma once

// A small collection whose holdings lists are worked out by hand in the tests.
//
//   record      type doc lang flag cata    cata_date   index entries
//   0000000001  C    01  chi  3    0001    2025-01-10  02 红楼梦, 05 9787020002207, 11 1996
//   0000000002  U    02  eng  1    0002    2025-02-10  02 THE ART, 05 0131103628, 05 101234567X, 11 2005
//   0000000003  C    01  chi  4    0001    2025-03-10  05 9791012345678, 11 2010
//
//   copy   record call no  bar   price real in_date     batch order move shelf  loc  cur  stat resp remark
//   A0001  1      I242/1   B001  10    8    2025-03-01  K1    O1    M1   S1-01  ZW01 ZW01 41   0001 O'Neil赠
//   A0002  1      I242/1   B002  10    -    2025-03-02  K1    O1    M1   S1-02  XW01 ZW01 38   0002 -
//   A0003  2      TP31/5   B003  20    15   2025-03-05  K2    O2    M2   S2-01  ZW01 XW01 3C   0001 -
//   A0004  3      TP39/2   B004  30    -    2025-04-01  -     -     -    -      ZW01 ZW01 33   0002 备注
//   A05    3      TP4/1    B005  5     -    2025-04-02  -     -     -    -      ZW01 ZW01 17   0002 -
//
// Batches: K1 of vendor P1 accepted 2025-03-01 (invoice N1, code IC1), K2 of P2 2025-03-05
// (N2, IC2). Order O2 in order catalogue C1. Workspace W1 holds record 3. Scheme 01 holds
// I242/1, scheme 02 TP31/5.

#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList holdingsListRows()
{
    QStringList sql;
    const QStringList records{u"0000000001|C|01|chi|3|0001|2025-01-10"_s, u"0000000002|U|02|eng|1|0002|2025-02-10"_s,
                              u"0000000003|C|01|chi|4|0001|2025-03-10"_s};
    for (const QString &line : records) {
        const QStringList f = line.split(u'|');
        sql << u"insert into marc (marc_rec_no, marc_type, doc_type_code, lang_code, marc_use_flag, cata_oper, "
               u"cata_date) values ('%1', '%2', '%3', '%4', '%5', '%6', '%7')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    }
    const QStringList entries{u"1|02|红楼梦"_s,       u"1|05|9787020002207"_s, u"1|11|1996"_s,
                              u"2|02|THE ART"_s,     u"2|05|0131103628"_s,    u"2|05|101234567X"_s,
                              u"2|11|2005"_s,        u"3|05|9791012345678"_s, u"3|11|2010"_s};
    for (const QString &line : entries) {
        const QStringList f = line.split(u'|');
        sql << u"insert into marc_idx (marc_rec_no, marc_idx_grp, marc_idx_cont) values ('000000000%1', '%2', '%3')"_s
                   .arg(f[0], f[1], f[2]);
    }
    const QStringList copies{
        u"A0001|1|'I242/1'|B001|10|8|2025-03-01|'K1'|'O1'|'M1'|'S1-01'|ZW01|ZW01|41|0001|'O''Neil赠'"_s,
        u"A0002|1|'I242/1'|B002|10|null|2025-03-02|'K1'|'O1'|'M1'|'S1-02'|XW01|ZW01|38|0002|null"_s,
        u"A0003|2|'TP31/5'|B003|20|15|2025-03-05|'K2'|'O2'|'M2'|'S2-01'|ZW01|XW01|3C|0001|null"_s,
        u"A0004|3|'TP39/2'|B004|30|null|2025-04-01|null|null|null|null|ZW01|ZW01|33|0002|'备注'"_s,
        u"A05|3|'TP4/1'|B005|5|null|2025-04-02|null|null|null|null|ZW01|ZW01|17|0002|null"_s};
    for (const QString &line : copies) {
        const QStringList f = line.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, bar_code, price, real_price, in_date, "
               u"chk_batch_no, asord_no, move_batch, shelf_no, dis_location, cur_loca, book_stat_code, resp_wkr, "
               u"remark) values ('%1', '000000000%2', %3, '%4', %5, %6, '%7', %8, %9, %10, %11, '%12', '%13', "
               u"'%14', '%15', %16)"_s.arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8])
                   .arg(f[9], f[10], f[11], f[12], f[13], f[14], f[15]);
    }
    sql << u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('0000000001', 'I242/1', '01')"_s
        << u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('0000000002', 'TP31/5', '02')"_s
        << u"insert into check_acct (chk_batch_no, chk_batch_date, publ_code) values ('K1', '2025-03-01', 'P1')"_s
        << u"insert into check_acct (chk_batch_no, chk_batch_date, publ_code) values ('K2', '2025-03-05', 'P2')"_s
        << u"insert into batch_invo (chk_batch_no, invo_no, invo_code) values ('K1', 'N1', 'IC1')"_s
        << u"insert into batch_invo (chk_batch_no, invo_no, invo_code) values ('K2', 'N2', 'IC2')"_s
        << u"insert into order_record (asord_no, asord_cata_no) values ('O2', 'C1')"_s
        << u"insert into workspace_detl (cata_no, marc_rec_no) values ('W1', '0000000003')"_s;
    return sql;
}

// What the finished list reads besides: names of the records and codes, lending states and
// invoices. Record 2 has no call number of its own and a state outside the four; copy A05
// has no item row and a status outside the 23; batch K2 has invoices enough to run over the
// invoice column's 1000 characters ("N2", then "V000" to "V199").
inline QStringList holdingsListNames()
{
    QStringList sql{
        u"update marc set m_title='红楼梦', m_author='曹雪芹', m_publisher='人民文学出版社', m_pub_year='1996', "
        u"m_isbn='9787020002207', m_call_no='I242/1' where marc_rec_no='0000000001'"_s,
        u"update marc set m_title='The Art', marc_use_flag='0' where marc_rec_no='0000000002'"_s,
        u"update marc set m_call_no='TP39' where marc_rec_no='0000000003'"_s,
        u"update indi_acct set carrier_code='1' where prop_no='A0001'"_s,
        u"update indi_acct set book_stat_code='99' where prop_no='A05'"_s,
        u"update order_record set ord_date='2025-01-02' where asord_no='O2'"_s,
        u"insert into location_lst (location, location_name) values ('ZW01', '中文书库')"_s,
        u"insert into location_lst (location, location_name) values ('XW01', '外文书库')"_s,
        u"insert into carrier_code (carrier_code, carrier_name) values ('1', '印刷型')"_s,
        u"insert into doc_type_code (doc_type_code, doc_type_name) values ('01', '中文图书')"_s,
        u"insert into doc_type_code (doc_type_code, doc_type_name) values ('02', '西文图书')"_s,
        u"insert into reader (cert_id, name) values ('R1', '读者')"_s,
    };
    const QStringList items{u"A0001|0000000001|1"_s, u"A0002|0000000001|0"_s, u"A0003|0000000002|2"_s,
                            u"A0004|0000000003|5"_s};
    for (const QString &line : items) {
        const QStringList f = line.split(u'|');
        sql << u"insert into item (prop_no, marc_rec_no, book_lend_flag) values ('%1', '%2', '%3')"_s.arg(f[0], f[1], f[2]);
    }
    sql << u"insert into lend_lst (prop_no, cert_id) values ('A0001', 'R1')"_s;
    for (int i = 0; i < 200; ++i)
        sql << u"insert into batch_invo (chk_batch_no, invo_no) values ('K2', 'V%1')"_s.arg(i, 3, 10, QChar(u'0'));
    return sql;
}

inline bool connectHoldingsListLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(holdingsListRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    return true;
}

} // namespace ravstat::test
