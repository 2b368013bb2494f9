/*
 * Builds the individual register in two forms from one selection: a row per copy, or a row per
 * title and batch. Each form reads its data, adds up the totals while it fills the rows, and ends
 * with the heading lines and a totals line. The title form gets its rows from countRegisterTitles,
 * which brings two statements together in memory by batch and record. Lists by range and by batch
 * share this code and differ in the report key, some wording and, per copy, one column.
 */
#include "reports/accounts/IndividualRegister.h"

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "marc/BMNumberRange.h"
#include "platform/grid/VbFormat.h"
#include "reports/accounts/AccountMoney.h"
#include "reports/accounts/NameCache.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace reports::accounts {

namespace {

// A range of batch serial numbers does not count as a range here; it is printed as a batch list.
bool isRange(const AccountSelection &selection)
{
    return selection.kind == AccountSelection::Kind::PropertyRange;
}

// The invoice numbers of each batch of the selection, in number order, joined by ",".
std::optional<QHash<QString, QString>> invoiceNumbers(const AccountSelection &selection)
{
    QueryResult invoices;
    if (!selectReported(u"select chk_batch_no, invo_no from batch_invo where "_s
                            + selection.batchCondition(u"chk_batch_no"_s) + u" order by chk_batch_no, invo_no"_s,
                        invoices))
        return std::nullopt;
    QHash<QString, QString> numbers;
    for (int r = 2; r < invoices.recordCount() + 2; ++r) {
        // An empty text marks the batch's first invoice, so commas stand only between numbers: 101
        // and 102 give "101,102".
        QString &text = numbers[invoices.text(0, r)];
        if (!text.isEmpty())
            text += u',';
        text += invoices.text(1, r);
    }
    return numbers;
}

void fillHeadingLines(AccountSheet &sheet, const AccountSelection &selection, const QString &title)
{
    sheet.info[0] = sheetTitle(title);
    sheet.info[1] = u"  "_s + tableDateLine();
    sheet.info[2] = tableWorkerLine();
    if (!selection.chosenText.isEmpty())
        sheet.info[3] = u"验收批次："_s + selection.chosenText;
}

// The inner join drops copies whose record is not in marc, while the left join keeps copies whose
// batch has no check_acct row. The text ends in "where", so a condition has to follow it directly.
QString copiesFrom()
{
    return u" from indi_acct i join marc m on m.marc_rec_no = i.marc_rec_no "
           u"left join check_acct c on c.chk_batch_no = i.chk_batch_no where "_s;
}

} // namespace

// Needs a count of at least 1 and a slice that lies inside the list. countRegisterTitles passes
// one long list and the slice of each title, which saves building a list per title.
QString titleNumbersText(const QStringList &numbers, qsizetype first, qsizetype count)
{
    if (count == 1)
        return numbers.at(first);
    const QList<NumberRun> runs = BM_NumberRuns(numbers, first, count);
    // Numbers 0001 to 0004 form one run and read "0001 - 0004"; with 0003 missing there are two
    // runs, and BM_FoldRuns writes them.
    if (runs.size() == 1)
        return runs.front().first + u" - "_s + runs.front().last;
    return BM_FoldRuns(runs);
}

bool selectRegisterCopies(const AccountSelection &selection, QueryResult &copies, bool allColumns)
{
    // The column order has to stay that of RegisterCopyColumn, and PrintIndiRegisterByCopy reads
    // the columns by plain number, such as 13 for the real price. The optional four come last so
    // that leaving them out shifts no other column. The date test looks at the joined batch
    // number, which is null when the left join found no row.
    return selectMarcReported(u"select i.chk_batch_no, i.prop_no, i.marc_rec_no, i.year, i.price, i.dis_location, "
                              u"case when c.chk_batch_no is null then i.in_date else c.chk_batch_date end, "
                              u"i.book_stat_code, m.m_title, m.m_author, m.m_publisher, m.m_pub_year, i.vol_peri"_s
                                  + (allColumns ? u", i.real_price, i.call_no, i.move_batch, m.m_isbn"_s : QString())
                                  + copiesFrom() + selection.copyCondition(u"i"_s, u"m"_s) + u" order by i.prop_no"_s,
                              copies);
}

