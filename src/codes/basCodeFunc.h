#pragma once

// The circulation and holdings code tables, loaded once at the first login, their look-ups
// from code to name, and the fixed word tables of the system's vocabulary.

#include "core/QueryResult.h"

#include <QList>
#include <QString>

// Loaded by InitBaseCode, in this order; column n is field n of the select.
inline QueryResult g_arrCircRuleTbl;      // circ_rule: the 37 columns, rule_no first
inline QueryResult g_arrRuleCompTbl;      // rule_comp: no, rule_no, loca_code_c, circ_type_code_c, redr_type_code_c, r_dep_id
inline QueryResult g_arrStatTypeTbl;      // stat_type_code: stat_type_name, stat_type_code
inline QueryResult g_arrLocationTbl;      // location_lst: location, location_name, location_property, short_loca_name, loca_use
inline QueryResult g_arrCircTypeTbl;      // circ_type_code, circ_type_name, remark
inline QueryResult g_arrCircTypeSortTbl;  // cls_id, circ_type_code, class
inline QueryResult g_arrClsSchemeTbl;     // cls_id, cls_name, marc_field
inline QueryResult g_arrClsGroupTbl;      // grp_code, grp_name
inline QueryResult g_arrDocTypeTbl;       // doc_type_code, doc_type_name, doc_type_prop
inline QueryResult g_arrCarrierTbl;       // carrier_code, carrier_name
inline QueryResult g_arrGetModeTbl;       // get_mode_code, get_mode_name
inline QueryResult g_arrLanguageTbl;      // lang_code, lang_name
inline QueryResult g_arrCountryTbl;       // country_code, country_name
inline QueryResult g_arrReaderTypeTbl;    // reader_type: 15 columns, redr_type_code first
inline QueryResult g_arrLendGrdTbl;       // lend_grd, remark
inline QueryResult g_arrViolateTbl;       // volt_code, volt_name, df_type, df_value
inline QueryResult g_arrWorkerTbl;        // wkr_no, wkr_name
inline QueryResult g_arrCloseDayTbl;      // close_bgn_day, close_end_day, ext_days, location
inline QueryResult g_arrCampusTbl;        // campus code, name, second name (not loaded: empty)
inline QueryResult g_arrOpenTimeTbl;      // morn_open_time, aftn_open_time, even_open_time, week, location
inline QueryResult g_arrDepartmentTbl;    // dep_id, dep_name (in use)
inline QueryResult g_arrDepartmentAllTbl; // dep_id, dep_name (all)
inline QueryResult g_arrLocaGroupTbl;     // group_id, group_name
inline QueryResult g_arrGroupRuleCompTbl; // r_group_id, redr_type_code_r, max_lend_qty, circ_type_code_r
inline QueryResult g_arrLimitTypeTbl;     // limit_type_code, limit_type_name

// The locations of one operation type, loaded by InitOperLocation: location,
// location_name, location_property, short_loca_name, lend_location, ret_location,
// fine_location, in the order of location_sort.sequence.
inline QueryResult g_arrOperLocation1; // acquisitions ('0')
inline QueryResult g_arrOperLocation2; // holdings and cataloguing ('2')
inline QueryResult g_arrOperLocation3; // circulation ('3')

// Loads the 24 code tables in order. A failed select is reported at once and ends the load
// with -1; the tables loaded before it keep their new contents. 0 when all are loaded.
int InitBaseCode();

// Loads the three operation-location lists; -1 with the error state of the failed select
// left for the caller to report.
int InitOperLocation();

// Code to name; a code that the table lacks gives the fallback named.
QString strGetLocaName(const QString &code);     // the code
QString strGetDepName(const QString &depId);     // the id; inactive departments included
QString strGetDocTypeName(const QString &code);  // the code
QString strGetLangName(const QString &code);     // compared upper-cased; the argument
QString strGetCountryName(const QString &code);  // compared upper-cased; the argument
QString strGetRedrTypeName(const QString &code); // the code
QString strGetWorkerName(const QString &workerNo); // the number
QString strGetLendGrdName(const QString &grade); // the grade
QString strGetVoltName(const QString &code);     // the code
QString strGetCarrierName(const QString &code);  // the code
QString strGetGetModeName(const QString &code);  // the code
QString strGetCircTypeName(const QString &code); // the code
QString strGetClsName(const QString &clsId);     // the id
QString strGetStatTypeCode(const QString &templateName); // ""
QString strGetClsId(const QString &schemeName);  // ""
// A campus's name (flag 0) or second name (any other flag); the code when unknown.
QString GetCodeName(const QString &code, qint16 flag);

// The fixed word tables; exact comparison of the whole code.
QString strGetLendStateName(const QString &code);  // the code when unknown
QString strGetDealTypeName(const QString &code);   // "" when unknown
QString strGetMarcFormatName(const QString &code); // "" when unknown
QString strGetMarcStateName(const QString &code);  // "" when unknown
QString strGetStatusName(const QString &code);     // "" when unknown
// True for the statuses of a copy that stands on the shelf.
bool IsShelfStatus(const QString &code);

struct ItemStatusWord
{
    QString code;
    QString name;
};
// The 23 item statuses (book_stat_code) and their names, in the system's order.
const QList<ItemStatusWord> &ItemStatusWords();
