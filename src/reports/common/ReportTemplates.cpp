/*
 * Turns the stored classification templates into entries of a combo box, and a chosen entry into
 * the TemplateSets that a report counts with. loadTemplateList fills the box, and takeTemplate
 * then resolves an entry through templateNamed, either from the database by its code or from the
 * ad-hoc dialog. Failure and Cancel both arrive as an empty optional, and the caller's sets are
 * replaced only on success.
 */
#include "reports/common/ReportTemplates.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibQuery.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportDialogs.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// At least as wide as its longest item needs: the label is drawn a pixel inside the edit field
// on either side.
void fitToLongestItem(QComboBox &list)
{
    int longest = 0;
    for (int i = 0; i < list.count(); ++i)
        longest = std::max(longest, list.fontMetrics().horizontalAdvance(list.itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(&list);
    const QSize content(longest + 2, list.fontMetrics().height());
    // The style adds its frame and arrow to the content size; the final maximum keeps a larger
    // minimum width that was already set.
    const int width = list.style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, &list).width();
    list.setMinimumWidth(std::max(list.minimumWidth(), width));
}

} // namespace

bool loadTemplateList(QComboBox *list)
{
    if (LIB_DB_Select(u" SELECT stat_type_name,stat_type_code  FROM   stat_type_code "
                      u" WHERE  substr(stat_type_code,1,1) in ('S','U')  ORDER BY stat_type_code "_s,
                      g_arrStatTypeTbl) < 0)
        return false;
    // Cleared only after the select has succeeded, so a failure leaves the old entries in place.
    list->clear();
    if (g_arrStatTypeTbl.recordCount() > 0) {
        for (int r = 2; r < g_arrStatTypeTbl.recordCount() + 2; ++r)
            list->addItem(g_arrStatTypeTbl.text(0, r));
        list->addItem(QString::fromUtf16(kAdhocTemplate));
    }
    fitToLongestItem(*list);
    return true;
}

std::optional<TemplateSets> templateNamed(const QString &name)
{
    if (name == kAdhocTemplate) {
        std::optional<TemplateSets> adhoc = chooseAdhocTemplate();
        if (adhoc) {
            // Sets from the dialog take the listed name and an empty code, as no stored template
            // stands behind them.
            adhoc->name = name;
            adhoc->code.clear();
        }
        return adhoc;
    }
    const QString code = strGetStatTypeCode(name);
    // TemplateSets::current receives only the name and code, so it has to follow this load
    // directly, before another template is loaded.
    if (LoadStatTemplate(code) < 0)
        return std::nullopt;
    return TemplateSets::current(name, code);
}

bool takeTemplate(QComboBox &list, int index, TemplateSets &sets)
{
    // Setting the index in code does not emit activated, so a handler connected to that signal is
    // not called again from here.
    list.setCurrentIndex(index);
    std::optional<TemplateSets> named = templateNamed(list.itemText(index));
    if (!named)
        return false;
    sets = std::move(*named);
    return true;
}

void showTemplateClasses(platform::SheetGrid &grid, const TemplateSets &sets)
{
    // Sets texts only; unlike showClassRows it neither changes the number of rows nor clears other
    // columns.
    for (int k = 1; k <= sets.classCount(); ++k) {
        grid.setText(1, k, sets.className(k));
        grid.setText(2, k, sets.classRanges(sets.classCode(k), u';'));
    }
}

} // namespace reports
