#include "reports/common/ReportDialogWiring.h"

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportDialogs.h"
#include "codes/pickers/frmMultiSelectLoca.h"
#include "core/LibDialog.h"
#include "core/LibQuery.h"
#include "templates/frmTmpSetTemplate.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// The shared ad-hoc template dialog; after OK the sets of its rows. It keeps no scheme list:
// each range row names its scheme.
std::optional<TemplateSets> adhocTemplateFromDialog()
{
    if (!ShowTmpSetTemplate())
        return std::nullopt;
    TmpTemplateSets sets = TmpTemplateSetsOf(TmpSetTemplateForm().rows());
    TemplateSets adhoc;
    adhoc.classes = std::move(sets.classes);
    adhoc.ranges = std::move(sets.ranges);
    return adhoc;
}

// The codes of a list that the picker hands back: each code quoted as LIB_Quote quotes it
// (an apostrophe inside doubled), joined by ",".
QStringList unquotedCodes(const QString &list)
{
    QStringList codes;
    QString code;
    bool inside = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar ch = list.at(i);
        if (!inside) {
            inside = ch == u'\'';
        } else if (ch != u'\'') {
            code += ch;
        } else if (i + 1 < list.size() && list.at(i + 1) == u'\'') {
            code += ch;
            ++i;
        } else {
            inside = false;
            codes << code;
            code.clear();
        }
    }
    return codes;
}

// The several-locations dialog over the locations of one operation type, its results read once
// it has closed (it deletes itself).
std::optional<PickedLocations> locationsFromDialog(const QStringList &preset, const QString &operType)
{
    QStringList quoted;
    for (const QString &code : preset)
        quoted << LIB_Quote(code);
    auto *dialog = new frmMultiSelectLoca;
    dialog->strOperType = operType;
    dialog->strLocaList = quoted.join(u',');
    runDialog(*dialog);
    if (!g_bDialogOK)
        return std::nullopt;
    return PickedLocations{unquotedCodes(g_strLocaSelCodes), g_strLocaSelNames};
}

} // namespace

void registerReportDialogs()
{
    setAdhocTemplateSource(adhocTemplateFromDialog);
    setTypedLocationPicker(locationsFromDialog);
}

} // namespace reports
