// The reader window's tabs on the reader's rights, details, lending rules, cards, limits,
// shelves, credits, account, suggestions and reading-room visits, each loader run over a
// grid laid out with its tab's headings as the window lays it out.
//
//   reader  name  type  grade  dep    sex   cards (state, issued)
//   R001    张三  01    1      02     M     B001 (1, 2024-01-01), B002 (2, 2020-01-01)
//   R002    李四  02    1      0299   null  B003 (1, 2021-01-01), B004 (1, 2023-05-05)
//   R003    王五  1     9 (no such grade)   B008 (1, 2020-02-02)
//   R004    赵六  09 (no such type)         B005 (0, 2022), B006 (3, 2023), B007 (9, 2024)
//
//   rule compositions, last number first (L = location, C = circulation type)
//   no  rule          L   C   reader types  department
//   5   A1 (hours)    L5  C5  01,03         *
//   4   A2 (days)     L4  C4  *             0203
//   3   A1            L3  C3  *             (null)
//   2   X9 (no rule)  L2  C2  02            02
//   1   A2            L1  C1   1 ,9         02
//
// The rows of the other tabs belong to R001; each test lists its own.

#include "codes/basCodeFunc.h"
#include "info/InfoGrid.h"
#include "info/reader/ReaderTabs.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbColor.h"
#include "support/BoxRecorder.h"
#include "support/InfoGridRows.h"
#include "support/LogFolder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using info::reader::ReaderTabView;
using ravstat::test::Engine;
using ravstat::test::rowTexts;

