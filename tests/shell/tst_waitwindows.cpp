/*
 * Checks two windows shown during long work: one with an endlessly running bar and one with a
 * blinking message. The timer handlers are called directly, so bar values and label states follow
 * from the number of calls and not from the clock. A hook counts how often the handlers let the
 * application process events.
 */
#include "platform/ui/DoEvents.h"
#include "shell/Xp_ProgressBar.h"
#include "shell/frmWaitMsg.h"
#include "shell/libWaitMsg.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <algorithm>

class TestWaitWindows : public QObject
{
    Q_OBJECT

private slots:
    // The same test object serves each test in turn, so the count is reset and the hook set again
    // every time.
    void init()
    {
        m_yields = 0;
        platform::ui::setDoEventsHook([this] { ++m_yields; });
    }
    void cleanup() { platform::ui::setDoEventsHook({}); }

    void searchingWindow()
    {
        libWaitMsg window;
        window.show();
        QCOMPARE(window.lbls->text(), QStringLiteral("Searching..."));
        QCOMPARE(window.Xp_ProgressBar1->Style(), 1);
        QCOMPARE(window.Xp_ProgressBar1->ProgressLook(), 1);
        QCOMPARE(window.Xp_ProgressBar1->Max(), 100);
        QVERIFY(window.Timer1.isActive());
        QCOMPARE(window.Timer1.interval(), 10);
        QVERIFY(window.Timer2.isActive());
        QCOMPARE(window.Timer2.interval(), 50);
        QVERIFY(!window.isEnabled());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window.size(), QSize(305, 37));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Only the horizontal centring is checked: half of the width left over beside the window.
        QCOMPARE(window.x(), (screen.width() - window.width()) / 2);
    }

    // The bar runs 0 to 99 and starts again at 0; it never reaches its maximum.
    void barRunsWithoutEnd()
    {
        libWaitMsg window;
        QList<int> values;
        // 102 ticks are enough to pass the wrap: tick 99 gives 99, tick 100 gives 0 and tick 101
        // gives 1. Each tick also yields once.
        for (int tick = 0; tick < 102; ++tick) {
            window.Timer1_Timer();
            values.append(window.Xp_ProgressBar1->value());
        }
        QCOMPARE(values.first(), 0);
        QCOMPARE(values.at(99), 99);
        QCOMPARE(values.at(100), 0);
        QCOMPARE(values.at(101), 1);
        QCOMPARE(*std::max_element(values.cbegin(), values.cend()), 99);
        QCOMPARE(m_yields, 102);

        // The second timer moves the same bar on from 1 to 2 and yields too, so both timers share
        // one position.
        window.Timer2_Timer();
        QCOMPARE(window.Xp_ProgressBar1->value(), 2);
        QCOMPARE(m_yields, 103);
    }

    void searchingWindowTakesTheWidth()
    {
        libWaitMsg window;
        // Resized before it is shown; the label and the bar must still take the full width.
        window.resize(400, window.height());
        window.show();
        QCOMPARE(window.lbls->width(), 400);
        QCOMPARE(window.Xp_ProgressBar1->width(), 400);
    }

    void blinkingMessage()
    {
        frmWaitMsg window;
        window.show();
        for (QLabel *label : window.lblMsg)
            QCOMPARE(label->text(), QStringLiteral("strWaitMsg"));
        QVERIFY(!window.isEnabled());
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.tmrBlink.isActive());
        QCOMPARE(window.tmrBlink.interval(), 1000);
        QCOMPARE(window.size(), QSize(386, 32));

        QList<bool> shown;
        for (int tick = 0; tick < 4; ++tick) {
            // The labels start visible, so the first tick hides them. Both must always change
            // together.
            window.tmrBlink_Timer();
            QCOMPARE(window.lblMsg[0]->isVisible(), window.lblMsg[1]->isVisible());
            shown.append(window.lblMsg[0]->isVisible());
        }
        QCOMPARE(shown, (QList<bool>{false, true, false, true}));
    }

private:
    int m_yields = 0;
};

RAVSTAT_TEST(TestWaitWindows);
#include "tst_waitwindows.moc"
