#pragma once

// "年度馆藏订购清单": one year's periodical order lines per subscriber or per distribution
// place, with copies, annual price, total price and frequency, and a grand total.

#include "core/QueryResult.h"
#include "reports/common/ReportFrame.h"
#include "reports/periodicals/PeriodicalConditions.h"

#include <array>

class QRadioButton;

namespace reports::periodicals {

class PeriodicalPanel;
struct OrderList;

class FrmStatLoca final : public ReportFrame
{
    Q_OBJECT

public:
    explicit FrmStatLoca(QWidget *parent = nullptr);

    PeriodicalPanel *panel() const { return m_panel; }
    std::array<QRadioButton *, 2> optLoca{};
    QComboBox *cmbLoca = nullptr;
    platform::SheetGrid *spdTotal = nullptr;

    // Refills the subscriber or place list for the current year, distributor and view.
    void InitLocaList();
    // A click on the heading of a column (1 or more): sorts the data rows by it.
    void sortByColumn(int col);

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void showLines(const OrderList &list, bool bySubscriber);

    PeriodicalPanel *m_panel = nullptr;
    QueryResult m_arrLocaList;
    // the run's snapshot
    PanelChoice m_run;
    bool m_runBySubscriber = true;
};

} // namespace reports::periodicals
