/*
 * Tests a progress bar at two levels. The geometry tests call resetBar and paintValue directly and
 * compare the returned lists of drawings, without any window. Painting holds what has been drawn
 * so far, so each list covers only the step from the call before, and the order of set calls
 * matters. A reset has to come first, which TestBar does in its constructor. The later tests use
 * the real control: its checks and error boxes, the pixels on its surface, and the saving and
 * loading of its properties.
 */
#include "shell/XpProgressGeometry.h"
#include "shell/XpProgressPictures.h"
#include "shell/Xp_ProgressBar.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace shell::xp;

namespace {

// The fill tiles of style 0 at x, 8 wide (or squeezed to width) under a 3-pixel frame.
QList<Drawing> tiles(int firstX, int lastX, int height)
{
    // Tiles stand 10 pixels apart, 8 of colour and a gap of 2, and lastX is included: tiles(4, 24,
    // 22) gives x = 4, 14 and 24, each 16 high.
    QList<Drawing> list;
    for (int x = firstX; x <= lastX; x += 10)
        list.append({Picture::Fill, QRect(x, 3, 8, height - 6), {}});
    return list;
}

// Takes the list by value, so the caller's own list keeps its frame for other checks.
QList<Drawing> withoutFrame(QList<Drawing> drawings)
{
    drawings.removeIf([](const Drawing &d) {
        return d.picture == Picture::Clear || d.picture == Picture::Frame;
    });
    return drawings;
}

bool startsWithReset(const QList<Drawing> &drawings)
{
    return !drawings.isEmpty() && drawings.first().picture == Picture::Clear;
}

// A bar of the size after its first reset, as a resized control starts.
struct TestBar
{
    // The drawings of this first reset are dropped; only the state it leaves in painting matters
    // to the tests.
    explicit TestBar(int width, int style = 0)
        : style(style)
    {
        bar.size = QSize(width, 22);
        resetBar(painting, bar);
    }
    QList<Drawing> set(int value)
    {
        // Written straight into the bar, past the range checks that the control's setValue makes.
        bar.value = value;
        return paintValue(painting, bar, style);
    }
    Bar bar;
    Painting painting;
    int style;
};

QColor tileColour(const Xp_ProgressBar &control, int x)
{
    // Row 11 is the middle of a 22-pixel control, well inside the tiles, which cover rows 3 to 18.
    return control.surface().pixelColor(x, 11);
}

} // namespace

class TestXpProgress : public QObject
{
    Q_OBJECT

private slots:
    void frameFillsTheControl()
    {
        TestBar bar(305);
        const QList<Drawing> drawings = resetBar(bar.painting, bar.bar);
        QCOMPARE(drawings.size(), 10);
        QCOMPARE(drawings.first(), (Drawing{Picture::Clear, QRect(0, 0, 305, 22), {}}));
        // The bottom right corner starts at 305 - 3 and 22 - 3; the middle piece below is what
        // 3-pixel borders leave, 305 - 6 by 22 - 6.
        QVERIFY(drawings.contains(Drawing{Picture::Frame, QRect(302, 19, 3, 3), QRect(56, 10, 3, 3)}));
        QVERIFY(drawings.contains(Drawing{Picture::Frame, QRect(3, 3, 299, 16), QRect(4, 4, 51, 7)}));
    }

    void fillToHalfThenFull()
    {
        TestBar bar(305);
        // 50 x 3.05 = 152.5 pixels, so the tile at 144 is the last and the one at 154 has to wait.
        // The next call starts there and does not repeat the first 15 tiles.
        QCOMPARE(bar.set(50), tiles(4, 144, 22));
        QCOMPARE(bar.set(100), tiles(154, 294, 22));
        QVERIFY(bar.painting.full);
        QCOMPARE(tiles(294, 294, 22).first().target.right() + 1, 302); // W - 3
        // once full nothing more is drawn until the next reset
        QVERIFY(bar.set(100).isEmpty());
    }

    void lastTileIsSqueezed()
    {
        TestBar bar(300);
        QList<Drawing> expected = tiles(4, 284, 22);
        // The trough ends at 300 - 3 = 297, which leaves the tile at 294 only 3 of its 8 pixels.
        expected.append({Picture::Fill, QRect(294, 3, 3, 16), {}});
        QCOMPARE(bar.set(100), expected);
    }

