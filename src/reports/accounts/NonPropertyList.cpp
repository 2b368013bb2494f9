/*
 * Lists the items of bk_prsn_exch_lst, which are counted by sets and volumes. One statement brings
 * each item together with its batch's discount and its title; the loop works out the amounts,
 * fills a row and adds to the totals that close the sheet. The net amount is not read but derived
 * from the list amount and the discount.
 */
#include "reports/accounts/NonPropertyList.h"

#include "codes/basCodeFunc.h"
#include "core/LibMoney.h"
#include "core/LibQuery.h"
#include "reports/accounts/AccountMoney.h"
#include "platform/grid/VbFormat.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace reports::accounts {

std::optional<AccountSheet> PrintNonPropertyList(const AccountSelection &selection)
{
    QueryResult items;
    // An item whose batch is not in check_acct drops out, as there would be no discount for it; an
    // item whose record is not in marc stays in the list.
    if (!reports::selectMarcReported(u"select a.tran_date, a.set_qty, a.vol_qty, a.marc_rec_no, a.price, a.location, c.discount, "
               u"m.m_title, m.m_author, m.m_publisher, m.m_pub_year "
               u"from bk_prsn_exch_lst a join check_acct c on c.chk_batch_no = a.chk_batch_no "
               u"left join marc m on m.marc_rec_no = a.marc_rec_no where "_s
               + selection.batchCondition(u"a.chk_batch_no"_s, ChosenRead::AsTable)
               + u" order by a.location, a.chk_batch_no, a.marc_rec_no, a.tran_date"_s,
                                     items))
        return std::nullopt;
    if (items.recordCount() == 0)
        return reportNothingToPrint();

    AccountSheet sheet;
    sheet.headings = {u"交接日期"_s, u"套*每套册"_s, u"题名"_s, u"责任者"_s, u"出版社"_s, u"出版年"_s,
                      u"码洋"_s, u"实洋"_s, u"馆藏地"_s};
    QHash<QString, QString> locations;
    qint64 volumes = 0, list = 0, net = 0;
    for (int r = 2; r < items.recordCount() + 2; ++r) {
        const double sets = items.number(1, r);
        const double perSet = items.number(2, r);
        // The price is for one set, so the volumes per set do not enter the amount. Two sets of 3
        // volumes at 50.00 count as 6 volumes and 100.00 list; a discount of 0.8 makes the net
        // 80.00.
        const double listAmount = sets * items.number(4, r);
        const qint64 listCents = toCents(listAmount);
        const qint64 netCents = toCents(LIB_RoundMoney(items.number(6, r) * listAmount));
        volumes += qint64(sets) * qint64(perSet);
        list += listCents;
        net += netCents;
        const QString code = items.text(5, r);
        // The name is looked up at the first row of a location code and taken from the hash
        // afterwards.
        auto name = locations.constFind(code);
        if (name == locations.cend())
            name = locations.insert(code, strGetLocaName(code));
        sheet.rows.append({items.text(0, r), items.text(1, r) + u" * "_s + items.text(2, r), items.text(7, r),
                           items.text(8, r), items.text(9, r), items.text(10, r), centsText(listCents, u"0.00"),
                           centsText(netCents, u"0.00"), *name});
        sheet.keys.append(items.text(3, r));
    }
    sheet.app = u"不记财产清单"_s;
    sheet.simplePrint = 1;
    sheet.info[0] = sheetTitle(u"不记财产清单"_s);
    sheet.info[1] = tableDateLine();
    sheet.info[2] = tableWorkerLine();
    if (!selection.chosenText.isEmpty())
        sheet.info[3] = u"验收批次："_s + selection.chosenText;
    // ratio4 counts in ten-thousandths, hence the division: 8000 is printed as 0.8000.
    sheet.info[6] = u"本批清单共 "_s + QString::number(volumes) + u" 册，码洋价:"_s + centsText(list, u"#0.00")
                    + u" 元， 实洋价:"_s + centsText(net, u"#0.00") + u" 元,实际折扣率:"_s
                    + platform::vbFormatNumber(double(ratio4(net, list)) / 10000.0, u"#0.0000");
    return sheet;
}

} // namespace reports::accounts
