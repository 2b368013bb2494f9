#pragma once

// "老版馆藏清单": the holdings by title or by copy under a location, a document type, an item
// status and up to four ranges, read in one statement behind the progress window; printed, or
// for a long list saved to a file.

#include "reports/common/ReportFrame.h"
#include "reports/holdingslists/OldHoldingsList.h"

#include "platform/ui/SaveFileDialog.h"

#include <memory>

class QStackedWidget;

class frmMarcDataOld final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmMarcDataOld(QWidget *parent = nullptr);

    void DoStat();
    void PrintList();

    // The report keys of the user print layouts, one per mode.
    static QString reportKey(reports::holdingslists::OldListMode mode);

    QComboBox *cboType, *cboDocType, *cboLocation, *cmbBookState;
    QCheckBox *chkIndate, *chkMarc, *chkProp, *chkBarCode, *chkStat;
    QDateEdit *DTPicker1[2];
    QLineEdit *txtFrom, *txtTo, *txtPropFrom, *txtPropTo, *txtBarFrom, *txtBarTo;
    platform::SheetGrid *spdTJ, *spdLst;
    QLabel *lblTotal;
    platform::ui::CommonDialog dlgSave;

    QString m_strLocaCodes, m_strLocaNames;
    QString m_strDateFrom, m_strDateTo;

protected:
    void subRunStat() override;
    void subPrintStat() override { PrintList(); }

private:
    void setUpGrid(platform::SheetGrid &grid, reports::holdingslists::OldListMode mode);
    void rangeClicked(QCheckBox *box);
    void modeChanged();
    void locationChosen(int index);
    reports::holdingslists::OldListConditions conditions() const;
    platform::SheetGrid &shownGrid() const;
    void showList(std::shared_ptr<const reports::holdingslists::OldList> list);

    QStackedWidget *m_grids = nullptr;
    QList<std::pair<QCheckBox *, QList<QWidget *>>> m_ranges;
    // The run that filled the grid, for the print headings.
    reports::holdingslists::OldListConditions m_run;
    QString m_runLocation, m_runDocType;
    std::shared_ptr<const reports::holdingslists::OldList> m_list;
};
