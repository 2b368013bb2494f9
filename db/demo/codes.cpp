// The code tables: locations and their groups, readers, circulation rules, classification,
// documents, acquisitions and money.

#include "db/demo/DemoClasses.h"
#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Writes the lookup tables that the other data refers to by code, from literal lists kept in the
// functions below. There is one function for each subject, and writeCodes runs them in turn until
// one fails. Long or computed tables go through a RowWriter that is filled row by row and then
// finished; short ones are handed to writeRows whole. Only the registration dates and closing days
// depend on the context's years, and the main classes come from a shared list. Many tables also
// hold an entry with use flag 0, so that switched-off codes occur in the data.
const QVariant kNull;

// One entry feeds two tables: a single row in location_lst and one row in location_sort for each
// of its operation types.
struct Location
{
    // The group and branch must be codes from the loca_group and branch rows in writeLocations.
    // The code also serves as the room's own lending, return and fine location.
    QString code, name, campus, shortName, inUse, group, branch;
    // The kinds of work for which the room is listed. GJ01 with 2 and 3 gets two location_sort
    // rows, TC01 with only 2 gets one.
    QStringList operTypes;
};

// The list is built on the first call and then shared, so callers get a reference that stays valid
// for the rest of the run.
const QList<Location> &locations()
{
    // Position matters, because writeLocations takes the sequence from it: an entry put in the
    // middle renumbers all after it. The switched-off room XS01 goes with the group G9 and the
    // branch B09, which are switched off too.
    static const QList<Location> list = {
        {u"ZW01"_s, u"中文图书借阅室"_s, u"01"_s, u"中借"_s, u"1"_s, u"G1"_s, u"B01"_s, {u"0"_s, u"1"_s, u"2"_s, u"3"_s}},
        {u"ZW02"_s, u"中文图书阅览室"_s, u"01"_s, u"中阅"_s, u"1"_s, u"G2"_s, u"B01"_s, {u"2"_s, u"3"_s}},
        {u"XW01"_s, u"外文图书借阅室"_s, u"01"_s, u"外借"_s, u"1"_s, u"G1"_s, u"B01"_s, {u"0"_s, u"1"_s, u"2"_s, u"3"_s}},
        {u"QK01"_s, u"期刊阅览室"_s, u"01"_s, u"期阅"_s, u"1"_s, u"G2"_s, u"B01"_s, {u"0"_s, u"2"_s, u"3"_s}},
        {u"GJ01"_s, u"工具书阅览室"_s, u"01"_s, u"工具"_s, u"1"_s, u"G2"_s, u"B01"_s, {u"2"_s, u"3"_s}},
        {u"TC01"_s, u"特藏书库"_s, u"01"_s, u"特藏"_s, u"1"_s, u"G3"_s, u"B01"_s, {u"2"_s}},
        {u"DY01"_s, u"东院借阅室"_s, u"02"_s, u"东借"_s, u"1"_s, u"G1"_s, u"B02"_s, {u"0"_s, u"2"_s, u"3"_s}},
        {u"ZJ01"_s, u"赠送交换书库"_s, u"04"_s, u"赠交"_s, u"1"_s, u"G3"_s, u"B01"_s, {u"2"_s}},
        {u"CB01"_s, u"采编部"_s, u"01"_s, u"采编"_s, u"1"_s, u"G3"_s, u"B01"_s, {u"0"_s, u"1"_s}},
        {u"XS01"_s, u"计算机学院资料室"_s, u"03"_s, u"计资"_s, u"0"_s, u"G9"_s, u"B09"_s, {u"0"_s, u"2"_s}},
    };
    return list;
}

