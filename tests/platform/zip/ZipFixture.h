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

// The items of a package whose entries are small packed and large unpacked: the description
// and, in its folder, count entries of 1 MiB of zeros each (at the bound one entry may reach
// without its own ratio being looked at).
inline QList<ZipItem> zerosBesideDescription(const QByteArray &description, const QByteArray &text, int count)
{
    QList<ZipItem> items{{description, text}};
    const QByteArray folder = description.left(description.lastIndexOf('/') + 1);
    for (int i = 0; i < count; ++i)
        items.append({folder + "zeros" + QByteArray::number(i) + ".bin", {}, ZipItem::Kind::Zeros, 1u << 20});
    return items;
}

// Writes the archive; false when libzip refused one of the items.
bool writeZip(const QString &path, const QList<ZipItem> &items);

// Overwrites the decompressed size that both headers of the archive's only entry claim.
bool patchStoredSize(const QString &path, quint32 size);

} // namespace ziptest
