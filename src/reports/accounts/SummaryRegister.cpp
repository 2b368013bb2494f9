/*
 * Counts the selected batches and prints one row for each. countSummaryRegister reads the batches
 * first, then the orders, property numbers, other items and invoices in separate statements under
 * the same selection, and brings them together in memory by batch number. PrintSummaryRegister
 * turns the counted batches into rows and adds up their figures as it goes. The total of titles is
 * the exception: it comes from a statement of its own, because rows can share a title.
 */
#include "reports/accounts/SummaryRegister.h"

#include "codes/basCF_TJinit.h"
#include "core/QueryResult.h"
#include "marc/BMNumberRange.h"
#include "platform/grid/VbFormat.h"
#include "reports/accounts/AccountMoney.h"
#include "reports/accounts/BatchSearch.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace reports::accounts {

namespace {

// One total per currency, in the order the currencies first appear.
struct CurrencyTotals
{
    // Runs in parallel with cents: the amount at an index belongs to the code at that index, so
    // add() extends both lists together.
    QStringList codes;
    QList<qint64> cents;

    void add(const QString &code, qint64 amount)
    {
        // A linear search keeps the order of first appearance, which text() then follows; -1 means
        // the currency is new.
        qsizetype i = codes.indexOf(code);
        if (i < 0) {
            codes << code;
            cents << 0;
            i = codes.size() - 1;
        }
        cents[i] += amount;
    }

    QString text() const
    {
        if (codes.isEmpty())
            return u"0.00元"_s;
        QStringList parts;
        // The skip needs a second code, so a list made up only of batches without a currency still
        // reads as an amount and not as an empty text.
        for (qsizetype i = 0; i < codes.size(); ++i) {
            // Batches without a currency add nothing beside those with one.
            if (codes.size() > 1 && codes.at(i).isEmpty() && cents.at(i) == 0)
                continue;
            const QString name = strGetMoneyName(codes.at(i));
            const QString amount = centsText(cents.at(i), u"0.00");
            // A code without a name puts 元 after the amount, as in "12.50元"; a named one puts the
            // name and a colon before it.
            parts << (name.isEmpty() ? QString(amount + u'元') : QString(name + u':' + amount));
        }
        return parts.join(u'、');
    }
};

// Without a currency name the amount stays bare, unlike in CurrencyTotals::text(), which adds 元.
QString withCurrency(const QString &moneyCode, const QString &amount)
{
    const QString name = strGetMoneyName(moneyCode);
    return name.isEmpty() ? amount : QString(name + u':' + amount);
}

} // namespace

