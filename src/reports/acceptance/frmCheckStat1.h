#pragma once

// "图书来源统计": per supplier the acceptance batches of a period, with the titles, volumes
// and price that arrived in them, optionally for one ledger category.

#include "reports/common/OrderOutlineFrame.h"

class QComboBox;

class frmCheckStat1 final : public reports::OrderOutlineFrame
{
    Q_OBJECT

public:
    explicit frmCheckStat1(QWidget *parent = nullptr);

    QComboBox &cboClassType() const { return *m_classType; }

protected:
    reports::OrderRows count(const QString &from, const QString &to) override;
    void afterFill() override;
    QStringList headingLines() const override;

private:
    QComboBox *m_classType = nullptr;
    QString m_runClassType; // the category of the rows shown, for the print headings
};
