/*
 * Loads the acquisitions code tables into shared globals and answers look-ups from them.
 * InitCFCode fills five tables, InitWorkerPubl refreshes the worker's vendors alone with the same
 * select text, and InitMoneyType loads the currencies separately. The name look-ups read whatever
 * the globals hold at that moment, so until a table is loaded they return the code itself.
 */
#include "codes/basCF_TJinit.h"

#include "codes/CodeTables.h"
#include "codes/basQK_TJinit.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"

using namespace Qt::StringLiterals;

namespace {

// The text is built on each call from the current g_strWorkerNo, which must therefore hold the new
// worker before InitWorkerPubl runs.
QString workerPublSql()
{
    return u"SELECT publish_busi.publ_code,publish_busi.publ_name "
           "FROM publish_busi,publish_sort_wkr "
           "WHERE publish_busi.publ_code=publish_sort_wkr.publ_code "
           "AND publish_sort_wkr.OPER_TYPE="_s
        + LIB_Quote(u"0"_s) + u" AND publish_sort_wkr.wkr_no="_s + LIB_Quote(g_strWorkerNo)
        + u" ORDER BY publish_sort_wkr.SEQUENCE"_s;
}

} // namespace

int InitCFCode()
{
    const QString inUse = LIB_Quote(u"1"_s);
    const int result = LoadCodeTables({
        {&g_arrFundSrcTbl,
         u"SELECT fund_src_code,fund_src_name FROM fund_src_code WHERE code_use_flag="_s + inUse},
        {&g_arrFundSrcAllTbl, u"SELECT fund_src_code,fund_src_name FROM fund_src_code"_s},
        {&g_arrPublTbl,
         u"SELECT publ_code,publ_name,publ_email,discount,calis_vendor_id FROM publish_busi"_s},
        {&g_arrWorkerPublTbl, workerPublSql()},
        {&g_arrMaxNumberTbl,
         u"SELECT class_type_code,class_type_name,prop_prefix,check_batch_prefix,batch_serial_width "
         "FROM max_number ORDER BY class_type_code"_s},
    });
    if (result < 0)
        return -1;
    // Columns count from 0 and records start at row 2, so three records occupy rows 2 to 4. Column
    // 2 is prop_prefix.
    for (int row = 2; row < g_arrMaxNumberTbl.recordCount() + 2; ++row)
        g_arrMaxNumberTbl.setCell(2, row, g_arrMaxNumberTbl.text(2, row).trimmed());
    return 0;
}

int InitWorkerPubl()
{
    return LoadCodeTables({{&g_arrWorkerPublTbl, workerPublSql()}});
}

int InitMoneyType()
{
    return LoadCodeTables({{&g_arrMoneyTypeTbl,
                            u"SELECT money_code,money_name,exchange_rate,currency_symbol FROM money_type "
                            "WHERE code_use_flag="_s + LIB_Quote(u"1"_s) + u" ORDER BY money_code"_s}});
}

double GetPublDiscount(const QString &publCode)
{
    const int record = FindCodeRecord(g_arrPublTbl, 0, publCode);
    if (record < 0)
        return 1.0;
    // The text is tested beside the number, so an empty discount gives 1.0 whatever number() makes
    // of it. A stored 0.85 is returned unchanged; a stored 0 gives 1.0, since multiplying by it
    // would wipe out the amounts.
    const QString discount = g_arrPublTbl.text(3, record + 1);
    const double factor = g_arrPublTbl.number(3, record + 1);
    return discount.isEmpty() || factor == 0.0 ? 1.0 : factor;
}

QString strGetMoneyName(const QString &moneyCode) { return LookUpCode(g_arrMoneyTypeTbl, 0, 1, moneyCode, moneyCode); }
QString strGetPropPrefix(const QString &classTypeCode) { return LookUpCode(g_arrMaxNumberTbl, 0, 2, classTypeCode, classTypeCode); }
QString strGetBatchPrefix(const QString &classTypeCode) { return LookUpCode(g_arrMaxNumberTbl, 0, 3, classTypeCode, classTypeCode); }
QString strGetPublName(const QString &publCode) { return LookUpCode(g_arrPublTbl, 0, 1, publCode, publCode); }
QString strGetFundSrcName(const QString &fundSrcCode) { return LookUpCode(g_arrFundSrcAllTbl, 0, 1, fundSrcCode, fundSrcCode); }
QString strGetQKPublName(const QString &publCode) { return LookUpCode(g_arrQKPublTbl, 0, 1, publCode, publCode); }
