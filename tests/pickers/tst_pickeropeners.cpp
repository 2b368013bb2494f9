// Every window that offers a picker, opened as the main window opens it on the demo library:
// each box whose last entry opens a picker is chosen, a location or code is ticked in the
// picker and OK pressed, and the window goes on with the pick. The pickers delete themselves
// when they close, whoever opened them.

#include "PickerFixture.h"

#include "../reports/ScreenshotLibrary.h"
#include "codes/pickers/frmMultiSelect.h"
#include "codes/pickers/frmMultiSelectLoca.h"
#include "core/LibDialog.h"
#include "platform/grid/SheetGrid.h"
#include "reports/cataloguing/CataloguingWindows.h"
#include "reports/circulation/CirculationWindows.h"
#include "reports/common/ReportDialogWiring.h"
#include "reports/fines/FinesWindows.h"
#include "reports/holdingslists/HoldingsListWindows.h"
#include "reports/newbooks/NewBooksWindows.h"
#include "reports/rankings/RankingWindows.h"
#include "reports/readers/ReaderWindows.h"
#include "reports/use/UseWindows.h"
#include "reports/use/frmLocBor.h"
#include "reports/use/frmStatProp.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/DemoLibrary.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// The widget that holds a window's boxes: the window, or a dialog it opens for its conditions.
using ConditionsOf = std::function<QWidget *(QWidget &window)>;

struct Opener
{
    const char *name;
    qint16 mode; // for a window of a mode, else -1
    ConditionsOf conditions;
};

const QList<Opener> &openers()
{
    const ConditionsOf itself = [](QWidget &window) { return &window; };
    static const QList<Opener> list{
        {"FrmBookTop", -1, itself},
        {"FrmBookTopYL", -1, itself},
        {"FrmLendRate", -1, itself},
        {"frmPregTop", 0, itself},
        {"frmPregTop", 1, itself},
        {"frmPregClsStat", 0, itself},
        {"frmPregClsStat", 1, itself},
        {"frmDocUseRate", -1, itself},
        {"frmLostCom", -1, itself},
        {"frmExceedFine", -1, itself},
        {"FrmRedrTop", -1, itself},
        {"frmRedrLendCount", -1, itself},
        {"frmLocBor", -1, [](QWidget &window) -> QWidget * { return static_cast<frmLocBor &>(window).conditionDialog(); }},
        {"frmNewBookLocaClsStat", -1, itself},
        {"frmMarcData", -1, itself},
        {"frmMarcDataOld", -1, itself},
        {"frmMarcInDate", -1, itself},
    };
    return list;
}

bool opensAPicker(const QComboBox &box)
{
    const QString last = box.itemText(box.count() - 1);
    return box.count() > 1 && (last == u"多选馆藏地"_s || last == u"多选"_s);
}

// Ticks the first entry of the picker that is up and presses OK: what it ticked; nothing while
// no modal window is up; for anything else that is up, what it was, and that is closed.
QString confirmPicker()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return {};
    if (auto *locations = qobject_cast<frmMultiSelectLoca *>(modal)) {
        for (QTreeWidgetItemIterator it(locations->trvLoca); *it; ++it) {
            const QString key = (*it)->data(0, Qt::UserRole).toString();
            if (key.startsWith(u'L')) {
                const QString name = (*it)->text(0);
                // an earlier pick of the window's kind may be ticked already
                if ((*it)->checkState(0) != Qt::Checked)
                    toggleNode(*locations->trvLoca, key);
                QTest::mouseClick(locations->cmdOK, Qt::LeftButton);
                return name;
            }
        }
    } else if (auto *codes = qobject_cast<frmMultiSelect *>(modal); codes && codes->spdList->maxRows() > 0) {
        clickRow(*codes->spdList, 1);
        const QString name = codes->spdList->getText(2, 1);
        QTest::mouseClick(codes->cmdOK, Qt::LeftButton);
        return name;
    }
    const QString what = u"<nothing to pick in "_s + QString::fromLatin1(modal->metaObject()->className()) + u'>';
    modal->close();
    return what;
}

} // namespace

class TestPickerOpeners final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerCirculationWindows();
        registerFinesWindows();
        registerRankingWindows();
        registerReaderWindows();
        registerUseWindows();
        registerNewBooksWindows();
        registerHoldingsListWindows();
        registerCataloguingWindows();
        reports::registerReportDialogs();
    }

    void everyPickerConfirms_data() { addEngineRows(); }
    void everyPickerConfirms()
    {
        QFETCH(Engine, engine);
        PickerSettings settings;
        QVERIFY(connectDemoLibrary(createDemoLibrary(engine)));
        BoxRecorder boxes;
        for (const Opener &opener : openers()) {
            const QString name = QString::fromLatin1(opener.name);
            const shell::RegisteredWindow *registered = shell::registeredWindow(name);
            QVERIFY2(registered, opener.name);
            QPointer<QWidget> window = opener.mode < 0 ? registered->create() : registered->createForMode(opener.mode);
            QVERIFY2(window, opener.name);
            window->show();
            QWidget *conditions = opener.conditions(*window);
            QList<QComboBox *> boxesWithPicker;
            for (QComboBox *box : conditions->findChildren<QComboBox *>())
                if (opensAPicker(*box))
                    boxesWithPicker << box;
            QVERIFY2(!boxesWithPicker.isEmpty(), opener.name);
            for (QComboBox *box : std::as_const(boxesWithPicker)) {
                QString ticked;
                QTimer answer;
                QObject::connect(&answer, &QTimer::timeout, [&] {
                    if (ticked.isEmpty()) {
                        ticked = confirmPicker();
                    } else if (QWidget *modal = QApplication::activeModalWidget()) {
                        ticked = u"<OK left the picker up>"_s;
                        modal->close();
                    }
                });
                answer.start(10);
                g_bDialogOK = false;
                const int last = box->count() - 1;
                box->setCurrentIndex(last);
                emit box->activated(last);
                answer.stop();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                const QString what = name + u' ' + box->objectName();
                QVERIFY2(!ticked.isEmpty() && !ticked.startsWith(u'<'), qPrintable(what + u' ' + ticked));
                QVERIFY2(g_bDialogOK, qPrintable(what));
                QVERIFY2(window, qPrintable(what));
                QVERIFY(!QApplication::activeModalWidget());
            }
            delete window;
        }
        QCOMPARE(boxes.texts(), QStringList());
    }
};

RAVSTAT_TEST(TestPickerOpeners);
#include "tst_pickeropeners.moc"
