/*
 * Lists the compensation records that match the conditions. compensationStatement builds the
 * SELECT; listCompensation runs it, reads each record by column number, turns its money into
 * cents, sets the sign of refunds and adds the row to the totals. The SELECT list and the column
 * numbers in listCompensation must therefore change together. compensationTypeCode and
 * compensationWord map the same three codes, one for the condition and one for the text shown.
 */
#include "reports/fines/CompensationCounting.h"

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "reports/common/ReportRun.h"
#include "reports/fines/NameCache.h"

using namespace Qt::StringLiterals;

namespace reports::fines {

QString compensationTypeCode(CompensationType type)
{
    switch (type) {
    // All leaves the switch for the empty code, which compensationStatement takes as no type
    // condition.
    case CompensationType::All: break;
    case CompensationType::Money: return u"2"_s;
    case CompensationType::Book: return u"1"_s;
    case CompensationType::Refund: return u"3"_s;
    }
    return {};
}

QString compensationWord(const QString &code)
{
    if (code == u"1")
        return u"赔书"_s;
    if (code == u"2")
        return u"赔款"_s;
    // listCompensation recognises a refund by this word, so the two texts must stay the same. An
    // unknown code gives an empty word and its amounts keep their signs.
    return code == u"3" ? u"退赔"_s : QString();
}

QString compensationStatement(const CompensationConditions &c)
{
    // marc is joined through item, so a record without its copy has no title either. The constant
    // condition at the end lets the type condition begin with AND whether or not another one
    // precedes it.
    QString sql = u"SELECT lost_recoup_lst.prop_no, lost_recoup_lst.recoup_date, lost_recoup_lst.cert_id, reader.name, "
                  u"lost_recoup_lst.src_price, lost_recoup_lst.tech_fee, lost_recoup_lst.serv_fee, "
                  u"lost_recoup_lst.real_recoup_amt, lost_recoup_lst.recoup_type, lost_recoup_lst.bill_no, "
                  u"lost_recoup_lst.location_f, lib_worker.wkr_name, item.marc_rec_no, item.call_no, marc.m_title, "
                  u"marc.m_author, marc.m_publisher, item.bar_code"
                  u" FROM lost_recoup_lst"
                  u" LEFT JOIN reader ON lost_recoup_lst.cert_id = reader.cert_id"
                  u" LEFT JOIN lib_worker ON lost_recoup_lst.resp_wkr = lib_worker.wkr_no"
                  u" LEFT JOIN item ON lost_recoup_lst.prop_no = item.prop_no"
                  u" LEFT JOIN marc ON item.marc_rec_no = marc.marc_rec_no"
                  u" WHERE 1 = 1"_s;
    sql += locationCondition(u"lost_recoup_lst.location_f"_s, c.location);
    sql += periodRange(u"lost_recoup_lst.recoup_date"_s, c.period);
    const QString type = compensationTypeCode(c.type);
    if (!type.isEmpty())
        sql += u" AND lost_recoup_lst.recoup_type = "_s + LIB_Quote(type);
    return sql + u" ORDER BY lost_recoup_lst.recoup_date"_s;
}

std::optional<CompensationList> listCompensation(const CompensationConditions &c)
{
    QueryResult result;
    if (!selectReported(compensationStatement(c), result))
        return std::nullopt;
    CompensationList list;
    NameCache locationName(strGetLocaName);
    list.rows.reserve(size_t(result.recordCount()));
    // Records are numbered from 2 in the result: three records are rows 2, 3 and 4.
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        CompensationRow row;
        row.propNo = result.text(0, r);
        // Ten characters are the length of a day written as yyyy-MM-dd; whatever follows is
        // dropped.
        row.date = result.text(1, r).left(10);
        row.certId = result.text(2, r);
        row.readerName = result.text(3, r);
        row.price = toCents(result.number(4, r));
        row.techFee = toCents(result.number(5, r));
        row.servFee = toCents(result.number(6, r));
        row.recoup = toCents(result.number(7, r));
        row.typeWord = compensationWord(result.text(8, r));
        row.billNo = result.text(9, r);
        row.location = locationName(result.text(10, r));
        row.workerName = result.text(11, r);
        row.marcRecNo = result.text(12, r);
        row.callNo = result.text(13, r);
        row.title = result.text(14, r);
        row.author = result.text(15, r);
        row.publisher = result.text(16, r);
        row.barCode = result.text(17, r);
        // A refund is money paid back: its fees and compensation count against the others,
        // whichever sign they were stored with. The book price keeps its sign.
        if (row.typeWord == u"退赔") {
            for (Cents *amount : {&row.techFee, &row.servFee, &row.recoup}) {
                // Only positive amounts are turned, so 500 becomes -500 and a stored -500 stays.
                // With a technical fee of 200 the subtotal of such a row is -700.
                if (*amount > 0)
                    *amount = -*amount;
            }
        }
        // Added after the sign change, so that a refund lowers the fee and compensation totals.
        list.total.price += row.price;
        list.total.techFee += row.techFee;
        list.total.servFee += row.servFee;
        list.total.recoup += row.recoup;
        list.rows.push_back(std::move(row));
    }
    // The total is itself a CompensationRow, so its label takes the propNo cell and its subtotal()
    // equals the sum of the subtotals of the rows.
    list.total.propNo = u"合计"_s;
    return list;
}

} // namespace reports::fines
