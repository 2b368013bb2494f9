#include "platform/ui/DoEvents.h"
#include "support/TestMain.h"

#include <QTest>
#include <QTimer>

using namespace platform::ui;

class TestDoEvents : public QObject
{
    Q_OBJECT

private slots:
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
        QTRY_COMPARE(nestedRuns, 1);
    }
};

RAVSTAT_TEST(TestDoEvents);
#include "tst_doevents.moc"
