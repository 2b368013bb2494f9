// The acceptance counting on the book of AcceptanceFixture.h, on both engines.

#include "AcceptanceFixture.h"

#include "reports/acceptance/SourceCounting.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::acceptance;
using ravstat::test::Engine;

namespace {

// Columns 1 to 5 of each row.
QStringList joined(const reports::OrderRows &rows)
{
    QStringList out;
    for (const QStringList &row : rows.rows)
        out << row.mid(1).join(u'|');
    return out;
}

} // namespace

class tst_AcceptanceCounting final : public QObject
{
    Q_OBJECT

private slots:
    // Per supplier in code order: a supplier without acceptance rows keeps its figures empty
    // and the suppliers after it are still filled; a code missing from the publisher table
    // shows as the code; batches outside the period or of another category are left out.
    void supplierSources_data() { ravstat::test::addEngineRows(); }
    void supplierSources()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAcceptanceLibrary(engine));
        struct Case
        {
            const char *name;
            SourceConditions conditions;
            QStringList rows;
        };
        const Case cases[] = {
            {"period", {u"2025-03-01"_s, u"2025-03-31"_s, {}},
             {u"新华书店|2|2|6|55.50"_s, u"外文书店|1|||"_s, u"P4|1|1|6|15.00"_s, u"总计 3|4|3|12|70.50"_s}},
            {"category 01", {u"2025-03-01"_s, u"2025-03-31"_s, u"01"_s},
             {u"新华书店|1|2|5|45.50"_s, u"外文书店|1|||"_s, u"P4|1|1|6|15.00"_s, u"总计 3|3|3|11|60.50"_s}},
            {"one day", {u"2025-03-31"_s, u"2025-03-31"_s, {}}, {u"新华书店|1|1|1|10.00"_s, u"总计 1|1|1|1|10.00"_s}},
            // zero sums under the total's formats show empty
            {"only a supplier without rows", {u"2025-03-10"_s, u"2025-03-10"_s, {}},
             {u"外文书店|1|||"_s, u"总计 1|1|||.00"_s}},
            {"no batches", {u"2024-01-01"_s, u"2024-12-31"_s, {}}, {}},
        };
        for (const Case &c : cases) {
            const reports::OrderRows counted = countSupplierSources(c.conditions);
            QVERIFY2(counted.counted, c.name);
            QVERIFY2(joined(counted) == c.rows, qPrintable(QString::fromUtf8(c.name) + u": "_s + joined(counted).join(u" / "_s)));
        }
    }
};

RAVSTAT_TEST(tst_AcceptanceCounting);
#include "tst_acceptancecounting.moc"
