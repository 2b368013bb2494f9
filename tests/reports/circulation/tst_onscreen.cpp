// Windows on a real display (run under xvfb-run, not offscreen): the print preview of a report
// window appears on the screen, can be closed, and appears again at the next print; dialogs
// centred at their loading stand where the centring rule puts them once they appear.

#include "CirculationFixture.h"

#include "codes/pickers/frmMultiSelectLoca.h"
#include "core/LibText.h"
#include "platform/Twips.h"
#include "print/frmFlexPrint.h"
#include "reports/circulation/FrmBookTop.h"
#include "reports/circulation/FrmBookTopYL.h"
#include "reports/circulation/frmPregTop.h"
#include "reports/common/ConditionPanel.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QDialog>
#include <QGuiApplication>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

// What was seen of the preview while its modal loop ran.
struct Seen
{
    bool shown = false;   // exposed on the screen, in front of the report window
    bool onScreen = false; // its frame meets the screen
    QString title;
};

// Presses the window's print button and, from inside the preview's modal loop, waits until
// the preview is exposed on the display and closes it with its close box.
Seen printAndClose(QPushButton *print)
{
    Seen seen;
    QTimer::singleShot(0, [&seen] {
        if (!frmFlexPrint::exists())
            return;
        QPointer<frmFlexPrint> preview = &frmFlexPrint::instance();
        seen.shown = QTest::qWaitForWindowExposed(preview.get(), 5000) && preview->isVisible()
            && QGuiApplication::modalWindow() == preview->windowHandle();
        const QRect screen = preview->screen()->geometry();
        seen.onScreen = screen.intersects(preview->frameGeometry());
        seen.title = preview->windowTitle();
        if (preview)
            preview->close();
    });
    // should the preview never show, the modal loop is ended so that the test can report it
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (frmFlexPrint::exists())
            frmFlexPrint::instance().close();
    });
    guard.start(15000);
    print->click();
    return seen;
}

// Where the centring rule puts a window of this frame: across, the middle; down, the middle
// less 270 twips when there is more room than that above it, else the middle.
QPoint centredPlace(const QRect &frame, const QRect &screen, const QWidget &window)
{
    const int lift = int(270 * window.logicalDpiY() / 1440.0 + 0.5);
    const int top = (screen.height() - frame.height()) / 2;
    return {screen.left() + (screen.width() - frame.width()) / 2, screen.top() + (top > lift ? top - lift : top)};
}

} // namespace

class tst_OnScreen final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() == u"offscreen"_s)
            QSKIP("needs a display: the test runs under xvfb-run");
        QVERIFY(ravstat::test::connectCirculationLibrary(Engine::Sqlite));
    }

    // Three report windows, each printed twice: the preview shows every time and closes.
    void previewShowsAndCloses_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("图书借阅排行榜") << 0;
        QTest::newRow("预约图书排行榜") << 1;
        QTest::newRow("阅览图书排行榜") << 2;
    }
    void previewShowsAndCloses()
    {
        QFETCH(int, window);
        ravstat::test::BoxRecorder boxes;
        std::unique_ptr<reports::ReportFrame> frame;
        reports::ConditionPanel *panel = nullptr;
        switch (window) {
        case 0: {
            auto *top = new FrmBookTop;
            panel = top->panel();
            frame.reset(top);
            break;
        }
        case 1: {
            auto *top = new frmPregTop(0);
            panel = top->panel();
            frame.reset(top);
            break;
        }
        default: {
            auto *top = new FrmBookTopYL;
            panel = top->panel();
            frame.reset(top);
            break;
        }
        }
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        for (int step = 1; step <= QDate::currentDate().year() - 2024; ++step)
            panel->sbYear->setValue(step);
        frame->goButton()->click();
        QVERIFY(frame->printButton()->isEnabled());

        for (int print = 1; print <= 2; ++print) {
            const Seen seen = printAndClose(frame->printButton());
            QVERIFY2(seen.shown, qPrintable(u"print %1: the preview did not show"_s.arg(print)));
            QVERIFY(seen.onScreen);
            QVERIFY(seen.title.startsWith(u"打印预览"_s));
            QTRY_VERIFY(!frmFlexPrint::exists());
        }
        QVERIFY(boxes.boxes().isEmpty());
    }

    // A dialog centred when it is built, before its layout gives it its size, and the
    // location picker, centred when it shows, before the frame round it is known.
    void centredDialogs()
    {
        QDialog laidOut;
        auto *layout = new QVBoxLayout(&laidOut);
        auto *content = new QTreeWidget(&laidOut);
        content->setMinimumSize(700, 500);
        layout->addWidget(content);
        LIB_CenterForm(&laidOut, 0);
        laidOut.show();
        QVERIFY(QTest::qWaitForWindowExposed(&laidOut));
        const QRect screen = laidOut.screen()->geometry();
        QTRY_COMPARE(laidOut.frameGeometry().topLeft(), centredPlace(laidOut.frameGeometry(), screen, laidOut));
        QVERIFY(laidOut.width() >= 700);

        ravstat::test::BoxRecorder boxes;
        QPointer<frmMultiSelectLoca> picker = new frmMultiSelectLoca;
        picker->strOperType = u"3"_s;
        picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker.get()));
        QTRY_COMPARE(picker->frameGeometry().topLeft(), centredPlace(picker->frameGeometry(), screen, *picker));
        picker->close();
    }
};

RAVSTAT_TEST(tst_OnScreen);
#include "tst_onscreen.moc"
