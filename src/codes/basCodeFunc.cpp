/*
 * Loads the circulation and holdings code tables into global result tables, and turns codes into
 * names by scanning those tables or fixed word lists. InitBaseCode runs the selects of
 * baseCodeTables and then hands strGetLocaName to the library, so that look-up starts with a
 * filled table. InitOperLocation fills three location lists with one select that differs only in
 * the operation type. The look-ups name columns by number, so a select's column order and the
 * numbers used with its table must change together.
 */
#include "codes/basCodeFunc.h"

#include "codes/CodeTables.h"
#include "core/LibError.h"
#include "core/LibLog.h"
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

namespace {

// The selects of InitBaseCode, in load order.
QList<CodeTableSelect> baseCodeTables()
{
    // The flag value that limits a select to entries in use. g_arrDepartmentAllTbl is read without
    // it, so strGetDepName can still name an inactive department. The row order of a select is
    // also the scan order of FindCodeRecord, so ORDER BY decides which record wins when a key
    // repeats.
    const QString inUse = LIB_Quote(u"1"_s);
    return {
        {&g_arrCircRuleTbl,
         u"SELECT rule_no,rule_name,time_unit,norm_term,limt_lend_qty,max_lend_qty,perg_ysno,"
         "renew_ysno,max_renew_times,renew_bef_exp_days,fst_renew_days,add_renew_days,"
         "preg_keep_days,min_use_days,use_bef_exp_days,use_aft_asback_days,max_excd_times,"
         "fst_notice,snd_notice,thd_notice,unfine_ext_days,fst_fine_days,fst_fine_price,"
         "other_fine_price,tech_fee,serv_fee,fst_notice_no,snd_notice_no,thd_notice_no,"
         "preg_notice_no,keep_book_qty,renew_calc_flag,rule_flag,reg_day,upt_day,resp_wkr,"
         "rele_keep_days FROM circ_rule ORDER BY rule_no"_s},
        {&g_arrRuleCompTbl,
         u"SELECT no,rule_no,loca_code_c,circ_type_code_c,redr_type_code_c,r_dep_id "
         "FROM rule_comp ORDER BY no DESC"_s},
        {&g_arrStatTypeTbl, u"SELECT stat_type_name,stat_type_code FROM stat_type_code"_s},
        {&g_arrLocationTbl,
         u"SELECT location,location_name,location_property,short_loca_name,loca_use "
         "FROM location_lst ORDER BY location_lst.location_name"_s},
        {&g_arrCircTypeTbl,
         u"SELECT circ_type_code,circ_type_name,remark FROM circ_type_code WHERE code_use_flag="_s
             + inUse + u" ORDER BY circ_type_code"_s},
        {&g_arrCircTypeSortTbl,
         u"SELECT cls_id,circ_type_code,class FROM circ_type_sort ORDER BY cls_id,circ_type_code"_s},
        {&g_arrClsSchemeTbl,
         u"SELECT cls_id,cls_name,marc_field FROM classifica_code WHERE code_use_flag="_s + inUse
             + u" ORDER BY cls_id"_s},
        {&g_arrClsGroupTbl, u"SELECT grp_code,grp_name FROM cls_group ORDER BY grp_code"_s},
        {&g_arrDocTypeTbl,
         u"SELECT doc_type_code,doc_type_name,doc_type_prop FROM doc_type_code WHERE code_use_flag="_s
             + inUse + u" ORDER BY doc_type_sort"_s},
        {&g_arrCarrierTbl,
         u"SELECT carrier_code,carrier_name FROM carrier_code WHERE code_use_flag="_s + inUse
             + u" ORDER BY carrier_code"_s},
        {&g_arrGetModeTbl,
         u"SELECT get_mode_code,get_mode_name FROM get_mode_code WHERE code_use_flag="_s + inUse
             + u" ORDER BY get_mode_code"_s},
        {&g_arrLanguageTbl,
         u"SELECT lang_code,lang_name FROM language_code WHERE code_use_flag="_s + inUse
             + u" ORDER BY lang_code"_s},
        {&g_arrCountryTbl,
         u"SELECT country_code,country_name FROM country_code WHERE code_use_flag="_s + inUse
             + u" ORDER BY country_code"_s},
        {&g_arrReaderTypeTbl,
         u"SELECT redr_type_code,redr_type_name,chk_validity_period,max_lend_qty,max_debt_amt,"
         "max_preg_qty,max_preg_days,deposit_base,deposit_ratio,redr_attr_1,redr_attr_2,"
         "redr_attr_3,UNION_CIRC_FLAG,max_rele_qty,max_rele_days FROM reader_type "
         "WHERE code_use_flag="_s + inUse + u" ORDER BY redr_type_code"_s},
        {&g_arrLendGrdTbl,
         u"SELECT lend_grd,remark FROM lend_grd WHERE code_use_flag="_s + inUse
             + u" ORDER BY lend_grd"_s},
        {&g_arrViolateTbl,
         u"SELECT volt_code,volt_name,df_type,df_value FROM violate_code WHERE code_use_flag="_s
             + inUse + u" ORDER BY volt_code"_s},
        {&g_arrWorkerTbl, u"SELECT wkr_no,wkr_name FROM lib_worker ORDER BY wkr_name"_s},
        {&g_arrCloseDayTbl,
         u"SELECT close_bgn_day,close_end_day,ext_days,location FROM CLOSE_DAY "
         "ORDER BY location,close_bgn_day"_s},
        {&g_arrOpenTimeTbl,
         u"SELECT morn_open_time,aftn_open_time,even_open_time,week,location FROM open_time "
         "ORDER BY week"_s},
        {&g_arrDepartmentTbl,
         u"SELECT dep_id,dep_name FROM department WHERE use_flag="_s + inUse + u" ORDER BY dep_id"_s},
        {&g_arrDepartmentAllTbl, u"SELECT dep_id,dep_name FROM department ORDER BY dep_id"_s},
        {&g_arrLocaGroupTbl,
         u"SELECT group_id,group_name FROM loca_group WHERE use_flag="_s + inUse
             + u" ORDER BY group_id"_s},
        {&g_arrGroupRuleCompTbl,
         u"SELECT r_group_id,redr_type_code_r,max_lend_qty,circ_type_code_r FROM group_rule_comp "
         "ORDER BY r_group_id"_s},
        {&g_arrLimitTypeTbl,
         u"SELECT limit_type_code,limit_type_name FROM limit_type WHERE limit_use_flag="_s + inUse
             + u" ORDER BY limit_type_code"_s},
    };
}

// The join drops a location_sort row whose location is missing from location_lst. All three lists
// get the same seven columns, so they can be read with the same column numbers.
QString operLocationSql(const QString &operType)
{
    return u"SELECT location_sort.location,location_lst.location_name,"
           "location_lst.location_property,location_lst.short_loca_name,"
           "location_lst.lend_location,location_lst.ret_location,location_lst.fine_location "
           "FROM location_sort,location_lst "
           "WHERE location_sort.location=location_lst.location AND location_sort.oper_type="_s
        + LIB_Quote(operType) + u" ORDER BY location_sort.sequence"_s;
}

// One entry of a fixed table; both pointers refer to zero-terminated literals that live as long as
// the program.
struct Word
{
    const char16_t *code;
    const char16_t *name;
};

// The word of code in a fixed table; fallback when the table lacks it.
template <size_t N>
QString wordOf(const Word (&words)[N], const QString &code, const QString &fallback)
{
    // The whole code must match, case included, and the first matching entry wins.
    for (const Word &w : words) {
        if (code == QStringView(w.code))
            return QString::fromUtf16(w.name);
    }
    return fallback;
}

} // namespace

