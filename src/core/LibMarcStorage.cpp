/*
 * Finds out whether the MARC text is stored wide, and decodes the dump text through which wide
 * columns are read.
 */
#include "core/LibMarcStorage.h"

#include "core/LibQuery.h"
#include "core/LibSession.h"

#include <QStringTokenizer>

std::optional<bool> BM_IsWideMarcColumn()
{
    g_strSQL = QStringLiteral("select marc03 from marc_data where rownum=1");
    // Run by the connect routine once the database is open.
    std::unique_ptr<platform::db::Dynaset> dynaset = g_oraDatabase->createDynaset(g_strSQL, 0);
    if (!dynaset || dynaset->fieldCount() < 1)
        return std::nullopt;
    // The defined width of the column decides, not the length of the value read, so a short first
    // record does not matter.
    const bool wide = dynaset->field(0).definedSize > 2000;
    dynaset->close();
    return wide;
}

qint16 BM_GetIdxContMaxLen()
{
    return 60;
}

QString BM_DumpToBytes(const QString &dump)
{
    if (dump.isEmpty() || dump == u"NULL")
        return QString();
    // Without a colon indexOf gives -1, and the whole text is taken as the list.
    const qsizetype colon = dump.indexOf(u':');
    const QStringView list = QStringView(dump).sliced(colon + 1).trimmed();
    QString text;
    char16_t high = 0;
    bool haveHigh = false;
    for (QStringView piece : QStringTokenizer(list, u',')) {
        bool ok = false;
        const uint byte = piece.trimmed().toUInt(&ok, 16);
        if (!ok || byte > 0xFF)
            continue;
        // "Typ=1 Len=4: 4e,2d,0,41" gives U+4E2D and U+0041. A skipped piece leaves haveHigh as it
        // was, so the next valid byte completes the pair.
        if (haveHigh)
            text.append(QChar(char16_t(high << 8 | byte)));
        else
            high = char16_t(byte);
        haveHigh = !haveHigh;
    }
    // A last byte without a partner becomes the high half: a lone 41 gives U+4100.
    if (haveHigh)
        text.append(QChar(char16_t(high << 8)));
    return text;
}
