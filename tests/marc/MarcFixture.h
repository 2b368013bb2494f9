#pragma once
// Records built by hand for the field tests: the fields in directory order, their data in
// code page 936 bytes as the reader leaves them.
#include "marc/MarcRecord.h"
#include "platform/text/CodePage.h"

#include <QList>
#include <QPair>

namespace ravstat::test {

// Field texts are written with "$" for the subfield delimiter.
inline MarcRecord marcRecord(const QString &type, const QList<QPair<QString, QString>> &fields)
{
    MarcRecord record;
    record.marc_rec_no = QStringLiteral("0000000001");
    record.marc_type = type;
    for (const auto &[tag, text] : fields) {
        QString field = text;
        field.replace(u'$', QChar(char16_t(MARC_SUBFIELD_DELIMITER)));
        const QByteArray bytes = platform::text::toGbk(field) + MARC_FIELD_TERMINATOR;
        record.directory.append({tag, qint32(record.data.size()), qint32(bytes.size())});
        record.data += bytes;
    }
    record.data += MARC_RECORD_TERMINATOR;
    record.field_count = qint16(fields.size());
    record.directory.append(MarcDirEntry());
    return record;
}

} // namespace ravstat::test
