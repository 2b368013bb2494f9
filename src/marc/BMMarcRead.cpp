#include "marc/BMMarcRead.h"

#include "core/LibError.h"
#include "core/LibMarcSelect.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "marc/BMMarcParse.h"
#include "platform/db/Database.h"
#include "platform/text/CodePage.h"

using namespace Qt::StringLiterals;

namespace {

// Narrow storage: the pieces as ordinary text, a null piece contributing nothing.
bool readNarrowText(const QString &quotedNo, QString &text)
{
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
    for (QStringView name : {u"MARC01", u"MARC02", u"MARC03"}) {
        for (int f = 0; f < dynaset->fieldCount(); ++f) {
            if (dynaset->field(f).name.compare(name, Qt::CaseInsensitive) == 0)
                pieces.append(f);
        }
    }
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

} // namespace

MarcRecord BM_ReadMarc(const QString &marcRecNo)
{
    const QString quotedNo = LIB_Quote(marcRecNo);
    g_strSQL = u" SELECT marc_type, doc_type_code, lang_code, country_code, marc_use_flag, "
               u"cata_oper, cata_date ,create_oper,create_date,opac_flag,catalog_level "_s
        + u" FROM marc WHERE marc_rec_no="_s + quotedNo;
    QueryResult header;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, header));
    if (g_nRetCode == -1)
        return MarcRecord();

    QString text;
    const bool wide = g_bWideMarc;
    if (!(wide ? readWideText(quotedNo, text) : readNarrowText(quotedNo, text))) {
        g_nRetCode = -1;
        return numberOnly(marcRecNo);
    }
    if (!wide && (text.isEmpty() || text == QLatin1Char(MARC_RECORD_TERMINATOR)))
        return MarcRecord();

    MarcRecord record = numberOnly(marcRecNo);
    if (BM_ParseMarcText(platform::text::toGbk(text), record) != MarcParseError::None)
        return numberOnly(marcRecNo);
    record.marc_type = header.text(0, 2);
    record.doc_type_code = header.text(1, 2);
    record.lang_code = header.text(2, 2);
    record.country_code = header.text(3, 2);
    record.marc_use_flag = header.text(4, 2);
    record.cata_oper = header.text(5, 2);
    record.cata_date = header.text(6, 2);
    record.create_oper = header.text(7, 2);
    record.create_date = header.text(8, 2);
    record.opac_flag = header.text(9, 2);
    record.catalog_level = header.text(10, 2);
    return record;
}