std::optional<AccountSheet> PrintIndiRegisterByCopy(const AccountSelection &selection)
{
    if (!selection.hasBounds())
        return std::nullopt;
    const bool range = isRange(selection);
    QueryResult copies;
    if (!selectRegisterCopies(selection, copies))
        return std::nullopt;
    if (copies.recordCount() == 0)
        return reportNothingToPrint();
    const auto invoices = invoiceNumbers(selection);
    if (!invoices)
        return std::nullopt;

    AccountSheet sheet;
    sheet.headings = {u"登录日期"_s, u"财产号"_s, u"题名"_s, u"责任者"_s, u"出版社"_s, u"ISBN"_s, u"出版年"_s,
                      u"索书号"_s, u"码洋"_s, u"实洋"_s, u"年代"_s, u"卷期"_s, u"馆藏地"_s, u"状态"_s};
    if (!range)
        sheet.headings << u"验收批次"_s;
    sheet.headings << u"编目批次"_s << u"发票号"_s;
    // Each distinct code is looked up once per list and its name reused for later rows.
    NameCache location(&strGetLocaName), status(&strGetStatusName);
    qint64 list = 0, net = 0;
    sheet.rows.reserve(copies.recordCount());
    sheet.keys.reserve(copies.recordCount());
    for (int r = 2; r < copies.recordCount() + 2; ++r) {
        const QString batch = copies.text(0, r);
        const qint64 price = toCents(copies.number(4, r));
        const qint64 realPrice = toCents(copies.number(13, r));
        list += price;
        net += realPrice;
        QStringList row{copies.text(6, r),  copies.text(1, r),  copies.text(8, r),  copies.text(9, r),
                        copies.text(10, r), copies.text(16, r), copies.text(11, r), copies.text(14, r),
                        centsText(price, u"0.00"), centsText(realPrice, u"0.00"), copies.text(3, r),
                        copies.text(12, r), location(copies.text(5, r)), status(copies.text(7, r))};
        // Repeats the test that added the batch heading; if the two differed, the last two cells
        // would stand under the wrong headings.
        if (!range)
            row << batch;
        row << copies.text(15, r) << invoices->value(batch);
        sheet.rows.append(std::move(row));
        sheet.keys.append(copies.text(2, r));
    }
    sheet.app = range ? u"个别财产帐清单区间打印（按册）"_s : u"个别财产帐清单批次打印(按册)"_s;
    fillHeadingLines(sheet, selection, range ? u"个别财产帐清单（按册）"_s : u"个别财产帐清单(按册)"_s);
    // The rate is taken from the totals, not averaged over the rows: a net of 150.00 on a list of
    // 200.00 is a ratio of 0.75, whatever the single copies cost.
    sheet.info[6] = u"本批清单共 "_s + QString::number(sheet.rows.size()) + u" 本，码洋价:"_s + centsText(list, u"#0.00")
                    + u" 元， 实洋价:"_s + centsText(net, u"#0.00") + (range ? u" 元,实际折扣率："_s : u" 元,实际折扣率:"_s)
                    + ratioText(ratio4(net, list));
    return sheet;
}