    void loweringRedrawsFromTheLeft()
    {
        TestBar bar(305);
        // Filling up first also shows that a lower value leaves the full state, in which a
        // repeated 100 draws nothing.
        bar.set(100);
        const QList<Drawing> drawings = bar.set(30); // 30 x 3.05 = 91.5 pixels
        QVERIFY(startsWithReset(drawings));
        QCOMPARE(withoutFrame(drawings), tiles(4, 84, 22));
    }

    void resizeLeavesAnEmptyTroughUntilTheNextValue()
    {
        TestBar bar(305);
        bar.set(50);
        // The size is the same as before, so it is the reset alone that forgets the drawn tiles:
        // 60 then starts again at x = 4, not at 154.
        bar.bar.size = QSize(305, 22);
        QVERIFY(withoutFrame(resetBar(bar.painting, bar.bar)).isEmpty());
        QCOMPARE(bar.set(60), tiles(4, 174, 22)); // 60 x 3.05 = 183 pixels
    }

    void sameValueDrawsNothingInStyleZero()
    {
        TestBar bar(305);
        bar.set(50);
        QVERIFY(bar.set(50).isEmpty());
    }

    void movingBlock()
    {
        TestBar bar(305, 1);
        const QList<Drawing> first = {{Picture::Fill, QRect(14, 3, 4, 16), {}},
                                      {Picture::Middle, QRect(9, 3, 4, 16), {}},
                                      {Picture::Trail, QRect(4, 3, 4, 16), {}}};
        // The cells are 4 wide and 5 apart. With the block at 4, Trail goes to 4, Middle to 9 and
        // Fill to 14, then the block moves on to 9; there is no earlier cell to blank yet.
        QCOMPARE(bar.set(1), first);
        // the same value moves the block all the same, erasing its trailing cell
        const QList<Drawing> second = {{Picture::Blank, QRect(4, 3, 4, 16), {}},
                                       {Picture::Fill, QRect(19, 3, 4, 16), {}},
                                       {Picture::Middle, QRect(14, 3, 4, 16), {}},
                                       {Picture::Trail, QRect(9, 3, 4, 16), {}}};
        QCOMPARE(bar.set(1), second);
        QCOMPARE(bar.painting.block, 14);
    }

    void blockWrapsAtTheRightEdge()
    {
        TestBar bar(305, 1);
        bar.painting.block = 299;
        // Middle and Fill would stand at 304 and 309, beyond the trough's end at 302, so only the
        // blank and Trail are drawn.
        QCOMPARE(bar.set(1), (QList<Drawing>{{Picture::Blank, QRect(294, 3, 4, 16), {}},
                                             {Picture::Trail, QRect(299, 3, 4, 16), {}}}));
        QCOMPARE(bar.painting.block, 304);
        // past the edge: the trough's rest would be blanked, here there is none left
        QCOMPARE(bar.set(1), (QList<Drawing>{{Picture::Blank, QRect(299, 3, 4, 16), {}}}));
        QCOMPARE(bar.painting.block, 2);
        // The wrapped block goes on from 2, not from the 4 of a reset. Trail comes last in each
        // step's list, so last() picks it.
        QCOMPARE(bar.set(1).last(), (Drawing{Picture::Trail, QRect(2, 3, 4, 16), {}}));
    }

    void blockAtTheMaximumResets()
    {
        TestBar bar(305, 1);
        bar.set(10);
        bar.set(20);
        // Two steps have taken the block from 4 to 14; the reset at the maximum puts it back to 4.
        QVERIFY(startsWithReset(bar.set(100)));
        QCOMPARE(bar.painting.block, 4);
    }

