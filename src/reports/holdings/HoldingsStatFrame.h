#pragma once

// The frame of the holdings statistics over the holdings panel: the panel with the help text,
// the result grid, the drill-down button "细目" and the conditions of the run shown, which the
// drill-down and the print read.

#include "reports/common/ReportFrame.h"
#include "reports/holdings/HoldingsCond.h"
#include "reports/holdings/HoldingsDrillDown.h"

#include <optional>

namespace reports::holdings {

class HoldingsPanel;

class HoldingsStatFrame : public ReportFrame
{
    Q_OBJECT

public:
    // The run, once the panel's dates are in order.
    virtual void DoStat() = 0;

    HoldingsPanel *panel = nullptr;
    QPushButton *bookButton = nullptr;

    QString m_strSQLCond;
    QString m_strDocType;
    QString m_strLocType;
    bool m_bHasResult = false;

protected:
    // The grid lets one row be chosen; "细目" is off until a run has counted, and while the
    // panel's picker is shown so are "统计" and "细目".
    HoldingsStatFrame(const QString &caption, int heightTwips, int widthTwips, const QString &help,
                      QWidget *parent);

    platform::SheetGrid *statGrid() const { return m_grid; }
    void subRunStat() override;
    // The run's conditions from the panel's settings, which show their property texts; nullopt
    // when the run must not start (property numbers of unequal length take the focus).
    std::optional<HoldingsCond> runConditions(HoldingsSettings &settings, CondForm form, Grouping grouping);
    // The conditions of a run that counted and the language chosen, for the drill-down and the
    // print.
    void keepRun(const HoldingsCond &cond, const HoldingsSettings &settings);
    // The result of the kept run is on show: "细目" and print on.
    void showResult();
    // The detail list of the window for a row of the run shown, its dates joined by separator.
    DrillDownRequest drillRequest(const QString &window, int row, const QString &separator = QStringLiteral("到")) const;

    HoldingsSettings m_run; // the settings of the run shown
    QString m_runLanguage;

private:
    platform::SheetGrid *m_grid;
};

} // namespace reports::holdings
