/*
 * Loads two periodical code tables into memory and answers name and code look-ups from them, so
 * the matching load has to run before a look-up can find anything.
 */
#include "codes/basQK_TJinit.h"

#include "codes/CodeTables.h"
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

qint16 InitQKPubl(const QString &mode)
{
    if (mode != u"-1")
        return 0;
    // The inner join keeps just the publishers that have a publish_sort row of oper_type 1, and
    // that row also supplies the order.
    return qint16(LoadCodeTables({{&g_arrQKPublTbl,
        u"SELECT publish_busi.publ_code,publish_busi.publ_name,publish_busi.publ_flag,"
        "publish_busi.publ_address,publish_busi.publ_postcode,publish_busi.publ_tele,"
        "publish_busi.publ_fax,publish_busi.publ_ftp,publish_busi.publ_email,"
        "publish_busi.publ_acct_bank,publish_busi.contact,publish_busi.publ_acct_no,publish_busi.url "
        "FROM publish_busi,publish_sort WHERE publish_busi.publ_code=publish_sort.publ_code "
        "AND publish_sort.oper_type="_s + LIB_Quote(u"1"_s) + u" ORDER BY publish_sort.sequence"_s}}));
}

int InitQKFreq()
{
    return LoadCodeTables({{&g_arrPublFreqTbl,
        u"SELECT publ_freq.publ_freq,publ_freq.publ_freq_name FROM publ_freq ORDER BY publ_freq.publ_freq"_s}});
}

QString strGetQKPublCode(const QString &publName)
{
    // Finds the name in field 1 and hands back field 0; the name goes in twice, as key and as
    // fallback.
    return LookUpCode(g_arrQKPublTbl, 1, 0, publName, publName);
}

QString strGetFreqName(const QVariant &freqCode)
{
    const QString code = freqCode.toString();
    return LookUpCode(g_arrPublFreqTbl, 0, 1, code, code);
}
