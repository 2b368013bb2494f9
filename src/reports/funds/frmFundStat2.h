#pragma once

// "订户经费到书明细": what arrived through the acceptance batches of a period order by order,
// for every subscriber or one, for every fund or those chosen in the fund panel, each row with
// its title data.

#include "reports/common/OrderOutlineFrame.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QListWidget;

class frmFundStat2 final : public reports::OrderOutlineFrame
{
    Q_OBJECT

public:
    explicit frmFundStat2(QWidget *parent = nullptr);

    QComboBox &cboLoca() const { return *m_location; }
    QCheckBox &chkFund() const { return *m_chkFund; }
    QComboBox &cboClassType() const { return *m_classType; }
    QFrame &picBatch() const { return *m_panel; }
    QListWidget &lstFund() const { return *m_funds; }
    QPushButton &panelButton(const QString &name) const;

protected:
    reports::OrderRows count(const QString &from, const QString &to) override;
    void afterFill() override;
    QStringList headingLines() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fundRestrictionToggled(bool ticked);
    void dropFundRestriction();
    void loadFundList();
    void leavePanel(bool keepRestriction);
    void placePanel();
    QStringList chosenFunds() const;

    QComboBox *m_location = nullptr;
    QCheckBox *m_chkFund = nullptr;
    QComboBox *m_classType = nullptr;
    QFrame *m_panel = nullptr;
    QListWidget *m_funds = nullptr;
    QStringList m_arrFundList; // the code of each entry of lstFund
    bool m_bFundListLoaded = false;
    int m_arrivals = 0;
    QString m_runClassType;
    QString m_runTotal;
};
