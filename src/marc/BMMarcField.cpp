/*
 * Reads fields and subfields out of a parsed MARC record. Two process-wide positions,
 * g_nMarcFieldPos (from 0) and g_nSubfieldPos (from 1), remember where the last search stopped, so
 * repeated calls walk through repeated fields and subfields. They belong to no particular record
 * or tag, so a new search has to start with BM_ResetFieldPos. The value functions at the end do
 * this for each item of their list and build on the stepping functions.
 */
#include "marc/BMMarcField.h"

#include "platform/text/CodePage.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A directory entry that points outside the data (a record built by hand) has no text.
QString fieldText(const MarcRecord &record, qsizetype index)
{
    if (index < 0 || index >= record.directory.size())
        return QString();
    const MarcDirEntry &entry = record.directory.at(index);
    // The entry's length includes the field terminator, so length - 1 bytes are text and a length
    // of 1 gives an empty one. The sum is taken in qsizetype so that it cannot overflow a narrower
    // type.
    if (entry.start < 0 || entry.length < 1 || qsizetype(entry.start) + entry.length - 1 > record.data.size())
        return QString();
    // Cut before decoding, because start and length count bytes, not characters.
    return platform::text::fromGbk(QByteArrayView(record.data).sliced(entry.start, entry.length - 1));
}

// Searches from the current field position onwards. With movePast the next search starts behind
// the match; without it the position stays on the match, so that its further subfields can still
// be read.
QString findField(const MarcRecord &record, const QString &tag, bool movePast)
{
    const qint16 count = qMin<qint16>(record.field_count, qint16(record.directory.size()));
    for (qint16 i = qMax<qint16>(g_nMarcFieldPos, 0); i < count; ++i) {
        if (record.directory.at(i).tag.text() == tag) {
            g_nMarcFieldPos = movePast ? qint16(i + 1) : i;
            return fieldText(record, i);
        }
    }
    // Parks the position at the end: later searches find nothing until it is set back.
    g_nMarcFieldPos = record.field_count;
    return QString();
}

bool isControlTag(QStringView tag)
{
    return tag <= u"009";
}

// Eight characters with a tag from 401 to 499, such as "4611200a": field 461, embedded field
// "1200", subfield a.
bool isLinkingSpec(QStringView spec)
{
    return spec.size() == 8 && spec.first(3) > u"400" && spec.first(3) < u"500";
}

enum class Values { First, All };

