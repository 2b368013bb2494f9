// What a cell shows of its text on the screen: a text far longer than a cell can show is cut
// to what the cell's room can hold before it is measured, and the cut shows.

#include "platform/grid/CellText.h"
#include "support/TestMain.h"

#include <QFont>
#include <QTest>
#include <QTextLayout>

using namespace platform;

namespace {

const QChar Mark(0x2026);

enum class Drawn { Screen, Page, Measured };

QString drawnText(Drawn where, const QString &text, const QFontMetricsF &metrics, const QSizeF &room)
{
    switch (where) {
    case Drawn::Screen:
        return shownCellText(text, metrics, room, false);
    case Drawn::Page:
        return pageCellText(text, metrics, room, false, Qt::AlignLeft);
    case Drawn::Measured:
        return measuredCellText(text, metrics, room, false);
    }
    return {};
}

// The width of a line as a layout sets it, which takes every character for what it is.
double laidOutWidth(const QString &line, const QFont &font)
{
    QTextLayout layout(line, font);
    layout.beginLayout();
    const QTextLine laid = layout.createLine();
    layout.endLayout();
    return laid.naturalTextWidth();
}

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

    // The C1 controls that a Latin-1 decode carries: each shows as U+FFFD, so that none ends
    // what the font metrics measure or the painter draws of a text before its end (U+009C, Qt's
    // mark between a text's length variants) or joins its neighbours unseen ("128", U+0085,
    // "5.00" read as "1285.00").
    void controlsShowWhole_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drawn");
        const std::pair<Drawn, const char *> places[] = {
            {Drawn::Screen, "screen"}, {Drawn::Page, "page"}, {Drawn::Measured, "measured"}};
        for (const auto &[where, name] : places) {
            for (char16_t control = 0x80; control <= 0x9F; ++control) {
                const QString text = u"128"_qs + QChar(control) + u"5.00"_qs;
                QTest::addRow("%s U+%04X", name, unsigned(control)) << int(where) << text << u"128\uFFFD5.00"_qs;
            }
        }
    }
    void controlsShowWhole()
    {
        QFETCH(int, where);
        QFETCH(QString, text);
        const QFont font;
        const QFontMetricsF metrics{font};
        const QString drawn = drawnText(Drawn(where), text, metrics, QSizeF(300, 20));
        QTEST(drawn, "drawn");
        QCOMPARE(metrics.horizontalAdvance(drawn), laidOutWidth(drawn, font));
        QCOMPARE(metrics.boundingRect(QRectF(0, 0, 300, 20), 0, drawn).width(), laidOutWidth(drawn, font));
    }

    // A line wider than its cell that holds the separator ends in the mark on the screen, and
    // what is measured of it is wider than its start before the separator.
    void separatorInALongLine()
    {
        const QFontMetricsF metrics{QFont()};
        const QSizeF room(100, 20);
        const QString text = u"128"_qs + QChar(0x9C) + QString(300, u'5');
        const QString shown = shownCellText(text, metrics, room, false);
        QVERIFY2(shown.startsWith(u"128\uFFFD5"_qs) && shown.endsWith(Mark), qPrintable(shown));
        QVERIFY(metrics.horizontalAdvance(shown) <= room.width());
        QVERIFY(metrics.horizontalAdvance(measuredCellText(text, metrics, room, false)) > room.width());
        QVERIFY(metrics.horizontalAdvance(pageCellText(text, metrics, room, false, Qt::AlignLeft)) > room.width());
    }

    // A line measured as far as its room shows it is cut between characters, never between the
    // halves of a pair: the room keeps 102 units, and the pair that the 102nd unit starts goes.
    void measuredCutKeepsPairs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("measured");
        const QString pair = u"\U00020000"_qs;
        const QString line = u"x"_qs + pair.repeated(300);
        const QString kept = u"x"_qs + pair.repeated(50);
        QTest::newRow("one line") << line << kept;
        QTest::newRow("second line") << u"a\n"_qs + line << u"a\n"_qs + kept;
        QTest::newRow("a pair before the cut stays") << pair.repeated(300) << pair.repeated(51);
    }
    void measuredCutKeepsPairs()
    {
        QFETCH(QString, text);
        const QFontMetricsF metrics{QFont()};
        QTEST(measuredCellText(text, metrics, QSizeF(100, 20), false), "measured");
    }

    // A cell narrower than its line shows as many characters as fit beside the mark, the mark
    // alone, or nothing where even the mark does not fit: never a part that reads as whole.
    void cutLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("fits"); // the text whose width the room has
        QTest::addColumn<double>("less");  // pixels the room has less than that
        QTest::addColumn<QString>("shown");
        QTest::newRow("room for all") << u"128"_qs << u"128"_qs << 0.0 << u"128"_qs;
        QTest::newRow("two digits and the mark") << u"12345678"_qs << u"12…"_qs << 0.0 << u"12…"_qs;
        QTest::newRow("one digit and the mark") << u"12345678"_qs << u"1…"_qs << 0.0 << u"1…"_qs;
        QTest::newRow("the mark alone") << u"128"_qs << u"…"_qs << 0.0 << u"…"_qs;
        QTest::newRow("less than the mark") << u"128"_qs << u"…"_qs << 1.0 << QString();
        QTest::newRow("a heading") << u"6月份统计"_qs << u"6…"_qs << 0.0 << u"6…"_qs;
    }
    void cutLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, fits);
        QFETCH(double, less);
        const QFontMetricsF metrics{QFont()};
        // a pixel more than the text, as the elision keeps a little room
        const QSizeF room(metrics.horizontalAdvance(fits) + 1 - 2 * less, 20);
        QTEST(shownCellText(line, metrics, room, false), "shown");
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
