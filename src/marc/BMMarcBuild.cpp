/*
 * Assembles a MARC record in a single pass over the fields, growing the directory and the data
 * side by side while a running offset links them. The leader comes last, because its two numbers
 * depend on the finished sizes. A size beyond the limits abandons the whole record instead of
 * shortening it.
 */
#include "marc/BMMarcBuild.h"

#include "marc/MarcDelimiters.h"
#include "platform/text/CodePage.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLeaderLength = 24;
constexpr qsizetype kMaxFieldBytes = 9999;
constexpr qsizetype kMaxRecordBytes = 99999;

// Pads but never shortens, so the fixed columns depend on the size limits being checked.
QString digits(qsizetype value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

} // namespace

MarcFieldValue BM_ControlField(const QString &tag, const QString &text)
{
    return {tag, text, {}};
}

MarcFieldValue BM_DataField(const QString &tag, const QString &indicators,
                            const QList<MarcSubfieldValue> &subfields)
{
    return {tag, indicators, subfields};
}

QString BM_FieldData(const MarcFieldValue &field)
{
    // Tags compare as text, so "009" is still a control field and "010" is not.
    if (field.tag < u"010"_s)
        return field.text;
    QString data;
    for (const MarcSubfieldValue &subfield : field.subfields) {
        if (!subfield.value.isEmpty())
            data += QChar(char16_t(MARC_SUBFIELD_DELIMITER)) + subfield.code + subfield.value;
    }
    return data.isEmpty() ? QString() : field.text.leftJustified(2, u' ', true) + data;
}

QString BM_BuildMarcText(const QString &leader, const QList<MarcFieldValue> &fields)
{
    QString directory;
    QString data;
    qsizetype offset = 0;
    for (const MarcFieldValue &field : fields) {
        const QString fieldData = BM_FieldData(field);
        if (fieldData.isEmpty())
            continue;
        // The directory length counts the field terminator as well, hence the 1.
        const qsizetype length = platform::text::gbkLength(fieldData) + 1;
        if (length > kMaxFieldBytes)
            return {};
        directory += field.tag.leftJustified(3, u' ', true) + digits(length, 4) + digits(offset, 5);
        data += fieldData + QChar(char16_t(MARC_FIELD_TERMINATOR));
        offset += length;
    }
    directory += QChar(char16_t(MARC_FIELD_TERMINATOR));
    data += QChar(char16_t(MARC_RECORD_TERMINATOR));

    // The directory is ASCII: its bytes are its characters.
    const qsizetype base = kLeaderLength + directory.size();
    const qsizetype total = base + offset + 1;
    if (total > kMaxRecordBytes)
        return {};
    const QString rest = leader.leftJustified(kLeaderLength, u' ', true);
    // A single field 001 with text "123" has length 4, a directory of 13 and base 37, so the total
    // is 42: the leader starts "00042" and holds "00037" at positions 12 to 16.
    return digits(total, 5) + rest.mid(5, 7) + digits(base, 5) + rest.mid(17) + directory + data;
}
