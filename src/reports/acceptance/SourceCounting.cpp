/*
 * Runs two grouped queries under the same batch conditions, one counting the batches per supplier
 * code and one summing their acceptance rows, and joins the results in memory by supplier code.
 * The first query decides which suppliers get a row and in which order; the second only fills in
 * figures and feeds the closing total row. Whether the result is marked as counted depends on the
 * first query alone.
 */
#include "reports/acceptance/SourceCounting.h"

#include "codes/basCF_TJinit.h"
#include "core/LibQuery.h"
#include "platform/grid/VbFormat.h"
#include "reports/orders/OrderQuery.h"

#include <QHash>

using namespace Qt::StringLiterals;
using reports::orders::kFirstRecord;
using reports::orders::selectRows;

namespace reports::acceptance {

namespace {

// The text starts with a space but carries no leading "where" or "and", so the caller puts the
// keyword directly before it. Columns are named with their table because the same text also goes
// into the join with order_check.
QString batchWhere(const SourceConditions &c)
{
    QString sql = u" check_acct.chk_batch_date >= "_s + LIB_Quote(c.from) + u" and check_acct.chk_batch_date <= "_s
                  + LIB_Quote(c.to);
    if (!c.classType.isEmpty())
        sql += u" and check_acct.class_type_code = "_s + LIB_Quote(c.classType);
    return sql;
}

struct Figures
{
    qint64 titles = 0;
    double volumes = 0;
    double price = 0;
};

} // namespace

// Returns early at four points, each leaving out in a state the caller can show: not counted,
// counted but empty, suppliers without figures, or complete with the total row.
OrderRows countSupplierSources(const SourceConditions &conditions)
{
    OrderRows out;
    const QString where = batchWhere(conditions);
    QueryResult batches;
    if (!selectRows(u"select publ_code, count(*) from check_acct where"_s + where
                        + u" group by publ_code order by publ_code"_s,
                    batches))
        return out;
    out.counted = true;
    const int suppliers = batches.recordCount();
    // Rows are added in record order, so out.rows[r] belongs to record r + kFirstRecord of
    // batches; the loop that fills in the figures relies on this.
    for (int r = kFirstRecord; r < suppliers + kFirstRecord; ++r)
        out.rows.push_back({QString(), strGetPublName(batches.text(0, r)), batches.text(1, r), QString(), QString(),
                            QString()});
    if (suppliers == 0)
        return out;

    // Kept apart from the batch count because the join repeats a batch for each of its acceptance
    // rows and drops a batch that has none. Price is multiplied by sets, not by volumes: 2 sets of
    // 3 volumes at 10.00 give 6 volumes and 20.00.
    QueryResult figures;
    if (!selectRows(u"select check_acct.publ_code, count(distinct order_check.marc_rec_no), "
                    u"coalesce(sum(order_check.chk_set_qty * order_check.chk_vol_qty), 0), "
                    u"coalesce(sum(order_check.chk_set_qty * order_check.price), 0) "
                    u"from check_acct, order_check where check_acct.chk_batch_no = order_check.chk_batch_no and"_s
                        + where + u" group by check_acct.publ_code order by check_acct.publ_code"_s,
                    figures))
        return out;
    QHash<QString, Figures> bySupplier;
    for (int r = kFirstRecord; r < figures.recordCount() + kFirstRecord; ++r)
        bySupplier.insert(figures.text(0, r), {reports::orders::wholeNumber(figures, 1, r), figures.number(2, r),
                                               figures.number(3, r)});

    // Titles are distinct within one supplier only, so a title delivered by two suppliers adds 2
    // to the total.
    double batchSum = 0;
    Figures sum;
    for (int r = 0; r < suppliers; ++r) {
        QStringList &row = out.rows[size_t(r)];
        batchSum += batches.number(1, r + kFirstRecord);
        const auto found = bySupplier.constFind(batches.text(0, r + kFirstRecord));
        // A supplier without acceptance rows keeps its empty cells, yet its batches are already in
        // batchSum.
        if (found == bySupplier.constEnd())
            continue;
        row[3] = QString::number(found->titles);
        row[4] = platform::vbFormatNumber(found->volumes, u"0");
        row[5] = platform::vbFormatNumber(found->price, u"#0.00");
        sum.titles += found->titles;
        sum.volumes += found->volumes;
        sum.price += found->price;
    }
    out.rows.push_back({QString(), u"总计 "_s + platform::vbFormatNumber(suppliers, u"##"),
                        platform::vbFormatNumber(batchSum, u"##"), platform::vbFormatNumber(double(sum.titles), u"##"),
                        platform::vbFormatNumber(sum.volumes, u"##"), platform::vbFormatNumber(sum.price, u"##.00")});
    return out;
}

} // namespace reports::acceptance
