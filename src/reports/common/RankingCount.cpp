/*
 * Turns a typed or listed answer into the size of a ranking. askCount() shows the input box, lets
 * typedCount() judge the answer and translates a refusal into a message, while fillCountList() and
 * isCustomCount() agree on the entry that leads to it.
 */
#include "reports/common/RankingCount.h"

#include "core/LibMessage.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportDialogs.h"

#include <QComboBox>

#include <cfenv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace reports {

TypedCount typedCount(const QString &answer)
{
    const QString text = answer.trimmed();
    bool numeric = false;
    double value = text.toDouble(&numeric);
    if (!numeric)
        return {};
    // nearbyint() follows the current rounding mode, which is set here and stays set: "2.5" gives
    // 2, "3.5" gives 4 and "-7" gives 7.
    std::fesetround(FE_TONEAREST);
    value = std::fabs(std::nearbyint(value));
    // The length test refuses "10000"; the others catch short texts such as "9e99" or "inf" before
    // the cast to qint32.
    if (text.size() > 4 || !std::isfinite(value) || value > 32767)
        return {CountEntry::TooLarge, 0};
    return {CountEntry::Taken, qint32(value)};
}

std::optional<qint32> askCount(const QString &prompt, const QString &title)
{
    const TypedCount typed = typedCount(askInput(prompt, title).value_or(QString()));
    switch (typed.entry) {
    case CountEntry::Taken:
        return typed.count;
    case CountEntry::NotNumeric:
        LIB_MsgBox(u"E条件输入不正确！"_s);
        break;
    case CountEntry::TooLarge:
        LIB_MsgBox(u"E条件输入过大！"_s);
        break;
    }
    return std::nullopt;
}

void fillCountList(QComboBox &list, const QString &prefix)
{
    list.clear();
    for (int n = 10; n <= 100; n += 10)
        list.addItem(prefix + QString::number(n));
    list.addItem(QString::fromUtf16(kAdhocTemplate));
    list.setCurrentIndex(0);
}

bool isCustomCount(const QComboBox &list, int index)
{
    return list.itemText(index).trimmed() == kAdhocTemplate;
}

} // namespace reports