namespace {

// VB colour numbers keep red in the lowest byte and blue in the third, so 255 is full red and
// 8388608 (hex 800000) is blue at half strength.
constexpr int kRed = 255, kNavy = 8388608;

// These statements are the base data of each test here. open runs them before the test's own rows,
// so a test may refer to these readers and cards but must allow for them in its expected lists.
QStringList fixtureRows()
{
    // R001 and R002 share this long column list. R003 and R004 are inserted with four columns,
    // which leaves their department unset; the lending rule test relies on that for R004.
    const QString reader = u"insert into reader (cert_id, name, redr_type_code, lend_grd, r_dep_id, sex, id_card, "
                           "birthday, education, occupation, duty, position, dept, code01, address, postcode, tele, "
                           "mobile, deposit, obligate, code02, email, redr_reg_day, volt_flag, debt_flag, "
                           "total_lend_qty, year_lend_qty, remark, code06, credit_num, credit_total_num) values "_s;
    // oper_date is stored either as a date with the time run on, as in 2024-01-0109:00:00, or as a
    // date alone. The card tabs are expected to show the stored form unchanged, while the limit,
    // credit and account tabs put a blank between the two parts.
    const QString card = u"insert into reader_cert (redr_cert_id, cert_id, cert_flag, oper_date, bgn_date, end_date, "
                         "charge, resp_wkr) values "_s;
    // The list ' 1 ,9' carries blanks on purpose of matching: type 1 must still find it, while
    // type 09 must not match its 9.
    const QString comp = u"insert into rule_comp (no, rule_no, loca_code_c, circ_type_code_c, redr_type_code_c, "
                         "r_dep_id) values "_s;
    return {
        u"insert into reader_type (redr_type_code, redr_type_name, redr_attr_1, redr_attr_2, redr_attr_3, "
        "max_lend_qty, max_debt_amt, max_preg_qty, max_preg_days, chk_validity_period, remark) values "
        "('01', '本科生', 'A1', 'A2', 'A3', 10, 50.5, 3, 7, '1', '说明一'), "
        "('02', '研究生', null, null, null, 15, null, null, null, null, null), "
        "('1', '旧类型', null, null, null, 1, 0, 0, 0, '0', null)"_s,
        u"insert into lend_grd (lend_grd, remark) values ('1', '普通')"_s,
        u"insert into department (dep_id, dep_name, use_flag) values ('02', '文学院', '1'), ('0203', '古籍所', '1')"_s,
        u"insert into limit_type (limit_type_code, limit_type_name, limit_use_flag) values ('01', '暂停借阅', '1')"_s,
        u"insert into reader_credit_type (credit_code, credit_name) values ('01', '按时还书'), ('02', '超期还书')"_s,
        u"insert into location_lst (location, location_name) values ('ZW02', '中文图书阅览室')"_s,
        reader + u"('R001', '张三', '01', '1', '02', 'M', '110101199001011234', '1990-01-01', '本科', '学生', "
                 "'讲师', '干事', '计算机系', '2020级', '学院路1号', '100083', '010-1', '139', 12.5, 0, '通用1', "
                 "'a@b.cn', '2019-09-01', '0', '1', 5, 2, '备注', 'S1', 3, 10)"_s,
        reader + u"('R002', '李四', '02', '1', '0299', null, null, null, null, null, null, null, null, null, "
                 "null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, "
                 "null, null)"_s,
        u"insert into reader (cert_id, name, redr_type_code, lend_grd) values ('R003', '王五', '1', '9'), "
        "('R004', '赵六', '09', '1')"_s,
        card + u"('B001', 'R001', '1', '2024-01-0109:00:00', '2024-01-01', '2028-01-01', 10, 'W1'), "
               "('B002', 'R001', '2', '2020-01-0109:00:00', '2020-01-01', '2024-01-01', 0.5, 'W2'), "
               "('B003', 'R002', '1', '2021-01-01', null, null, null, null), "
               "('B004', 'R002', '1', '2023-05-05', null, null, null, null), "
               "('B008', 'R003', '1', '2020-02-02', null, null, null, null), "
               "('B005', 'R004', '0', '2022-01-01', null, null, -3, null), "
               "('B006', 'R004', '3', '2023-01-01', null, null, null, null), "
               "('B007', 'R004', '9', '2024-01-01', null, null, null, null)"_s,
        u"insert into circ_rule (rule_no, rule_name, time_unit, norm_term, limt_lend_qty, max_lend_qty, "
        "keep_book_qty, renew_calc_flag, rule_flag, preg_notice_no) values "
        "('A1', '普通外借', 'H', 30, 10, 8, 2, '0', '1', 'N4'), ('A2', '短期外借', 'h', 7, 5, 4, 1, null, '0', null)"_s,
        comp + u"(5, 'A1', 'L5', 'C5', '01,03', '*'), (4, 'A2', 'L4', 'C4', '*', '0203'), "
               "(3, 'A1', 'L3', 'C3', '*', null), (2, 'X9', 'L2', 'C2', '02', '02'), (1, 'A2', 'L1', 'C1', ' 1 ,9', '02')"_s,
    };
}

} // namespace

// Checks the account side of the reader window by comparing whole grid rows, joined with "|",
// against lists worked out by hand. For each engine row, init builds an empty grid and registers
// the loaders, open fills a fresh library, and load lays out a tab and runs its loader. A test
// must call open before its first load, because the loaders read the connected library. Grid,
// loaders and library are shared by the loads within one test, so a later load sees the updates
// made before it.
class tst_ReaderAccountTabs final : public QObject
{
    Q_OBJECT

private:
    // Created by open and released last in cleanup, so it outlives the grid objects.
    std::unique_ptr<ravstat::test::LogFolder> m_folder;
    std::unique_ptr<platform::OutlineGrid> m_grid;
    // Built on a reference to the grid in m_grid, so it must go before the grid does. The
    // declaration order gives the same sequence if the object is destroyed without cleanup.
    std::unique_ptr<info::InfoGrid> m_info;
    info::reader::ReaderTabLoaders m_loaders;

