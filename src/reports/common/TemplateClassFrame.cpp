/*
 * Connects the template box to the class rows: a choice replaces m_template and, only if that
 * succeeded, has the derived window lay out its rows again. The window must create cboTemplate
 * before it calls loadTemplates.
 */
#include "reports/common/TemplateClassFrame.h"

#include "reports/common/ReportPrint.h"
#include "reports/common/ReportTemplates.h"

#include <QComboBox>

namespace reports {

void TemplateClassFrame::chooseTemplate(int index)
{
    if (takeTemplate(*cboTemplate, index, m_template))
        layOutClasses();
}

void TemplateClassFrame::loadTemplates()
{
    if (loadTemplateList(cboTemplate) && cboTemplate->count() > 0)
        chooseTemplate(0);
    // Connected on each call, so calling loadTemplates twice would handle every choice twice.
    connect(cboTemplate, &QComboBox::activated, this, &TemplateClassFrame::chooseTemplate);
}

QStringList TemplateClassFrame::printHeadings() const
{
    // The run's four lines go to positions 1, 2, 5 and 6; value() leaves them empty before the
    // first run.
    return {windowTitle(),     m_runHeadings.value(0), m_runHeadings.value(1), tableDateLine(),
            tableWorkerLine(), m_runHeadings.value(2), m_runHeadings.value(3)};
}

} // namespace reports
