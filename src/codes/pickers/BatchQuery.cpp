/*
 * Builds the SQL texts for searching batches in six tables; running them is left to the caller.
 * batchKind hands out a pointer into the fixed list of kinds, and both builders take that same
 * object to find the matching SQL parts by its position. The two lists therefore have to keep the
 * same order, and an entry added to one needs its partner in the other.
 */
#include "codes/pickers/BatchQuery.h"

#include "core/LibQuery.h"

#include <array>

using namespace Qt::StringLiterals;

namespace pickers {

namespace {

// thirdColumn stays empty for the kinds whose condition is None; code that uses it has to respect
// that.
struct BatchStatement
{
    QString select;     // select list and table
    QString dateColumn;
    QString numberColumn;
    QString thirdColumn;
    QString end;        // grouping and order
};

const std::array<BatchKind, 6> &kinds()
{
    static const std::array<BatchKind, 6> list = {{
        {u"workspace"_s, u"选择工作区"_s, u"工作区"_s, BatchCondition::Worker},
        {u"check_acct"_s, u"选择验收批次"_s, u"验收批次"_s, BatchCondition::Vendor},
        {u"order_record"_s, u"选择订购批次"_s, u"订购批次"_s, BatchCondition::Vendor},
        {u"goto_batch"_s, u"选择调拨批次"_s, u"调拨批次"_s, BatchCondition::Worker},
        {u"transfer_doc"_s, u"选择送编批次"_s, u"送编批次"_s, BatchCondition::None},
        {u"move_batch_lst"_s, u"选择回溯批次"_s, u"回溯批次"_s, BatchCondition::None},
    }};
    return list;
}

const BatchStatement &statement(const BatchKind &kind)
{
    static const std::array<BatchStatement, 6> list = {{
        {u"select cata_no,create_date,resp_wkr from workspace "_s, u"create_date"_s, u"cata_no"_s,
         u"resp_wkr"_s, u"  order by cata_no"_s},
        {u"select chk_batch_no,chk_batch_date,publ_code from check_acct "_s, u"chk_batch_date"_s,
         u"chk_batch_no"_s, u"publ_code"_s, u" order by chk_batch_no"_s},
        {u"select asord_cata_no,min(ord_date),max(ord_date),publ_code from order_record "_s, u"ord_date"_s,
         u"asord_cata_no"_s, u"publ_code"_s, u" group by asord_cata_no,publ_code order by asord_cata_no"_s},
        {u"select batch_no,deal_date,wkr_no from goto_batch "_s, u"deal_date"_s, u"batch_no"_s, u"wkr_no"_s,
         u" order by batch_no"_s},
        {u"select move_batch,min(send_cata_date),max(send_cata_date) from transfer_doc "_s,
         u"send_cata_date"_s, u"move_batch"_s, QString(), u" group by move_batch order by move_batch"_s},
        {u"select move_batch,create_date from move_batch_lst "_s, u"create_date"_s, u"move_batch"_s,
         QString(), u" order by move_batch"_s},
    }};
    // The position comes from the address: the third entry of kinds() lies 2 places after the
    // first and selects the order_record parts. The argument must be an element of that list,
    // since a copy has an unrelated address.
    return list[std::size_t(&kind - kinds().data())];
}

// The date range; the end bound compares the day part, so that the whole end day counts.
QString dateRange(const QString &column, const QString &from, const QString &to)
{
    // Opens the WHERE clause, so conditions added later join with "and". Uncut, a value with a
    // time after the day would sort behind the bare end day and drop out.
    return u"  where "_s + column + u">="_s + LIB_Quote(from) + u"    and substr("_s + column + u",1,10)<="_s
        + LIB_Quote(to);
}

} // namespace

const BatchKind *batchKind(const QString &table)
{
    // The list is static, so the returned pointer stays valid until the program ends; an unknown
    // table gives null, which the caller must check before dereferencing.
    for (const BatchKind &kind : kinds()) {
        if (kind.table == table)
            return &kind;
    }
    return nullptr;
}

QString batchWorkerSql(const BatchKind &kind, const QString &from, const QString &to)
{
    // Meant for kinds with a third column; with an empty one both the select list and the ORDER BY
    // would lack their column.
    const BatchStatement &s = statement(kind);
    return u"select distinct "_s + s.thirdColumn + u" from "_s + kind.table + u" "_s
        + dateRange(s.dateColumn, from, to) + u"  order by "_s + s.thirdColumn;
}

QString batchSearchSql(const BatchKind &kind, const QString &from, const QString &to,
                       const QString &prefix, const QString &code)
{
    const BatchStatement &s = statement(kind);
    QString sql = s.select + dateRange(s.dateColumn, from, to);
    if (!prefix.isEmpty())
        sql += u" and "_s + s.numberColumn + u" like "_s + LIB_Quote(QString(prefix + u'%'));
    // A code given for a kind without a third column is ignored, as the comparison would have no
    // column to name.
    if (!code.isEmpty() && kind.third != BatchCondition::None)
        sql += u" and "_s + s.thirdColumn + u" ="_s + LIB_Quote(code);
    // Grouping and order close the statement, after the optional conditions have been added to the
    // WHERE clause.
    return sql + s.end;
}

} // namespace pickers