// Writes the rooms with their sort order first, then the campuses, groups, branches and
// departments. Both room tables are filled in one pass, so that they share the same numbering.
bool writeLocations(DemoContext &context)
{
    RowWriter lst(context, u"location_lst"_s,
                  {u"location"_s, u"location_name"_s, u"location_property"_s, u"short_loca_name"_s,
                   u"loca_use"_s, u"lend_location"_s, u"ret_location"_s, u"fine_location"_s,
                   u"group_id"_s, u"branch_id"_s});
    RowWriter sort(context, u"location_sort"_s, {u"location"_s, u"oper_type"_s, u"sequence"_s});
    // Raised before its first use, so the first room gets 1.
    int sequence = 0;
    for (const Location &l : locations()) {
        ++sequence;
        // The code stands four times: as the key and as the lending, return and fine location, so
        // each room handles its own copies.
        lst.add({l.code, l.name, l.campus, l.shortName, l.inUse, l.code, l.code, l.code, l.group, l.branch});
        // The number belongs to the room, not to the operation type, so one type's list has gaps
        // but keeps its order. Type 1 gets ZW01 with 1, XW01 with 3 and CB01 with 9.
        for (const QString &operType : l.operTypes)
            sort.add({l.code, operType, sequence});
    }
    // The result of each writer is known only from finish(), so both are asked before the smaller
    // tables are started.
    return lst.finish() && sort.finish()
        && writeRows(context, u"campus"_s, {u"campus_code"_s, u"campus_name"_s},
                     {{u"01"_s, u"本部校区"_s}, {u"02"_s, u"东校区"_s}, {u"03"_s, u"南校区"_s}})
        && writeRows(context, u"loca_group"_s, {u"group_id"_s, u"group_name"_s, u"use_flag"_s},
                     {{u"G1"_s, u"借阅区"_s, u"1"_s}, {u"G2"_s, u"阅览区"_s, u"1"_s},
                      {u"G3"_s, u"典藏区"_s, u"1"_s}, {u"G9"_s, u"停用分组"_s, u"0"_s}})
        && writeRows(context, u"branch"_s, {u"branch_id"_s, u"branch_name"_s, u"use_flag"_s},
                     {{u"B01"_s, u"总馆"_s, u"1"_s}, {u"B02"_s, u"东院分馆"_s, u"1"_s},
                      {u"B09"_s, u"停用分馆"_s, u"0"_s}})
        && writeRows(context, u"department"_s, {u"dep_id"_s, u"dep_name"_s, u"use_flag"_s},
                     {{u"01"_s, u"计算机学院"_s, u"1"_s}, {u"02"_s, u"文学院"_s, u"1"_s},
                      {u"03"_s, u"经济管理学院"_s, u"1"_s}, {u"04"_s, u"物理学院"_s, u"1"_s},
                      {u"05"_s, u"外国语学院"_s, u"1"_s}, {u"99"_s, u"已撤销系"_s, u"0"_s}});
}

