/*
 * Turns the flat payment sums of a run into the text cells of the account grid. amountColumns
 * plans the amount columns, sums decides which of them a payment sum counts in, and layoutAccounts
 * adds the sums up per worker, totals the rows, chooses the columns to keep and only then writes
 * text. The sums must arrive grouped by worker, because a new row starts whenever the worker
 * changes.
 */
#include "reports/fines/AccountLayout.h"

#include "reports/common/RowNames.h"

using namespace Qt::StringLiterals;

namespace reports::fines {

namespace {

enum class Group { Fixed, Item, Type, Combination };

struct Column
{
    Group group = Group::Fixed;
    QString heading, itemLabel, typeLabel;
    QString item, type; // the codes it sums; empty for "any"
};

// The columns from 3 ("小计") on, in their order.
std::vector<Column> amountColumns()
{
    std::vector<Column> columns{{Group::Fixed, u"小计"_s, {}, {}, {}, {}}};
    for (const PaymentCode &item : paymentItems())
        columns.push_back({Group::Item, item.name, item.name, u"所有"_s, item.code, {}});
    for (const PaymentCode &type : paymentTypes())
        columns.push_back({Group::Type, type.name, u"所有"_s, type.name, {}, type.code});
    for (const PaymentCode &item : paymentItems()) {
        for (const PaymentCode &type : paymentTypes())
            columns.push_back({Group::Combination, {}, item.name, type.name, item.code, type.code});
    }
    // One subtotal, the items, the types and every pair: 2 items and 3 types give 1 + 2 + 3 + 6 =
    // 12 columns.
    return columns;
}

bool sums(const Column &column, const AccountSum &sum)
{
    // The subtotal takes every sum except those of the waived item; the other columns make no such
    // exception.
    if (column.group == Group::Fixed)
        return sum.item != QStringView(kWaivedItem);
    return (column.item.isEmpty() || column.item == sum.item) && (column.type.isEmpty() || column.type == sum.type);
}

} // namespace

AccountGrid layoutAccounts(const std::vector<AccountSum> &sums, const AccountLayoutOptions &options,
                           const std::function<QString(const QString &)> &workerName)
{
    const std::vector<Column> columns = amountColumns();
    std::vector<QString> workers;
    std::vector<std::vector<Cents>> amounts; // per worker, per amount column
    for (size_t s = 0; s < sums.size(); ++s) {
        const AccountSum &sum = sums[s];
        // Only the last worker is compared, so sums of one worker that are not adjacent would give
        // that worker two rows. The test for the first sum keeps back() off an empty vector.
        if (s == 0 || workers.back() != sum.worker) {
            workers.push_back(sum.worker);
            amounts.emplace_back(columns.size(), 0);
        }
        std::vector<Cents> &row = amounts.back();
        for (size_t c = 0; c < columns.size(); ++c) {
            // Qualified because the parameter sums hides the function of that name. One sum can
            // land in several columns: 500 cents of a listed, not waived item and a listed type go
            // to the subtotal, the item, the type and their pair.
            if (reports::fines::sums(columns[c], sum))
                row[c] += sum.amount;
        }
    }
    std::vector<Cents> totals(columns.size(), 0);
    std::vector<bool> keep(columns.size(), false);
    // The subtotal column stays even when every amount in it is 0.
    keep[0] = true;
    for (const std::vector<Cents> &row : amounts) {
        for (size_t c = 0; c < columns.size(); ++c) {
            totals[c] += row[c];
            // The worker cells decide, not the total: 500 and -500 in two rows total 0, yet the
            // column stays.
            if (row[c] != 0)
                keep[c] = true;
        }
    }
    if (!options.groups) {
        for (size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].group == Group::Item || columns[c].group == Group::Type)
                keep[c] = false;
        }
    }

    AccountGrid grid;
    // Three label rows and the totals row, so that a run without sums still gives 4 rows. The
    // references taken below stay valid only while grid.rows is not resized again.
    grid.rows.resize(workers.size() + 4);
    QStringList &headings = grid.rows[0];
    QStringList &items = grid.rows[1];
    QStringList &types = grid.rows[2];
    QStringList &total = grid.rows.back();
    headings << u"工号"_s << u"姓名"_s;
    items << u"收费项目"_s << QString();
    types << u"收费方式"_s << QString();
    total << QString() << u"合计"_s;
    for (size_t w = 0; w < workers.size(); ++w) {
        // payments taken without a worker number are summed under the empty number
        if (workers[w].isEmpty())
            grid.rows[w + 3] << noCodeRowName(u"工号"_s) << QString();
        else
            grid.rows[w + 3] << workers[w] << workerName(workers[w]);
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        if (!keep[c])
            continue;
        headings << columns[c].heading;
        items << columns[c].itemLabel;
        types << columns[c].typeLabel;
        total << moneyText(totals[c]);
        for (size_t w = 0; w < workers.size(); ++w) {
            const Cents amount = amounts[w][c];
            // Blanking spares the subtotal (c is 0), which then reads 0.00, and the totals row,
            // which is written above without this test.
            grid.rows[w + 3] << (amount == 0 && options.hideZero && c > 0 ? QString() : moneyText(amount));
        }
    }
    return grid;
}

QColor accountRowColor(int row)
{
    return row % 2 == 1 ? QColor(255, 255, 255) : QColor(166, 202, 240);
}

} // namespace reports::fines
