/*
 * Builds the class set and the range set of an ad-hoc template in memory. A first pass over the
 * rows numbers the distinct names, and only then are the sets created, because their record counts
 * must be known beforehand.
 */
#include "templates/TmpTemplate.h"

#include "codes/basCodeFunc.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int TextFieldType = 10;

QueryResult textSet(const QStringList &fieldNames, int recordCount)
{
    QueryResult set(recordCount, int(fieldNames.size()));
    for (int f = 0; f < fieldNames.size(); ++f)
        set.setField(f, fieldNames.at(f), TextFieldType);
    return set;
}

} // namespace

QString ClassCodeText(qint64 number)
{
    return u"%1"_s.arg(number, 2, 10, QLatin1Char('0'));
}

TmpTemplateSets TmpTemplateSetsOf(const QList<TmpTemplateRow> &rows)
{
    QStringList names;
    QList<int> classOfRow;
    for (const TmpTemplateRow &row : rows) {
        // Rows named X, Y, X give the class numbers 1, 2, 1, so the range records carry the codes
        // 01, 02, 01 and the class set has two records.
        qsizetype k = names.indexOf(row.name);
        if (k < 0) {
            k = names.size();
            names.append(row.name);
        }
        classOfRow.append(int(k) + 1);
    }

    TmpTemplateSets sets{textSet({u"SUB_STAT_CODE"_s, u"SUB_STAT_NAME"_s}, int(names.size())),
                         textSet({u"SUB_STAT_CODE"_s, u"CLS_ID"_s, u"COMP_CLS"_s}, int(rows.size()))};
    for (int k = 0; k < names.size(); ++k) {
        // k counts from 0 here, while codes start at 01 and records at row 2.
        sets.classes.setCell(0, k + 2, ClassCodeText(k + 1));
        sets.classes.setCell(1, k + 2, names.at(k));
    }
    for (int r = 0; r < rows.size(); ++r) {
        sets.ranges.setCell(0, r + 2, ClassCodeText(classOfRow.at(r)));
        sets.ranges.setCell(1, r + 2, strGetClsId(rows.at(r).scheme));
        sets.ranges.setCell(2, r + 2, rows.at(r).ranges);
    }
    return sets;
}