// Tries the comma-separated items in order and returns the first non-empty value, so the order of
// the list is the order of preference. A three-character item yields the first such field as a
// whole, for both kinds of Values.
QString marcValue(const MarcRecord &record, const QString &specList, Values values)
{
    if (specList.trimmed().isEmpty())
        return QString();
    for (const QString &item : specList.split(u',')) {
        const QString spec = item.trimmed();
        // Each item searches from the start of the record, wherever the previous one stopped.
        BM_ResetFieldPos();
        QString value;
        if (spec.size() == 3) {
            const QString field = BM_GetNextField(record, spec);
            value = isControlTag(spec) ? field : BM_FieldToText(field);
        } else if (isLinkingSpec(spec) && BM_GetMarcTypeId(record) == 0) {
            value = BM_GetEmbeddedSubfield(record, spec);
        } else {
            value = values == Values::All ? BM_GetAllSubfields(record, spec) : BM_GetSubfield(record, spec);
        }
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

} // namespace

void BM_ResetFieldPos()
{
    g_nMarcFieldPos = 0;
    g_nSubfieldPos = 1;
}

QString BM_GetNextField(const MarcRecord &record, const QString &tag)
{
    return findField(record, tag, true);
}

QString BM_GetField(const MarcRecord &record, const QString &tag)
{
    return findField(record, tag, false);
}

// Continues from g_nSubfieldPos, which counts within the text passed in; successive calls
// therefore need the same text. With "|" as the delimiter, "|aX|aY" gives "X" and moves the
// position to 4, then gives "Y" and moves it past the end. When nothing is found the position
// stays.
QString BM_GetNextSubfield(const QString &fieldText, const QString &code)
{
    const qsizetype d = fieldText.indexOf(MARC_DELIMITER_CHAR + code, qMax<qsizetype>(g_nSubfieldPos - 1, 0));
    if (code.isEmpty() || d < 0)
        return QString();
    const qsizetype valueStart = d + 2; // from 0
    const qsizetype e = fieldText.indexOf(MARC_DELIMITER_CHAR, valueStart);
    if (e < 0) {
        g_nSubfieldPos = qint16(valueStart + 1 + 2);
        return fieldText.mid(valueStart);
    }
    g_nSubfieldPos = qint16(e + 1);
    return fieldText.mid(valueStart, e - valueStart);
}

// Finds the first such subfield without reading or moving the shared positions, so it can be used
// in the middle of a walk.
QString BM_GetSubfieldInField(const QString &fieldText, const QString &code)
{
    const qsizetype d = fieldText.indexOf(MARC_DELIMITER_CHAR + code);
    if (code.isEmpty() || d < 0)
        return QString();
    const qsizetype e = fieldText.indexOf(MARC_DELIMITER_CHAR, d + 2);
    return e < 0 ? fieldText.mid(d + 2) : fieldText.mid(d + 2, e - d - 2);
}

// Each call returns the next value of the subfield, going on to the next field with the same tag
// when the current one has no more. When the data fields run out, both positions return to the
// start, so an empty result ends a walk and the call after it begins again.
QString BM_GetSubfield(const MarcRecord &record, const QString &spec)
{
    const QString s = spec.trimmed();
    if (s.size() != 4)
        return QString();
    const QString tag = s.left(3);
    const QString code = s.right(1);
    for (;;) {
        QString field = BM_GetField(record, tag);
        // A control field has no subfields: its whole text is the value, and the field position
        // steps on so that the next call does not return it again.
        if (isControlTag(tag)) {
            g_nSubfieldPos = 1;
            ++g_nMarcFieldPos;
            return field;
        }
        field = field.mid(2);
        if (field.isEmpty()) {
            BM_ResetFieldPos();
            return QString();
        }
        const QString value = BM_GetNextSubfield(field, code);
        if (!value.isEmpty())
            return value;
        ++g_nMarcFieldPos;
        g_nSubfieldPos = 1;
    }
}

// Looks inside linking fields, where a subfield 1 carries the tag, indicators and subfields of
// another field. For "4611200a" the marker is the delimiter followed by "1200".
QString BM_GetEmbeddedSubfield(const MarcRecord &record, const QString &spec)
{
    if (spec.size() != 8)
        return QString();
    const QString marker = MARC_DELIMITER_CHAR + spec.mid(3, 4);
    for (;;) {
        const QString field = BM_GetField(record, spec.left(3)).mid(2);
        if (field.isEmpty()) {
            BM_ResetFieldPos();
            return QString();
        }
        const qsizetype d = field.indexOf(marker, qMax<qsizetype>(g_nSubfieldPos - 1, 0));
        if (d >= 0) {
            g_nSubfieldPos = qint16(d + 2); // the position after the delimiter
            const qsizetype next = field.indexOf(MARC_DELIMITER_CHAR + u"1"_s, d + 1);
            // The 5 skips the delimiter, the code 1 and the three-digit tag; the embedded field
            // runs up to the next subfield 1 or to the end.
            const QString embedded = next < 0 ? field.mid(d + 5) : field.mid(d + 5, next - d - 5);
            // An embedded 001 has no indicators or subfields, so it is returned whole.
            if (spec.mid(4, 3) == u"001"_s)
                return embedded;
            const QString value = BM_GetSubfieldInField(embedded.mid(2), spec.mid(7, 1));
            if (!value.isEmpty())
                return value;
        }
        ++g_nMarcFieldPos;
        g_nSubfieldPos = 1;
    }
}

// Drops the two indicators and puts a blank in place of each delimiter and code: "1 |aTitle|bMap"
// becomes "Title Map".
QString BM_FieldToText(const QString &fieldText)
{
    if (fieldText.isEmpty())
        return QString();
    const QString data = fieldText.mid(2);
    QString text;
    text.reserve(data.size());
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data.at(i) == MARC_DELIMITER_CHAR) {
            text += u' ';
            ++i; // the code
        } else {
            text += data.at(i);
        }
    }
    return text.trimmed();
}

QString BM_GetMarcValue(const MarcRecord &record, const QString &specList)
{
    return marcValue(record, specList, Values::First);
}

QString BM_GetMarcValues(const MarcRecord &record, const QString &specList)
{
    return marcValue(record, specList, Values::All);
}

QString BM_GetAllSubfields(const MarcRecord &record, const QString &spec)
{
    QStringList values;
    // Starts at the current positions and relies on BM_GetSubfield returning an empty text after
    // the last value.
    for (QString value = BM_GetSubfield(record, spec); !value.isEmpty(); value = BM_GetSubfield(record, spec))
        values.append(value);
    return values.join(u", "_s);
}
