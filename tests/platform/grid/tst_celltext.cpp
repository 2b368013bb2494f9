// What a cell shows of its text on the screen: a text far longer than a cell can show is cut
// to what the cell's room can hold before it is measured, and the cut shows.

#include "platform/grid/CellText.h"
#include "support/TestMain.h"

#include <QFont>
#include <QTest>

using namespace platform;

namespace {

const QChar Mark(0x2026);

} // namespace

class TestCellText final : public QObject
{
    Q_OBJECT

private slots:
    void oneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits") << u"abc"_qs << false;
        QTest::newRow("wider than the cell") << QString(300, u'x') << true;
        QTest::newRow("8 million characters") << QString(8'000'000, u'x') << true;
        // the piece kept would fit: the mark still tells that there is more
        QTest::newRow("characters of no width before more text") << QString(5000, QChar(0x200B)) + u"tail"_qs << true;
    }
    void oneLine()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        const QFontMetricsF metrics{QFont()};
        const QSizeF room(100, 20);
        const QString shown = shownCellText(text, metrics, room, false);
        if (!cut) {
            QCOMPARE(shown, text);
            return;
        }
        QVERIFY2(shown.endsWith(Mark) || shown.endsWith(u"..."_qs), qPrintable(shown.right(10)));
        QVERIFY(metrics.horizontalAdvance(shown) <= room.width());
        // no more than a character a unit of the room, and the mark
        QVERIFY(shown.size() <= 101 + 1);
    }

    // A wrapped text keeps what its lines can show, without a mark: the cell's end cuts it.
    void wrapped()
    {
        const QFontMetricsF metrics{QFont()};
        const QSizeF room(100, 2.5 * metrics.lineSpacing()); // two lines and a half: four lines of characters are kept
        const QString words = u"a few words"_qs;
        QCOMPARE(shownCellText(words, metrics, room, true), words);
        const QString shown = shownCellText(QString(8'000'000, u'x'), metrics, room, true);
        QCOMPARE(shown, QString(101 * 4, u'x'));
    }
};

RAVSTAT_TEST(TestCellText);
#include "tst_celltext.moc"
