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

} // namespace

class TestPickerTabOrder : public QObject
{
    Q_OBJECT

    LogFolder m_log;

private slots:
    void init() { clearErrorState(); }
    void cleanup() { g_oraDatabase.reset(); }

    void multiSelect()
    {
        QPointer<frmMultiSelect> dialog = new frmMultiSelect;
        dialog->show();
        const NamedWidgets order{{u"spdList"_s, dialog->spdList},
                                 {u"cmdSelAll"_s, dialog->cmdSelAll},
                                 {u"cmdUnSelAll"_s, dialog->cmdUnSelAll},
                                 {u"cmdOK"_s, dialog->cmdOK},
                                 {u"cmdCancel"_s, dialog->cmdCancel}};
        QCOMPARE(tabStops(*dialog, order), namesIn(order));
        dialog->close();
    }

    void batchSelect()
    {
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(Engine::Sqlite)));
        QPointer<frmMultiBatchSelect> dialog = new frmMultiBatchSelect;
        dialog->m_strTable = u"order_record"_s;
        dialog->show();
        const NamedWidgets order{{u"dtpStart"_s, dialog->dtpStart},   {u"dtpEnd"_s, dialog->dtpEnd},
                                 {u"txtBatch"_s, dialog->txtBatch},   {u"cboThird"_s, dialog->cboThird},
                                 {u"cmdSearch"_s, dialog->cmdSearch}, {u"spdBatch"_s, dialog->spdBatch},
                                 {u"cmdSelAll"_s, dialog->cmdSelAll}, {u"cmdUnSelAll"_s, dialog->cmdUnSelAll},
                                 {u"cmdOK"_s, dialog->cmdOK},         {u"cmdCancel"_s, dialog->cmdCancel}};
        QCOMPARE(tabStops(*dialog, order), namesIn(order));
        dialog->close();
    }

    void selectLocation()
    {
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(Engine::Sqlite)));
        QPointer<frmSelectLoca> dialog = new frmSelectLoca;
        dialog->strOperType = u"3"_s;
        dialog->show();
        dialog->sstMode->setCurrentIndex(0);
        const NamedWidgets treePage{{u"sstMode"_s, dialog->sstMode},       {u"cmdOK"_s, dialog->cmdOK},
                                    {u"cmdCancel"_s, dialog->cmdCancel},   {u"optGroup0"_s, dialog->optGroup[0]},
                                    {u"optGroup1"_s, dialog->optGroup[1]}, {u"optGroup2"_s, dialog->optGroup[2]},
                                    {u"trvLoca"_s, dialog->trvLoca}};
        QCOMPARE(tabStops(*dialog, treePage), namesIn(treePage));
        dialog->sstMode->setCurrentIndex(1);
        const NamedWidgets searchPage{{u"sstMode"_s, dialog->sstMode},
                                      {u"cmdOK"_s, dialog->cmdOK},
                                      {u"cmdCancel"_s, dialog->cmdCancel},
                                      {u"optSearchMode0"_s, dialog->optSearchMode[0]},
                                      {u"optSearchMode1"_s, dialog->optSearchMode[1]},
                                      {u"txtSearchCont"_s, dialog->txtSearchCont},
                                      {u"cmdSearch"_s, dialog->cmdSearch},
                                      {u"spdLoca"_s, dialog->spdLoca}};
        QCOMPARE(tabStops(*dialog, searchPage), namesIn(searchPage));
        dialog->close();
    }

    void multiSelectLocation()
    {
        PickerSettings settings;
        QVERIFY(connectSession(pickerLibrary(Engine::Sqlite)));
        QPointer<frmMultiSelectLoca> dialog = new frmMultiSelectLoca;
        dialog->strOperType = u"3"_s;
        dialog->show();
        const NamedWidgets order{{u"trvLoca"_s, dialog->trvLoca},     {u"optGroup0"_s, dialog->optGroup[0]},
                                 {u"optGroup1"_s, dialog->optGroup[1]}, {u"optGroup2"_s, dialog->optGroup[2]},
                                 {u"cmdOK"_s, dialog->cmdOK},         {u"cmdCancel"_s, dialog->cmdCancel}};
        QCOMPARE(tabStops(*dialog, order), namesIn(order));
        dialog->close();
    }
};

RAVSTAT_TEST(TestPickerTabOrder);
#include "tst_pickertaborder.moc"