std::optional<SummaryRegister> countSummaryRegister(const AccountSelection &selection, const InvoiceStyle &invoiceStyle)
{
    QueryResult batches;
    if (!selectReported(u"select c.chk_batch_no, c.chk_batch_date, c.chk_year_batch, coalesce(p.publ_name, c.publ_code), "
                        u"c.real_pay_amt, c.remark, c.discount, c.fore_amt, c.money_code "
                        u"from check_acct c left join publish_busi p on p.publ_code = c.publ_code where "_s
                            + selection.batchCondition(u"c.chk_batch_no"_s)
                            + u" order by c.chk_year_batch, c.chk_batch_no"_s,
                        batches))
        return std::nullopt;
    SummaryRegister summary;
    // An empty summary, unlike nullopt, says that the statement ran and found no batch;
    // PrintSummaryRegister then reports that there is nothing to print.
    if (batches.recordCount() == 0)
        return summary;

    QueryResult titles, orders, numbers, others;
    // Counts a record once over the whole selection, whereas the grouped statement counts it once
    // in each batch. Two batches of 10 titles with one in common show 10 and 10 in their rows but
    // 19 in the total. The statements are chained with ||, so after a failure the later ones are
    // not run.
    if (!selectReported(u"select count(distinct o.marc_rec_no) from order_check o, check_acct c "
                        u"where o.chk_batch_no = c.chk_batch_no and "_s
                            + selection.batchCondition(u"c.chk_batch_no"_s),
                        titles)
        || !selectReported(u"select chk_batch_no, count(distinct marc_rec_no), sum(chk_vol_qty * chk_set_qty), "
                           u"sum(price * chk_set_qty), sum(fore_price * chk_set_qty) from order_check where "_s
                               + selection.batchCondition(u"chk_batch_no"_s) + u" group by chk_batch_no"_s,
                           orders)
        || !selectReported(u"select chk_batch_no, prop_no, price from indi_acct where "_s
                               + selection.batchCondition(u"chk_batch_no"_s)
                               + u" order by chk_batch_no, prop_no"_s,
                           numbers)
        || !selectReported(u"select chk_batch_no, count(distinct marc_rec_no), sum(vol_qty * set_qty), "
                           u"sum(price * set_qty) from bk_prsn_exch_lst where "_s
                               + selection.batchCondition(u"chk_batch_no"_s) + u" group by chk_batch_no"_s,
                           others))
        return std::nullopt;
    const auto invoices = batchInvoiceTexts(selection.batchCondition(u"batch_invo.chk_batch_no"_s), invoiceStyle);
    if (!invoices)
        return std::nullopt;
    // A count without grouping returns exactly one row, row 2, even when no order matches.
    summary.titles = qint64(titles.number(0, 2));

    // These map a batch number to its result row. Data rows start at 2, so the 0 that value()
    // gives for an unknown batch can stand for "no row".
    QHash<QString, int> orderRow, otherRow;
    for (int r = 2; r < orders.recordCount() + 2; ++r)
        orderRow.insert(orders.text(0, r), r);
    for (int r = 2; r < others.recordCount() + 2; ++r)
        otherRow.insert(others.text(0, r), r);
    QHash<QString, QString> folded;
    QHash<QString, qint64> property;
    QStringList props;
    props.reserve(numbers.recordCount());
    for (int r = 2; r < numbers.recordCount() + 2; ++r)
        props << numbers.text(1, r);
    // Each pass takes the rows of one batch, from start up to but not including end; entry i of
    // props is result row i + 2. For batches A, A, B the passes cover 0 to 2 and then 2 to 3. This
    // relies on the sorting by batch: if a batch came back in separate pieces, insert() would keep
    // only the last piece.
    for (qsizetype start = 0; start < props.size();) {
        const QString batch = numbers.text(0, int(start) + 2);
        // Starts with the batch's first row, since the inner loop begins one row further on. Each
        // price is turned into cents before it is added.
        qint64 cents = toCents(numbers.number(2, int(start) + 2));
        qsizetype end = start + 1;
        for (; end < props.size() && numbers.text(0, int(end) + 2) == batch; ++end)
            cents += toCents(numbers.number(2, int(end) + 2));
        folded.insert(batch, BM_FoldRuns(BM_NumberRuns(props, start, end - start)));
        property.insert(batch, cents);
        start = end;
    }

    for (int r = 2; r < batches.recordCount() + 2; ++r) {
        SummaryBatch b;
        b.batchNo = batches.text(0, r);
        b.date = batches.text(1, r);
        b.serial = batches.text(2, r);
        b.vendor = batches.text(3, r);
        b.netCents = toCents(batches.number(4, r));
        b.remark = batches.text(5, r);
        b.discount = batches.number(6, r);
        b.foreignNet = batches.number(7, r);
        b.moneyCode = batches.text(8, r);
        b.invoices = invoices->value(b.batchNo);
        b.numbers = folded.value(b.batchNo);
        // Batches without copies in indi_acct get 0 here and an empty number text above.
        b.propertyCents = property.value(b.batchNo);
        // Without a row in order_check the block is skipped and the order figures keep their
        // initial values.
        if (const int o = orderRow.value(b.batchNo)) {
            b.titles = qint64(orders.number(1, o));
            // Volumes are sets times volumes per set, while the amounts are price times sets: 2
            // sets of 3 volumes at 30.00 give 6 volumes and 60.00.
            b.volumes = qint64(orders.number(2, o));
            b.listCents = toCents(orders.number(3, o));
            b.foreignListCents = toCents(orders.number(4, o));
        }
        if (const int o = otherRow.value(b.batchNo)) {
            b.otherTitles = qint64(others.number(1, o));
            b.otherVolumes = qint64(others.number(2, o));
            b.otherCents = toCents(others.number(3, o));
        }
        summary.batches.append(std::move(b));
    }
    return summary;
}

