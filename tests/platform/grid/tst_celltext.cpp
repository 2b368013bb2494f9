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

    // On a page a line wider than its cell is drawn without a mark, as far as the cell shows
    // it: its start, its end or its middle, as its alignment places it.
    void page_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("across");
        QTest::addColumn<QString>("drawn");
        const QString line = QString(4'000'000, u'a') + QString(4'000'000, u'b') + QString(4'000'000, u'c');
        QTest::newRow("fits") << u"abc"_qs << int(Qt::AlignHCenter) << u"abc"_qs;
        QTest::newRow("left") << line << int(Qt::AlignLeft) << QString(102, u'a');
        QTest::newRow("right") << line << int(Qt::AlignRight) << QString(102, u'c');
        QTest::newRow("centred") << line << int(Qt::AlignHCenter) << QString(102, u'b');
    }
    void page()
    {
        QFETCH(QString, text);
        QFETCH(int, across);
        QFETCH(QString, drawn);
        const QFontMetricsF metrics{QFont()};
        QCOMPARE(pageCellText(text, metrics, QSizeF(100, 20), false, Qt::Alignment(across)), drawn);
    }

    // What a column or a row is fitted to: the whole text where it fits the room, else the lines
    // the room's height holds, each as far as its width shows; widths and heights measured of
    // that part are those of the whole text wherever it fits.
    void measured()
    {
        const QFontMetricsF metrics{QFont()};
        // nine lines and a half: eleven lines of characters are kept, as on the screen
        const QSizeF room(100, 9.5 * metrics.lineSpacing());
        const QString lines = u"short\nlonger line\n统计"_qs;
        QCOMPARE(measuredCellText(lines, metrics, room, false), lines);
        QCOMPARE(measuredCellText(QString(8'000'000, u'x'), metrics, room, false), QString(102, u'x'));
        // the room's eleven lines and one more, each of 102 characters
        QString many;
        for (int i = 0; i < 100'000; ++i)
            many += QString(200, u'x') + u'\n';
        const QString part = measuredCellText(many, metrics, room, false);
        QCOMPARE(part.count(u'\n'), 11);
        QCOMPARE(part.size(), 12 * 102 + 11);
        QCOMPARE(measuredCellText(lines, metrics, room, true), lines);
        // a wrapped text: the characters of its lines and a line more
        QCOMPARE(measuredCellText(QString(8'000'000, u'x'), metrics, room, true).size(), 102 * 12);
    }
};

RAVSTAT_TEST(TestCellText);
#include "tst_celltext.moc"
