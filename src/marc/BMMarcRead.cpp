/*
 * Reads MARC records from the database, one at a time or in batches, and hands their text to the
 * parser. The header columns come from one select and the text pieces from a second; the pieces
 * are joined in serial order, converted to code page 936 and parsed, and the header fields are
 * added only when that succeeds. The storage mode g_bWideMarc decides how the text is fetched.
 * Failures show in the result: an empty record when the header select fails, a record with only
 * its number when the text cannot be read or parsed.
 */
#include "marc/BMMarcRead.h"

#include "core/LibError.h"
#include "core/LibMarcSelect.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "marc/BMMarcParse.h"
#include "platform/db/Database.h"
#include "platform/text/CodePage.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Narrow storage: the pieces as ordinary text, a null piece contributing nothing.
bool readNarrowText(const QString &quotedNo, QString &text)
{
    // The pieces are joined as they arrive, so the order by data_serial is what keeps the text
    // whole.
    g_strSQL = u"SELECT * FROM marc_data WHERE marc_rec_no="_s + quotedNo
        + u" ORDER BY data_serial"_s;
    // The header select has run, so the session is open.
    std::unique_ptr<platform::db::Dynaset> dynaset = g_oraDatabase->createDynaset(g_strSQL, 0);
    if (!dynaset) {
        LIB_SetError(ERR_CLASS_SELECT, LIB_GetOraErrNo(), g_oraDatabase->lastServerErrText(),
                     u"BM_ReadMarc"_s);
        return false;
    }
    QList<int> pieces;
    // Looking up the names in this order joins MARC01, MARC02, MARC03 correctly whatever column
    // order "SELECT *" yields.
    for (QStringView name : {u"MARC01", u"MARC02", u"MARC03"}) {
        for (int f = 0; f < dynaset->fieldCount(); ++f) {
            if (dynaset->field(f).name.compare(name, Qt::CaseInsensitive) == 0)
                pieces.append(f);
        }
    }
    // A dynaset counts its records from 0, while a QueryResult has its first record at row 2.
    for (int r = 0; r < dynaset->recordCount(); ++r) {
        for (int f : std::as_const(pieces)) {
            const QVariant &piece = dynaset->at(f, r);
            if (!piece.isNull())
                text.append(piece.toString());
        }
    }
    dynaset->close();
    return true;
}

// Wide storage: every column in four dumped pieces of 500, 500, 500 and the rest.
bool readWideText(const QString &quotedNo, QString &text)
{
    // Three columns of four pieces make twelve result fields per row, already in text order, so
    // the loop below can append them from left to right.
    QString columns;
    for (QStringView column : {u"marc01", u"marc02", u"marc03"}) {
        columns += u"dump(substr("_s + column + u",1,500),16),dump(substr("_s + column
            + u",501,500),16),dump(substr("_s + column + u",1001,500),16),dump(substr("_s
            + column + u",1501),16)"_s;
        if (column != u"marc03")
            columns += u',';
    }
    g_strSQL = u"SELECT "_s + columns + u" FROM marc_data WHERE marc_rec_no="_s + quotedNo
        + u" ORDER BY data_serial"_s;
    QueryResult rows;
    g_nRetCode = qint16(LIB_DB_SelectDump(g_strSQL, rows));
    // Any code other than 0 counts as failure here, while the header selects test for -1 only.
    if (g_nRetCode != 0)
        return false;
    for (int row = 2; row < rows.recordCount() + 2; ++row) {
        for (int f = 0; f < rows.fieldCount(); ++f)
            text += rows.text(f, row);
    }
    return true;
}

MarcRecord numberOnly(const QString &marcRecNo)
{
    MarcRecord record;
    record.marc_rec_no = marcRecNo;
    return record;
}

// The header columns BM_ReadMarc reads, in the order of the record's fields below.
const QString kHeaderColumns = u"marc_type, doc_type_code, lang_code, country_code, marc_use_flag, "
                               u"cata_oper, cata_date ,create_oper,create_date,opac_flag,catalog_level "_s;

// The record of a text and its header fields (in kHeaderColumns order); a narrow record
// without text is an empty record.
MarcRecord parsedRecord(const QString &marcRecNo, const QString &text, bool narrow,
                        const std::function<QString(int)> &header)
{
    // Only narrow storage ends here. An empty wide text goes on to the parser, which rejects it as
    // truncated, and so yields a record with its number.
    if (narrow && (text.isEmpty() || text == QLatin1Char(MARC_RECORD_TERMINATOR)))
        return MarcRecord();
    MarcRecord record = numberOnly(marcRecNo);
    // The directory's lengths and starts count bytes of code page 936, so the text must be
    // converted before it is parsed.
    if (BM_ParseMarcText(platform::text::toGbk(text), record) != MarcParseError::None)
        return numberOnly(marcRecNo);
    record.marc_type = header(0);
    record.doc_type_code = header(1);
    record.lang_code = header(2);
    record.country_code = header(3);
    record.marc_use_flag = header(4);
    record.cata_oper = header(5);
    record.cata_date = header(6);
    record.create_oper = header(7);
    record.create_date = header(8);
    record.opac_flag = header(9);
    record.catalog_level = header(10);
    return record;
}

} // namespace

