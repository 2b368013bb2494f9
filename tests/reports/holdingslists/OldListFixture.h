#pragma once

// A small collection whose old holdings list is worked out by hand in the tests.
//
//   record      doc flag  title  copies (property number, status, in-date, price, location)
//   0000000001  01  3     红楼梦  P012001 41 2025-03-01 10.5 ZW01, P012002 3C 2025-03-01 10.5 ZW01,
//                                 P012003 17 2025-03-02 10 XW01             (one run)
//   0000000002  01  0     围城    P012101 41 2025-03-05 20 ZW01, P012103 38 2025-03-05 20 ZW01 (a gap;
//                                 the second copy is lost)
//   0000000003  02  4     The Art P010998 41, P010999 41, P011000 33, all 2025-04-01, 5 each, ZW01
//                                 (one run across a carry)
//   0000000004  01  5     家      Q9 41 2025-05-01 30 XW01 (a use flag without a word)
//   0000000005  02  null  春      P001001 41 2024-12-31, P005002 41 2025-01-01, P009003 41
//                                 2025-01-02, 7 each, ZW01 (ends that look like a run)
//   0000000006  01  1     秋      A0050 38 2025-02-01, A00500 41 2025-02-01, 12 each, ZW01
//   0000000007  01  2     雾      P020001 41, no in-date, no price, ZW01
//
// Item records: P012001 dated 2025-02-28 (corrected to 2025-03-01), P012002 without a date
// (stays so), P012003 with the same date, P020001 dated 2025-06-01 (its copy has none: stays);
// Q9 has no item record.

#include "support/SessionFixture.h"
#include "support/TextTable.h"

#include "codes/basCodeFunc.h"
#include "core/LibBaseData.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QStringList oldListRows()
{
    QStringList sql;
    const QStringList records{u"1|01|'3'|红楼梦"_s, u"2|01|'0'|围城"_s, u"3|02|'4'|The Art"_s, u"4|01|'5'|家"_s,
                              u"5|02|null|春"_s,    u"6|01|'1'|秋"_s,   u"7|01|'2'|雾"_s};
    for (const QString &line : records) {
        const QStringList f = line.split(u'|');
        sql << u"insert into marc (marc_rec_no, doc_type_code, marc_use_flag, m_call_no, m_title, m_author, m_publisher, "
               u"m_pub_year, m_isbn, cata_oper) values ('000000000%1', '%2', %3, 'C%1', '%4', '作者%1', '出版社%1', "
               u"'200%1', 'ISBN%1', '000%1')"_s
                   .arg(f[0], f[1], f[2], f[3]);
    }
    // prop_no|record|status|in_date|price|location
    const QStringList copies{
        u"P012001|1|41|'2025-03-01'|10.5|ZW01"_s, u"P012002|1|3C|'2025-03-01'|10.5|ZW01"_s,
        u"P012003|1|17|'2025-03-02'|10|XW01"_s,   u"P012101|2|41|'2025-03-05'|20|ZW01"_s,
        u"P012103|2|38|'2025-03-05'|20|ZW01"_s,   u"P010998|3|41|'2025-04-01'|5|ZW01"_s,
        u"P010999|3|41|'2025-04-01'|5|ZW01"_s,    u"P011000|3|33|'2025-04-01'|5|ZW01"_s,
        u"Q9|4|41|'2025-05-01'|30|XW01"_s,        u"P001001|5|41|'2024-12-31'|7|ZW01"_s,
        u"P005002|5|41|'2025-01-01'|7|ZW01"_s,    u"P009003|5|41|'2025-01-02'|7|ZW01"_s,
        u"A0050|6|38|'2025-02-01'|12|ZW01"_s,     u"A00500|6|41|'2025-02-01'|12|ZW01"_s,
        u"P020001|7|41|null|null|ZW01"_s};
    for (const QString &line : copies) {
        const QStringList f = line.split(u'|');
        sql << u"insert into indi_acct (prop_no, marc_rec_no, call_no, bar_code, price, dis_location, carrier_code, "
               u"year, vol_peri, resp_wkr, in_date, remark, book_stat_code) values ('%1', '000000000%2', 'C%2', "
               u"'B%1', %5, '%6', '1', '2025', '第%2期', '0009', %4, 'R%1', '%3')"_s
                   .arg(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    const QStringList items{u"P012001|1|'2025-02-28'"_s, u"P012002|1|null"_s, u"P012003|1|'2025-03-02'"_s,
                            u"P020001|7|'2025-06-01'"_s};
    for (const QString &line : items) {
        const QStringList f = line.split(u'|');
        sql << u"insert into item (prop_no, marc_rec_no, in_date) values ('%1', '000000000%2', %3)"_s.arg(f[0], f[1], f[2]);
    }
    return sql;
}

// Copies enough for a long list: X0001 to X0486 of record 7 taken in on 2025-07-01 for 1.00
// each, X0487 on 2025-07-02.
inline QStringList oldListLongRows()
{
    QStringList sql;
    for (int i = 1; i <= 487; ++i) {
        sql << u"insert into indi_acct (prop_no, marc_rec_no, price, dis_location, in_date, book_stat_code) values "
               u"('X%1', '0000000007', 1, 'ZW01', '%2', '41')"_s.arg(i, 4, 10, QChar(u'0'))
                   .arg(i == 487 ? u"2025-07-02"_s : u"2025-07-01"_s);
    }
    return sql;
}

// The code tables the list reads, as the login would load them.
inline void loadOldListCodes()
{
    g_arrOperLocation2 = textTable({u"location"_s, u"location_name"_s}, {{u"ZW01"_s, u"中文书库"_s}, {u"XW01"_s, u"外文书库"_s}});
    g_arrLocationTbl = g_arrOperLocation2;
    g_arrDocTypeTbl = textTable({u"doc_type_code"_s, u"doc_type_name"_s}, {{u"01"_s, u"中文图书"_s}, {u"02"_s, u"西文图书"_s}});
    g_arrCarrierTbl = textTable({u"carrier_code"_s, u"carrier_name"_s}, {{u"1"_s, u"印刷型"_s}});
}

inline bool connectOldListLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(oldListRows()))
        return false;
    loadOldListCodes();
    return true;
}

} // namespace ravstat::test
