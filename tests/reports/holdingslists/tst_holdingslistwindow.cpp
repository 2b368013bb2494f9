// The holdings-list window driven as a user would: its panel after loading, a run with a
// multiple choice and a typed value, and the stops a run makes.

#include "HoldingsListFixture.h"

#include "codes/basCodeFunc.h"
#include "core/LibSession.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/holdingslists/HoldingsListWindows.h"
#include "reports/holdingslists/frmMarcData.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

void loadCodes()
{
    using ravstat::test::textTable;
    g_arrOperLocation2 = textTable({u"location"_s, u"location_name"_s}, {{u"ZW01"_s, u"中文书库"_s}, {u"XW01"_s, u"外文书库"_s}});
    g_arrDocTypeTbl = textTable({u"doc_type_code"_s, u"doc_type_name"_s}, {{u"01"_s, u"中文图书"_s}, {u"02"_s, u"西文图书"_s}});
    g_arrLanguageTbl = textTable({u"lang_code"_s, u"lang_name"_s}, {{u"CHI"_s, u"中文"_s}, {u"ENG"_s, u"英文"_s}});
}

QStringList listed()
{
    QueryResult rows;
    if (LIB_DB_Select(u"select 财产号 from TMP_ITEM_LST_0001 order by 财产号"_s, rows) != 0)
        return {u"failed"_s};
    QStringList props;
    for (int r = 2; r < rows.recordCount() + 2; ++r)
        props << rows.text(0, r);
    return props;
}

} // namespace

class tst_HoldingsListWindow final : public QObject
{
    Q_OBJECT

private slots:
    void registered()
    {
        registerHoldingsListWindows();
        QVERIFY(shell::registeredWindow(u"frmMarcData"_s) && shell::registeredWindow(u"frmMarcData"_s)->create);
    }

    void loading()
    {
        QVERIFY(ravstat::test::connectHoldingsListLibrary(Engine::Sqlite));
        QVERIFY(ravstat::test::executeAll({u"insert into lib_worker (wkr_no, wkr_name) values ('12', '王')"_s,
                                           u"insert into lib_worker (wkr_no, wkr_name) values ('00012', '李')"_s}));
        loadCodes();
        frmMarcData window;
        QCOMPARE(window.cboType->currentText(), u"按册统计"_s);
        QCOMPARE(window.optMarcType->checkedId(), 0);
        QCOMPARE(window.cboLocation->currentText(), u"所有馆藏地"_s);
        QCOMPARE(window.cboLocation->itemText(window.cboLocation->count() - 1), u"多选馆藏地"_s);
        QCOMPARE(window.cboDocType->count(), 4);
        QCOMPARE(window.cboCarrier->count(), 2); // no carriers: 全部 and 多选
        QCOMPARE(window.cboUseFlagCond->currentText() + window.cboUseFlag->currentText(), u">=订购"_s);
        QCOMPARE(window.cboCataWorker->itemText(1), u"00012 李"_s);
        QCOMPARE(window.cboCataWorker->itemText(2), u"12   王"_s);
        QCOMPARE(window.cboIndex->currentText(), u"题名"_s);
        QCOMPARE(window.cboOperator->currentText(), u"前方匹配"_s);
        QCOMPARE(window.cboSection->currentText(), u"MARC号区间"_s);
        QCOMPARE(window.cboBatch->currentText(), u"工作区"_s);
        QCOMPARE(window.cboFile->currentText(), u"MARC号文件"_s);
        QCOMPARE(window.txtODBC->text(), u"RAVLEN"_s);
        QCOMPARE(window.dtpCheckDate[1]->date(), QDate::currentDate());
        QVERIFY(window.lblInfo->text().isEmpty());
    }

    // Two picked document types and a title search: the copies of the matching records of
    // those types, the panel's texts written back, and a picture of the panel.
    void run_data() { ravstat::test::addEngineRows(); }
    void run()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        loadCodes();
        ravstat::test::BoxRecorder boxes;
        frmMarcData window;
        window.show();
        window.m_strDocTypeCodes = u"'01','02'"_s;
        window.m_strDocTypeNames = u"中文图书,西文图书"_s;
        window.cboDocType->setCurrentIndex(window.cboDocType->count() - 1);
        window.txtValue->setTextMatrix(1, 1, u"红楼"_s);
        window.txtBegin->setText(u" 1"_s);
        window.txtEnd->setText(u"3"_s);
        window.cmdExp->click();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(listed(), (QStringList{u"A0001"_s, u"A0002"_s}));
        QCOMPARE(window.txtBegin->text(), u"0000000001"_s);
        QCOMPARE(window.m_strCondText, u" 文献类型：中文图书,西文图书题名前方匹配红楼 MARC号区间：0000000001-0000000003"_s);
        QVERIFY(window.cmdExp->isEnabled());
        if (engine == Engine::Sqlite)
            ravstat::test::savePicture(window, u"frmMarcData.png"_s);

        // A multiple choice with nothing picked stops the run with its message.
        window.cboLocation->setCurrentIndex(window.cboLocation->count() - 1);
        window.cmdPrint->click();
        QCOMPARE(boxes.texts().value(0), u"请选择馆藏地"_s);
        QCOMPARE(listed(), QStringList{});
        QVERIFY(!g_oraDatabase->inTransaction());

        // A ticked range that ends before it begins runs nothing.
        window.cboLocation->setCurrentIndex(0);
        window.chkIndate->setChecked(true);
        window.dtpInDate[0]->setDate(QDate(2025, 3, 2));
        window.dtpInDate[1]->setDate(QDate(2025, 3, 1));
        window.cmdExp->click();
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(listed(), QStringList{});
    }
};

RAVSTAT_TEST(tst_HoldingsListWindow);
#include "tst_holdingslistwindow.moc"