    // The steps are chained, so the first failure skips the rest and returns false. Rows passed by
    // the caller go in after the fixture's, and InitBaseCode runs last, when the code rows are
    // already in the library.
    bool open(Engine engine, const QStringList &rows = {})
    {
        m_folder = std::make_unique<ravstat::test::LogFolder>();
        return ravstat::test::connectFreshLibrary(engine) && ravstat::test::executeAll(fixtureRows() + rows)
            && InitBaseCode() == 0;
    }
    // Lays the grid out for the tab and runs its loader for the reader, as the window does.
    void load(const QString &key, const QString &certId, const QDate &from = {}, const QDate &to = {})
    {
        // QVERIFY returns from this helper alone: after a failure here the calling test is marked
        // failed but continues with its next statement.
        const info::InfoTab *tab = info::findInfoTab(info::reader::readerInfoTabs(), key);
        QVERIFY(tab);
        // The layout has to come before the loader, which fills the columns that the tab's
        // headings set up.
        m_info->layout(tab->headings, 600, 1800);
        const auto *loader = m_loaders.find(key);
        QVERIFY(loader);
        // The 0 is the range kind. The dates stay null unless the caller passes them; in this
        // class the credit tab's loads do so.
        ReaderTabView view{*m_info, certId, 0, from, to};
        (*loader)(view);
    }
    // Headings are not part of the result, so an empty list means no data rows. With first at 0
    // the text starts with column 0: a leading "|" means that cell is empty, a leading "1|" that
    // the row is numbered. rows(1) leaves column 0 out.
    QStringList rows(int first = 0) const { return rowTexts(*m_grid, first, m_grid->cols() - 1); }
    // The red or navy of a row's columns 1 and last, 0 for any other colour.
    QList<int> fore(int row) const
    {
        QList<int> colours;
        // Testing both ends shows that the colour runs across the row; column 0 is not looked at.
        for (int col : {1, m_grid->cols() - 1}) {
            const int vb = platform::colorToVb(m_grid->cellForeColor(row, col));
            // Folding other colours into 0 keeps the tests independent of the grid's default text
            // colour. A result of 0 therefore means neither red nor navy, not necessarily black.
            colours << (vb == kRed || vb == kNavy ? vb : 0);
        }
        return colours;
    }

private slots:
    // Qt Test calls this before each data row, so each engine starts with a new grid and newly
    // registered loaders.
    void init()
    {
        m_grid = std::make_unique<platform::OutlineGrid>();
        m_info = std::make_unique<info::InfoGrid>(*m_grid, info::InfoGrid::ColumnChooser);
        m_loaders = {};
        info::reader::addAccountTabLoaders(m_loaders);
    }
    // Qt Test also runs this after a failed test. m_info refers to the grid and is released ahead
    // of it.
    void cleanup()
    {
        m_info.reset();
        m_grid.reset();
        m_folder.reset();
    }

