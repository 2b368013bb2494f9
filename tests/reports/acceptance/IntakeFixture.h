#pragma once

// The copies taken in during 2025-03, counted by hand in the arrived-books detail tests.
//
// Funds F1 国家经费, F2 地方经费; intake locations L1 总馆, L2 分馆, L3 书库; suppliers P1 新华书店
// and P2 外文书店 (both the worker's); countries CN 中国, US 美国; languages CHI 中文, ENG 英文.
// Batch K1 from P1 and K2 from P2 (K9 has no acceptance record); orders O1 M1 from P2, O2 M2
// and O3 M3 from P1; acceptance rows K1 O1, K1 O2, K2 O3.
// Records: M1 数据结构 chi/cn (lower case), M2 Java编程 ENG/US, M3 红楼梦 CHI/CN.
//
//   copy record order batch in-date     price fund location status
//   A001 M1     O1    K1    2025-03-01  10.00 F1   L1       41
//   A002 M1     O1    K1    2025-03-31  10.00 F1   L2       41
//   A003 M2     O2    K1    2025-03-15  25.50 F2   L1       34
//   A004 M3     O3    K2    2025-03-20  -     F1   L3       41
//   A005 M3     O3    K9    2025-03-20   8.00 F1   L1       41 (ordered, batch without acceptance)
//   A006 M1     -     K1    2025-03-10   5.00 F1   L1       41 (no order)
//   A007 M2     O2    K1    2025-04-01  99.00 F2   L1       41 (after the month)
//   A008 M1     O1    K1    2025-02-28  99.00 F1   L1       41 (before it)

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibMessage.h"
#include "core/LibWorker.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList intakeRows()
{
    QStringList sql = {
        u"insert into fund_src_code values ('F1', '国家经费', '1')"_s,
        u"insert into fund_src_code values ('F2', '地方经费', '1')"_s,
        u"insert into publish_busi (publ_code, publ_name) values ('P1', '新华书店')"_s,
        u"insert into publish_busi (publ_code, publ_name) values ('P2', '外文书店')"_s,
        u"insert into publish_sort_wkr values ('P1', '0', '0001', 1)"_s,
        u"insert into publish_sort_wkr values ('P2', '0', '0001', 2)"_s,
        u"insert into country_code values ('CN', '中国', '1')"_s,
        u"insert into country_code values ('US', '美国', '1')"_s,
        u"insert into language_code values ('CHI', '中文', '1')"_s,
        u"insert into language_code values ('ENG', '英文', '1')"_s,
        u"insert into carrier_code values ('01', '印刷本', '1')"_s,
        u"insert into check_acct (chk_batch_no, chk_batch_date, publ_code) values ('K1', '2025-03-01', 'P1')"_s,
        u"insert into check_acct (chk_batch_no, chk_batch_date, publ_code) values ('K2', '2025-03-20', 'P2')"_s,
        u"insert into order_record (asord_no, publ_code, marc_rec_no) values ('O1', 'P2', 'M1')"_s,
        u"insert into order_record (asord_no, publ_code, marc_rec_no) values ('O2', 'P1', 'M2')"_s,
        u"insert into order_record (asord_no, publ_code, marc_rec_no) values ('O3', 'P1', 'M3')"_s,
        u"insert into order_check (chk_batch_no, asord_no, marc_rec_no) values ('K1', 'O1', 'M1')"_s,
        u"insert into order_check (chk_batch_no, asord_no, marc_rec_no) values ('K1', 'O2', 'M2')"_s,
        u"insert into order_check (chk_batch_no, asord_no, marc_rec_no) values ('K2', 'O3', 'M3')"_s,
        u"insert into marc (marc_rec_no, lang_code, country_code, m_title, m_author, m_publisher, m_pub_year, m_isbn) "
        u"values ('M1', 'chi', 'cn', '数据结构', '严蔚敏', '清华大学出版社', '2011', '9787302147510')"_s,
        u"insert into marc (marc_rec_no, lang_code, country_code, m_title, m_author, m_publisher, m_pub_year, m_isbn) "
        u"values ('M2', 'ENG', 'US', 'Java编程', 'Eckel', 'Prentice Hall', '2006', '9780131872486')"_s,
        u"insert into marc (marc_rec_no, lang_code, country_code, m_title, m_author, m_publisher, m_pub_year, m_isbn) "
        u"values ('M3', 'CHI', 'CN', '红楼梦', '曹雪芹', '人民文学出版社', '1982', '9787020002207')"_s,
    };
    for (const QString &location : {u"L1|总馆|1"_s, u"L2|分馆|2"_s, u"L3|书库|3"_s}) {
        const QStringList f = location.split(u'|');
        sql << u"insert into location_lst (location, location_name) values ('%1', '%2')"_s.arg(f[0], f[1])
            << u"insert into location_sort values ('%1', '2', %2)"_s.arg(f[0], f[2]);
    }
    for (const QString &copy : {u"A001|M1|O1|K1|2025-03-01|10.00|F1|L1|41"_s, u"A002|M1|O1|K1|2025-03-31|10.00|F1|L2|41"_s,
                                u"A003|M2|O2|K1|2025-03-15|25.50|F2|L1|34"_s, u"A004|M3|O3|K2|2025-03-20|null|F1|L3|41"_s,
                                u"A005|M3|O3|K9|2025-03-20|8.00|F1|L1|41"_s, u"A006|M1|null|K1|2025-03-10|5.00|F1|L1|41"_s,
                                u"A007|M2|O2|K1|2025-04-01|99.00|F2|L1|41"_s, u"A008|M1|O1|K1|2025-02-28|99.00|F1|L1|41"_s}) {
        const QStringList f = copy.split(u'|');
        const QString order = f[2] == u"null"_s ? f[2] : u'\'' + f[2] + u'\'';
        sql << u"insert into indi_acct (prop_no, marc_rec_no, asord_no, chk_batch_no, in_date, price, fund_src_code, "
               u"dis_location, book_stat_code, call_no, carrier_code) values ('%1', '%2', %3, '%4', '%5', %6, '%7', "
               u"'%8', '%9', 'TP/%1', '01')"_s.arg(f[0], f[1], order, f[3], f[4], f[5], f[6], f[7], f[8]);
    }
    return sql;
}

inline bool connectIntakeLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(intakeRows()))
        return false;
    g_strWorkerNo = u"0001"_s;
    g_arrMsgTable = textTable({u"MSG_ID"_s, u"MSG_CONTENT"_s}, {{u"ITJ006"_s, u"没有符合条件的记录！"_s}});
    return InitCFCode() == 0 && InitBaseCode() == 0;
}

} // namespace ravstat::test
