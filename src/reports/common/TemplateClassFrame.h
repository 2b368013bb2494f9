#pragma once

// The frame of the class statistics by a classification template: the template box, whose
// choice lays out a row per class of the template, and the print headings of the last run.

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"

#include <QStringList>

namespace reports {

class TemplateClassFrame : public ReportFrame
{
    Q_OBJECT

public:
    // The Click of cboTemplate: the classes of the template chosen laid out.
    void chooseTemplate(int index);

    // Made by the window among its conditions.
    QComboBox *cboTemplate = nullptr;

protected:
    using ReportFrame::ReportFrame;

    // Fills the template box, lays out its first template and follows its choice.
    void loadTemplates();
    // The rows of the class grid for m_template, before a run.
    virtual void layOutClasses() = 0;
    // The seven print headings: the title, lines 1 and 2 of the run, the table date and
    // worker, lines 3 and 4 of the run.
    QStringList printHeadings() const;

    TemplateSets m_template;  // the template the class rows show and a run counts with
    QStringList m_runHeadings; // lines 1, 2, 5 and 6 of the print, as the last run had them
};

} // namespace reports
