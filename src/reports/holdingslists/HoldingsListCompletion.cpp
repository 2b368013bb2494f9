#include "reports/holdingslists/HoldingsListCompletion.h"

#include "codes/basStatItems.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/QueryResult.h"
#include "reports/common/ReportRun.h"
#include "reports/holdingslists/HoldingsListRun.h"

namespace reports::holdingslists {

using namespace Qt::StringLiterals;

namespace {

class Statements
{
public:
    explicit Statements(const QString &table) : m_table(table) {}

    // Columns from one row of the source table: rows without a match get NULLs.
    void fill(const QStringList &columns, const QStringList &sources, const QString &sourceTable, const QString &key,
              const QString &sourceKey)
    {
        QStringList from;
        for (const QString &source : sources)
            from << u"B."_s + source;
        const QString target = columns.size() == 1 ? columns.first() : u'(' + columns.join(u',') + u')';
        set(target + u"=(select "_s + from.join(u',') + u" from "_s + sourceTable + u" B where A."_s + key + u"=B."_s +
            sourceKey + u')');
    }
    void set(const QString &assignment, const QString &where = {})
    {
        m_list << u"update "_s + m_table + u" A set "_s + assignment + (where.isEmpty() ? QString() : u" where "_s + where);
    }
    void add(const QString &statement) { m_list << statement; }
    QStringList list() const { return m_list; }

private:
    QString m_table;
    QStringList m_list;
};

using Words = std::initializer_list<std::pair<const char16_t *, const char *>>;

// "case column when 'code' then 'text' ... end": NULL for a code not listed.
QString caseOf(const QString &column, const QList<std::pair<QString, QString>> &codes)
{
    QString sql = u"case "_s + column;
    for (const auto &[code, text] : codes)
        sql += u" when "_s + LIB_Quote(code) + u" then "_s + LIB_Quote(text);
    return sql + u" end"_s;
}

QString caseOf(const QString &column, Words words)
{
    QList<std::pair<QString, QString>> codes;
    for (const auto &[text, code] : words)
        codes.append({QLatin1StringView(code), QString::fromUtf16(text)});
    return caseOf(column, codes);
}

const Words lendStates{{u"借出", "1"}, {u"预约回馆", "2"}, {u"委托借出", "3"}, {u"馆际借出", "4"}, {u"馆际还回", "5"}};
const Words useStates{{u"订购", "1"}, {u"待编", "2"}, {u"已编", "3"}, {u"审校", "4"}};

const QStringList copyCodeColumns{u"location"_s,      u"cur_loca"_s,      u"book_stat_code"_s, u"carrier_code"_s,
                                  u"get_mode_code"_s, u"fund_src_code"_s, u"doc_type_code"_s,  u"marc_use_flag"_s};
const QStringList titleCodeColumns{u"doc_type_code"_s, u"marc_use_flag"_s};

void copyStatements(Statements &s, const QString &invoiceSource)
{
    s.fill({u"馆藏地"_s}, {u"location_name"_s}, u"location_lst"_s, u"location"_s, u"location"_s);
    s.fill({u"当前馆藏地"_s}, {u"location_name"_s}, u"location_lst"_s, u"cur_loca"_s, u"location"_s);
    QList<std::pair<QString, QString>> statuses;
    for (const ItemStatusWord &status : g_arrItemStatus)
        statuses.append({status.code, status.name});
    s.set(u"书刊状态="_s + caseOf(u"book_stat_code"_s, statuses));
    s.fill({u"载体类型"_s}, {u"carrier_name"_s}, u"carrier_code"_s, u"carrier_code"_s, u"carrier_code"_s);
    s.fill({u"获得方式"_s}, {u"get_mode_name"_s}, u"get_mode_code"_s, u"get_mode_code"_s, u"get_mode_code"_s);
    s.fill({u"经费"_s}, {u"fund_src_name"_s}, u"fund_src_code"_s, u"fund_src_code"_s, u"fund_src_code"_s);
    // A copy without an item row, or with none of the lending flags, is on the shelf.
    s.set(u"借阅状态=coalesce((select "_s + caseOf(u"B.book_lend_flag"_s, lendStates) +
          u" from item B where B.prop_no=A.财产号),'在馆')"_s);
    // Cut to the column's width: the numbers of a batch with many invoices fill it, not more.
    s.set(u"发票号码=(select substr(wmsys.wm_concat(B.invo_no),1,1000) from "_s + invoiceSource +
          u" B where A.验收批次=B.chk_batch_no)"_s);
    s.fill({u"验收日期"_s}, {u"CHK_BATCH_DATE"_s}, u"check_acct"_s, u"验收批次"_s, u"chk_batch_no"_s);
    s.fill({u"订购批次"_s, u"订购日期"_s}, {u"ASORD_CATA_NO"_s, u"ORD_DATE"_s}, u"order_record"_s, u"订购号"_s,
           u"asord_no"_s);
}

// The code columns go. PostgreSQL drops a column without touching the rows; SQLite would
// rewrite the table for each, so it copies the finished columns into a new table once.
void dropCodeColumns(Statements &s, platform::db::Engine engine, const QString &table, ListMode mode)
{
    const QStringList &codes = mode == ListMode::PerCopy ? copyCodeColumns : titleCodeColumns;
    if (engine == platform::db::Engine::Postgres) {
        for (const QString &column : codes)
            s.add(u"alter table "_s + table + u" drop column "_s + column);
        return;
    }
    QStringList finished;
    for (const ListColumn &column : finishedColumns(mode))
        finished << column.name;
    const QString done = table + u"_done"_s;
    s.add(u"drop table if exists temp."_s + done);
    s.add(u"create temp table "_s + done + u" as select "_s + finished.join(u',') + u" from "_s + table);
    s.add(u"drop table temp."_s + table);
    s.add(u"alter table temp."_s + done + u" rename to "_s + table);
}

} // namespace

QStringList copyCountStatements(const QString &table, const QString &copyCond)
{
    const QString limit = copyCond.trimmed().isEmpty()
                              ? QString()
                              : u" AND B.prop_no in (select prop_no from indi_acct where "_s + copyCond + u')';
    Statements s(table);
    s.set(u"(可借复本数,借出复本数)=(select coalesce(sum(case when B.book_stat_code="_s + LIB_Quote(u"41"_s) +
          u" then 1 else 0 end),0),count(C.prop_no) from indi_acct B left join lend_lst C on C.prop_no=B.prop_no "
          u"where B.marc_rec_no=A.MARC号"_s + limit + u')');
    return s.list();
}

QStringList completionStatements(platform::db::Engine engine, const QString &table, ListMode mode,
                                 const QString &invoiceSource)
{
    Statements s(table);
    QStringList columns{u"题名"_s, u"责任者"_s, u"出版社"_s, u"出版年"_s, u"标准号"_s, u"doc_type_code"_s, u"marc_use_flag"_s};
    QStringList sources{u"M_TITLE"_s, u"M_AUTHOR"_s, u"M_PUBLISHER"_s, u"M_PUB_YEAR"_s, u"M_ISBN"_s, u"doc_type_code"_s,
                        u"marc_use_flag"_s};
    if (mode == ListMode::PerTitle) {
        columns << u"索书号"_s << u"MARC编目工号"_s;
        sources << u"m_call_no"_s << u"cata_oper"_s;
    }
    s.fill(columns, sources, u"marc"_s, u"MARC号"_s, u"marc_rec_no"_s);
    if (mode == ListMode::PerTitle) {
        // A record without a call number takes that of one of its copies, whatever the conditions.
        s.set(u"索书号=(select B.call_no from indi_acct B where B.marc_rec_no=A.MARC号 and B.call_no is not null "
              u"and rownum=1)"_s,
              u"索书号 is null"_s);
    } else {
        copyStatements(s, invoiceSource);
    }
    s.fill({u"文献类型"_s}, {u"doc_type_name"_s}, u"doc_type_code"_s, u"doc_type_code"_s, u"doc_type_code"_s);
    s.set(u"MARC状态="_s + caseOf(u"marc_use_flag"_s, useStates));
    dropCodeColumns(s, engine, table, mode);
    // The list is read in the order of its key, and in pages from one key on.
    const QString key = mode == ListMode::PerCopy ? u"财产号"_s : u"MARC号"_s;
    s.add(u"create index idx_"_s + table + u"_key on "_s + table + u'(' + key + u')');
    return s.list();
}

QString totalsText(const QStringList &totals)
{
    const auto number = [&totals](int i) {
        const QString text = totals.value(i).trimmed();
        return text.isEmpty() ? u"0"_s : text;
    };
    return u"合计："_s + number(0) + u"种,"_s + number(1) + u"册,总价格"_s + number(2) + u",总实洋"_s + number(3);
}

bool completeHoldingsList(HoldingsListRun &run, ListMode mode)
{
    // A library without the batch invoice table keeps its invoices in the older one.
    const QString invoiceSource =
        LIB_DB_Execute(u"select count(*) from batch_invo"_s) == 0 ? u"batch_invo"_s : u"chk_batch_invo"_s;
    for (const QString &sql : completionStatements(g_oraDatabase->engine(), run.tmpTable, mode, invoiceSource)) {
        if (!executeReported(sql))
            return false;
    }
    const QString totals = mode == ListMode::PerCopy
                               ? u"select count(distinct MARC号),count(*),sum(价格),sum(实洋) from "_s
                               : u"select count(*),sum(复本数),sum(价格),sum(实洋) from "_s;
    QueryResult result;
    if (!selectReported(totals + run.tmpTable, result))
        return false;
    const QStringList numbers{result.text(0, 2), result.text(1, 2), result.text(2, 2), result.text(3, 2)};
    run.records = qint64(result.number(mode == ListMode::PerCopy ? 1 : 0, 2));
    run.info = run.records == 0 ? NoDataText : totalsText(numbers);
    return true;
}

} // namespace reports::holdingslists