int InitBaseCode()
{
    if (LoadCodeTables(baseCodeTables()) < 0) {
        LIB_ShowError();
        return -1;
    }
    // Registered only after all the tables have loaded; a failed load returns before this and
    // leaves the registration untouched.
    LIB_SetLocationNameLookup(strGetLocaName);
    return 0;
}

// If the select for type 2 fails, the one for type 3 is not run, while g_arrOperLocation1 keeps
// its new rows.
int InitOperLocation()
{
    return LoadCodeTables({{&g_arrOperLocation1, operLocationSql(u"0"_s)},
                           {&g_arrOperLocation2, operLocationSql(u"2"_s)},
                           {&g_arrOperLocation3, operLocationSql(u"3"_s)}});
}

// The key is sought in column 0 and the name taken from column 1. A retired code is absent from a
// table limited to entries in use and so comes back as the bare code, while a record with an empty
// name gives the empty name, not the code.
QString strGetLocaName(const QString &code) { return LookUpCode(g_arrLocationTbl, 0, 1, code, code); }
QString strGetDepName(const QString &depId) { return LookUpCode(g_arrDepartmentAllTbl, 0, 1, depId, depId); }
QString strGetDocTypeName(const QString &code) { return LookUpCode(g_arrDocTypeTbl, 0, 1, code, code); }
// Only the key is upper-cased, so the table's codes must be upper case to match: chi is sought as
// CHI, and if that is missing the answer is chi as passed.
QString strGetLangName(const QString &code) { return LookUpCode(g_arrLanguageTbl, 0, 1, code.toUpper(), code); }
QString strGetCountryName(const QString &code) { return LookUpCode(g_arrCountryTbl, 0, 1, code.toUpper(), code); }
QString strGetRedrTypeName(const QString &code) { return LookUpCode(g_arrReaderTypeTbl, 0, 1, code, code); }
QString strGetWorkerName(const QString &workerNo) { return LookUpCode(g_arrWorkerTbl, 0, 1, workerNo, workerNo); }
QString strGetLendGrdName(const QString &grade) { return LookUpCode(g_arrLendGrdTbl, 0, 1, grade, grade); }
QString strGetVoltName(const QString &code) { return LookUpCode(g_arrViolateTbl, 0, 1, code, code); }
QString strGetCarrierName(const QString &code) { return LookUpCode(g_arrCarrierTbl, 0, 1, code, code); }
QString strGetGetModeName(const QString &code) { return LookUpCode(g_arrGetModeTbl, 0, 1, code, code); }
QString strGetCircTypeName(const QString &code) { return LookUpCode(g_arrCircTypeTbl, 0, 1, code, code); }
QString strGetClsName(const QString &clsId) { return LookUpCode(g_arrClsSchemeTbl, 0, 1, clsId, clsId); }
// This table holds the name in column 0 and the code in column 1, so the usual column numbers lead
// from name to code here.
QString strGetStatTypeCode(const QString &templateName) { return LookUpCode(g_arrStatTypeTbl, 0, 1, templateName, QString()); }
QString GetCodeName(const QString &code, qint16 flag)
{
    // Any flag other than 0 reads column 2, negative values included. While g_arrCampusTbl is
    // empty, the code comes back whatever the flag.
    return LookUpCode(g_arrCampusTbl, 0, flag == 0 ? 1 : 2, code, code);
}
// The reverse of strGetClsName: it searches the name column and returns the id. If two schemes
// share a name, the one sorted first by cls_id wins.
QString strGetClsId(const QString &schemeName) { return LookUpCode(g_arrClsSchemeTbl, 1, 0, schemeName, QString()); }