std::optional<AccountSheet> PrintSummaryRegister(const AccountSelection &selection)
{
    const auto summary = countSummaryRegister(selection);
    if (!summary)
        return std::nullopt;
    if (summary->batches.isEmpty())
        return reportNothingToPrint();

    AccountSheet sheet;
    sheet.headings = {u"验收批次号"_s, u"登记日期"_s, u"验收批次流水号"_s, u"书商"_s, u"发票信息"_s,
                      u"种"_s, u"册"_s, u"码洋"_s, u"实洋"_s, u"折扣率"_s, u"外币码洋"_s, u"外币实洋"_s,
                      u"起迄登录号"_s, u"备注"_s, u"不记财产－种"_s, u"不记财产－册"_s, u"不记财产－价"_s};
    qint64 volumes = 0, list = 0, net = 0, otherTitles = 0, otherVolumes = 0, other = 0;
    CurrencyTotals foreignList, foreignNet;
    for (const SummaryBatch &b : summary->batches) {
        // The row shows the foreign net amount with four decimals, but the total adds it in cents.
        const qint64 foreignNetCents = toCents(b.foreignNet);
        // The cells have to follow the order of the headings above. No keys are added, so
        // showSheet leaves column 0 of each row empty.
        sheet.rows.append({b.batchNo, b.date, b.serial, b.vendor, b.invoices, QString::number(b.titles),
                           QString::number(b.volumes), centsText(b.listCents, u".00"),
                           centsText(b.netCents, u"0.00"), platform::vbFormatNumber(b.discount, u"0.0000"),
                           withCurrency(b.moneyCode, centsText(b.foreignListCents, u".00")),
                           withCurrency(b.moneyCode, platform::vbFormatNumber(b.foreignNet, u"0.0000")),
                           b.numbers, b.remark, QString::number(b.otherTitles), QString::number(b.otherVolumes),
                           centsText(b.otherCents, u".00")});
        volumes += b.volumes;
        list += b.listCents;
        net += b.netCents;
        // Foreign amounts are summed per currency, because sums across currencies would mean
        // nothing: 100.00 in one and 50.00 in another stay two totals.
        foreignList.add(b.moneyCode, b.foreignListCents);
        foreignNet.add(b.moneyCode, foreignNetCents);
        otherTitles += b.otherTitles;
        otherVolumes += b.otherVolumes;
        other += b.otherCents;
    }
    sheet.app = u"总括登录帐"_s;
    sheet.simplePrint = 1;
    sheet.info[0] = sheetTitle(u"总括登录帐"_s);
    sheet.info[1] = tableDateLine();
    sheet.info[2] = tableWorkerLine();
    if (!selection.chosenText.isEmpty())
        sheet.info[3] = u"验收批次："_s + selection.chosenText;
    // The batches are counted from the rows and the volumes added from them, but the titles come
    // from the distinct count, so this figure can be lower than the sum of the title column.
    sheet.info[5] = u"  本次统计共计："_s + QString::number(summary->batches.size()) + u"批，"_s
                    + QString::number(summary->titles) + u"种，"_s + QString::number(volumes) + u"册。"_s;
    sheet.info[6] = u"  码洋："_s + centsText(list, u"0.00") + u"元， 实洋："_s + centsText(net, u"0.00")
                    + u"元。 外币码洋："_s + foreignList.text() + u"， 外币实洋："_s + foreignNet.text()
                    + u"。不记财产："_s + QString::number(otherTitles) + u" 种，"_s + QString::number(otherVolumes)
                    + u" 册， 总价："_s + centsText(other, u"#0.00");
    return sheet;
}

} // namespace reports::accounts