// Writes the reader types and the codes that bear on a reader: lending grades, limits, violations
// and credit points. In the credit rows the sign follows the type: type 1 adds points, and the
// single type 0 row, for a late return, takes 2 away.
bool writeReaderCodes(DemoContext &context)
{
    // Holds just the values that differ between the types; the columns that are the same for all
    // of them are filled in where the row is added.
    struct ReaderType { QString code, name, checkValidity; int maxLend; double depositBase; QString inUse; };
    // Type 05 is the only one with the validity check on and a deposit, 100. Type 09 is switched
    // off by its last value.
    static const QList<ReaderType> types = {
        {u"01"_s, u"本科生"_s, u"0"_s, 10, 0, u"1"_s},
        {u"02"_s, u"研究生"_s, u"0"_s, 15, 0, u"1"_s},
        {u"03"_s, u"教师"_s, u"0"_s, 30, 0, u"1"_s},
        {u"04"_s, u"职工"_s, u"0"_s, 10, 0, u"1"_s},
        {u"05"_s, u"校外读者"_s, u"1"_s, 5, 100, u"1"_s},
        {u"09"_s, u"临时读者"_s, u"0"_s, 2, 0, u"0"_s},
    };
    RowWriter rows(context, u"reader_type"_s,
                   {u"redr_type_code"_s, u"redr_type_name"_s, u"chk_validity_period"_s,
                    u"max_lend_qty"_s, u"max_debt_amt"_s, u"max_preg_qty"_s, u"max_preg_days"_s,
                    u"deposit_base"_s, u"deposit_ratio"_s, u"redr_attr_1"_s, u"redr_attr_2"_s,
                    u"redr_attr_3"_s, u"union_circ_flag"_s, u"max_rele_qty"_s, u"max_rele_days"_s,
                    u"remark"_s, u"code_use_flag"_s});
    for (const ReaderType &t : types) {
        // Seventeen cells in the order of the column list. Shared by all types are the debt limit
        // of 50.0, 3 reservations, 7 days and a deposit ratio of 1.0, so a type that needs its own
        // value there needs a new field in ReaderType.
        rows.add({t.code, t.name, t.checkValidity, t.maxLend, 50.0, 3, 7, t.depositBase, 1.0,
                  kNull, kNull, kNull, u"0"_s, 2, 7, kNull, t.inUse});
    }
    return rows.finish()
        && writeRows(context, u"lend_grd"_s, {u"lend_grd"_s, u"remark"_s, u"code_use_flag"_s},
                     {{u"1"_s, u"普通"_s, u"1"_s}, {u"2"_s, u"优先"_s, u"1"_s}, {u"3"_s, u"受限"_s, u"1"_s}})
        && writeRows(context, u"limit_type"_s, {u"limit_type_code"_s, u"limit_type_name"_s, u"limit_use_flag"_s},
                     {{u"01"_s, u"暂停借阅"_s, u"1"_s}, {u"02"_s, u"禁止借阅"_s, u"1"_s},
                      {u"03"_s, u"旧限制类型"_s, u"0"_s}})
        && writeRows(context, u"violate_code"_s,
                     {u"volt_code"_s, u"volt_name"_s, u"df_type"_s, u"df_value"_s, u"code_use_flag"_s},
                     {{u"01"_s, u"超期"_s, u"1"_s, 0.10, u"1"_s}, {u"02"_s, u"污损"_s, u"2"_s, 5.00, u"1"_s},
                      {u"03"_s, u"遗失"_s, u"3"_s, 2.00, u"1"_s}})
        && writeRows(context, u"reader_credit_type"_s,
                     {u"credit_code"_s, u"credit_name"_s, u"credit_type"_s, u"credit_num"_s, u"credit_flag"_s},
                     {{u"01"_s, u"按时还书"_s, u"1"_s, 1, u"1"_s}, {u"02"_s, u"超期还书"_s, u"0"_s, -2, u"1"_s},
                      {u"03"_s, u"荐购被采纳"_s, u"1"_s, 5, u"1"_s}, {u"04"_s, u"参加读书活动"_s, u"1"_s, 3, u"1"_s},
                      {u"09"_s, u"旧积分项"_s, u"1"_s, 1, u"0"_s}});
}

