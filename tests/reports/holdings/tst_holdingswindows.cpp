// The holdings windows driven as a librarian uses them, on the collection of HoldingsFixture.h.

#include "HoldingsFixture.h"

#include "codes/basCodeFunc.h"
#include "reports/holdings/HoldingsDrillDown.h"
#include "reports/holdings/HoldingsPanel.h"
#include "reports/holdings/HoldingsWindows.h"
#include "reports/holdings/ListPicker.h"
#include "reports/holdings/frmAllLocaStat.h"
#include "reports/holdings/frmLocaStat.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::holdings;
using ravstat::test::column;
using ravstat::test::Engine;
using ravstat::test::row;

namespace {

void loadCodes()
{
    using ravstat::test::textTable;
    g_arrLocationTbl = textTable({u"location"_s, u"location_name"_s}, {{u"ZW01"_s, u"中文书库"_s}, {u"XW01"_s, u"外文书库"_s}});
    g_arrOperLocation2 = g_arrLocationTbl;
    g_arrDocTypeTbl = textTable({u"doc_type_code"_s, u"doc_type_name"_s}, {{u"M"_s, u"图书"_s}, {u"J"_s, u"期刊"_s}});
    g_arrLanguageTbl = textTable({u"lang_code"_s, u"lang_name"_s}, {{u"CHI"_s, u"中文"_s}, {u"ENG"_s, u"英文"_s}});
}

} // namespace

class tst_HoldingsWindows final : public QObject
{
    Q_OBJECT

private slots:
    void registered()
    {
        registerHoldingsWindows();
        for (const QString &name : {u"frmLocaStat"_s, u"frmAllLocaStat"_s})
            QVERIFY(shell::registeredWindow(name) && shell::registeredWindow(name)->create);
    }

    // By location over every copy, a drill-down handed to the seam with the run's texts, then
    // a second run that finds nothing and keeps the first result.
    void byLocation_data() { ravstat::test::addEngineRows(); }
    void byLocation()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        loadCodes();
        ravstat::test::BoxRecorder boxes;
        QList<DrillDownRequest> opened;
        setDrillDownOpener([&opened](const DrillDownRequest &request) { opened << request; });
        frmLocaStat window;
        window.show();
        QVERIFY(window.panel->chkDate->isChecked());
        window.panel->chkDate->setChecked(false);
        window.panel->chkAll->setChecked(true);
        QVERIFY(!window.panel->optType[0]->isEnabled());
        window.goButton()->click();
        QCOMPARE(column(*window.spdLocaStat, 1), (QStringList{u"外文书库"_s, u"中文书库"_s, {}, u"馆藏合计"_s}));
        QCOMPARE(row(*window.spdLocaStat, 4, 2, 5), (QStringList{u"5"_s, u"8"_s, u"90.00"_s, u"33.00"_s}));
        QCOMPARE(row(*window.spdLocaStat, 2, 2, 5), (QStringList{u"4"_s, u"5"_s, u"68.00"_s, u"33.00"_s}));
        QVERIFY(window.printButton()->isEnabled());
        ravstat::test::savePicture(window, u"frmLocaStat.png"_s);

        emit window.spdLocaStat->doubleClicked(1, 4); // the totals row
        QVERIFY(opened.isEmpty());
        emit window.spdLocaStat->doubleClicked(1, 2);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].window, u"frmNewBookLoca"_s);
        QCOMPARE(g_lDrillRow, 2);
        QCOMPARE(opened[0].operMode, u"0"_s);
        QCOMPARE(opened[0].statText, u"不限"_s);
        QCOMPARE(opened[0].entries, (QStringList{u"外文书库"_s, u"中文书库"_s, {}}));

        // Property numbers of unequal length: the message, focus, nothing queried.
        window.panel->chkProp->setChecked(true);
        window.panel->txtPropFrom->setText(u"a1"_s);
        window.panel->txtPropTo->setText(u"A100"_s);
        window.goButton()->click();
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(window.panel->txtPropFrom->text(), u"A1"_s);

        window.panel->chkProp->setChecked(false);
        window.panel->chkDate->setChecked(true);
        window.panel->DTPicker1[0]->setDate(QDate(2030, 1, 1));
        window.panel->DTPicker1[1]->setDate(QDate(2030, 1, 2));
        window.goButton()->click();
        QCOMPARE(boxes.boxes().size(), 2); // ITJ006
        QCOMPARE(window.spdLocaStat->maxRows(), 4);

        // The document-type picker: "go" off while it is open; Cancel unticks the box.
        window.panel->chkDocType->click();
        QVERIFY(!window.goButton()->isEnabled());
        window.panel->picDocType->cmdOK->click();
        QCOMPARE(boxes.boxes().size(), 3); // nothing picked
        window.panel->picDocType->cmdCancel->click();
        QVERIFY(!window.panel->chkDocType->isChecked());
        QVERIFY(window.goButton()->isEnabled());
        setDrillDownOpener({});
    }

    // By class: the template's rows, the shares, the row of copies without a call number.
    void byClass_data() { ravstat::test::addEngineRows(); }
    void byClass()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        loadCodes();
        ravstat::test::BoxRecorder boxes;
        frmAllLocaStat window;
        window.show();
        QCOMPARE(window.cboTemplate->count(), 2);
        QCOMPARE(column(*window.spdAllLocaStat, 1),
                 (QStringList{u"文学"_s, u"工业技术"_s, u"法律"_s, u"未分配索书号"_s, u"馆藏合计"_s}));
        window.panel->chkAll->setChecked(true);
        window.goButton()->click();
        QCOMPARE(row(*window.spdAllLocaStat, 1, 2, 10),
                 (QStringList{u"I"_s, u"2"_s, u"3"_s, u"40.00"_s, u"8.00"_s, u"40.00%"_s, u"37.50%"_s, u"44.44%"_s,
                              u"24.24%"_s}));
        QCOMPARE(row(*window.spdAllLocaStat, 4, 3, 7), (QStringList{u"1"_s, u"2"_s, u"12.00"_s, u"0.00"_s, u"20.00%"_s}));
        QCOMPARE(row(*window.spdAllLocaStat, 5, 3, 7), (QStringList{u"5"_s, u"8"_s, u"90.00"_s, u"33.00"_s, {}}));
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY(window.printButton()->isEnabled());
        ravstat::test::savePicture(window, u"frmAllLocaStat.png"_s);
    }
};

RAVSTAT_TEST(tst_HoldingsWindows);
#include "tst_holdingswindows.moc"
