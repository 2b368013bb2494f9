/*
 * Builds the printable lists of the accounts for a range: the summary register by batch, the
 * individual register by title or by copy, and the items kept outside the property accounts. Each
 * function turns its bounds into an AccountSelection, fetches the data and fills an AccountSheet
 * with headings, rows and the title, date, worker and total lines. Money is summed in whole cents
 * and formatted last. An empty optional means that there is no sheet, whether the query failed or
 * nothing matched.
 */
#include "reports/acceptance/RangeAccountLists.h"

#include "codes/basCodeFunc.h"
#include "core/QueryResult.h"
#include "marc/BMMarcItem.h"
#include "marc/BMMarcRead.h"
#include "platform/grid/VbFormat.h"
#include "reports/accounts/AccountMoney.h"
#include "reports/accounts/AccountSelection.h"
#include "reports/accounts/IndividualRegister.h"
#include "reports/accounts/NameCache.h"
#include "reports/accounts/SummaryRegister.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;
using namespace reports::accounts;

namespace reports::acceptance {

namespace {

// The document types whose codes begin with "1" are periodicals.
bool periodicalType(bool anyDocType, const QString &docTypeCode)
{
    // A list of any document type is never treated as a periodical list, even if a code beginning
    // with "1" is passed along with it.
    return !anyDocType && docTypeCode.startsWith(u'1');
}

QString plainAmount(qint64 cents)
{
    // No number format is given here, unlike the amounts that go through centsText: 1250 cents are
    // passed on as 12.5.
    return platform::vbStr(double(cents) / 100.0);
}

void fillDateAndWorker(AccountSheet &sheet, const QString &datePrefix)
{
    sheet.info[1] = datePrefix + tableDateLine();
    sheet.info[2] = tableWorkerLine();
}

} // namespace

// The wording for a copy that has left the collection. Any other status code gives an empty text,
// which leaves the status cell of the copy list blank.
QString leftCollectionWord(const QString &statusCode)
{
    static const QHash<QString, QString> words = {
        {u"34"_s, u"破损报废"_s}, {u"35"_s, u"剔旧报废"_s}, {u"36"_s, u"赠送出"_s},   {u"37"_s, u"交换出"_s},
        {u"38"_s, u"丢失"_s},     {u"39"_s, u"遗失赔偿"_s}, {u"3B"_s, u"声明丢失"_s}};
    return words.value(statusCode);
}

std::optional<AccountSheet> PrintRangeSummaryRegister(const QString &from, const QString &to,
                                                      const QString &classTypeCode, const QString &classText)
{
    const AccountSelection selection = AccountSelection::serialRange(from, to, classTypeCode);
    // Stops before the database is asked when the selection lacks its bounds.
    if (!selection.hasBounds())
        return std::nullopt;
    InvoiceStyle style;
    style.afterDate = u";"_s;
    style.beforeAmount = u";￥"_s;
    style.between = u"\r\n"_s;
    const auto summary = countSummaryRegister(selection, style);
    // A failed count and a range without batches end the same way, so the caller cannot tell them
    // apart from the result.
    if (!summary || summary->batches.isEmpty())
        return std::nullopt;

    AccountSheet sheet;
    // The values appended for each batch below must keep the order of these fourteen headings.
    sheet.headings = {u"验收批次号"_s, u"登记日期"_s,   u"验收批次流水号"_s, u"书商"_s,          u"发票信息"_s,
                      u"种"_s,         u"册"_s,         u"固定资产"_s,       u"实付码洋"_s,      u"起迄登录号"_s,
                      u"备注"_s,       u"不记财产－种"_s, u"不记财产－册"_s, u"不记财产－价"_s};
    // The items outside the property accounts have totals of their own and are not mixed into the
    // titles, volumes and property sums.
    qint64 titles = 0, volumes = 0, property = 0, paid = 0, otherTitles = 0, otherVolumes = 0, other = 0;
    for (const SummaryBatch &b : summary->batches) {
        sheet.rows.append({b.batchNo, b.date, b.serial, b.vendor, b.invoices, QString::number(b.titles),
                           QString::number(b.volumes), centsText(b.propertyCents, u".00"),
                           centsText(b.netCents, u"0.00"), b.numbers, b.remark, QString::number(b.otherTitles),
                           QString::number(b.otherVolumes), centsText(b.otherCents, u".00")});
        titles += b.titles;
        volumes += b.volumes;
        property += b.propertyCents;
        paid += b.netCents;
        otherTitles += b.otherTitles;
        otherVolumes += b.otherVolumes;
        other += b.otherCents;
    }
    sheet.app = u"总括登录帐"_s;
    sheet.simplePrint = 1;
    sheet.info[0] = sheetTitle(u"("_s + classText + u")总括登录帐清单"_s);
    fillDateAndWorker(sheet, QString());
    // The number of batches is taken from the result itself, the other two figures from the sums
    // of the loop.
    sheet.info[5] = u"  本次统计共计："_s + QString::number(summary->batches.size()) + u"批，"_s
                    + QString::number(titles) + u"种，"_s + QString::number(volumes) + u"册。"_s;
    sheet.info[6] = u"  固定资产："_s + plainAmount(property) + u"元，"_s + u" 实付码洋："_s + plainAmount(paid)
                    + u"元。不记财产："_s + QString::number(otherTitles) + u" 种，"_s + QString::number(otherVolumes)
                    + u" 册， 总价："_s + centsText(other, u"#0.00");
    return sheet;
}

// One row stands for one title with its number ranges, its average price and its count of copies.
std::optional<AccountSheet> PrintRangeIndiByTitle(const QString &from, const QString &to, bool anyDocType,
                                                  const QString &docTypeCode)
{
    const AccountSelection selection = AccountSelection::propertyRange(from, to, anyDocType, docTypeCode);
    if (!selection.hasBounds())
        return std::nullopt;
    const auto titles = countRegisterTitles(selection);
    if (!titles || titles->isEmpty())
        return std::nullopt;

    AccountSheet sheet;
    sheet.headings = {u"登录日期"_s, u"财产号区间"_s, u"题名"_s,       u"责任者"_s,
                      u"出版社"_s,   u"出版年"_s,     u"人民币价格"_s, u"册数"_s};
    qint64 copies = 0, price = 0;
    for (const RegisterTitle &t : *titles) {
        // The rounded text is parsed back for the total, so the sum agrees with the printed rows.
        // Three copies averaging 3.333 are shown at 3.33 and add 333 * 3 = 999 cents, not 1000.
        const QString average = platform::vbFormatNumber(t.averagePrice, u"0.00");
        // the total adds the average as shown, once per copy
        price += toCents(platform::vbVal(average)) * t.copies;
        copies += t.copies;
        sheet.rows.append({t.date, t.numbers, t.title, t.author, t.publisher, t.pubYear, average,
                           QString::number(t.copies)});
        // Appended together with its row, so that keys and rows share one index and a row can be
        // traced to its record.
        sheet.keys.append(t.marcRecNo);
    }
    sheet.app = u"个别财产帐(按种)"_s;
    sheet.info[0] = sheetTitle(u"个别财产帐清单（按种）"_s);
    fillDateAndWorker(sheet, u"  "_s);
    // The number of rows is the number of titles here, since each title gives one row; the copies
    // are summed separately.
    sheet.info[6] = u"本批清单共 "_s + QString::number(sheet.rows.size()) + u" 种，"_s + QString::number(copies)
                    + u" 册，"_s + u"总书价:"_s + centsText(price, u"#0.00") + u" 元。"_s;
    return sheet;
}

std::optional<AccountSheet> PrintRangeIndiByCopy(const QString &from, const QString &to, bool anyDocType,
                                                 const QString &docTypeCode)
{
    const AccountSelection selection = AccountSelection::propertyRange(from, to, anyDocType, docTypeCode);
    if (!selection.hasBounds())
        return std::nullopt;
    QueryResult copies;
    if (!selectRegisterCopies(selection, copies, false) || copies.recordCount() == 0)
        return std::nullopt;

    // Decides on the year and issue columns twice, for the headings and again for each row. Both
    // places must use this one flag, or the location and status would slip under the wrong
    // headings.
    const bool periodical = periodicalType(anyDocType, docTypeCode);
    AccountSheet sheet;
    sheet.headings = {u"登录日期"_s, u"财产号"_s, u"书名"_s, u"作者"_s, u"出版社"_s, u"出版年"_s, u"人民币价格"_s};
    if (periodical)
        sheet.headings << u"年代"_s << u"卷期"_s;
    sheet.headings << u"馆藏地"_s << u"状态"_s;
    NameCache location(&strGetLocaName);
    qint64 total = 0;
    sheet.rows.reserve(copies.recordCount());
    // Data rows are numbered from 2, so the last one is recordCount() + 1.
    for (int r = 2; r < copies.recordCount() + 2; ++r) {
        // The same cents go into the total and into the printed price, so the column adds up to
        // the sum line.
        const qint64 price = toCents(copies.number(CopyPrice, r));
        total += price;
        QStringList row{copies.text(CopyDate, r),      copies.text(CopyPropNo, r),  copies.text(CopyTitle, r),
                        copies.text(CopyAuthor, r),    copies.text(CopyPublisher, r), copies.text(CopyPubYear, r),
                        centsText(price, u"0.00")};
        if (periodical)
            row << copies.text(CopyYear, r) << copies.text(CopyVolPeri, r);
        row << location(copies.text(CopyLocation, r)) << leftCollectionWord(copies.text(CopyStatus, r));
        sheet.rows.append(std::move(row));
        sheet.keys.append(copies.text(CopyMarcRecNo, r));
    }
    sheet.app = u"个别财产帐"_s;
    sheet.info[0] = sheetTitle(u"个别财产帐清单"_s);
    fillDateAndWorker(sheet, u"  "_s);
    // Each row is one copy, so the row count serves as the number of copies.
    sheet.info[6] = u"本批清单共 "_s + QString::number(sheet.rows.size()) + u" 本，"_s + u"总书价:"_s
                    + centsText(total, u"#0.00") + u" 元。"_s;
    return sheet;
}

std::optional<AccountSheet> PrintRangeNonPropertyList(const QString &from, const QString &to)
{
    // The bounds are not required: a blank one selects nothing.
    const AccountSelection selection = AccountSelection::serialRange(from, to, QString());
    QueryResult items;
    // The columns are read by position below: 0 date, 1 sets, 2 volumes per set, 3 record number,
    // 4 price, 5 location. A change to this list has to be carried through both loops.
    if (!selectReported(u"select b.tran_date, b.set_qty, b.vol_qty, b.marc_rec_no, b.price, b.location "
                        u"from bk_prsn_exch_lst b where "_s
                            + selection.batchCondition(u"b.chk_batch_no"_s)
                            + u" order by b.marc_rec_no, b.chk_batch_no, b.tran_date, b.location"_s,
                        items))
        return std::nullopt;
    if (items.recordCount() == 0)
        return std::nullopt;
    QStringList numbers;
    // Gathers each record number once. Comparing with the last one is enough because the statement
    // sorts by marc_rec_no first, which puts equal numbers next to each other.
    for (int r = 2; r < items.recordCount() + 2; ++r) {
        if (numbers.isEmpty() || numbers.back() != items.text(3, r))
            numbers << items.text(3, r);
    }
    // The records are fetched in one call for the whole list rather than one by one in the loop
    // below.
    const QHash<QString, MarcRecord> records = BM_ReadMarcs(numbers);

    AccountSheet sheet;
    sheet.headings = {u"交接日期"_s, u"套*每套册"_s, u"书名"_s, u"作者"_s, u"出版社"_s, u"出版年"_s, u"总价"_s, u"馆藏地"_s};
    NameCache location(&strGetLocaName);
    qint64 volumes = 0, total = 0;
    for (int r = 2; r < items.recordCount() + 2; ++r) {
        // Both the price and the volume count are per set. Two sets of three volumes at 15.00 add
        // 6 volumes and 1500 * 2 = 3000 cents, and the row shows "2 * 3" with the total price.
        const qint64 sets = qint64(items.number(1, r));
        const qint64 cents = toCents(items.number(4, r)) * sets;
        volumes += qint64(items.number(2, r)) * sets;
        total += cents;
        // A number without a record in the hash yields a default MarcRecord, so the item keeps its
        // row and still counts in the totals.
        const MarcRecord record = records.value(items.text(3, r));
        sheet.rows.append({items.text(0, r), items.text(1, r) + u" * "_s + items.text(2, r), BM_GetMarcItem(record, 0),
                           BM_GetMarcItem(record, 1), BM_GetMarcItem(record, 3), BM_GetMarcItem(record, 8),
                           centsText(cents, u"0.00"), location(items.text(5, r))});
        sheet.keys.append(items.text(3, r));
    }
    sheet.app = u"无财产登录帐"_s;
    sheet.info[0] = sheetTitle(u"不记财产清单"_s);
    fillDateAndWorker(sheet, QString());
    // Counts volumes, not rows, because one row can stand for several sets.
    sheet.info[6] = u"本批清单共 "_s + QString::number(volumes) + u" 册，"_s + u"总书价: "_s + centsText(total, u"#0.00");
    return sheet;
}

} // namespace reports::acceptance
