/*
 * Lists the overdue fines that match the conditions. fineStatement builds the SELECT and listFines
 * reads its records by column number, replaces codes by names, converts the money to cents and
 * sums what is due and paid. The order of the SELECT list and the column numbers in listFines
 * belong together. fineStateText derives the state shown from the flag and the amount paid.
 */
#include "reports/fines/FineListCounting.h"

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "reports/common/ReportRun.h"
#include "reports/fines/NameCache.h"

using namespace Qt::StringLiterals;

namespace reports::fines {

QString fineStateText(const QString &flag, Cents paid)
{
    // The flag '0' wins over the amount: such a fine is shown as unpaid even if a paid amount is
    // stored.
    if (flag == u"0")
        return u"未交"_s;
    // Any other flag, an empty one included, counts as dealt with: 1500 cents paid gives "已交", 0
    // gives "已处理,免交".
    return paid != 0 ? u"已交"_s : u"已处理,免交"_s;
}

QString fineStatement(const FineConditions &c)
{
    // The fine's own reader and copy numbers, so that a fine without its reader or copy still
    // shows whose and which it is.
    QString sql = u"SELECT exceed_fine_lst.cert_id, reader.name, reader.redr_type_code, reader.dept, reader.code01, "
                  u"reader.r_dep_id, exceed_fine_lst.prop_no, item.bar_code, marc.m_title, marc.m_author, "
                  u"exceed_fine_lst.lend_date, exceed_fine_lst.norm_ret_date, exceed_fine_lst.ret_date, "
                  u"exceed_fine_lst.fine_amt, exceed_fine_lst.real_fine_amt, exceed_fine_lst.location_f, "
                  u"exceed_fine_lst.resp_wkr, exceed_fine_lst.debt_deal_flag"
                  u" FROM exceed_fine_lst"
                  u" LEFT JOIN reader ON exceed_fine_lst.cert_id = reader.cert_id"
                  u" LEFT JOIN item ON exceed_fine_lst.prop_no = item.prop_no"
                  u" LEFT JOIN marc ON item.marc_rec_no = marc.marc_rec_no"
                  u" WHERE 1 = 1"_s;
    sql += locationCondition(u"exceed_fine_lst.location_f"_s, c.location);
    // The return date-time begins with its day, so the period's leading characters select it:
    // every time of the last day included.
    sql += periodRange(u"exceed_fine_lst.ret_date"_s, c.period);
    // Paid selects the flag '1', so fines settled without payment are listed there too. A fine
    // with a flag other than 0 or 1 appears only under All.
    if (c.state != FineState::All)
        sql += u" AND exceed_fine_lst.debt_deal_flag = "_s + LIB_Quote(c.state == FineState::Unpaid ? u"0"_s : u"1"_s);
    return sql + u" ORDER BY exceed_fine_lst.ret_date"_s;
}

std::optional<FineList> listFines(const FineConditions &c)
{
    QueryResult result;
    if (!selectReported(fineStatement(c), result))
        return std::nullopt;
    FineList list;
    // Each cache lives for one call and asks its look-up once per distinct code, however many rows
    // repeat it.
    NameCache typeName(strGetRedrTypeName), depName(strGetDepName), locationName(strGetLocaName),
        workerName(strGetWorkerName);
    list.rows.reserve(size_t(result.recordCount()));
    // Result rows start at 2 and columns at 0, so the last record is row recordCount() + 1.
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        FineRow row;
        row.certId = result.text(0, r);
        row.readerName = result.text(1, r);
        row.readerType = typeName(result.text(2, r));
        row.unit = result.text(3, r);
        row.grade = result.text(4, r);
        row.department = depName(result.text(5, r));
        row.propNo = result.text(6, r);
        row.barCode = result.text(7, r);
        row.title = result.text(8, r);
        row.author = result.text(9, r);
        row.lendDate = result.text(10, r);
        row.dueDate = result.text(11, r);
        row.returnDate = result.text(12, r);
        row.due = toCents(result.number(13, r));
        row.paid = toCents(result.number(14, r));
        row.location = locationName(result.text(15, r));
        row.workerName = workerName(result.text(16, r));
        // Needs row.paid, so it has to come after the amount is read.
        row.state = fineStateText(result.text(17, r), row.paid);
        // Sums the cents already rounded per row: 10.10 and 0.20 add up as 1010 + 20 = 1030, shown
        // as 10.30.
        list.due += row.due;
        list.paid += row.paid;
        list.rows.push_back(std::move(row));
    }
    return list;
}

} // namespace reports::fines
