/*
 * Serves the statistics windows with in-memory tables and small conversions. InitItemStatus has to
 * run before strGetItemStatusName and GetCodeIndex, which search the two tables it fills; the
 * location, document type and language look-ups rely on tables loaded elsewhere. The job kinds,
 * column letters and weekday names need no loading.
 */
#include "codes/basStatItems.h"

#include "codes/CodeTables.h"
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

int InitItemStatus()
{
    const QList<ItemStatusWord> &words = ItemStatusWords();
    // The copy does not check the target's size, so ItemStatusWords() must not return more than
    // the 23 entries the array holds.
    std::copy(words.cbegin(), words.cend(), g_arrItemStatus.begin());
    return LoadCodeTables({{&g_arrRedrTypeStat,
                            u" SELECT redr_type_code,redr_type_name,chk_validity_period,max_lend_qty,"
                            "max_debt_amt,max_preg_qty,max_preg_days"_s
                                + u"   FROM reader_type"_s}});
}

QString strGetItemStatusName(const QString &code)
{
    for (const ItemStatusWord &entry : g_arrItemStatus) {
        if (entry.code == code)
            return entry.name;
    }
    return u"未知"_s;
}

int GetJobKind(const QString &jobType)
{
    // The first digit decides before the table is consulted, so a code beginning with 3 or 5 gives
    // 6, that is 4 + 2 for titles and volumes, even if it is listed nowhere.
    if (jobType.startsWith(u'3') || jobType.startsWith(u'5'))
        return 6;
    struct Kind
    {
        int units;
        QStringList codes;
    };
    static const QList<Kind> kinds = {
        {4, {u"101"_s, u"102"_s, u"103"_s, u"104"_s, u"105"_s, u"201"_s, u"202"_s, u"203"_s, u"204"_s,
             u"205"_s, u"209"_s, u"211"_s, u"213"_s, u"214"_s, u"215"_s, u"216"_s, u"413"_s}},
        {2, {u"206"_s, u"207"_s, u"208"_s, u"401"_s, u"402"_s, u"403"_s, u"405"_s, u"422"_s, u"423"_s,
             u"424"_s, u"425"_s, u"426"_s}},
        {1, {u"406"_s}},
        {6, {u"108"_s, u"113"_s, u"114"_s, u"115"_s, u"117"_s, u"120"_s, u"210"_s, u"212"_s, u"404"_s}},
        {5, {u"407"_s, u"408"_s, u"409"_s, u"410"_s, u"411"_s, u"412"_s}},
        {7, {u"414"_s, u"415"_s, u"416"_s, u"417"_s, u"418"_s, u"419"_s, u"106"_s, u"107"_s, u"109"_s,
             u"110"_s, u"111"_s, u"112"_s, u"116"_s, u"118"_s, u"119"_s}},
    };
    for (const Kind &kind : kinds) {
        if (kind.codes.contains(jobType))
            return kind.units;
    }
    return -1;
}

QString strNextColumn(const QString &column, int step)
{
    // Column letters count in base 26 without a zero: A = 1, Z = 26, AA = 27.
    qint64 number = 0;
    // For "AZ" this gives 1 * 26 + 26 = 52; lower-case letters count like capitals.
    for (const QChar c : column)
        number = number * 26 + (c.toUpper().unicode() - u'A' + 1);
    number += step;
    QString letters;
    // Subtracting 1 before dividing makes up for the missing zero. With 53, 52 % 26 = 0 gives "A"
    // and 52 / 26 = 2 remains; then 1 % 26 gives "B", so the result is "BA". A number of zero or
    // less skips the loop and leaves the text empty.
    while (number > 0) {
        const qint64 digit = (number - 1) % 26;
        letters.prepend(QChar(char16_t(u'A' + digit)));
        number = (number - 1) / 26;
    }
    return letters;
}

QString strWeekDayName(int weekday)
{
    static const QStringList names = {u"日"_s, u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s};
    return weekday >= 1 && weekday <= 7 ? names.at(weekday - 1) : QString();
}

// The empty fallback lets a caller tell an unknown name from a found code.
QString strGetLocaCode(const QString &locationName) { return LookUpCode(g_arrLocationTbl, 1, 0, locationName, QString()); }
QString strGetDocTypeCode(const QString &docTypeName) { return LookUpCode(g_arrDocTypeTbl, 1, 0, docTypeName, QString()); }
QString strGetLangCode(const QString &langName) { return LookUpCode(g_arrLanguageTbl, 1, 0, langName, QString()); }

int GetCodeIndex(const QString &readerTypeCode)
{
    return FindCodeRecord(g_arrRedrTypeStat, 0, readerTypeCode);
}
