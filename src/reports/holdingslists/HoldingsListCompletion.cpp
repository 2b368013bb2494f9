#include "reports/holdingslists/HoldingsListCompletion.h"

#include "codes/basStatItems.h"
#include "core/LibQuery.h"
#include "core/QueryResult.h"
#include "reports/common/ReportRun.h"
#include "reports/holdingslists/HoldingsListRun.h"

#include <QHash>

#include <cmath>

namespace reports::holdingslists {

using namespace Qt::StringLiterals;

namespace {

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

// Every finished column over the copies A (per title: their groups) and the rows joined to
// them (joins()).
QHash<QString, QString> finishedColumnSources(ListMode mode)
{
    QHash<QString, QString> named{
        {u"MARC号"_s, u"A.marc_rec_no"_s},     {u"题名"_s, u"M.M_TITLE"_s},
        {u"责任者"_s, u"M.M_AUTHOR"_s},        {u"出版社"_s, u"M.M_PUBLISHER"_s},
        {u"出版年"_s, u"M.M_PUB_YEAR"_s},      {u"标准号"_s, u"M.M_ISBN"_s},
        {u"价格"_s, u"A.price"_s},             {u"实洋"_s, u"A.real_price"_s},
        {u"文献类型"_s, u"D.doc_type_name"_s}, {u"MARC状态"_s, caseOf(u"M.marc_use_flag"_s, useStates)},
    };
    if (mode == ListMode::PerTitle) {
        // A record without a call number takes that of one of its copies, whatever the conditions.
        named.insert(u"索书号"_s, u"coalesce(M.m_call_no,(select C.call_no from indi_acct C where "
                                  u"C.marc_rec_no=A.marc_rec_no and C.call_no is not null and rownum=1))"_s);
        named.insert(u"复本数"_s, u"A.copies"_s);
        named.insert(u"MARC编目工号"_s, u"M.cata_oper"_s);
        named.insert(u"可借复本数"_s, u"A.lendable"_s);
        named.insert(u"借出复本数"_s, u"A.lent"_s);
        return named;
    }
    QList<std::pair<QString, QString>> statuses;
    for (const ItemStatusWord &status : g_arrItemStatus)
        statuses.append({status.code, status.name});
    const std::pair<const char16_t *, const char *> copied[] = {
        {u"索书号", "call_no"},         {u"财产号", "prop_no"},       {u"条码号", "bar_code"},
        {u"年代", "year"},              {u"卷期", "vol_peri"},        {u"复本修改工号", "resp_wkr"},
        {u"入藏日期", "in_date"},       {u"验收批次", "chk_batch_no"}, {u"编目批次", "move_batch"},
        {u"附件", "attachment"},        {u"说明", "remark"},          {u"排架号", "shelf_no"},
        {u"订购号", "asord_no"}};
    for (const auto &[name, column] : copied)
        named.insert(QString::fromUtf16(name), u"A."_s + QLatin1StringView(column));
    named.insert(u"馆藏地"_s, u"L.location_name"_s);
    named.insert(u"当前馆藏地"_s, u"CL.location_name"_s);
    named.insert(u"书刊状态"_s, caseOf(u"A.book_stat_code"_s, statuses));
    named.insert(u"载体类型"_s, u"CA.carrier_name"_s);
    named.insert(u"获得方式"_s, u"GM.get_mode_name"_s);
    named.insert(u"经费"_s, u"FS.fund_src_name"_s);
    // A copy without an item row, or with none of the lending flags, is on the shelf.
    named.insert(u"借阅状态"_s, u"coalesce("_s + caseOf(u"I.book_lend_flag"_s, lendStates) + u",'在馆')"_s);
    named.insert(u"发票号码"_s, u"V.invoices"_s);
    named.insert(u"验收日期"_s, u"K.CHK_BATCH_DATE"_s);
    named.insert(u"订购批次"_s, u"O.ASORD_CATA_NO"_s);
    named.insert(u"订购日期"_s, u"O.ORD_DATE"_s);
    return named;
}

// Each joined table is matched on its key, so that every copy or record stays one row. The
// invoice numbers are joined once per batch, not looked up once per copy.
QString joins(ListMode mode, const QString &invoiceSource)
{
    QString sql = u" left join marc M on M.marc_rec_no=A.marc_rec_no"
                  u" left join doc_type_code D on D.doc_type_code=M.doc_type_code"_s;
    if (mode == ListMode::PerCopy) {
        sql += u" left join location_lst L on L.location=A.dis_location"
               u" left join location_lst CL on CL.location=A.cur_loca"
               u" left join carrier_code CA on CA.carrier_code=A.carrier_code"
               u" left join get_mode_code GM on GM.get_mode_code=A.get_mode_code"
               u" left join fund_src_code FS on FS.fund_src_code=A.fund_src_code"
               u" left join item I on I.prop_no=A.prop_no"
               u" left join check_acct K on K.chk_batch_no=A.chk_batch_no"
               u" left join order_record O on O.asord_no=A.asord_no"_s;
        // Cut to the column's width: the numbers of a batch with many invoices fill it, not more.
        sql += u" left join (select chk_batch_no,substr(wmsys.wm_concat(invo_no),1,1000) invoices from "_s +
               invoiceSource + u" group by chk_batch_no) V on V.chk_batch_no=A.chk_batch_no"_s;
    }
    return sql;
}

} // namespace

QString invoiceSource()
{
    // A library without the batch invoice table keeps its invoices in the older one.
    return LIB_DB_Execute(u"select count(*) from batch_invo"_s) == 0 ? u"batch_invo"_s : u"chk_batch_invo"_s;
}

QString finishedSelect(ListMode mode, const QString &selection, const QString &invoices)
{
    const QHash<QString, QString> sources = finishedColumnSources(mode);
    QStringList columns;
    for (const ListColumn &column : finishedColumns(mode))
        columns << sources.value(column.name);
    // The conditions are written over the copies alone: they select them before the joins.
    const QString copies = mode == ListMode::PerCopy
        ? QString(u"(select * from indi_acct"_s + selection + u')')
        // A copy is on loan at most once (lend_lst is keyed by it), so the join keeps the copies.
        : u"(select B.marc_rec_no,count(*) copies,sum(B.price) price,sum(B.real_price) real_price,"
          u"sum(case when B.book_stat_code='41' then 1 else 0 end) lendable,count(LL.prop_no) lent "
          u"from (select * from indi_acct"_s +
              selection + u") B left join lend_lst LL on LL.prop_no=B.prop_no group by B.marc_rec_no)"_s;
    return u"select "_s + columns.join(u',') + u" from "_s + copies + u" A"_s + joins(mode, invoices);
}

QString totalsText(qint64 titles, qint64 copies, qint64 listCents, qint64 netCents)
{
    // a whole number of cents over 100 is the double nearest to the amount, which 'f' writes exactly
    const auto money = [](qint64 cents) { return QString::number(double(cents) / 100.0, 'f', 2); };
    return u"合计："_s + QString::number(titles) + u"种,"_s + QString::number(copies) + u"册,总价格"_s
           + money(listCents) + u",总实洋"_s + money(netCents);
}

bool completeHoldingsList(HoldingsListRun &run, ListMode mode)
{
    // The prices are summed in whole cents, so that the total has no noise of the doubles.
    const QString prices = u"sum(round(价格*100)),sum(round(实洋*100)) from "_s;
    const QString totals = mode == ListMode::PerCopy ? u"select count(distinct MARC号),count(*),"_s + prices
                                                     : u"select count(*),sum(复本数),"_s + prices;
    QueryResult result;
    if (!selectReported(totals + run.tmpTable, result))
        return false;
    // a null sum (no row) reads 0
    const auto whole = [&result](int field) { return qint64(std::llround(result.number(field, 2))); };
    run.records = whole(mode == ListMode::PerCopy ? 1 : 0);
    run.info = run.records == 0 ? NoDataText : totalsText(whole(0), whole(1), whole(2), whole(3));
    return true;
}

} // namespace reports::holdingslists
