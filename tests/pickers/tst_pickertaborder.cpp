// The Tab order of the pickers as they open: their controls in reading order, OK and Cancel
// last; the single-location picker goes from its tab strip to OK and Cancel and then into the
// page shown. The order does not depend on the engine, so the pickers open on SQLite only.

#include "PickerFixture.h"

#include "codes/pickers/frmMultiBatchSelect.h"
#include "codes/pickers/frmMultiSelect.h"
#include "codes/pickers/frmMultiSelectLoca.h"
#include "codes/pickers/frmSelectLoca.h"
#include "core/LibSession.h"
#include "platform/grid/SheetGrid.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <optional>
#include <utility>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

using NamedWidgets = QList<std::pair<QString, QWidget *>>;

// The name of the listed widget that is or holds w (a grid's view, a date edit's line edit);
// the class name for a widget not listed.
QString nameOf(const QWidget *w, const QWidget &dialog, const NamedWidgets &names)
{
    for (const QWidget *p = w; p && p != &dialog; p = p->parentWidget()) {
        for (const auto &[name, widget] : names) {
            if (widget == p)
                return name;
        }
    }
    return QString::fromLatin1(w->metaObject()->className());
}

// The widgets that Tab stops at, in the dialog's focus chain from its start, by name; a
// widget of several stops (a grid with its scroll bars) is named once.
QStringList tabStops(QWidget &dialog, const NamedWidgets &names)
{
    QStringList stops;
    for (QWidget *w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isEnabled() || !w->isVisibleTo(&dialog)
            || w->focusProxy())
            continue;
        const QString name = nameOf(w, dialog, names);
        if (stops.isEmpty() || stops.constLast() != name)
            stops << name;
    }
    return stops;
}

QStringList namesIn(const NamedWidgets &names)
{
    QStringList list;
    for (const auto &entry : names)
        list << entry.first;
    return list;
}

struct OpenedPicker
{
    QPointer<QDialog> dialog;
    NamedWidgets order; // its Tab stops as expected, in order
};

// The picker of the row name, set up as its openers do and shown.
OpenedPicker openPicker(const QString &row)
{
    if (row == u"code multi-select") {
        auto *d = new frmMultiSelect;
        d->show();
        return {d,
                {{u"spdList"_s, d->spdList},
                 {u"cmdSelAll"_s, d->cmdSelAll},
                 {u"cmdUnSelAll"_s, d->cmdUnSelAll},
                 {u"cmdOK"_s, d->cmdOK},
                 {u"cmdCancel"_s, d->cmdCancel}}};
    }
    if (row == u"batches") {
        auto *d = new frmMultiBatchSelect;
        d->m_strTable = u"order_record"_s;
        d->show();
        return {d,
                {{u"dtpStart"_s, d->dtpStart},   {u"dtpEnd"_s, d->dtpEnd},           {u"txtBatch"_s, d->txtBatch},
                 {u"cboThird"_s, d->cboThird},   {u"cmdSearch"_s, d->cmdSearch},     {u"spdBatch"_s, d->spdBatch},
                 {u"cmdSelAll"_s, d->cmdSelAll}, {u"cmdUnSelAll"_s, d->cmdUnSelAll}, {u"cmdOK"_s, d->cmdOK},
                 {u"cmdCancel"_s, d->cmdCancel}}};
    }
    if (row == u"several locations") {
        auto *d = new frmMultiSelectLoca;
        d->strOperType = u"3"_s;
        d->show();
        return {d,
                {{u"trvLoca"_s, d->trvLoca},
                 {u"optGroup0"_s, d->optGroup[0]},
                 {u"optGroup1"_s, d->optGroup[1]},
                 {u"optGroup2"_s, d->optGroup[2]},
                 {u"cmdOK"_s, d->cmdOK},
                 {u"cmdCancel"_s, d->cmdCancel}}};
    }
    auto *d = new frmSelectLoca;
    d->strOperType = u"3"_s;
    d->show();
    const NamedWidgets strip{{u"sstMode"_s, d->sstMode}, {u"cmdOK"_s, d->cmdOK}, {u"cmdCancel"_s, d->cmdCancel}};
    if (row == u"one location, tree page") {
        d->sstMode->setCurrentIndex(0);
        return {d,
                strip
                    + NamedWidgets{{u"optGroup0"_s, d->optGroup[0]},
                                   {u"optGroup1"_s, d->optGroup[1]},
                                   {u"optGroup2"_s, d->optGroup[2]},
                                   {u"trvLoca"_s, d->trvLoca}}};
    }
    d->sstMode->setCurrentIndex(1);
    return {d,
            strip
                + NamedWidgets{{u"optSearchMode0"_s, d->optSearchMode[0]},
                               {u"optSearchMode1"_s, d->optSearchMode[1]},
                               {u"txtSearchCont"_s, d->txtSearchCont},
                               {u"cmdSearch"_s, d->cmdSearch},
                               {u"spdLoca"_s, d->spdLoca}}};
}

} // namespace

class TestPickerTabOrder : public QObject
{
    Q_OBJECT

    LogFolder m_log;
    std::optional<PickerSettings> m_settings;

private slots:
    void init()
    {
        clearErrorState();
        m_settings.emplace();
        QVERIFY(connectSession(pickerLibrary(Engine::Sqlite)));
    }
    void cleanup()
    {
        g_oraDatabase.reset();
        m_settings.reset();
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("row");
        for (const char *row : {"code multi-select", "batches", "several locations", "one location, tree page",
                                "one location, search page"})
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void tabOrder()
    {
        QFETCH(QString, row);
        const OpenedPicker picker = openPicker(row);
        QCOMPARE(tabStops(*picker.dialog, picker.order), namesIn(picker.order));
        picker.dialog->close();
    }
};

RAVSTAT_TEST(TestPickerTabOrder);
#include "tst_pickertaborder.moc"