// Writes the three lending rules, then the tables that tie them to rooms, circulation types and
// reader types. The rule numbers in rule_comp must exist in circ_rule. Its reader type cell can
// hold several codes joined by commas, as "01,02" does for rule 02.
bool writeCirculationRules(DemoContext &context)
{
    // Rules count as registered on 1 January of the first year, so no loan of the history is older
    // than its rule.
    const QString registered = QDate(context.firstYear(), 1, 1).toString(u"yyyy-MM-dd"_s);
    // The 37 names are matched by position to the long rows below. Counting is the only check on a
    // row, so add a column and its three cells together.
    const QStringList columns = {
        u"rule_no"_s, u"rule_name"_s, u"time_unit"_s, u"norm_term"_s, u"limt_lend_qty"_s,
        u"max_lend_qty"_s, u"perg_ysno"_s, u"renew_ysno"_s, u"max_renew_times"_s,
        u"renew_bef_exp_days"_s, u"fst_renew_days"_s, u"add_renew_days"_s, u"preg_keep_days"_s,
        u"min_use_days"_s, u"use_bef_exp_days"_s, u"use_aft_asback_days"_s, u"max_excd_times"_s,
        u"fst_notice"_s, u"snd_notice"_s, u"thd_notice"_s, u"unfine_ext_days"_s,
        u"fst_fine_days"_s, u"fst_fine_price"_s, u"other_fine_price"_s, u"tech_fee"_s,
        u"serv_fee"_s, u"fst_notice_no"_s, u"snd_notice_no"_s, u"thd_notice_no"_s,
        u"preg_notice_no"_s, u"keep_book_qty"_s, u"renew_calc_flag"_s, u"rule_flag"_s,
        u"reg_day"_s, u"upt_day"_s, u"resp_wkr"_s, u"rele_keep_days"_s,
    };
    // The term is counted in the rule's time unit: 30 and 7 are days under D, while the 4 of rule
    // 03 is hours under H. Other data relies on these numbers. termOf in circulation.cpp uses the
    // same 7 days for GJ01 and 30 elsewhere, and the showcase's 0.50 fine is five days at rule
    // 01's first price of 0.10.
    return writeRows(context, u"circ_rule"_s, columns, {
        {u"01"_s, u"普通外借"_s, u"D"_s, 30, 10, 10, u"1"_s, u"1"_s, 1, 7, 30, 30, 7, 1, 3, 7, 3,
         3, 7, 15, 2, 30, 0.10, 0.20, 5.00, 2.00, u"N01"_s, u"N02"_s, u"N03"_s, u"N04"_s, 3,
         u"0"_s, u"1"_s, registered, registered, u"ROOT"_s, 7},
        {u"02"_s, u"短期外借"_s, u"D"_s, 7, 5, 5, u"1"_s, u"0"_s, 0, 0, 0, 0, 3, 1, 1, 3, 3,
         1, 3, 7, 0, 7, 0.50, 0.50, 5.00, 2.00, u"N01"_s, u"N02"_s, u"N03"_s, u"N04"_s, 2,
         u"0"_s, u"1"_s, registered, registered, u"ROOT"_s, 3},
        {u"03"_s, u"小时借阅"_s, u"H"_s, 4, 2, 2, u"0"_s, u"0"_s, 0, 0, 0, 0, 1, 1, 1, 1, 3,
         1, 2, 4, 0, 4, 0.50, 0.50, 0.00, 0.00, u"N01"_s, u"N02"_s, u"N03"_s, u"N04"_s, 1,
         u"0"_s, u"1"_s, registered, registered, u"ROOT"_s, 1},
    })
        && writeRows(context, u"rule_comp"_s,
                     {u"no"_s, u"rule_no"_s, u"loca_code_c"_s, u"circ_type_code_c"_s,
                      u"redr_type_code_c"_s, u"r_dep_id"_s},
                     {{1, u"01"_s, u"*"_s, u"*"_s, u"*"_s, u"*"_s},
                      {2, u"02"_s, u"GJ01"_s, u"01"_s, u"01,02"_s, u"*"_s},
                      {3, u"03"_s, u"ZW02"_s, u"*"_s, u"*"_s, kNull}})
        && writeRows(context, u"group_rule_comp"_s,
                     {u"r_group_id"_s, u"redr_type_code_r"_s, u"max_lend_qty"_s, u"circ_type_code_r"_s},
                     {{u"G1"_s, u"01"_s, 10, u"01"_s}, {u"G1"_s, u"03"_s, 30, u"01"_s}})
        && writeRows(context, u"circ_type_code"_s,
                     {u"circ_type_code"_s, u"circ_type_name"_s, u"remark"_s, u"code_use_flag"_s},
                     {{u"01"_s, u"外借"_s, kNull, u"1"_s}, {u"02"_s, u"阅览"_s, kNull, u"1"_s},
                      {u"03"_s, u"参考"_s, kNull, u"1"_s}, {u"04"_s, u"保存本"_s, kNull, u"1"_s}})
        && writeRows(context, u"circ_type_sort"_s, {u"cls_id"_s, u"circ_type_code"_s, u"class"_s},
                     {{u"01"_s, u"03"_s, u"Z"_s}, {u"01"_s, u"04"_s, u"K"_s}});
}

// Closed in the first week of October of every year of the history; open every day of the
// week at the same hours.
bool writeOpeningDays(DemoContext &context)
{
    // Only these two rooms get closing days and opening hours; both codes must exist in
    // locations().
    const QStringList rooms = {u"ZW01"_s, u"XW01"_s};
    RowWriter closed(context, u"close_day"_s,
                     {u"close_bgn_day"_s, u"close_end_day"_s, u"ext_days"_s, u"location"_s});
    RowWriter open(context, u"open_time"_s,
                   {u"morn_open_time"_s, u"aftn_open_time"_s, u"even_open_time"_s, u"week"_s, u"location"_s});
    for (const QString &room : rooms) {
        // Both end years are included, so a history from 2015 to 2024 gives ten closings for each
        // room.
        for (int year = context.firstYear(); year <= context.lastYear(); ++year) {
            // The end day is part of the closing: 1 to 7 October is seven days, the same 7 that
            // stands in ext_days. Change the dates and the count together.
            closed.add({QDate(year, 10, 1).toString(u"yyyy-MM-dd"_s),
                        QDate(year, 10, 7).toString(u"yyyy-MM-dd"_s), 7, room});
        }
        // One row for each day of the week, seven for a room, all with the same three opening
        // times.
        for (int week = 1; week <= 7; ++week)
            open.add({u"08:00"_s, u"14:00"_s, u"19:00"_s, week, room});
    }
    return closed.finish() && open.finish();
}

