/*
 * Maps a record's type character to a numeric id.
 */
#include "marc/MarcRecord.h"

qint16 BM_GetMarcTypeId(const MarcRecord &record)
{
    // FixedText<1> holds one character even when blank, so at(0) is valid.
    const QChar type = record.marc_type.text().at(0);
    if (type == u'U')
        return 1;
    if (type == u'c')
        return 2;
    if (type == u'u')
        return 3;
    return 0;
}