    // Supplies the engine column that the test reads with QFETCH, so the body runs once per engine
    // row. The other _data slots do the same.
    void rightsOfTheType_data() { ravstat::test::addEngineRows(); }
    void rightsOfTheType()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // Type codes match exactly: 1 and 01 are different types. For R002 the empty texts stay
        // empty, the empty numbers become 0 and the empty check flag reads as 否, just like the
        // stored '0' of R003.
        const QList<std::pair<QString, QStringList>> cases{
            {u"R001"_s, {u"|本科生|A1|A2|A3|10|50.5|3|7|是|说明一"_s}},
            {u"R002"_s, {u"|研究生||||15|0|0|0|否|"_s}},
            {u"R003"_s, {u"|旧类型||||1|0|0|0|否|"_s}},
            {u"R004"_s, {}}, // no row for the type
        };
        for (const auto &[certId, expected] : cases) {
            load(u"BaseAuth"_s, certId);
            // R004 comes after readers that do have a row, so its empty list also shows that
            // nothing is left from the load before.
            QCOMPARE(rows(), expected);
        }
    }

    void detailsOfTheReader_data() { ravstat::test::addEngineRows(); }
    void detailsOfTheReader()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // the lost card (the highest state) over the later valid one; the password never read
        load(u"PartInfo"_s, u"R001"_s);
        // The card fields must all come from the chosen card: B002 has state 2 against 1 for B001,
        // so its charge 0.5, its dates and its worker W2 appear. The 12.5 next to the charge is
        // the reader's own deposit.
        QCOMPARE(rows(1), QStringList{u"B002|R001|张三|110101199001011234|1990-01-01|男|本科生|普通|本科|学生|讲师|"
                                      "干事|计算机系|2020级|文学院|学院路1号|100083|010-1|139|0.5|12.5|0|通用1|a@b.cn|"
                                      "2020-01-0109:00:00|2019-09-01|2020-01-01|2024-01-01||0|1|5|2|W2|备注||S1|3|10"_s});
        QList<int> hidden;
        for (int c = 1; c < m_grid->cols(); ++c) {
            if (m_grid->colHidden(c))
                hidden << c;
        }
        // Column 4 is the identity number, 18 and 19 the two telephone numbers and 24 the e-mail
        // address. Column 36 is hidden too and is empty in the row above. Inserting a heading
        // before any of these shifts the numbers.
        QCOMPARE(hidden, (QList<int>{4, 18, 19, 24, 36}));
        // shown by the user, hidden again at the next load
        m_info->toggleColumn(u"身份证号"_s);
        // toggleColumn finds the column by its heading text, here column 4. Without this check the
        // next one could pass merely because the column was never shown.
        QVERIFY(!m_grid->colHidden(4));
        load(u"PartInfo"_s, u"R001"_s);
        QVERIFY(m_grid->colHidden(4));

        // the later of two valid cards; no sex and an unknown department
        load(u"PartInfo"_s, u"R002"_s);
        // value(0) gives an empty string when no row came back, so the comparison fails instead of
        // indexing past the end. Both cards have state 1, so the date decides: 2023-05-05 puts
        // B004 ahead of B003. An empty sex reads as 女.
        QCOMPARE(rows(1).value(0).section(u'|', 0, 6), u"B004|R002|李四|||女|研究生"_s);
        // Column 15 is the department; 0299 has no row in the department table, so the stored code
        // stands in for the name.
        QCOMPARE(m_grid->textMatrix(1, 15), u"0299"_s);
        // a reader whose lending grade or type has no row is not shown
        for (const QString &certId : {u"R003"_s, u"R004"_s}) {
            load(u"PartInfo"_s, certId);
            // One row is the heading row alone. R003 fails on grade 9 and R004 on type 09.
            QCOMPARE(m_grid->rows(), 1);
        }
    }

    void lendingRulesOfTypeAndDepartment_data() { ravstat::test::addEngineRows(); }
    void lendingRulesOfTypeAndDepartment()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // types are whole codes of the list, the department equal, empty or "*"
        const QList<std::tuple<QString, QString, QStringList>> cases{
            {u"01"_s, u"02"_s, {u"L5"_s, u"L3"_s}},
            {u"1"_s, u"02"_s, {u"L3"_s, u"L1"_s}},
            {u"02"_s, u"0203"_s, {u"L4"_s, u"L3"_s}},
            {u"02"_s, u"02"_s, {u"L3"_s, QString()}}, // a composition without its rule: an empty row
            {u"03"_s, u"03"_s, {u"L5"_s, u"L3"_s}},
            {u"02"_s, u"03"_s, {u"L3"_s}},
        };
        // Type 01 in department 02 takes L5, whose list holds 01, and L3, which is open to both;
        // L4 wants department 0203. Type 1 does not match the 01 in L5's list. For type 02 in
        // department 02, composition 2 matches but rule X9 does not exist, so even its location L2
        // stays blank.
        for (const auto &[type, department, locations] : cases) {
            // Each case rewrites type and department of the same reader, so R001 no longer has its
            // fixture values after the loop. The checks below use R004 instead.
            QVERIFY(ravstat::test::executeAll({u"update reader set redr_type_code = '%1', r_dep_id = '%2' where "
                                               "cert_id = 'R001'"_s.arg(type, department)}));
            load(u"Rule"_s, u"R001"_s);
            QCOMPARE(rowTexts(*m_grid, 1, 1), locations);
        }
        // R004 has type 09 and no department, so only composition 3 fits: it is open to all types
        // and has an empty department.
        load(u"Rule"_s, u"R004"_s);
        // the rule's fields in order, an empty number read as 0
        const QStringList l3 = QStringList{u"L3"_s, u"C3"_s, QString(), u"A1"_s, u"普通外借"_s, u"小时"_s, u"30"_s, u"10"_s, u"8"_s, QString(), QString()}
            + QStringList(18, u"0"_s) + QStringList{QString(), QString(), QString(), u"N4"_s, u"2"_s, u"当前日算起"_s, u"1"_s};
        // Columns 12 to 29 are the eighteen numbers that the fixture leaves empty. Column 34 is
        // the 2 kept books, column 35 the renewal basis for flag 0, and column 36 the rule flag.
        QCOMPARE(rows(1), QStringList{l3.join(u'|')});
        QVERIFY(ravstat::test::executeAll({u"update reader set r_dep_id = '0203' where cert_id = 'R004'"_s}));
        load(u"Rule"_s, u"R004"_s);
        // Rule A2 stores its time unit as a small h and is expected in days: only the capital H of
        // A1 reads as hours.
        QCOMPARE(rowTexts(*m_grid, 1, 9).value(0), u"L4|C4|0203|A2|短期外借|天|7|5|4"_s);
        // An empty renewal flag reads as counting from the due day, whereas the '0' of rule A1
        // counts from the current day.
        QCOMPARE(rowTexts(*m_grid, 35, 36).value(0), u"期满日算起|0"_s);
    }

    void cardsAndTheirLosses_data() { ravstat::test::addEngineRows(); }
    void cardsAndTheirLosses()
    {
        QFETCH(Engine, engine);
        // Losses hang on cards, not on readers, so the tab has to go through R001's cards B001 and
        // B002. The loss of B003 belongs to R002 and must stay out although it is the newest.
        QVERIFY(open(engine, {u"insert into cert_loss (redr_cert_id, lose_date, solv_date, cert_lose_flag, resp_wkr, "
                              "remark) values ('B002', '2023-12-0110:00:00', null, '1', 'W1', '丢失'), "
                              "('B002', '2022-06-01', '2022-06-0508:00:00', '0', 'W2', null), "
                              "('B001', '2024-02-02', null, null, null, null), "
                              "('B003', '2024-03-03', null, '1', null, null)"_s}));
        // newest first, dates without their time, lifted unless still flagged lost
        load(u"CertLost"_s, u"R001"_s);
        // The flag decides, not the date: B001 has neither a flag nor a lifting date and still
        // counts as lifted. Only flag 1 gives 否.
        QCOMPARE(rows(), (QStringList{u"|B001|2024-02-02||是||"_s, u"|B002|2023-12-01||否|W1|丢失"_s,
                                      u"|B002|2022-06-01|2022-06-05|是|W2|"_s}));
        load(u"CertLost"_s, u"R004"_s);
        QCOMPARE(m_grid->rows(), 1);

        // newest card first; the reader's money on every card with two decimals
        load(u"CertInfo"_s, u"R001"_s);
        // Amounts below one have no leading zero on this tab, so 0.5 is .50 and zero is .00. The
        // account tab is expected to write zero as 0.00.
        QCOMPARE(rows(), (QStringList{u"|B001|有效|2024-01-0109:00:00|2024-01-01|2028-01-01|10.00|12.50|.00|W1"_s,
                                      u"|B002|挂失|2020-01-0109:00:00|2020-01-01|2024-01-01|.50|12.50|.00|W2"_s}));
        QCOMPARE(fore(1), (QList<int>{0, 0}));
        QCOMPARE(fore(2), (QList<int>{kNavy, kNavy}));
        // a state outside the table shows its code in the grid's colour
        load(u"CertInfo"_s, u"R004"_s);
        // The newest card, B007, has state 9, which has no name, so the 9 itself is shown.
        QCOMPARE(rowTexts(*m_grid, 1, 2), (QStringList{u"B007|9"_s, u"B006|停借"_s, u"B005|注销"_s}));
        QCOMPARE(m_grid->textMatrix(3, 6), u"-3.00"_s);
        QCOMPARE(fore(1), (QList<int>{0, 0}));
        QCOMPARE(fore(2), (QList<int>{kNavy, kNavy}));
        // State 0, a cancelled card, is red; states 2 and 3 are navy.
        QCOMPARE(fore(3), (QList<int>{kRed, kRed}));
    }

    void limitsShelvesAndCredits_data() { ravstat::test::addEngineRows(); }
    void limitsShelvesAndCredits()
    {
        QFETCH(Engine, engine);
        const QString limit = u"insert into reader_limit (cert_id, limit_flag, limit_type_code, f_cert_id, "
                              "limit_bgn_date, limit_end_date, oper_wkr, end_wkr, remark, oper_date) values "_s;
        // Of the four limit records, those without a second reader or naming R999 end latest, in
        // 2026, so they would head the list if they were let through. Shelf C4 has no books and C3
        // belongs to R002. The credits of 2023-12-31 23:59:59 and 2025-01-01 00:00:00 lie just
        // outside the year 2024.
        QVERIFY(open(engine,
                     {limit + u"('R001', '1', '01', 'R002', '2025-01-01', '2025-03-01', 'W1', null, '担保', "
                              "'2025-01-0109:30:00'), ('R001', '0', '07', 'R001', '2023-01-01', '2025-06-01', 'W1', "
                              "'W2', null, '2023-01-01'), ('R001', '1', '01', null, null, '2026-01-01', null, null, "
                              "null, null), ('R001', '1', '01', 'R999', null, '2026-01-01', null, null, null, null)"_s,
                      u"insert into virtual_shelf_class (class_id, class_name, user_id) values ('C2', '小说', 'R001'), "
                      "('C1', '论文', 'R001'), ('C3', '其他', 'R002'), ('C4', '空书架', 'R001')"_s,
                      u"insert into virtual_shelf_book (class_id, m_title, m_author, in_date) values "
                      "('C2', '平凡的世界', '路遥', '2024-03-01'), ('C1', '算法导论', null, '2024-02-01'), "
                      "('C1', '数据库', null, '2024-01-01'), ('C3', '别人的书', null, '2024-01-01')"_s,
                      u"insert into reader_credit_detl (cert_id, credit_code, credit_num, credit_cont, credit_date, "
                      "resp_wkr) values ('R001', '01', 1, '前一天', '2023-12-3123:59:59', 'W1'), "
                      "('R001', '01', 1, '首日', '2024-01-01', 'W1'), ('R001', '02', -2, '末日', '2024-12-3123:00:00', "
                      "'W2'), ('R001', '01', 1, '后一天', '2025-01-0100:00:00', 'W1'), "
                      "('R001', '09', 1, '无此类型', '2024-06-01', 'W1'), ('R002', '01', 1, '别人', '2024-06-01', 'W1')"_s}));
        // numbered, the latest end first; only records naming an existing other reader; the
        // state's colour whatever the order; an unknown type as its code; a blank after a date
        load(u"Limit"_s, u"R001"_s);
        // The finished record naming R001 itself is listed as well, so "other" does not exclude
        // the same reader. Its date has no time, hence the trailing blank in the last cell.
        QCOMPARE(rows(), (QStringList{u"1|完成|07|R001|张三|2023-01-01|2025-06-01|W1|W2||2023-01-01 "_s,
                                      u"2|有效|暂停借阅|R002|李四|2025-01-01|2025-03-01|W1||担保|2025-01-01 09:30:00"_s}));
        const int black = 0;
        QCOMPARE(fore(1), (QList<int>{black, black}));
        QCOMPARE(fore(2), (QList<int>{kRed, kRed}));

        load(u"Class"_s, u"R001"_s);
        // The shelves come by class id, although C2 was inserted first. A shelf takes one row per
        // book, so the empty C4 does not appear.
        QCOMPARE(rowTexts(*m_grid, 0, 4), (QStringList{u"1|论文|C1|数据库|"_s, u"2|论文|C1|算法导论|"_s,
                                                      u"3|小说|C2|平凡的世界|路遥"_s}));
        load(u"Class"_s, u"R004"_s);
        QCOMPARE(m_grid->rows(), 1);

        // both days of the range included, the newest first
        load(u"Credit"_s, u"R001"_s, QDate(2024, 1, 1), QDate(2024, 12, 31));
        // The credit with type 09 is missing because that type has no row, unlike the limit tab,
        // which shows an unknown type as its code. The credit at 23:00 on the last day counts, so
        // the end of the range reaches past midnight at its start.
        QCOMPARE(rows(), (QStringList{u"1|02|超期还书|-2|末日|2024-12-31 23:00:00|W2"_s,
                                      u"2|01|按时还书|1|首日|2024-01-01 |W1"_s}));
        load(u"Credit"_s, u"R001"_s, QDate(2025, 1, 2), QDate(2025, 12, 31));
        // The range starts one day after the credit of 2025-01-01, so nothing is left.
        QCOMPARE(m_grid->rows(), 1);
    }

    void accountMovements_data() { ravstat::test::addEngineRows(); }
    void accountMovements()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine, {u"insert into deposit_account_lst (cert_id, payment_item, payment_type, payment_flag, "
                              "payment_money, payment_time, bill_no, resp_wkr, remark) values "
                              "('R001', 'A', '0', '1', 12.5, '2024-05-0110:00:00', 'P1', 'W1', '收'), "
                              "('R001', 'B', '8', '0', -3, '2024-04-0110:00:00', null, 'W2', '负数支出'), "
                              "('R001', '5', '2', '2', 4, '2024-03-0110:00:00', null, null, null), "
                              "('R001', null, null, '1', 0, '2024-02-0110:00:00', null, null, null), "
                              "('R001', 'Z', '7', null, -1, '2024-01-01', null, null, null), "
                              "('R002', '0', '0', '1', 100, '2024-06-01', null, null, null)"_s}));
        // income and expense by direction without sign; unknown codes and directions empty
        load(u"Deposit"_s, u"R001"_s);
        // Direction 1 fills the income column and 0 the expense column, where -3 becomes 3.00.
        // Direction 2 and an empty direction fill neither, so the amounts 4 and -1 are not shown.
        // Type 8 and item Z have no names and stay blank. A date without a time gets no trailing
        // blank here.
        QCOMPARE(rows(), (QStringList{u"1|加工费1|2024-05-01 10:00:00|12.50||现金|P1|W1|收"_s,
                                      u"2|加工费2|2024-04-01 10:00:00||3.00|||W2|负数支出"_s,
                                      u"3|超期违约金|2024-03-01 10:00:00|||预付款扣除|||"_s,
                                      u"4||2024-02-01 10:00:00|0.00|||||"_s,
                                      u"5||2024-01-01|||其他支付|||"_s}));
    }

    void suggestionsAndReadingRoom_data() { ravstat::test::addEngineRows(); }
    void suggestionsAndReadingRoom()
    {
        QFETCH(Engine, engine);
        // Serial 5 and the visit of 2024-04-01 at 00:00:00 belong to R002 and must not appear on
        // R001's tabs.
        QVERIFY(open(engine,
                     {u"insert into suggest (serial, cert_id, m_title, sug_date, repeat_flag, order_flag, "
                      "dc_reply_flag, reason) values (1, 'R001', '典藏', '2024-01-05', null, '2', '1', '到馆'), "
                      "(2, 'R001', '处理', '2024-03-01', null, '2', '0', null), "
                      "(3, 'R001', '未知', '2024-02-01', '1', '4', null, null), "
                      "(4, 'R001', '待办', '2023-12-01', null, null, null, null), "
                      "(5, 'R002', '别人', '2024-01-01', null, null, null, null)"_s,
                      u"insert into recm_doc (cert_id, m_title, m_author, m_publisher, recm_date, repeat_flag, "
                      "order_reply_flag, dc_reply_flag, reason) values "
                      "('R001', '已处理', '作者', '出版社', '2024-02-15', '1', '0', null, '复本'), "
                      "('R001', '订购', null, null, '2024-04-01', null, '1', null, null), "
                      "('R001', '退订', null, null, '2023-11-01', null, '3x', null, null)"_s,
                      u"insert into reader_stat (cert_id, read_date_time, location_f, resp_wkr) values "
                      "('R001', '2024-05-0108:00:00', 'ZW02', 'W1'), ('R001', '2024-03-0109:00:00', 'QQ99', 'W2'), "
                      "('R002', '2024-04-0100:00:00', 'ZW02', 'W1')"_s,
                      u"insert into reader_book_stat (cert_id, prop_no, date_time, location_f, resp_wkr) values "
                      "('R001', 'P001', '2024-04-0110:00:00', 'ZW02', 'W1')"_s}));
        // both tables by date alone; the holding flag first, then the order flag, then the
        // processing flag; flags read as their leading number
        load(u"Suggest"_s, u"R001"_s);
        // Serial 1 has order flag 2, but its holding flag 1 wins. Serial 3 has processing flag 1,
        // yet the unknown order flag 4 is taken first and leaves the state empty. '3x' reads as 3.
        // Author and publisher are filled only in the recommendation rows.
        QCOMPARE(rows(), (QStringList{u"1|订购|||2024-04-01|已订购|"_s, u"2|处理|||2024-03-01|已处理|"_s,
                                      u"3|已处理|作者|出版社|2024-02-15|已处理|复本"_s, u"4|未知|||2024-02-01||"_s,
                                      u"5|典藏|||2024-01-05|已典藏|到馆"_s, u"6|待办|||2023-12-01|待处理|"_s,
                                      u"7|退订|||2023-11-01|退订|"_s}));
        QList<int> red;
        for (int r = 1; r <= 7; ++r)
            red << fore(r).at(0);
        // Only row 6, still waiting to be handled, is red.
        QCOMPARE(red, (QList<int>{0, 0, 0, 0, 0, kRed, 0}));
        QCOMPARE(fore(6).at(1), kRed);

        load(u"ReadStat"_s, u"R001"_s);
        // Visits and book registrations are merged by time, so the registration of April falls
        // between two visits. A plain visit has no copy number, and room QQ99, which has no name,
        // appears as its code.
        QCOMPARE(rows(), (QStringList{u"1|读者登到||2024-05-0108:00:00|中文图书阅览室|W1"_s,
                                      u"2|读者图书登记|P001|2024-04-0110:00:00|中文图书阅览室|W1"_s,
                                      u"3|读者登到||2024-03-0109:00:00|QQ99|W2"_s}));
        load(u"Suggest"_s, u"R004"_s);
        QCOMPARE(m_grid->rows(), 1);
    }

    void failedStatementsAreReported_data() { ravstat::test::addEngineRows(); }
    void failedStatementsAreReported()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        const QStringList tabs{u"CertLost"_s, u"Deposit"_s, u"ReadStat"_s, u"Rule"_s};
        // Each tab in the list loses a table it reads. For the reading-room tab only the book
        // registrations go; the visits table is still there, yet the tab is expected to stay
        // empty. The rename takes the reader table away from the rules tab.
        QVERIFY(ravstat::test::executeAll({u"drop table cert_loss"_s, u"drop table deposit_account_lst"_s,
                                           u"drop table reader_book_stat"_s,
                                           u"alter table reader rename to reader_gone"_s}));
        for (const QString &tab : tabs) {
            // A recorder per pass makes the count below belong to one tab. It has to exist before
            // the load that raises the box.
            ravstat::test::BoxRecorder boxes;
            load(tab, u"R001"_s);
            // Exactly one box: a failure must be neither silent nor reported twice.
            QCOMPARE(boxes.boxes().size(), 1);
            QCOMPARE(m_grid->rows(), 1);
        }
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a source
// file and not in a header.
RAVSTAT_TEST(tst_ReaderAccountTabs);
#include "tst_readeraccounttabs.moc"
