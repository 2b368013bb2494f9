/*
 * Checks that doEvents() runs pending events, that a call made during a yield returns without
 * yielding again, and that EventPacer limits how often a loop gives way. The hook set by
 * setDoEventsHook is shared by all tests here and lets them count yields or act inside one.
 */
#include "platform/ui/DoEvents.h"
#include "support/TestMain.h"

#include <QTest>
#include <QTimer>

using namespace platform::ui;

class TestDoEvents : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and data row. The hooks capture local variables
    // by reference, so one left in place would reach into a finished test.
    void cleanup() { setDoEventsHook({}); }

    void runsPendingEvents()
    {
        bool ran = false;
        QTimer::singleShot(0, this, [&] { ran = true; });
        doEvents();
        QVERIFY(ran);
    }

    // A handler that yields again while a yield runs it returns at once.
    void yieldsNeverNest()
    {
        int yields = 0;
        setDoEventsHook([&] {
            ++yields;
            doEvents();
        });
        doEvents();
        QCOMPARE(yields, 1);
        // A second yield must count again: the guard against nesting has to be lifted once the
        // first one ends.
        doEvents();
        QCOMPARE(yields, 2);
    }

    void nestedCallFromAnEventHandler()
    {
        int nestedRuns = 0;
        QTimer::singleShot(0, this, [&] {
            QTimer::singleShot(0, this, [&] { ++nestedRuns; });
            doEvents(); // nested: does not run the timer just posted
            QCOMPARE(nestedRuns, 0);
        });
        doEvents();
        // The inner timer is still pending or has run in the outer yield, so the event loop is
        // given time here.
        QTRY_COMPARE(nestedRuns, 1);
    }

    void pacerGivesWayOncePerInterval_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<bool>("hooked");
        QTest::addColumn<int>("expectedYields");
        QTest::newRow("every step when the interval is zero") << 0 << false << 5;
        QTest::newRow("only the first step within a long interval") << 3600000 << false << 1;
        QTest::newRow("every step while a test acts between steps") << 3600000 << true << 5;
    }

    void pacerGivesWayOncePerInterval()
    {
        QFETCH(int, intervalMs);
        QFETCH(bool, hooked);
        QFETCH(int, expectedYields);
        int hookCalls = 0;
        if (hooked)
            setDoEventsHook([&] { ++hookCalls; });
        int ranEvents = 0;
        QObject events; // events still pending at the end go with it
        EventPacer pacer{std::chrono::milliseconds(intervalMs)};
        int yields = 0;
        for (int step = 0; step < 5; ++step) {
            // One event is posted per step. With the long interval only the first yield runs its
            // event and the other four stay pending, so ranEvents ends at 1.
            QTimer::singleShot(0, &events, [&] { ++ranEvents; });
            if (pacer.yield())
                ++yields;
        }
        QCOMPARE(yields, expectedYields);
        if (hooked)
            QCOMPARE(hookCalls, expectedYields);
        else
            QCOMPARE(ranEvents, expectedYields);
    }
};

RAVSTAT_TEST(TestDoEvents);
#include "tst_doevents.moc"
