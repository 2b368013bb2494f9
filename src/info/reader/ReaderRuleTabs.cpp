/*
 * Fills the tabs of basic rights, personal data and circulation rules. The first two run one
 * statement each through fillInfoGrid. subShowRule asks the database only for the reader's type
 * and department, then picks the matching compositions from g_arrRuleCompTbl and finds each one's
 * rule in g_arrCircRuleTbl through ruleRow, so both tables have to be loaded beforehand. Records
 * in a QueryResult begin at row 2 and fields at 0, which sets the bounds of the loops here.
 */
#include "info/reader/ReaderRuleTabs.h"

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "info/InfoGrid.h"
#include "info/InfoTabQuery.h"
#include "platform/grid/OutlineGrid.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace info::reader {

namespace {

// Fields of a composition row of g_arrRuleCompTbl and of a rule row of g_arrCircRuleTbl.
constexpr int kCompRuleNo = 1, kCompLocations = 2, kCompCircTypes = 3, kCompReaderTypes = 4, kCompDepartment = 5;
// Positions count from 0, so 33 fields shown are the fields 0 to 32.
constexpr int kRuleTimeUnit = 2, kRuleRenewFrom = 31, kRuleFieldsShown = 33;

// Whether a comma list of codes names the code as a whole, or holds "*" for every code.
bool listsCode(const QString &list, const QString &code)
{
    // Codes are compared whole: "01, 02" names "02" but not "2". Blank entries are skipped, so an
    // empty list names nothing, not even an empty code.
    const QStringList codes = list.split(u',');
    return std::any_of(codes.begin(), codes.end(), [&code](const QString &listed) {
        const QString c = listed.trimmed();
        return c == u"*"_s || (!c.isEmpty() && c == code);
    });
}

bool compositionApplies(const QueryResult &compositions, int row, const QString &type, const QString &department)
{
    // The department is a single code, not a list, and leaving it empty means every department; an
    // empty list of reader types, by contrast, matches no reader.
    const QString dep = compositions.text(kCompDepartment, row).trimmed();
    return listsCode(compositions.text(kCompReaderTypes, row), type)
        && (dep.isEmpty() || dep == u"*"_s || dep == department);
}

// The row of the rule in g_arrCircRuleTbl, 0 for none.
int ruleRow(const QString &ruleNo)
{
    const QueryResult &rules = g_arrCircRuleTbl;
    // Three rules occupy rows 2, 3 and 4. The first match wins, and 0 is free to mean none because
    // no record lies there.
    for (int r = 2; r < rules.recordCount() + 2; ++r) {
        if (rules.text(0, r) == ruleNo)
            return r;
    }
    return 0;
}

QString ruleText(int row, int field)
{
    const QString text = g_arrCircRuleTbl.text(field, row);
    // Only "H" means hours; any other value, an empty one included, reads as days.
    if (field == kRuleTimeUnit)
        return text == u"H"_s ? u"小时"_s : u"天"_s;
    if (field == kRuleRenewFrom)
        return text == u"0"_s ? u"当前日算起"_s : u"期满日算起"_s;
    return text;
}

} // namespace

void subShowBaseAuth(ReaderTabView &view)
{
    InfoTabQuery query;
    query.sql = u"SELECT reader_type.redr_type_name, reader_type.redr_attr_1, reader_type.redr_attr_2, "
                u"reader_type.redr_attr_3, reader_type.max_lend_qty, reader_type.max_debt_amt, reader_type.max_preg_qty, "
                u"reader_type.max_preg_days, reader_type.chk_validity_period, reader_type.remark FROM reader, reader_type "
                u"WHERE reader.cert_id = "_s +
                LIB_Quote(view.certId) + u" AND reader_type.redr_type_code = reader.redr_type_code"_s;
    // Column 8, chk_validity_period, is shown as a yes or no word instead of its code.
    query.words.insert(8, WordTable{{{u"1"_s, u"是"_s}}, u"否"_s});
    fillInfoGrid(view.grid, query);
}

