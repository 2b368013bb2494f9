#include "reports/common/ReportTemplates.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibQuery.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportDialogs.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace reports {

bool loadTemplateList(QComboBox *list)
{
    if (LIB_DB_Select(u" SELECT stat_type_name,stat_type_code  FROM   stat_type_code "
                      u" WHERE  substr(stat_type_code,1,1) in ('S','U')  ORDER BY stat_type_code "_s,
                      g_arrStatTypeTbl) < 0)
        return false;
    list->clear();
    if (g_arrStatTypeTbl.recordCount() > 0) {
        for (int r = 2; r < g_arrStatTypeTbl.recordCount() + 2; ++r)
            list->addItem(g_arrStatTypeTbl.text(0, r));
        list->addItem(QString::fromUtf16(kAdhocTemplate));
    }
    return true;
}

std::optional<TemplateSets> templateNamed(const QString &name)
{
    if (name == kAdhocTemplate) {
        std::optional<TemplateSets> adhoc = chooseAdhocTemplate();
        if (adhoc) {
            adhoc->name = name;
            adhoc->code.clear();
        }
        return adhoc;
    }
    const QString code = strGetStatTypeCode(name);
    if (LoadStatTemplate(code) < 0)
        return std::nullopt;
    return TemplateSets::current(name, code);
}

bool takeTemplate(QComboBox &list, int index, TemplateSets &sets)
{
    list.setCurrentIndex(index);
    std::optional<TemplateSets> named = templateNamed(list.itemText(index));
    if (!named)
        return false;
    sets = std::move(*named);
    return true;
}

void showTemplateClasses(platform::SheetGrid &grid, const TemplateSets &sets)
{
    for (int k = 1; k <= sets.classCount(); ++k) {
        grid.setText(1, k, sets.className(k));
        grid.setText(2, k, sets.classRanges(sets.classCode(k), u';'));
    }
}

} // namespace reports
