#include "reports/common/ReportTemplates.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibQuery.h"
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

} // namespace reports
