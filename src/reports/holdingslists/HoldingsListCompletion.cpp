#include "reports/holdingslists/HoldingsListCompletion.h"

#include "codes/basStatItems.h"
#include "core/LibQuery.h"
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

    void index(const QString &suffix, const QString &column)
    {
        m_list << u"create index "_s + indexName(suffix) + u" on "_s + m_table + u'(' + column + u')';
    }
    void fill(const QString &column, const QString &source, const QString &sourceTable, const QString &key,
              const QString &sourceKey)
    {
        m_list << u"update "_s + m_table + u" A set "_s + column + u"=(select B."_s + source + u" from "_s +
                      sourceTable + u" B where A."_s + key + u"=B."_s + sourceKey + u')';
    }
    // The index goes first: the column of an index cannot be dropped on every engine.
    void drop(const QString &suffix, const QString &column)
    {
        m_list << u"drop index "_s + indexName(suffix)
               << u"alter table "_s + m_table + u" drop column "_s + column;
    }
    void set(const QString &assignment, const QString &where = {})
    {
        m_list << u"update "_s + m_table + u" A set "_s + assignment + (where.isEmpty() ? QString() : u" where "_s + where);
    }
    QStringList list() const { return m_list; }

private:
    QString indexName(const QString &suffix) const { return u"idx_"_s + m_table + u'_' + suffix; }

    QString m_table;
    QStringList m_list;
};

struct CodeName
{
    const char *suffix;
    const char16_t *column;
    const char16_t *name;
    const char *sourceTable;
    const char *source;
    const char *sourceKey;
};

const CodeName copyCodeNames[] = {
    {"loca", u"location", u"馆藏地", "location_lst", "location_name", "location"},
    {"curloca", u"cur_loca", u"当前馆藏地", "location_lst", "location_name", "location"},
    {"bs", u"book_stat_code", u"书刊状态", nullptr, nullptr, nullptr},
    {"ca", u"carrier_code", u"载体类型", "carrier_code", "carrier_name", "carrier_code"},
    {"gm", u"get_mode_code", u"获得方式", "get_mode_code", "get_mode_name", "get_mode_code"},
    {"fs", u"fund_src_code", u"经费", "fund_src_code", "fund_src_name", "fund_src_code"},
};

const std::pair<const char16_t *, const char *> lendStates[] = {
    {u"借出", "1"}, {u"预约回馆", "2"}, {u"委托借出", "3"}, {u"馆际借出", "4"}, {u"馆际还回", "5"}};

const std::pair<const char16_t *, const char *> useStates[] = {
    {u"订购", "1"}, {u"待编", "2"}, {u"已编", "3"}, {u"审校", "4"}};

void copyStatements(Statements &s, const QString &invoiceSource)
{
    for (const CodeName &c : copyCodeNames) {
        const QString column = QString::fromUtf16(c.column);
        const QString suffix = QLatin1StringView(c.suffix);
        s.index(suffix, column);
        if (c.sourceTable) {
            s.fill(QString::fromUtf16(c.name), QLatin1StringView(c.source), QLatin1StringView(c.sourceTable),
                   column, QLatin1StringView(c.sourceKey));
        } else {
            for (const ItemStatusWord &status : g_arrItemStatus)
                s.set(u"书刊状态="_s + LIB_Quote(status.name), u"book_stat_code="_s + LIB_Quote(status.code));
        }
        s.drop(suffix, column);
    }
    s.index(u"prop"_s, u"财产号"_s);
    s.set(u"借阅状态='在馆'"_s);
    for (const auto &[text, flag] : lendStates) {
        s.set(u"借阅状态="_s + LIB_Quote(QString::fromUtf16(text)),
              u"财产号 in (select prop_no from item where book_lend_flag="_s + LIB_Quote(QLatin1StringView(flag)) +
                  u')');
    }
    s.index(u"chk"_s, u"验收批次"_s);
    // Cut to the column's width: the numbers of a batch with many invoices fill it, not more.
    s.set(u"发票号码=(select substr(wmsys.wm_concat(B.invo_no),1,1000) from "_s + invoiceSource +
          u" B where A.验收批次=B.chk_batch_no)"_s);
    s.fill(u"验收日期"_s, u"CHK_BATCH_DATE"_s, u"check_acct"_s, u"验收批次"_s, u"chk_batch_no"_s);
    s.index(u"an"_s, u"订购号"_s);
    s.fill(u"订购批次"_s, u"ASORD_CATA_NO"_s, u"order_record"_s, u"订购号"_s, u"asord_no"_s);
    s.fill(u"订购日期"_s, u"ORD_DATE"_s, u"order_record"_s, u"订购号"_s, u"asord_no"_s);
}

