#pragma once

// The holdings list "馆藏清单": a fixed panel of conditions from which a run builds the
// worker's list of copies or titles on the server.

#include "core/QueryResult.h"
#include "reports/holdingslists/HoldingsListPanel.h"
#include "reports/holdingslists/HoldingsListRun.h"

#include <QList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class OutlineGrid;
}

class frmMarcData final : public QWidget
{
    Q_OBJECT

public:
    explicit frmMarcData(QWidget *parent = nullptr);

    // The conditions as the panel shows them now.
    reports::holdingslists::HoldingsListPanel panel() const;
    // Builds the list (the two run buttons); false when the run stopped.
    bool BuildHoldingsList();
    // The list of the last run to the print preview, or into an Access file that the user
    // picks; both remove the work table once its rows are out.
    bool PrintHoldingsList();
    bool ExportHoldingsList();

    QueryResult m_arrWorkers;
    QString m_strLocaCodes, m_strLocaNames;
    QString m_strCurLocaCodes, m_strCurLocaNames;
    QString m_strDocTypeCodes, m_strDocTypeNames;
    QString m_strLangCodes, m_strLangNames;
    QString m_strCarrierCodes, m_strCarrierNames;
    QString m_strGetModeCodes, m_strGetModeNames;
    QString m_strIndiWorkerCodes, m_strIndiWorkerNames;
    QString m_strCataWorkerCodes, m_strCataWorkerNames;
    QString m_strTmpTable, m_strCondText;

    QComboBox *cboType, *cboClsID, *cboLocation, *cboCurLoca, *cboUseFlagCond, *cboUseFlag, *cboDocType,
        *cboLangCode, *cmbBookState, *cboGetMode, *cboCarrier, *cboIndiWorker, *cboCataWorker, *cboIndex,
        *cboOperator, *cboSection, *cboBatch, *cboFile, *cboPubl;
    QButtonGroup *optMarcType;
    QLineEdit *txtODBC, *txtYearBgn, *txtYearEnd, *txtYear, *txtVol, *txtShelf, *txtAttachment, *txtRemark,
        *txtBegin, *txtEnd, *txtBatch, *txtFile, *txtInvoNo, *txtInvoCode;
    QCheckBox *chkIndate, *chkCataDate, *chkCheckDate;
    QDateEdit *dtpInDate[2], *dtpCataDate[2], *dtpCheckDate[2];
    platform::OutlineGrid *txtValue;
    QPlainTextEdit *txtSQL;
    QLabel *lblInfo;
    QPushButton *cmdExp, *cmdPrint, *cmdExit, *cmdBrowse, *cmdODBC;

private:
    // A code box: its records and the pair of members that keeps its multiple choice.
    struct CodeBox
    {
        QComboBox *box;
        const QueryResult *records;
        bool location;
        QString *codes;
        QString *names;
    };

    void load();
    void fillCodeBox(const CodeBox &box);
    void pickCodes(const CodeBox &box);
    reports::holdingslists::CodeChoice choiceOf(const CodeBox &box) const;
    void browse();
    // 打印 (print) or 导出: a fresh list, printed or exported.
    void run(bool print);
    void showStatus(const QString &text);

    QList<CodeBox> m_codeBoxes;
    reports::holdingslists::HoldingsListRun m_run;
};