void subShowPartInfo(ReaderTabView &view)
{
    platform::OutlineGrid &grid = view.grid.grid();
    for (const QString &heading : readerPersonalHeadings() + QStringList{u"密码"_s}) {
        // Columns are hidden, not removed, so the statement's values still line up with the grid
        // by position. A heading the grid lacks is passed over.
        if (const int col = view.grid.findColByCaption(heading); col > 0)
            grid.setColHidden(col, true);
    }
    // All joins are inner: a reader without a card, a known type or a known lending grade gives no
    // row. The empty literal in the select holds the password column's place, so the columns after
    // it stay aligned.
    InfoTabQuery query;
    // the card of the highest state, the latest issued among them; the password stays empty
    query.sql = u"SELECT reader_cert.redr_cert_id, reader.cert_id, reader.name, reader.id_card, reader.birthday, "
                u"reader.sex, reader_type.redr_type_name, lend_grd.remark, reader.education, reader.occupation, "
                u"reader.duty, reader.position, reader.dept, reader.code01, reader.r_dep_id, reader.address, "
                u"reader.postcode, reader.tele, reader.mobile, reader_cert.charge, reader.deposit, reader.obligate, "
                u"reader.code02, reader.email, reader_cert.oper_date, reader.redr_reg_day, reader_cert.bgn_date, "
                u"reader_cert.end_date, reader.redr_del_day, reader.volt_flag, reader.debt_flag, reader.total_lend_qty, "
                u"reader.year_lend_qty, reader_cert.resp_wkr, reader.remark, '', reader.code06, reader.credit_num, "
                u"reader.credit_total_num FROM reader, reader_cert, reader_type, lend_grd WHERE reader_cert.cert_id = "_s +
                LIB_Quote(view.certId) +
                u" AND reader.cert_id = reader_cert.cert_id AND reader.redr_type_code = reader_type.redr_type_code "
                u"AND reader.lend_grd = lend_grd.lend_grd ORDER BY reader_cert.cert_flag DESC, reader_cert.oper_date DESC "
                u"LIMIT 1"_s;
    query.words.insert(5, WordTable{{{u"M"_s, u"男"_s}}, u"女"_s});
    query.names.insert(14, strGetDepName);
    fillInfoGrid(view.grid, query);
}

void subShowRule(ReaderTabView &view)
{
    QueryResult reader;
    // When the reader cannot be read, the grid is left untouched.
    if (!selectInfoRows(u"SELECT redr_type_code, r_dep_id FROM reader WHERE cert_id = "_s + LIB_Quote(view.certId),
                        reader))
        return;
    const QString type = reader.text(0, 2), department = reader.text(1, 2);
    const QueryResult &compositions = g_arrRuleCompTbl;
    platform::OutlineGrid &grid = view.grid.grid();
    // The previous mode is kept and put back at the end, so a caller that had already switched
    // redrawing off keeps it off.
    const platform::RedrawMode redraw = grid.redraw();
    grid.setRedraw(platform::RedrawMode::Off);
    for (int c = 2; c < compositions.recordCount() + 2; ++c) {
        if (!compositionApplies(compositions, c, type, department))
            continue;
        // Rows are added below those already there; nothing is cleared first.
        const int row = grid.rows();
        grid.setRows(row + 1);
        // a composition whose rule is missing keeps an empty row
        const int rule = ruleRow(compositions.text(kCompRuleNo, c));
        if (rule == 0)
            continue;
        grid.setTextMatrix(row, 1, compositions.text(kCompLocations, c));
        grid.setTextMatrix(row, 2, compositions.text(kCompCircTypes, c));
        grid.setTextMatrix(row, 3, compositions.text(kCompDepartment, c));
        // Rule fields follow the three composition columns, field 0 in column 4 and field 2, the
        // time unit, in column 6. A grid with fewer columns cuts the rest off: with 30 columns the
        // last field shown is 25.
        for (int f = 0; f < kRuleFieldsShown && f + 4 < grid.cols(); ++f)
            grid.setTextMatrix(row, f + 4, ruleText(rule, f));
    }
    grid.setRedraw(redraw);
}

} // namespace info::reader