QString strGetLendStateName(const QString &code)
{
    static const Word words[] = {
        {u"0", u"在馆"}, {u"1", u"借出"}, {u"2", u"预约回馆"},
        {u"3", u"委托借出"}, {u"4", u"馆际借出"}, {u"5", u"馆际还回"},
    };
    // An unknown code comes back unchanged, so the result is empty only when the code passed was
    // empty.
    return wordOf(words, code, code);
}

QString strGetDealTypeName(const QString &code)
{
    // The leading zero is part of the code: 1 does not match 01 and gives an empty string.
    static const Word words[] = {
        {u"01", u"书刊修补"}, {u"02", u"书刊回验"}, {u"03", u"书刊剔旧"},
        {u"04", u"书刊赠送"}, {u"05", u"书刊交换"},
    };
    return wordOf(words, code, QString());
}

QString strGetMarcFormatName(const QString &code)
{
    // Case separates the entries: C gives CN, but c gives CN规范, so the code must not be
    // case-folded before the call. C and N share one name, so a name cannot be turned back into a
    // single code.
    static const Word words[] = {
        {u"C", u"CN"}, {u"N", u"CN"}, {u"U", u"US"}, {u"c", u"CN规范"}, {u"u", u"US规范"},
    };
    return wordOf(words, code, QString());
}

QString strGetMarcStateName(const QString &code)
{
    static const Word words[] = {
        {u"0", u"待订"}, {u"1", u"订购"}, {u"2", u"待编"}, {u"3", u"已编"}, {u"4", u"审校"},
    };
    return wordOf(words, code, QString());
}

const QList<ItemStatusWord> &ItemStatusWords()
{
    // Built on the first call and shared afterwards, so the returned reference stays usable
    // between calls. strGetStatusName scans this same list, but IsShelfStatus keeps its own, so a
    // new status that counts as on the shelf must be added in both places.
    static const QList<ItemStatusWord> words = {
        {u"11"_s, u"正常验收"_s}, {u"12"_s, u"赠送验收"_s}, {u"13"_s, u"交换验收"_s},
        {u"14"_s, u"自采验收"_s}, {u"15"_s, u"送编验收"_s}, {u"16"_s, u"在编"_s},
        {u"17"_s, u"典藏处理"_s}, {u"33"_s, u"书刊修补"_s}, {u"34"_s, u"破损报废"_s},
        {u"35"_s, u"剔旧报废"_s}, {u"36"_s, u"赠送出"_s}, {u"37"_s, u"交换出"_s},
        {u"38"_s, u"丢失"_s}, {u"39"_s, u"遗失赔偿"_s}, {u"3A"_s, u"下架装订"_s},
        {u"3B"_s, u"声明丢失"_s}, {u"3C"_s, u"停借"_s}, {u"41"_s, u"可借"_s},
        {u"42"_s, u"非可借"_s}, {u"43"_s, u"阅览"_s}, {u"44"_s, u"业务用书"_s},
        {u"45"_s, u"保留本"_s}, {u"46"_s, u"分馆藏书"_s},
    };
    return words;
}

QString strGetStatusName(const QString &code)
{
    for (const ItemStatusWord &w : ItemStatusWords()) {
        if (w.code == code)
            return w.name;
    }
    return QString();
}

bool IsShelfStatus(const QString &code)
{
    // Beside 41 to 46, the statuses 33 and 3C count as on the shelf. The comparison respects case:
    // 3C is found, 3c is not.
    static const QStringList shelf = {u"33"_s, u"3C"_s, u"41"_s, u"42"_s, u"43"_s, u"44"_s, u"45"_s, u"46"_s};
    return shelf.contains(code);
}