// Writes the class tree in two levels, then the classification schemes and the two class groups.
// Scheme 01 is the one that circ_type_sort and the reading-room uses in circulation.cpp refer to
// as cls_id.
bool writeClassification(DemoContext &context)
{
    RowWriter classes(context, u"chilibclass"_s, {u"cls_no"_s, u"cls_name"_s, u"lvl"_s});
    // The main classes come from the shared list, so a class added there appears here as well, at
    // level 1.
    for (const DemoClass &c : mainClasses())
        classes.add({c.number, c.name, 1});
    // Level 2 marks a class below a main one, whose letter begins its number: I2 lies under I, TN
    // and TP under T.
    classes.add({u"I2"_s, u"中国文学"_s, 2});
    classes.add({u"TN"_s, u"无线电电子学、电信技术"_s, 2});
    classes.add({u"TP"_s, u"自动化技术、计算机技术"_s, 2});
    // marc_field joins a three-digit MARC field and its subfield letter, so 690a means subfield a
    // of field 690.
    return classes.finish()
        && writeRows(context, u"classifica_code"_s,
                     {u"cls_id"_s, u"cls_name"_s, u"marc_field"_s, u"code_use_flag"_s},
                     {{u"01"_s, u"中图法"_s, u"690a"_s, u"1"_s}, {u"02"_s, u"科图法"_s, u"692a"_s, u"1"_s},
                      {u"03"_s, u"人大法"_s, u"694a"_s, u"1"_s}, {u"04"_s, u"杜威法"_s, u"676a"_s, u"1"_s},
                      {u"05"_s, u"旧分类法"_s, u"686a"_s, u"0"_s}})
        && writeRows(context, u"cls_group"_s, {u"grp_code"_s, u"grp_name"_s},
                     {{u"1"_s, u"社会科学"_s}, {u"2"_s, u"自然科学"_s}});
}

// Writes document types, carriers, ways of acquisition, languages and countries as one chain,
// which stops at the first table that fails. The retired type 99 has the highest sort number, 9,
// and so comes last when the types are listed in that order.
bool writeDocumentCodes(DemoContext &context)
{
    // Periodical types, and only they, have codes beginning with 1 and property 1.
    return writeRows(context, u"doc_type_code"_s,
                     {u"doc_type_code"_s, u"doc_type_name"_s, u"doc_type_prop"_s, u"doc_type_sort"_s,
                      u"code_use_flag"_s},
                     {{u"01"_s, u"中文图书"_s, u"0"_s, 1, u"1"_s}, {u"02"_s, u"西文图书"_s, u"0"_s, 2, u"1"_s},
                      {u"03"_s, u"日文图书"_s, u"0"_s, 3, u"1"_s}, {u"11"_s, u"中文期刊"_s, u"1"_s, 4, u"1"_s},
                      {u"12"_s, u"西文期刊"_s, u"1"_s, 5, u"1"_s}, {u"21"_s, u"学位论文"_s, u"0"_s, 6, u"1"_s},
                      {u"31"_s, u"电子资源"_s, u"0"_s, 7, u"1"_s}, {u"99"_s, u"旧文献类型"_s, u"0"_s, 9, u"0"_s}})
        && writeRows(context, u"carrier_code"_s, {u"carrier_code"_s, u"carrier_name"_s, u"code_use_flag"_s},
                     {{u"01"_s, u"印刷型"_s, u"1"_s}, {u"02"_s, u"光盘"_s, u"1"_s},
                      {u"03"_s, u"缩微品"_s, u"1"_s}, {u"04"_s, u"电子文件"_s, u"1"_s}})
        && writeRows(context, u"get_mode_code"_s, {u"get_mode_code"_s, u"get_mode_name"_s, u"code_use_flag"_s},
                     {{u"01"_s, u"采购"_s, u"1"_s}, {u"02"_s, u"赠送"_s, u"1"_s}, {u"03"_s, u"交换"_s, u"1"_s},
                      {u"04"_s, u"自编"_s, u"1"_s}, {u"05"_s, u"呈缴"_s, u"1"_s}})
        && writeRows(context, u"language_code"_s, {u"lang_code"_s, u"lang_name"_s, u"code_use_flag"_s},
                     {{u"CHI"_s, u"中文"_s, u"1"_s}, {u"ENG"_s, u"英文"_s, u"1"_s}, {u"JPN"_s, u"日文"_s, u"1"_s},
                      {u"RUS"_s, u"俄文"_s, u"1"_s}, {u"GER"_s, u"德文"_s, u"1"_s}, {u"FRE"_s, u"法文"_s, u"1"_s}})
        && writeRows(context, u"country_code"_s, {u"country_code"_s, u"country_name"_s, u"code_use_flag"_s},
                     {{u"CN"_s, u"中国"_s, u"1"_s}, {u"US"_s, u"美国"_s, u"1"_s}, {u"GB"_s, u"英国"_s, u"1"_s},
                      {u"JP"_s, u"日本"_s, u"1"_s}, {u"DE"_s, u"德国"_s, u"1"_s}, {u"FR"_s, u"法国"_s, u"1"_s},
                      {u"RU"_s, u"俄罗斯"_s, u"1"_s}});
}

