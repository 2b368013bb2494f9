#pragma once

// "年度分类订购清单": one year's subscriptions, a row per subscriber's share of an order line,
// grouped by the classes of a classification template through the titles' call numbers and,
// on the second tab, by the order line's own class number; every class ends in a subtotal.

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"
#include "reports/periodicals/PeriodicalConditions.h"

#include <array>

class QTabWidget;

namespace platform {
class OutlineGrid;
}

namespace reports::periodicals {

class PeriodicalPanel;
struct ClassShare;

class FrmStatSort final : public ReportFrame
{
    Q_OBJECT

public:
    explicit FrmStatSort(QWidget *parent = nullptr);

    PeriodicalPanel *panel() const { return m_panel; }
    QComboBox *cboTemplate = nullptr;
    QTabWidget *sstType = nullptr;
    platform::OutlineGrid *vsfCataModel = nullptr;
    platform::OutlineGrid *vsfCataKindNo = nullptr;

    // The template of the list's entry; a cancelled ad-hoc dialog or a failed load keeps the
    // template and the entry the window had.
    void chooseTemplate(int index);
    const TemplateSets &templateSets() const { return m_template; }

    void StatByCallNo();
    void StatByKindNo();

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void showShares(platform::OutlineGrid &grid, const QList<ClassShare> &shares);
    void updatePrint();

    PeriodicalPanel *m_panel = nullptr;
    TemplateSets m_template;
    int m_templateIndex = -1;
    // the year of the run that filled each tab, for its print
    std::array<QString, 2> m_runYear;
};

} // namespace reports::periodicals