void titleStatements(Statements &s)
{
    s.fill(u"MARC编目工号"_s, u"cata_oper"_s, u"marc"_s, u"MARC号"_s, u"marc_rec_no"_s);
    s.index(u"call"_s, u"索书号"_s);
    // A record without a call number takes that of one of its copies, whatever the conditions.
    s.set(u"索书号=(select B.call_no from indi_acct B where B.marc_rec_no=A.MARC号 and B.call_no is not null "
          u"and rownum=1)"_s,
          u"索书号 is null"_s);
}

} // namespace

QStringList copyCountStatements(const QString &table, const QString &copyCond)
{
    const QString limit = copyCond.trimmed().isEmpty()
                              ? QString()
                              : u" AND B.prop_no in (select prop_no from indi_acct where "_s + copyCond + u')';
    Statements s(table);
    s.set(u"可借复本数=(select count(*) from indi_acct B where B.marc_rec_no=A.MARC号 and B.book_stat_code="_s +
          LIB_Quote(u"41"_s) + limit + u')');
    s.set(u"借出复本数=(select count(*) from indi_acct B, lend_lst C where B.prop_no=C.prop_no and "
          u"B.marc_rec_no=A.MARC号"_s + limit + u')');
    return s.list();
}

QStringList completionStatements(const QString &table, ListMode mode, const QString &invoiceSource)
{
    Statements s(table);
    s.index(u"marc"_s, u"MARC号"_s);
    s.fill(u"题名"_s, u"M_TITLE"_s, u"marc"_s, u"MARC号"_s, u"marc_rec_no"_s);
    s.fill(u"责任者"_s, u"M_AUTHOR"_s, u"marc"_s, u"MARC号"_s, u"marc_rec_no"_s);
    s.fill(u"出版社"_s, u"M_PUBLISHER"_s, u"marc"_s, u"MARC号"_s, u"marc_rec_no"_s);
    s.fill(u"出版年"_s, u"M_PUB_YEAR"_s, u"marc"_s, u"MARC号"_s, u"marc_rec_no"_s);
    s.fill(u"标准号"_s, u"M_ISBN"_s, u"marc"_s, u"MARC号"_s, u"marc_rec_no"_s);
    if (mode == ListMode::PerTitle) {
        s.fill(u"索书号"_s, u"m_call_no"_s, u"marc"_s, u"MARC号"_s, u"marc_rec_no"_s);
        titleStatements(s);
    } else {
        copyStatements(s, invoiceSource);
    }
    s.fill(u"doc_type_code"_s, u"doc_type_code"_s, u"marc"_s, u"MARC号"_s, u"marc_rec_no"_s);
    s.index(u"dt"_s, u"doc_type_code"_s);
    s.fill(u"文献类型"_s, u"doc_type_name"_s, u"doc_type_code"_s, u"doc_type_code"_s, u"doc_type_code"_s);
    s.drop(u"dt"_s, u"doc_type_code"_s);
    s.fill(u"marc_use_flag"_s, u"marc_use_flag"_s, u"marc"_s, u"MARC号"_s, u"marc_rec_no"_s);
    s.index(u"mu"_s, u"marc_use_flag"_s);
    for (const auto &[text, flag] : useStates)
        s.set(u"MARC状态="_s + LIB_Quote(QString::fromUtf16(text)), u"marc_use_flag="_s + LIB_Quote(QLatin1StringView(flag)));
    s.drop(u"mu"_s, u"marc_use_flag"_s);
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
    for (const QString &sql : completionStatements(run.tmpTable, mode, invoiceSource)) {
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