// The values that differ between vendors and are not computed; addresses, phone numbers and the
// like are derived from the vendor's position in the list.
struct Vendor
{
    QString code, name;
    // A QVariant, because no discount and a discount of zero are different data: P002 has none,
    // P003 has 0.0 and P006 has 1.0.
    QVariant discount;
    QString contact, bank;
};

// Writes the vendors, then two orderings of them: one for each worker in publish_sort_wkr and a
// general one in publish_sort.
bool writeVendors(DemoContext &context)
{
    static const QList<Vendor> vendors = {
        {u"P001"_s, u"新华书店"_s, 0.80, u"王经理"_s, u"中国工商银行北京海淀支行"_s},
        {u"P002"_s, u"图书进出口公司"_s, kNull, u"李经理"_s, u"中国银行北京分行"_s},
        {u"P003"_s, u"报刊发行局"_s, 0.0, u"刘主任"_s, u"中国邮政储蓄银行北京分行"_s},
        {u"P004"_s, u"大学出版社发行部"_s, 0.75, u"陈老师"_s, u"中国建设银行北京学院路支行"_s},
        {u"P005"_s, u"网上书店"_s, 0.70, u"杨客服"_s, u"招商银行北京分行"_s},
        {u"P006"_s, u"外文期刊代理商"_s, 1.0, u"黄经理"_s, u"中国银行上海分行"_s},
    };
    RowWriter rows(context, u"publish_busi"_s,
                   {u"publ_code"_s, u"publ_name"_s, u"publ_flag"_s, u"publ_address"_s, u"publ_postcode"_s,
                    u"publ_tele"_s, u"publ_fax"_s, u"publ_ftp"_s, u"publ_email"_s, u"publ_acct_bank"_s,
                    u"contact"_s, u"publ_acct_no"_s, u"url"_s, u"discount"_s, u"calis_vendor_id"_s});
    // Counts from 1 and is the seed of the made-up contact data, so moving a vendor in the list
    // changes its numbers too.
    int number = 0;
    for (const Vendor &v : vendors) {
        ++number;
        // The host comes from the code in lower case under the reserved example domain, so P001
        // gives a name beginning with p001 and no real site is named.
        const QString host = v.code.toLower() + u".example.com";
        // The patterns expect a one-digit number. Vendor 2 gets postcode 100082, an account ending
        // in 2222 and the id CV0002; a tenth would get a seven-digit postcode and a five-digit
        // account ending. The joined texts are wrapped in QString because + can give a helper type
        // when Qt's string builder is on.
        rows.add({v.code, v.name, u"1"_s, u"北京市海淀区学院路%1号"_s.arg(number * 10), u"10008%1"_s.arg(number),
                  u"010-6210010%1"_s.arg(number), u"010-6210020%1"_s.arg(number), QString(u"ftp://ftp."_s + host),
                  QString(u"sales@"_s + host), v.bank, v.contact, u"0200 0049 0900 %1"_s.arg(number * 1111, 4, 10, QLatin1Char('0')),
                  QString(u"http://www."_s + host), v.discount, u"CV%1"_s.arg(number, 4, 10, QLatin1Char('0'))});
    }

    RowWriter mine(context, u"publish_sort_wkr"_s, {u"publ_code"_s, u"oper_type"_s, u"wkr_no"_s, u"sequence"_s});
    // P003 and P006 are left out here; they stand in publish_sort under operation type 1, while
    // these four are listed under type 0.
    const QStringList ownVendors = {u"P001"_s, u"P002"_s, u"P004"_s, u"P005"_s};
    // Both workers get the same four vendors numbered 1 to 4, eight rows in all.
    for (const QString &worker : {u"0001"_s, u"ROOT"_s}) {
        for (int i = 0; i < ownVendors.size(); ++i)
            mine.add({ownVendors.at(i), u"0"_s, worker, i + 1});
    }
    // Both writers must be finished before their rows count as written; the general order follows
    // only if they succeed.
    return rows.finish() && mine.finish()
        && writeRows(context, u"publish_sort"_s, {u"publ_code"_s, u"oper_type"_s, u"sequence"_s},
                     {{u"P003"_s, u"1"_s, 1}, {u"P006"_s, u"1"_s, 2}});
}

