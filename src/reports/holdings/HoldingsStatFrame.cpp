/*
 * Carries a statistics run from the panel to the drill-down and print. subRunStat checks the date
 * order and hands over to the derived window's DoStat. That method turns settings into conditions
 * with runConditions, counts, and then calls keepRun and showResult. Drill-down requests read the
 * kept members, so a later change on the panel does not reach them.
 */
#include "reports/holdings/HoldingsStatFrame.h"

#include "platform/grid/SheetGrid.h"
#include "reports/holdings/HoldingsPanel.h"
#include "reports/holdings/HoldingsText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace reports::holdings {

HoldingsStatFrame::HoldingsStatFrame(const QString &caption, int heightTwips, int widthTwips, const QString &help,
                                     QWidget *parent)
    : ReportFrame(caption, heightTwips, widthTwips, parent)
    , m_grid(new platform::SheetGrid(this))
{
    m_grid->setOperationMode(platform::SheetOperationMode::SingleSelect);
    panel = new HoldingsPanel(this, m_grid);
    setConditions(panel);
    setHelpText(help);
    setResult(m_grid);
    bookButton = addButton(u"细目(&B) "_s);
    bookButton->setEnabled(false);
    connect(panel, &HoldingsPanel::pickerShown, this, [this](bool open) {
        goButton()->setEnabled(!open);
        // Closing a picker leaves this button off as well; showResult turns it on again after the
        // next run.
        bookButton->setEnabled(false);
    });
}

void HoldingsStatFrame::subRunStat()
{
    if (!panel->datesInOrder())
        return;
    DoStat();
}

std::optional<HoldingsCond> HoldingsStatFrame::runConditions(HoldingsSettings &settings, CondForm form,
                                                             Grouping grouping)
{
    Refusal why = Refusal::None;
    std::optional<HoldingsCond> cond = BuildHoldingsCond(settings, form, grouping, &why);
    // The builder receives settings by reference, so the boxes are refreshed after it and before
    // the refusal is handled.
    panel->showPropertyTexts(settings);
    if (!cond && why == Refusal::PropertyLength)
        panel->txtPropFrom->setFocus();
    return cond;
}

void HoldingsStatFrame::keepRun(const HoldingsCond &cond, const HoldingsSettings &settings)
{
    // Call this after a successful count: drillRequest pairs these values with the rows on show.
    m_strSQLCond = cond.sqlCond;
    m_strDocType = cond.docType;
    m_strLocType = cond.locType;
    m_run = settings;
    m_runLanguage = panel->cboLanguage->currentText();
}

void HoldingsStatFrame::showResult()
{
    m_bHasResult = true;
    bookButton->setEnabled(true);
    printButton()->setEnabled(true);
}

DrillDownRequest HoldingsStatFrame::drillRequest(const QString &window, int row, const QString &separator) const
{
    return {window, u"sys"_s, row, QString(), m_strSQLCond, periodText(m_run, separator), m_strDocType, m_strLocType,
            {}, {}};
}

} // namespace reports::holdings