// The header select comes first because the narrow text read relies on the session it opened. Its
// failure gives a record without even the number.
MarcRecord BM_ReadMarc(const QString &marcRecNo)
{
    const QString quotedNo = LIB_Quote(marcRecNo);
    g_strSQL = u" SELECT "_s + kHeaderColumns + u" FROM marc WHERE marc_rec_no="_s + quotedNo;
    QueryResult header;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, header));
    if (g_nRetCode == -1)
        return MarcRecord();

    QString text;
    // One copy of the mode serves both the choice of reader and the rule for empty text in
    // parsedRecord, so the two agree.
    const bool wide = g_bWideMarc;
    if (!(wide ? readWideText(quotedNo, text) : readNarrowText(quotedNo, text))) {
        // Both readers report failure as false; the code is set here because the narrow one does
        // not set it.
        g_nRetCode = -1;
        return numberOnly(marcRecNo);
    }
    return parsedRecord(marcRecNo, text, !wide, [&header](int field) { return header.text(field, 2); });
}

// Gives each requested number exactly one entry, also when nothing was found for it; duplicates
// are read once. Wide storage falls back to single reads, narrow storage needs two selects per
// chunk.
QHash<QString, MarcRecord> BM_ReadMarcs(const QStringList &marcRecNos)
{
    QHash<QString, MarcRecord> records;
    QStringList numbers = marcRecNos;
    numbers.removeDuplicates();
    if (g_bWideMarc) {
        for (const QString &number : std::as_const(numbers))
            records.insert(number, BM_ReadMarc(number));
        return records;
    }
    // Oracle accepts at most 1000 expressions in an IN list. 1200 numbers are read as chunks of
    // 500, 500 and 200.
    constexpr qsizetype kChunk = 500;
    for (qsizetype first = 0; first < numbers.size(); first += kChunk) {
        QStringList quoted;
        for (const QString &number : numbers.mid(first, kChunk))
            quoted << LIB_Quote(number);
        const QString list = quoted.join(u',');
        g_strSQL = u" SELECT marc_rec_no, "_s + kHeaderColumns + u" FROM marc WHERE marc_rec_no IN ("_s + list + u")"_s;
        QueryResult header;
        g_nRetCode = qint16(LIB_DB_Select(g_strSQL, header));
        // A failed chunk still gets its entries, the same empty records a single read would
        // return, and the next chunk is tried.
        if (g_nRetCode == -1) {
            for (const QString &number : numbers.mid(first, kChunk))
                records.insert(number, MarcRecord());
            continue;
        }
        // The select has no ORDER BY, so rows are found by number and not by their place in the
        // list.
        QHash<QString, int> headerRow;
        for (int r = 2; r < header.recordCount() + 2; ++r)
            headerRow.insert(header.text(0, r), r);

        // the pieces as ordinary text, a null piece contributing nothing
        g_strSQL = u"SELECT marc_rec_no, marc01, marc02, marc03 FROM marc_data WHERE marc_rec_no IN ("_s + list
            + u") ORDER BY marc_rec_no, data_serial"_s;
        std::unique_ptr<platform::db::Dynaset> dynaset = g_oraDatabase->createDynaset(g_strSQL, 0);
        if (!dynaset) {
            LIB_SetError(ERR_CLASS_SELECT, LIB_GetOraErrNo(), g_oraDatabase->lastServerErrText(), u"BM_ReadMarc"_s);
            g_nRetCode = -1;
            for (const QString &number : numbers.mid(first, kChunk))
                records.insert(number, numberOnly(number));
            continue;
        }
        QHash<QString, QString> texts;
        for (int r = 0; r < dynaset->recordCount(); ++r) {
            // The first row of a number creates an empty text, and its later rows append to it in
            // data_serial order.
            QString &text = texts[dynaset->at(0, r).toString()];
            for (int f = 1; f <= 3; ++f) {
                const QVariant &piece = dynaset->at(f, r);
                if (!piece.isNull())
                    text.append(piece.toString());
            }
        }
        dynaset->close();
        for (const QString &number : numbers.mid(first, kChunk)) {
            // A number without a header row gets -1 and empty header fields, but its text is still
            // parsed. A number without text becomes an empty record.
            const int row = headerRow.value(number, -1);
            records.insert(number, parsedRecord(number, texts.value(number), true, [&header, row](int field) {
                               // Column 0 holds marc_rec_no here, so header field 0, the
                               // marc_type, is in column 1.
                               return row < 0 ? QString() : header.text(field + 1, row);
                           }));
        }
    }
    return records;
}