// Writes funds, number prefixes, publishing frequencies and currencies. The prefix C for Chinese
// books is the one that the showcase's property numbers, such as C9999901, begin with.
bool writeAcquisitionCodes(DemoContext &context)
{
    // Exchange rates give the yuan for one unit of the currency, with CNY itself at 1.0: 100 USD
    // are 710 yuan and 1000 JPY are 48. CNY and JPY share a symbol, so tell currencies apart by
    // money_code.
    return writeRows(context, u"fund_src_code"_s, {u"fund_src_code"_s, u"fund_src_name"_s, u"code_use_flag"_s},
                     {{u"01"_s, u"中央财政专项"_s, u"1"_s}, {u"02"_s, u"学校事业费"_s, u"1"_s},
                      {u"03"_s, u"学科建设经费"_s, u"1"_s}, {u"04"_s, u"捐赠基金"_s, u"1"_s},
                      {u"09"_s, u"往年经费"_s, u"0"_s}})
        // The Western prefix keeps its trailing blank: the loader trims it.
        && writeRows(context, u"max_number"_s,
                     {u"class_type_code"_s, u"class_type_name"_s, u"prop_prefix"_s, u"check_batch_prefix"_s,
                      u"batch_serial_width"_s},
                     {{u"01"_s, u"中文图书"_s, u"C"_s, u"ZY"_s, 4}, {u"02"_s, u"西文图书"_s, u"W "_s, u"XY"_s, 4},
                      {u"03"_s, u"期刊合订本"_s, u"Q"_s, u"QY"_s, 4}})
        && writeRows(context, u"publ_freq"_s, {u"publ_freq"_s, u"publ_freq_name"_s},
                     {{u"01"_s, u"周刊"_s}, {u"02"_s, u"半月刊"_s}, {u"03"_s, u"月刊"_s},
                      {u"04"_s, u"双月刊"_s}, {u"05"_s, u"季刊"_s}, {u"06"_s, u"年刊"_s}})
        && writeRows(context, u"money_type"_s,
                     {u"money_code"_s, u"money_name"_s, u"exchange_rate"_s, u"currency_symbol"_s, u"code_use_flag"_s},
                     {{u"CNY"_s, u"人民币"_s, 1.0, u"¥"_s, u"1"_s}, {u"USD"_s, u"美元"_s, 7.10, u"$"_s, u"1"_s},
                      {u"EUR"_s, u"欧元"_s, 7.80, u"€"_s, u"1"_s}, {u"JPY"_s, u"日元"_s, 0.048, u"¥"_s, u"1"_s},
                      {u"GBP"_s, u"英镑"_s, 9.00, u"£"_s, u"0"_s}});
}

} // namespace

// The single entry point for the code tables. It returns true only if every group was written.
bool writeCodes(DemoContext &context)
{
    // The chain stops at the first group that fails. Tables written before that are not undone
    // here, so after false the code tables may be partly filled.
    return writeLocations(context) && writeReaderCodes(context) && writeCirculationRules(context)
        && writeOpeningDays(context) && writeClassification(context) && writeDocumentCodes(context)
        && writeVendors(context) && writeAcquisitionCodes(context);
}

} // namespace db::demo