std::optional<QList<RegisterTitle>> countRegisterTitles(const AccountSelection &selection)
{
    // Used in both statements below, so each has to call the copies i and, where the record is
    // read, marc m.
    const QString condition = selection.copyCondition(u"i"_s, u"m"_s);
    QueryResult groups;
    if (!selectMarcReported(u"select i.chk_batch_no, m.marc_rec_no, count(i.prop_no), avg(i.price), max(i.in_date), "
                            u"sum(i.price), sum(i.real_price), count(c.chk_batch_no), max(c.chk_batch_date), "
                            u"m.m_title, m.m_author, m.m_publisher, m.m_isbn, m.m_pub_year"_s
                                + copiesFrom() + condition
                                + u" group by i.chk_batch_no, m.marc_rec_no order by min(i.prop_no)"_s,
                            groups))
        return std::nullopt;
    QList<RegisterTitle> titles;
    if (groups.recordCount() == 0)
        return titles;
    // The numbers of every row under the row's own conditions, in one pass; a copy without
    // record belongs to no row, so the record is read only where the condition needs it.
    QueryResult numbers;
    if (!selectReported(u"select i.chk_batch_no, i.marc_rec_no, i.prop_no from indi_acct i"_s
                            + (selection.readsRecord() ? u", marc m where m.marc_rec_no = i.marc_rec_no and "_s
                                                       : u" where "_s)
                            + condition + u" order by i.chk_batch_no, i.marc_rec_no, i.prop_no"_s,
                        numbers))
        return std::nullopt;
    QStringList props;
    props.reserve(numbers.recordCount());
    QHash<QString, std::pair<qsizetype, qsizetype>> spans; // batch and record: first, count
    for (int r = 2; r < numbers.recordCount() + 2; ++r) {
        props << numbers.text(2, r);
        // The separator keeps batch 1 with record 23 apart from batch 12 with record 3. Because
        // the rows are sorted by batch and record, the numbers of one title lie side by side in
        // props: three of them stored at 5, 6 and 7 end as first 5, count 3.
        auto &span = spans[numbers.text(0, r) + u'\x1f' + numbers.text(1, r)];
        // A count of 0 means the subscript has just created the span, so its start is the number
        // appended a moment ago.
        if (span.second == 0)
            span.first = props.size() - 1;
        ++span.second;
    }
    titles.reserve(groups.recordCount());
    for (int r = 2; r < groups.recordCount() + 2; ++r) {
        const auto span = spans.value(groups.text(0, r) + u'\x1f' + groups.text(1, r));
        RegisterTitle t;
        t.batchNo = groups.text(0, r);
        t.marcRecNo = groups.text(1, r);
        // Column 7 counts the batch numbers found in check_acct; it is 0 when the batch has no row
        // there, and the copies' latest in-date is used.
        t.date = groups.number(7, r) > 0 ? groups.text(8, r) : groups.text(4, r);
        // value() gives a count of 0 for a title the second statement did not return;
        // titleNumbersText must not be called then, as it expects at least one number.
        t.numbers = span.second > 0 ? titleNumbersText(props, span.first, span.second) : QString();
        t.title = groups.text(9, r);
        t.author = groups.text(10, r);
        t.publisher = groups.text(11, r);
        t.isbn = groups.text(12, r);
        t.pubYear = groups.text(13, r);
        t.copies = qint64(groups.number(2, r));
        t.averagePrice = groups.number(3, r);
        t.list = groups.number(5, r);
        t.net = groups.number(6, r);
        titles.append(std::move(t));
    }
    return titles;
}

std::optional<AccountSheet> PrintIndiRegisterByTitle(const AccountSelection &selection)
{
    if (!selection.hasBounds())
        return std::nullopt;
    const bool range = isRange(selection);
    const auto titles = countRegisterTitles(selection);
    if (!titles)
        return std::nullopt;
    if (titles->isEmpty())
        return reportNothingToPrint();

    AccountSheet sheet;
    sheet.headings = {u"登录日期"_s, u"财产号区间"_s, u"题名"_s, u"责任者"_s, u"出版社"_s, u"ISBN"_s,
                      u"出版年"_s, u"均价"_s, u"码洋"_s, u"实洋"_s, u"册数"_s};
    qint64 copies = 0, list = 0, net = 0;
    // Carried beside the cent sums because amounts turned into cents title by title and then added
    // need not equal the cents of the added amounts.
    double rawList = 0, rawNet = 0;
    for (const RegisterTitle &t : *titles) {
        const qint64 listCents = toCents(t.list);
        const qint64 netCents = toCents(t.net);
        copies += t.copies;
        list += listCents;
        net += netCents;
        rawList += t.list;
        rawNet += t.net;
        sheet.rows.append({t.date, t.numbers, t.title, t.author, t.publisher, t.isbn, t.pubYear,
                           platform::vbFormatNumber(t.averagePrice, u"0.00"), centsText(listCents, u"0.00"),
                           centsText(netCents, u"0.00"), QString::number(t.copies)});
        // One key per row in row order, since showSheet pairs keys and rows by position.
        sheet.keys.append(t.marcRecNo);
    }
    // The batch list adds the sums as counted, the range list the amounts as shown.
    if (!range) {
        list = toCents(rawList);
        net = toCents(rawNet);
    }
    sheet.app = range ? u"个别财产帐清单区间打印（按种）"_s : u"个别财产帐清单批次打印(按种)"_s;
    fillHeadingLines(sheet, selection, u"个别财产帐清单（按种）"_s);
    sheet.info[6] = u"本批清单共 "_s + QString::number(sheet.rows.size()) + u" 种，"_s + QString::number(copies)
                    + u" 册，码洋: "_s + centsText(list, u"#0.00") + u" 元，实洋: "_s + centsText(net, u"#0.00")
                    + u" 元。"_s;
    return sheet;
}

} // namespace reports::accounts
