/*
 * Drives clsProgressBar through its public calls and reads the results from the window that
 * frmRate() hands out: its labels, flags and clip. Time comes from a clock function that returns
 * m_now, so a test moves time by assignment and waits for nothing. The clock and a temporary
 * program folder are in place before a test makes its driver, and both are withdrawn after it,
 * together with the event hook that the loop test installs. The driver is a local variable in the
 * tests, so its release at the end of a block can be checked as well.
 */
#include "shell/clsProgressBar.h"
#include "shell/frmShowRate.h"
#include "platform/ui/DoEvents.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QDir>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

QPushButton *cancelButton(frmShowRate &window)
{
    // The lookup goes by object name and type through nested widgets; a renamed control gives a
    // null pointer here, not a build error.
    return window.findChild<QPushButton *>(QStringLiteral("cmdCancel"));
}

QLabel *clipLabel(frmShowRate &window)
{
    return window.findChild<QLabel *>(QStringLiteral("anmMove"));
}

} // namespace

class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // the window logs a clip it cannot play into the program folder's log
        m_folder = std::make_unique<ravstat::test::LogFolder>();
        m_now = 0;
        // The lambda reads m_now when it is called, so a later assignment in a test moves the
        // driver's time without setting the clock again.
        clsProgressBar::setClock([this] { return m_now; });
    }
    // Qt Test runs this after a failed test too. The clock and the hook outlive a test, and the
    // hook of the loop test refers to locals that are gone by now, so the next test must not find
    // it installed.
    void cleanup()
    {
        m_folder.reset();
        clsProgressBar::setClock({});
        platform::ui::setDoEventsHook({});
    }

    void newWindow()
    {
        clsProgressBar progress;
        QCOMPARE(progress.Max(), 100.0f);
        QCOMPARE(progress.Min(), 0.0f);
        QCOMPARE(progress.value(), 0.0f);
        QCOMPARE(progress.Title(), QStringLiteral("采访系统"));
        QVERIFY(progress.CountVisible());
        QVERIFY(!progress.Interrupt());
        // the first use loads and shows it
        QVERIFY(progress.frmRate().isVisible());
        QVERIFY(progress.frmRate().windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // A maximum of 0 is turned down and the 100 stays.
        progress.setMax(0);
        QCOMPARE(progress.Max(), 100.0f);
        progress.setMax(12);
        QCOMPARE(progress.Max(), 12.0f);
        progress.setTitle(QStringLiteral("正在导出数据..."));
        QCOMPARE(progress.frmRate().windowTitle(), QStringLiteral("正在导出数据..."));
    }

    // Positions, count lines and estimates after a number of steps of 1 taken at once, some
    // seconds after Show.
    void valueAdd_data()
    {
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("steps");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<float>("position");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("left");
        // The estimate is the elapsed time per position reached, times what is left: 30 s / 3 x 9
        // = 90 s.
        QTest::newRow("30 s for 3 of 12") << 12.0 << 3 << qint64(30000) << 3.0f
                                          << QStringLiteral("总计 12条, 现 3条")
                                          << QStringLiteral("00:01:30");
        // 999 ms count as no whole second, so the estimate is 0 although 11 of 12 are still to
        // come.
        QTest::newRow("within the second of Show")
            << 12.0 << 1 << qint64(999) << 1.0f << QStringLiteral("总计 12条, 现 1条")
            << QStringLiteral("00:00:00");
        // The third step would lead to 3, but the position is held at 2; with nothing left the
        // estimate is 0.
        QTest::newRow("stops at the maximum") << 2.0 << 3 << qint64(5000) << 2.0f
                                              << QStringLiteral("总计 2条, 现 2条")
                                              << QStringLiteral("00:00:00");
        // 3 s / 2 x 1 = 1.5 s. Together with the next row this pins rounding of halves to the even
        // number: 1.5 and 2.5 both give 2, where rounding up would make the second one 3.
        QTest::newRow("1.5 s rounds to 2") << 3.0 << 2 << qint64(3000) << 2.0f
                                           << QStringLiteral("总计 3条, 现 2条")
                                           << QStringLiteral("00:00:02");
        QTest::newRow("2.5 s rounds to 2") << 3.0 << 2 << qint64(5000) << 2.0f
                                           << QStringLiteral("总计 3条, 现 2条")
                                           << QStringLiteral("00:00:02");
        // 4 s / 2 x 0.5 = 1 s; the count line shows the maximum with its fraction.
        QTest::newRow("fractional maximum") << 2.5 << 2 << qint64(4000) << 2.0f
                                            << QStringLiteral("总计 2.5条, 现 2条")
                                            << QStringLiteral("00:00:01");
        // 90000 s for the first of two leaves the same again, and the hours run on past 24 instead
        // of starting over at 1.
        QTest::newRow("more than a day") << 2.0 << 1 << qint64(90000000) << 1.0f
                                         << QStringLiteral("总计 2条, 现 1条")
                                         << QStringLiteral("25:00:00");
    }
    void valueAdd()
    {
        QFETCH(double, max);
        QFETCH(int, steps);
        QFETCH(qint64, elapsedMs);
        QFETCH(float, position);
        QFETCH(QString, count);
        QFETCH(QString, left);

        m_now = 5000000; // the clock's origin does not matter
        clsProgressBar progress;
        progress.setMax(max);
        progress.Show();
        // Time passes between Show and the first step, so the steps all see the same elapsed time
        // and the last one leaves the estimate that is compared.
        m_now += elapsedMs;
        for (int i = 0; i < steps; ++i)
            progress.ValueAdd(1);
        QCOMPARE(progress.value(), position);
        QCOMPARE(progress.frmRate().lblCount->text(), count);
        QCOMPARE(progress.frmRate().lblRemain->text(), left);
    }

    void hiddenCountIsStillUpdated()
    {
        clsProgressBar progress;
        progress.setMax(10);
        progress.setCountVisible(false);
        progress.Show();
        progress.ValueAdd(1);
        QVERIFY(!progress.CountVisible());
        // isHidden() tells that the label itself was hidden, whatever the state of the window
        // around it.
        QVERIFY(progress.frmRate().lblCount->isHidden());
        QCOMPARE(progress.frmRate().lblCount->text(), QStringLiteral("总计 10条, 现 1条"));
    }

    void cancelOnlySetsTheFlag()
    {
        clsProgressBar progress;
        progress.Show();
        frmShowRate &window = progress.frmRate();
        QTest::mouseClick(cancelButton(window), Qt::LeftButton);
        QVERIFY(progress.Interrupt());
        // A second press must leave the flag set, not switch it back.
        QTest::mouseClick(cancelButton(window), Qt::LeftButton);
        QVERIFY(progress.Interrupt());
        QVERIFY(window.isVisible());
        QVERIFY(cancelButton(window)->isEnabled());
    }

    void userCannotCloseTheWindow()
    {
        clsProgressBar progress;
        progress.Show();
        // close() returns false when the window refuses the close event.
        QVERIFY(!progress.frmRate().close());
        QVERIFY(progress.frmRate().isVisible());
        QVERIFY(!progress.frmRate().windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    // The loop of every user: yield, poll, work, step. Cancel pressed while the fourth row
    // yields stops the loop before that row; the report window is enabled again and the
    // progress window is gone once the driver is released.
    void cancelStopsTheLoopAtTheNextRow()
    {
        // Stands in for the caller's window. It is declared outside the inner block because it has
        // to outlive the driver, which enables it again on release.
        QWidget report;
        report.show();
        QPointer<frmShowRate> window;
        int rowsDone = 0;
        int yields = 0;
        {
            clsProgressBar progress;
            progress.setMax(10);
            progress.setTitle(QStringLiteral("导出"));
            progress.Show();
            progress.SetLockSource(&report);
            window = &progress.frmRate();
            QVERIFY(!report.isEnabled());
            // The click comes in the yield of row 4, ahead of the poll, so rows 1 to 3 are done
            // and the position stays at 3.
            platform::ui::setDoEventsHook([&] {
                if (++yields == 4)
                    QTest::mouseClick(cancelButton(*window), Qt::LeftButton);
            });
            for (int row = 1; row <= 10; ++row) {
                platform::ui::doEvents();
                if (progress.Interrupt())
                    break;
                ++rowsDone;
                progress.ValueAdd(1);
            }
            QCOMPARE(progress.value(), 3.0f);
            // Leaving the loop does not unlock the report; that happens when the driver goes at
            // the end of this block.
            QVERIFY(!report.isEnabled());
        }
        QCOMPARE(rowsDone, 3);
        QCOMPARE(yields, 4);
        QVERIFY(report.isEnabled());
        // The pointer clears itself if the window was deleted, so both a deleted and a merely
        // hidden window pass.
        QVERIFY(!window || !window->isVisible());
    }

    void missingClipIsLogged()
    {
        const ravstat::test::LogFolder &folder = *m_folder;
        clsProgressBar progress;
        progress.Show();
        QVERIFY(!clipLabel(progress.frmRate())->movie());
        const QStringList lines = folder.texts();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(folder.path() + QStringLiteral("/CFG/CF/FileMove.avi: ")),
                 qPrintable(lines.first()));
        // the progress works all the same
        progress.ValueAdd(1);
        QCOMPARE(progress.value(), 1.0f);
    }

    // The clip that the prepared program folder ships plays, and nothing is logged.
    void clipPlays()
    {
        const ravstat::test::LogFolder &folder = *m_folder;
        // The clip has to be in the folder before the driver's first use, which loads the window;
        // QFile::copy does not create missing folders.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("CFG/CF")));
        const QString shipped = qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + QStringLiteral("/db/demo/files/CF/FileMove.avi");
        QVERIFY2(QFile::copy(shipped, folder.path() + QStringLiteral("/CFG/CF/FileMove.avi")), qPrintable(shipped));

        clsProgressBar progress;
        progress.Show();
        QMovie *movie = clipLabel(progress.frmRate())->movie();
        QVERIFY(movie);
        QCOMPARE(movie->state(), QMovie::Running);
        QVERIFY(movie->frameCount() > 1);
        QVERIFY(folder.texts().isEmpty());
    }

private:
    std::unique_ptr<ravstat::test::LogFolder> m_folder;
    // The driver's time in milliseconds.
    qint64 m_now = 0;
};

RAVSTAT_TEST(TestProgress);
#include "tst_progress.moc"
