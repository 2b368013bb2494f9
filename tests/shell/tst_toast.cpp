/*
 * Checks the notice window that rises in the bottom right corner, stays ten seconds and fades
 * away. Its work passes through three timers: Timer1 uncovers it, Timer2 counts the seconds and
 * tmrFade lowers the opacity until it closes. The tests call the timer handlers themselves and
 * watch which timer is active, so they need not wait in real time. The window deletes itself after
 * closing, which is why the tests hold it in a QPointer.
 */
#include "shell/frmPush.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

// A closed window is only scheduled for deletion. Sending the deferred deletes by hand runs them
// now; otherwise the QPointer checks would still see the window.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Ends because the handler stops Timer1 itself once the whole window is uncovered.
void reveal(frmPush &toast)
{
    while (toast.Timer1.isActive())
        toast.Timer1_Timer();
}

// Runs the fade to its end: the opacity of each step, from the one the close request set.
QList<int> fadeOut(frmPush &toast)
{
    // The first value is read before any tick. Opacity is a fraction, so it is scaled to 0 to 255
    // and rounded to compare whole numbers.
    QList<int> alphas{qRound(toast.windowOpacity() * 255)};
    while (toast.tmrFade.isActive()) {
        toast.tmrFade_Timer();
        // The tick that stops the timer is the end of the fade, and its opacity is not recorded.
        if (toast.tmrFade.isActive())
            alphas.append(qRound(toast.windowOpacity() * 255));
    }
    return alphas;
}

// Counts down in tens and stops before falling below 10: from 255 this gives 255, 245, down to 15,
// which is 25 values.
QList<int> alphasFrom(int first)
{
    QList<int> alphas;
    for (int alpha = first; alpha >= 10; alpha -= 10)
        alphas.append(alpha);
    return alphas;
}

} // namespace

class TestToast : public QObject
{
    Q_OBJECT

private slots:
    void position_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QPoint>("expected");
        // The x comes from the full screen and the y from the work area. With the taskbar at the
        // bottom that is 1920 - 257 = 1663 and 1040 - 75 = 965; with it on the right, x stays 1663
        // and the toast lies over the bar.
        const QRect screen(0, 0, 1920, 1080);
        QTest::newRow("taskbar at the bottom") << screen << QRect(0, 0, 1920, 1040)
                                               << QPoint(1663, 965);
        QTest::newRow("taskbar on the right") << screen << QRect(0, 0, 1860, 1080)
                                              << QPoint(1663, 1005);
        QTest::newRow("taskbar at the top") << screen << QRect(0, 40, 1920, 1040)
                                            << QPoint(1663, 1005);
        // Offsets of the screen count as well: 1920 + 1280 - 257 = 2943 and 984 - 75 = 909.
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 984)
                                       << QPoint(2943, 909);
    }
    void position()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, workArea);
        QFETCH(QPoint, expected);
        QCOMPARE(toastPosition(screen, workArea, QSize(257, 75)), expected);
    }

    void loadShowsItAtTheBottomRight()
    {
        // The constructor shows the window; no call to show is needed.
        QPointer<frmPush> toast = new frmPush;
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->size(), QSize(257, 75));
        QCOMPARE(toast->windowTitle(), QStringLiteral("提示信息"));
        QVERIFY(toast->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(toast->lblInfo->text().isEmpty());
        const QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(toast->frameGeometry().right(), screen->geometry().right());
        QCOMPARE(toast->frameGeometry().bottom(), screen->availableGeometry().bottom());
        delete toast;
    }

    void neverTakesTheFocus()
    {
        QWidget work;
        auto *edit = new QLineEdit(&work);
        work.show();
        // The other window must really be active first, or the checks after the toast appears
        // would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&work));
        edit->setFocus();
        QPointer<frmPush> toast = new frmPush;
        toast->lblInfo->setText(QStringLiteral("有新的荐购信息"));
        // Delivers pending events, so a focus change caused by the toast would have happened
        // before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), &work);
        QCOMPARE(QApplication::focusWidget(), edit);
        delete toast;
    }

    // The toast rises from its bottom edge, 10 pixels a tick: 8 ticks for 75 pixels.
    void reveal()
    {
        QPointer<frmPush> toast = new frmPush;
        // At the start only the lowest pixel row, 74, is visible.
        QCOMPARE(toast->mask(), QRegion(0, 74, 257, 1));
        QList<int> edges;
        while (toast->Timer1.isActive()) {
            toast->Timer1_Timer();
            edges.append(toast->movingEdge());
            // A mask is expected only while the edge lies inside the window. The last tick goes
            // from 4 to -6, and the mask is then cleared to show everything.
            if (toast->movingEdge() > 0)
                QCOMPARE(toast->mask(), QRegion(0, edges.last(), 257, 75 - edges.last()));
        }
        QCOMPARE(edges, (QList<int>{64, 54, 44, 34, 24, 14, 4, -6}));
        QVERIFY(toast->mask().isEmpty());
        QVERIFY(toast->Timer2.isActive());
        QCOMPARE(toast->Timer2.interval(), 1000);
        delete toast;
    }

    // Ten seconds after the reveal it fades in 25 steps and closes; an empty notice too.
    void closesAfterTenSecondsWithAFade()
    {
        QPointer<frmPush> toast = new frmPush;
        ::reveal(*toast);
        // Nine ticks must not start the fade; the tenth does.
        for (int second = 1; second < 10; ++second)
            toast->Timer2_Timer();
        QVERIFY(!toast->tmrFade.isActive());
        toast->Timer2_Timer();
        QCOMPARE(toast->secondsShown(), 10);
        QVERIFY(toast->tmrFade.isActive());
        // The close request only starts the fade; the window stays visible until that has run.
        QVERIFY(toast->isVisible());
        const QList<int> alphas = fadeOut(*toast);
        QCOMPARE(alphas, alphasFrom(255));
        QCOMPARE(alphas.size(), 25);
        QCOMPARE(alphas.last(), 15);
        deleteClosedWindows();
        QVERIFY(!toast);
    }

    void closeBoxDuringTheRevealFadesAtOnce()
    {
        QPointer<frmPush> toast = new frmPush;
        toast->Timer1_Timer();
        toast->Timer1_Timer();
        QTest::mouseClick(toast->findChild<QToolButton *>(QStringLiteral("closeBox")),
                          Qt::LeftButton);
        QVERIFY(!toast->Timer1.isActive());
        QVERIFY(!toast->Timer2.isActive());
        QVERIFY(toast->tmrFade.isActive());
        // One step takes the opacity from 255 to 245, so the remaining fade is expected to begin
        // at 245. A restarted fade would begin at 255 again.
        toast->tmrFade_Timer();
        const double opacity = toast->windowOpacity();
        QVERIFY(opacity < 1.0);
        // a second close request starts no second fade
        toast->close();
        QCOMPARE(toast->windowOpacity(), opacity);
        QVERIFY(toast);
        QCOMPARE(fadeOut(*toast), alphasFrom(245));
        // The reveal was cut short, so the seconds were never counted.
        QCOMPARE(toast->secondsShown(), 0);
        deleteClosedWindows();
        QVERIFY(!toast);
    }
};

RAVSTAT_TEST(TestToast);
#include "tst_toast.moc"