    // Each row breaks one rule against the state set up in refusedValues: Min 5, value 10 and Max
    // 100. The messages are compared letter by letter, spelling included.
    void refusedValues_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("value above Max") << QStringLiteral("value") << 101
                                         << QStringLiteral("Value can NOT be higher than Maximum !");
        QTest::newRow("value below Min") << QStringLiteral("value") << 4
                                         << QStringLiteral("Value can NOT be smaller than minimum !");
        QTest::newRow("Min below 0") << QStringLiteral("Min") << -1
                                     << QStringLiteral("Minimum can NOT be smaller then 0 !");
        QTest::newRow("Min above Max") << QStringLiteral("Min") << 200
                                       << QStringLiteral("Minimum can NOT be biger than maximum !");
        QTest::newRow("Max below Min") << QStringLiteral("Max") << 4
                                       << QStringLiteral("Maximum can NOT be smaller than minimum !");
    }
    void refusedValues()
    {
        QFETCH(QString, property);
        QFETCH(int, value);
        QFETCH(QString, message);

        ravstat::test::BoxRecorder boxes;
        Xp_ProgressBar control;
        control.setMin(5);
        control.setValue(10);
        if (property == u"value")
            control.setValue(value);
        else if (property == u"Min")
            control.setMin(value);
        else
            control.setMax(value);
        // Exactly one box: the valid setMin(5) and setValue(10) must have raised none.
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(boxes.boxes().first().title, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
        // A refused setting changes nothing, neither its own property nor the other two.
        QCOMPARE(control.value(), 10);
        QCOMPARE(control.Min(), 5);
        QCOMPARE(control.Max(), 100);
    }

    // The control draws the fill on its surface in the tile of its look; a change of look
    // shows with the next value only, and an unknown look keeps the pictures it had.
    void paintsInItsLook()
    {
        Xp_ProgressBar control;
        control.resize(305, 22);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        const QColor look0 = lookPictures(0)[2].pixelColor(4, 5);
        const QColor look7 = lookPictures(7)[2].pixelColor(4, 5);
        // If the two looks had the same colour here, the comparisons below could not tell them
        // apart.
        QVERIFY(look0 != look7);

        control.setValue(50);
        // x = 8 lies in the first tile, 4 to 11. x = 160 belongs to the tile at 154, which 50
        // (152.5 pixels) does not reach but 60 (183 pixels) does.
        QCOMPARE(tileColour(control, 8), look0);
        QCOMPARE(tileColour(control, 160), blankPicture().pixelColor(0, 0));

        control.setProgressLook(7);
        QCOMPARE(tileColour(control, 160), blankPicture().pixelColor(0, 0));
        control.setValue(60);
        QCOMPARE(tileColour(control, 160), look7);

        control.setProgressLook(9);
        QCOMPARE(control.ProgressLook(), 9);
        control.setValue(70);
        // 70 x 3.05 = 213.5 pixels, so the tile at 194 is newly drawn by this value and shows
        // which pictures are in use.
        QCOMPARE(tileColour(control, 200), look7);

        // a style changes nothing on the screen until the next value
        const QImage before = control.surface();
        control.setStyle(1);
        // QImage shares its pixels until one copy is written to, so the earlier copy would keep
        // the old picture if setStyle painted.
        QCOMPARE(control.surface(), before);
    }

    void properties()
    {
        Xp_ProgressBar control;
        // Properties still at their defaults are left out, so a new control writes an empty map.
        QCOMPARE(control.WriteProperties(), QVariantMap());
        control.setProgressLook(9);
        control.setStyle(1);
        QCOMPARE(control.WriteProperties(),
                 (QVariantMap{{QStringLiteral("ProgressLook"), 9}, {QStringLiteral("Style"), 1}}));

        // read back without the checks
        ravstat::test::BoxRecorder boxes;
        Xp_ProgressBar loaded;
        // Min 200 above Max 100 is a pair that setMin would refuse with a box; loading takes it as
        // it stands and stays silent.
        loaded.ReadProperties({{QStringLiteral("Min"), 200}, {QStringLiteral("Max"), 100},
                               {QStringLiteral("ProgressLook"), 1}});
        QCOMPARE(loaded.Min(), 200);
        QCOMPARE(loaded.Max(), 100);
        QCOMPARE(loaded.ProgressLook(), 1);
        QVERIFY(boxes.texts().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included here,
// after the class.
RAVSTAT_TEST(TestXpProgress);
#include "tst_xpprogress.moc"
