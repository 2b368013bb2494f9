// libFuzzer target: a MARC record as the program reads it, from the record text that the
// database holds to what the windows and listings show: parsed, with its display items, its
// labelled field list and its linking fields, as CNMARC and as USMARC. The parse step itself
// is held to its promise on the raw bytes too: any bytes give an answer, and a record read is
// sound. Any input must be read within the limits of scripts/fuzz.

#include "marc/BMIsbn.h"
#include "marc/BMMarcField.h"
#include "marc/BMMarcIdxPara.h"
#include "marc/BMMarcItem.h"
#include "marc/BMMarcParse.h"
#include "platform/text/CodePage.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The configuration of the demo library: its display items, title fields and labelled fields.
void loadConfiguration()
{
    const QList<std::pair<QString, QString>> items = {
        {QStringLiteral("001"), QStringLiteral("001")},       {QStringLiteral("200a"), QStringLiteral("245a")},
        {QStringLiteral("200f,701a"), QStringLiteral("245c,100a")}, {QStringLiteral("205a"), QStringLiteral("250a")},
        {QStringLiteral("010a"), QStringLiteral("020a")},     {QStringLiteral("606a"), QStringLiteral("650a")},
        {QStringLiteral("225a"), QStringLiteral("490a")},     {QStringLiteral("690a"), QStringLiteral("082a")},
        {QStringLiteral("210c"), QStringLiteral("260b")},     {QStringLiteral("210a"), QStringLiteral("260a")},
        {QStringLiteral("210d"), QStringLiteral("260c")}};
    for (int typeId = 0; typeId <= 3; ++typeId) {
        QList<MarcIdxPara> rows(items.size() + 1);
        for (qsizetype i = 0; i < items.size(); ++i)
            rows[i + 1].marc_field = typeId % 2 == 0 ? items.at(i).first : items.at(i).second;
        g_arrMarcItemPara[size_t(typeId)] = rows;
    }
    g_nMarcIdxParaMax = qint16(items.size());
    g_arrTitleFieldsCN = {QStringLiteral("200a"), QStringLiteral("200e"), QStringLiteral("200h"),
                          QStringLiteral("200i"), QStringLiteral("225a"), QString()};
    g_arrTitleFieldsUS = {QStringLiteral("245a"), QStringLiteral("245b"), QStringLiteral("245n"), QString()};
    g_arrMarcInfoSpecs[0] = {{QStringLiteral("题名"), QStringLiteral("200{a:e/f;g.h,i}")},
                             {QStringLiteral("出版"), QStringLiteral("210{a:c,d}")},
                             {QStringLiteral("ISBN"), QStringLiteral("010{a(b:d}")},
                             {QStringLiteral("主题"), QStringLiteral("606{a-x-y-z}")},
                             {QStringLiteral("附注"), QStringLiteral("300a;")}};
    g_arrMarcInfoSpecs[1] = {{QStringLiteral("题名"), QStringLiteral("245{a:b/c}")},
                             {QStringLiteral("出版"), QStringLiteral("260{a:b,c}")},
                             {QStringLiteral("附注"), QStringLiteral("500a;")}};
    g_nMarcInfoCount = {qint16(g_arrMarcInfoSpecs[0].size()), qint16(g_arrMarcInfoSpecs[1].size())};
}

void checkSound(const MarcRecord &record)
{
    if (record.directory.size() != record.field_count + 1 || record.data.isEmpty()
        || record.data.back() != MARC_RECORD_TERMINATOR)
        std::abort();
    for (int i = 0; i < record.field_count; ++i) {
        const MarcDirEntry &entry = record.directory.at(i);
        if (entry.start < 0 || entry.length < 1 || entry.start + entry.length >= record.data.size()
            || record.data.at(entry.start + entry.length - 1) != MARC_FIELD_TERMINATOR)
            std::abort();
    }
}

// What the listings and the book window take from the record.
void readAsShown(MarcRecord record, const QString &type)
{
    record.marc_type = type;
    for (qint16 item = 0; item <= 13; ++item)
        (void)BM_GetMarcItem(record, item);
    (void)BM_ConvertIsbn(BM_GetMarcValue(record, QStringLiteral("010a,020a")));
    (void)BM_GetMarcValues(record, QStringLiteral("4001200a,4101200a,606a"));
    (void)BM_GetAllSubfields(record, QStringLiteral("701a"));
    BM_BuildMarcInfoList(record);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    loadConfiguration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QByteArrayView raw(reinterpret_cast<const char *>(bytes), qsizetype(size));
    MarcRecord parsed;
    if (BM_ParseMarcText(raw, parsed) == MarcParseError::None)
        checkSound(parsed);

    // the column's text, as the database gives it, back in the record's code page
    MarcRecord record;
    if (BM_ParseMarcText(platform::text::toGbk(QString::fromUtf8(raw)), record) != MarcParseError::None)
        return 0;
    checkSound(record);
    for (const QString &type : {QStringLiteral("C"), QStringLiteral("U")})
        readAsShown(record, type);
    return 0;
}
