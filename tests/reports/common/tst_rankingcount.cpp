// The count of a ranking typed behind "[自定义]": what is taken, what is no number and what is
// too large.

#include "reports/common/RankingCount.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using reports::CountEntry;

// Each row runs typedCount on one answer and checks the verdict and the count together, because a
// refused answer has the count 0 and only the verdict tells it from a typed zero.
class tst_RankingCount final : public QObject
{
    Q_OBJECT

private slots:
    void typed_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("count");
        // The rows fix the order of the rules. The blanks go before the length is judged: "  30 "
        // has five characters and is taken, while "10000" is too large. The length is not enough
        // alone, as "9e99" has four characters. A sign is dropped, and halves go to the even
        // neighbour, so 12.5 gives 12 and 13.5 gives 14.
        const struct
        {
            const char *name;
            const char16_t *answer;
            CountEntry entry;
            int count;
        } cases[] = {
            {"whole", u"25", CountEntry::Taken, 25},
            {"trimmed", u"  30 ", CountEntry::Taken, 30},
            {"signed", u"-15", CountEntry::Taken, 15},
            {"rounded up", u"12.6", CountEntry::Taken, 13},
            {"half to even down", u"12.5", CountEntry::Taken, 12},
            {"half to even up", u"13.5", CountEntry::Taken, 14},
            {"zero", u"0", CountEntry::Taken, 0},
            {"four digits", u"9999", CountEntry::Taken, 9999},
            {"five characters", u"10000", CountEntry::TooLarge, 0},
            {"short but huge", u"9e99", CountEntry::TooLarge, 0},
            {"letters", u"abc", CountEntry::NotNumeric, 0},
            {"empty", u"", CountEntry::NotNumeric, 0},
            {"blanks", u"   ", CountEntry::NotNumeric, 0},
        };
        for (const auto &c : cases)
            QTest::newRow(c.name) << QString::fromUtf16(c.answer) << int(c.entry) << c.count;
    }
    void typed()
    {
        QFETCH(QString, answer);
        QFETCH(int, entry);
        QFETCH(int, count);
        const reports::TypedCount typed = reports::typedCount(answer);
        // The verdict is compared as int because the data column holds it as int.
        QCOMPARE(int(typed.entry), entry);
        QCOMPARE(typed.count, count);
    }
};

RAVSTAT_TEST(tst_RankingCount);
#include "tst_rankingcount.moc"
