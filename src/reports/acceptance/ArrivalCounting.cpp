#include "reports/acceptance/ArrivalCounting.h"

#include "codes/basStatSort.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "platform/grid/VbFormat.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::acceptance {

namespace {

// A copy arrived when it carries the order number and batch of an acceptance row.
const QString kArrived = u" FROM indi_acct JOIN order_check ON order_check.asord_no = indi_acct.asord_no "
                         u" AND order_check.chk_batch_no = indi_acct.chk_batch_no "
                         u" JOIN check_acct ON check_acct.chk_batch_no = order_check.chk_batch_no "_s;

// Titles, copies and price as one text. prop_no is the key of a copy, so a copy counts once
// however many rows of the join carry it; an empty sum reads 0.
const QString kFigures = u" SELECT COUNT(DISTINCT indi_acct.marc_rec_no) || ',' || COUNT(DISTINCT indi_acct.prop_no) "
                         u" || ',' || COALESCE(SUM(indi_acct.price), 0) "_s;

// The arrived copies, each under the call-number row of its own record (a call number several
// records share must not count a copy once per record) or under none, and the classes their
// loans were lent under: the class statements and the total then read this small set instead of
// joining the batches anew for every class.
const QString kStoreCopies =
    u"INSERT INTO tj_tmp_arrival (kind, marc_rec_no, prop_no, cls_id, call_no, price) "
    u" SELECT DISTINCT 'c', indi_acct.marc_rec_no, indi_acct.prop_no, call_no_lst.cls_id, call_no_lst.call_no, "
    u" indi_acct.price "_s
    + kArrived
    + u" LEFT JOIN call_no_lst ON call_no_lst.call_no = indi_acct.call_no "
      u" AND call_no_lst.marc_rec_no = indi_acct.marc_rec_no WHERE 1=1 "_s;
const QString kStoreLoans = u"INSERT INTO tj_tmp_arrival (kind, marc_rec_no, cls_id, call_no) "
                            u" SELECT DISTINCT 'l', c.marc_rec_no, lend_hist.cls_id, lend_hist.call_no "
                            u" FROM (SELECT DISTINCT marc_rec_no, prop_no FROM tj_tmp_arrival WHERE kind = 'c') c "
                            u" JOIN lend_hist ON lend_hist.prop_no_f = c.prop_no "_s;

const QString kClassFigures = u" SELECT COUNT(DISTINCT call_no_lst.marc_rec_no) || ',' || COUNT(DISTINCT call_no_lst.prop_no) "
                              u" || ',' || COALESCE(SUM(call_no_lst.price), 0) "
                              u" FROM tj_tmp_arrival call_no_lst WHERE call_no_lst.kind = 'c' "_s;
const QString kClassLent = u" SELECT COUNT(DISTINCT lend_hist.marc_rec_no) "
                           u" FROM tj_tmp_arrival lend_hist WHERE lend_hist.kind = 'l' "_s;
// A copy is one prop_no with its record and price, however many call-number rows it has.
const QString kTotalFigures =
    u" SELECT COUNT(DISTINCT c.marc_rec_no) || ',' || COUNT(DISTINCT c.prop_no) || ',' || COALESCE(SUM(c.price), 0) "
    u" FROM (SELECT DISTINCT marc_rec_no, prop_no, price FROM tj_tmp_arrival WHERE kind = 'c') c "_s;
const QString kTotalLent = u" SELECT COUNT(DISTINCT marc_rec_no) FROM tj_tmp_arrival WHERE kind = 'l' "_s;

void readFigures(const QStringList &pieces, ArrivalFigures &figures)
{
    figures.titles = platform::vbVal(pieces.value(0));
    figures.copies = platform::vbVal(pieces.value(1));
    figures.price = platform::vbVal(pieces.value(2));
}

bool bulkRow(const QString &statement, QStringList &row)
{
    g_strSQL = statement;
    BulkData data;
    if (CallGetBulkData(g_strSQL, data) < 0)
        return false;
    row = data.row(1);
    return true;
}

} // namespace

QString arrivalCondition(const ArrivalConditions &c)
{
    QString sql;
    if (!c.supplier.isEmpty())
        sql += u" AND check_acct.publ_code = "_s + LIB_Quote(c.supplier);
    if (!c.batch.isEmpty())
        sql += u" AND check_acct.chk_batch_no = "_s + LIB_Quote(c.batch);
    else
        sql += u" AND check_acct.chk_batch_date >= "_s + LIB_Quote(c.from) + u" AND check_acct.chk_batch_date <= "_s
               + LIB_Quote(c.to);
    if (!c.classType.isEmpty())
        sql += u" AND check_acct.class_type_code = "_s + LIB_Quote(c.classType);
    return sql;
}

bool countArrivals(const ArrivalConditions &conditions, const TemplateSets &sets, ArrivalCount &count)
{
    const int n = sets.classCount();
    if (n == 0) {
        LIB_MsgBox(u"E分类模板中没有任何分类，无法统计。"_s);
        return false;
    }
    sets.install();
    const QString c = arrivalCondition(conditions);
    ArrivalCount result;
    result.classes = QList<ArrivalFigures>(n);

    QStringList row;
    if (!bulkRow(kFigures + kArrived + u" WHERE indi_acct.call_no IS NULL "_s + c, row))
        return false;
    readFigures(row, result.unassigned);

    RunTransaction transaction;
    QList<QStringList> perClass;
    if (!executeReported(kStoreCopies + c) || !executeReported(kStoreLoans) || !analyseWorkTable(u"tj_tmp_arrival"_s)
        || CallGetCommonSortData(kClassFigures, u"call_no_lst"_s, perClass) < 0)
        return false;
    for (int k = 0; k < n; ++k)
        readFigures(perClass.value(k), result.classes[k]);
    if (CallGetCommonSortData(kClassLent, u"lend_hist"_s, perClass) < 0)
        return false;
    for (int k = 0; k < n; ++k)
        result.classes[k].lentTitles = platform::vbVal(perClass.value(k).value(0));

    if (!bulkRow(kTotalFigures, row))
        return false;
    readFigures(row, result.total);
    if (!bulkRow(kTotalLent, row))
        return false;
    result.total.lentTitles = platform::vbVal(row.value(0));

    count = std::move(result);
    return true;
}

QString arrivalRatio(double part, double titles)
{
    return platform::vbFormatNumber(titles > 0 ? part / titles : 0.0, u"0.00");
}

} // namespace reports::acceptance
