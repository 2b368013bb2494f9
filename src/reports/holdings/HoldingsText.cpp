/*
 * Words a run's date limit and intake choices for headings; intakeSuffix can join two parts, as in
 * "(在馆书目)(新入藏图书)", or return an empty text.
 */
#include "reports/holdings/HoldingsText.h"

using namespace Qt::StringLiterals;

namespace reports::holdings {

QString periodText(const HoldingsSettings &run, const QString &separator)
{
    return run.limitDates ? run.dateFrom + separator + run.dateTo : u"不限"_s;
}

QString intakeSuffix(const HoldingsSettings &run, bool withInLibrary)
{
    QString text;
    if (withInLibrary && run.inLibraryOnly)
        text += u"(在馆书目)"_s;
    if (!run.anyIntake)
        text += run.newIntake ? u"(新入藏图书)"_s : u"(回溯建库)"_s;
    return text;
}

} // namespace reports::holdings
