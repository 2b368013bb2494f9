#pragma once

// "订购分类统计": the order lines of one catalogue or of the catalogues of a period, by class
// number under the main classes, after the class numbers of those lines were tidied.

#include "reports/orders/OrderClassCounting.h"
#include "reports/common/OrderOutlineFrame.h"

class QComboBox;

class frmOrderStat2 final : public reports::OrderOutlineFrame
{
    Q_OBJECT

public:
    explicit frmOrderStat2(QWidget *parent = nullptr);

    QComboBox &cboPubl() const { return *m_vendor; }
    QComboBox &cboCata() const { return *m_catalogue; }
    QComboBox &cboDocType() const { return *m_docType; }

protected:
    reports::OrderRows count(const QString &from, const QString &to) override;
    bool datesAccepted(const QDate &from, const QDate &to) const override;
    void afterOutline() override;
    void detailToggled(bool expanded) override;
    QStringList headingLines() const override;

private:
    void loadCatalogues();
    bool catalogueChosen() const;

    QComboBox *m_vendor = nullptr;
    QComboBox *m_catalogue = nullptr;
    QComboBox *m_docType = nullptr;
    QueryResult m_arrMainClass;
    // the conditions of the last run, for the print headings
    bool m_runByCatalogue = false;
    QString m_runVendor;
    QString m_runCatalogue;
};
