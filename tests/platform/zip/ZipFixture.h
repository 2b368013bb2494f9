#pragma once

// Zip archives written for a test: the entries a test names, with what they hold.

#include <QByteArray>
#include <QList>
#include <QString>

namespace ziptest {

struct ZipItem
{
    enum class Kind { File, Link, Encrypted, Zeros };
    // the stored bytes of the name: UTF-8 or GBK
    QByteArray name;
    QByteArray data = "x";
    Kind kind = Kind::File;
    // for Zeros: so many zero bytes, produced while the archive is written
    quint64 zeros = 0;
};

// Writes the archive; false when libzip refused one of the items.
bool writeZip(const QString &path, const QList<ZipItem> &items);

// Overwrites the decompressed size that both headers of the archive's only entry claim.
bool patchStoredSize(const QString &path, quint32 size);

} // namespace ziptest
