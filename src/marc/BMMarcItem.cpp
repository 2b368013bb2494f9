/*
 * Builds display texts from a record by applying the configured specs to its fields. Single items
 * come from a row of the display-item table of the record's type, except the title of types 0 and
 * 1, which is assembled from the title field lists. The labelled list walks the "MarcInfo.ini"
 * entries of the record's format and makes a line from each matching field. Look-ups share the
 * process-wide field cursor, so each walk here resets it first and must finish before another
 * starts.
 */
#include "marc/BMMarcItem.h"

#include "marc/BMMarcField.h"
#include "marc/BMMarcIdxPara.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QString rowFields(qint16 typeId, int row)
{
    const QList<MarcIdxPara> &rows = g_arrMarcItemPara[typeId];
    return row < rows.size() ? rows.at(row).marc_field : QString();
}

// Each value the spec yields, with the separator before it.
void appendAllValues(QString &out, const MarcRecord &record, const QString &spec, QChar separator)
{
    BM_ResetFieldPos();
    // Each call continues from where the last one stopped, and the empty result that ends the loop
    // also leaves the cursor reset.
    for (QString value = BM_GetSubfield(record, spec); !value.isEmpty(); value = BM_GetSubfield(record, spec))
        out += separator + value;
}

// Takes the subfields of the first 200 field in record order, then the other configured specs in
// list order. With 200a, 200e and 200f configured, a "Book", e "Part" and f "Li" give
// "Book:Part.Li".
QString cnTitleStatement(const MarcRecord &record)
{
    BM_ResetFieldPos();
    const QString field = BM_GetNextField(record, u"200"_s);
    QString out;
    const QStringList pieces = field.split(MARC_DELIMITER_CHAR);
    // Piece 0 is the text before the first delimiter, the indicators, and is skipped.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        if (piece.isEmpty() || !g_arrTitleFieldsCN.contains(u"200"_s + piece.at(0)))
            continue;
        const QChar code = piece.at(0);
        out += code == u'a' ? u' ' : code == u'e' ? u':' : code == u'i' ? u',' : u'.';
        out += piece.mid(1);
    }
    for (const QString &spec : std::as_const(g_arrTitleFieldsCN)) {
        if (!spec.isEmpty() && !spec.startsWith(u"200"_s))
            appendAllValues(out, record, spec, u'.');
    }
    // Every value was added with a separator before it, so the first character is dropped; an
    // empty text stays empty.
    return out.mid(1);
}

QString usTitleStatement(const MarcRecord &record)
{
    QString out;
    for (const QString &spec : std::as_const(g_arrTitleFieldsUS)) {
        if (!spec.isEmpty())
            appendAllValues(out, record, spec, u' ');
    }
    return out.mid(1);
}

// The separator written before a subfield's value in a line.
QString separatorFor(const QString &list, QChar code)
{
    // A "{" in the list means that each code has its own separator, the character before it: in
    // "{a:e(f" code e gets ":" and f gets "(". Without "{" the last character of the list serves
    // all codes, so "ae/" joins with "/".
    if (list.contains(u'{')) {
        const qsizetype at = list.indexOf(code);
        return at > 0 ? QString(list.at(at - 1)) : QString();
    }
    return list.right(1);
}

// Joins the listed subfields in record order. The list "{a:e(f" turns a "Book", e "Part" and f
// "Li" into "Book:Part(Li)".
QString infoLine(const QString &fieldText, const QString &list)
{
    QString line;
    bool first = true;
    for (const QString &piece : fieldText.mid(2).split(MARC_DELIMITER_CHAR)) {
        if (piece.isEmpty() || !list.contains(piece.at(0)))
            continue;
        QString value = piece.mid(1).trimmed();
        QString separator = separatorFor(list, piece.at(0));
        // An opening bracket encloses the value instead of separating it, so it also shows on the
        // first value, where other separators are dropped.
        if (separator == u"("_s) {
            value = u"("_s + value + u")"_s;
            separator.clear();
        } else if (separator == u"["_s) {
            value = u"["_s + value + u"]"_s;
            separator.clear();
        }
        line = first ? value : line + separator + value;
        first = false;
    }
    return line;
}

} // namespace

// Row numbers are positions in ascending group code, so adding a group in the middle shifts what
// the codes return. Some rows serve two codes: code 2 joins all values of row 4, code 13 gives
// only the first.
QString BM_GetMarcItem(const MarcRecord &record, qint16 itemCode)
{
    const qint16 t = BM_GetMarcTypeId(record);
    switch (itemCode) {
    case 0:
        if (t == 0)
            return cnTitleStatement(record);
        if (t == 1)
            return usTitleStatement(record);
        return BM_GetMarcValue(record, rowFields(t, 1));
    case 1: return BM_GetMarcValue(record, rowFields(t, 2));
    case 2: return BM_GetMarcValues(record, rowFields(t, 4));
    case 3: return BM_GetMarcValue(record, rowFields(t, 8));
    case 4: return BM_GetMarcValues(record, rowFields(t, 7));
    case 5: return BM_GetMarcValue(record, rowFields(t, 3));
    case 6: return BM_GetMarcValue(record, rowFields(t, 9));
    case 7: return BM_GetMarcValue(record, rowFields(t, 6));
    case 8: return BM_GetMarcValue(record, rowFields(t, 10));
    case 10: return BM_GetMarcValue(record, rowFields(t, 1));
    case 11: return BM_GetMarcValue(record, rowFields(t, 2));
    case 12: return BM_GetMarcValue(record, rowFields(t, 3));
    case 13: return BM_GetMarcValue(record, rowFields(t, 4));
    default: return QString();
    }
}

void BM_BuildMarcInfoList(const MarcRecord &record)
{
    // Set before the format check, so that an unknown type does not keep the lines of the previous
    // record.
    g_arrMarcInfoList = {MarcInfoLine()};
    const QString type = record.marc_type.text();
    const int format = type == u"C"_s ? 0 : type == u"U"_s ? 1 : -1;
    if (format < 0)
        return;
    QList<MarcInfoLine> lines;
    const QList<MarcInfoSpec> &entries = g_arrMarcInfoSpecs[format];
    for (qsizetype e = 0; e < entries.size() && e < g_nMarcInfoCount[format]; ++e) {
        const MarcInfoSpec &entry = entries.at(e);
        const QString tag = entry.spec.left(3);
        // The spec "200{a:e(f}" gives the tag "200" and the list "{a:e(f"; the closing character
        // is cut off. A bare tag leaves an empty list, which matches no subfield.
        const QString list = entry.spec.mid(3).chopped(entry.spec.size() > 3 ? 1 : 0);
        BM_ResetFieldPos();
        for (QString field = BM_GetNextField(record, tag); !field.isEmpty(); field = BM_GetNextField(record, tag)) {
            const QString line = infoLine(field, list);
            if (!line.isEmpty())
                lines.append({entry.label, line.trimmed()});
        }
    }
    if (!lines.isEmpty())
        g_arrMarcInfoList = std::move(lines);
}
