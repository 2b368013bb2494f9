#pragma once

// "通用证信息": what the union-card service knows about one union card -- its details, its
// current loans, its loan history and its overdue fines, each tab asked afresh whenever it is
// selected. Set G_Cert_id, then exec(). Without a service address, or when a look-up fails,
// the user is told and the tab stays empty. The card's password is never kept or shown.

#include <QDialog>

#include <array>

class QLineEdit;
class QTabWidget;
class UnionCardTransfer;

namespace platform {
class SheetGrid;
}

class frmGeneralInfo final : public QDialog
{
    Q_OBJECT

public:
    explicit frmGeneralInfo(QWidget *parent = nullptr);

    // The union card number to show.
    QString G_Cert_id;

    QTabWidget *sstInfo;
    // The details, by their position in the reply.
    std::array<QLineEdit *, 27> txtInfo{};
    platform::SheetGrid *spdLend;
    platform::SheetGrid *spdLendHist;
    platform::SheetGrid *spdDebt;
    UnionCardTransfer *inetGeneral;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sstInfo_Click(int tab);
    void loadDetails();
    void loadList(platform::SheetGrid &grid, qint16 kind);

    bool m_opened = false;
};
