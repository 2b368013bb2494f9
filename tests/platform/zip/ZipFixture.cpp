/*
 * Builds the zip archives for the tests with libzip. writeZip opens an empty archive and hands
 * each item to addItem, which attaches a data source and sets what the item's kind needs; the data
 * are fetched and packed only when the archive is closed. patchStoredSize works afterwards on the
 * finished file, changing the bytes of its headers directly.
 */
#include "ZipFixture.h"

#include <QFile>
#include <QtEndian>

#include <zip.h>

#include <sys/stat.h>

#include <cstring>

namespace ziptest {

namespace {

// The state of one source of zeros. It is allocated for each item, belongs to libzip with the
// source, and is deleted when libzip sends the free command.
struct ZeroStream
{
    quint64 size = 0;
    quint64 offset = 0;
};

zip_int64_t zeroSource(void *state, void *data, zip_uint64_t length, zip_source_cmd_t cmd)
{
    auto *stream = static_cast<ZeroStream *>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // Starts over at each opening, so the source gives its full length again if it is read
        // more than once.
        stream->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Never more than what is left. At the end this gives 0, which libzip takes as the end of
        // the data.
        const quint64 n = std::min<quint64>(length, stream->size - stream->offset);
        std::memset(data, 0, n);
        stream->offset += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        // The size is the only field filled in, and the valid mask has to say so or libzip ignores
        // it.
        stat->size = stream->size;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
        delete stream;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                              ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default:
        return -1;
    }
}

zip_uint16_t supportedEncryption()
{
    // The stronger method comes first; the 1 asks whether libzip can encrypt with it, not merely
    // decrypt.
    for (zip_uint16_t method : {zip_uint16_t(ZIP_EM_AES_256), zip_uint16_t(ZIP_EM_TRAD_PKWARE)}) {
        if (zip_encryption_method_supported(method, 1))
            return method;
    }
    return ZIP_EM_NONE;
}

bool addItem(zip_t *archive, const ZipItem &item)
{
    // A name ending in a slash becomes a folder entry, and the item's data and kind are not looked
    // at.
    if (item.name.endsWith('/'))
        return zip_dir_add(archive, item.name.constData(), ZIP_FL_ENC_GUESS) >= 0;
    zip_source_t *source = nullptr;
    if (item.kind == ZipItem::Kind::Zeros) {
        source = zip_source_function(archive, zeroSource, new ZeroStream{item.zeros, 0});
    } else {
        // libzip frees the copy with the archive
        void *copy = std::malloc(size_t(item.data.size()));
        std::memcpy(copy, item.data.constData(), size_t(item.data.size()));
        source = zip_source_buffer(archive, copy, zip_uint64_t(item.data.size()), 1);
    }
    if (!source)
        return false;
    const zip_int64_t index =
        zip_file_add(archive, item.name.constData(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        // The archive takes the source over only when the adding succeeds; until then it has to be
        // freed here.
        zip_source_free(source);
        return false;
    }
    const auto i = zip_uint64_t(index);
    switch (item.kind) {
    case ZipItem::Kind::File:
        return true;
    case ZipItem::Kind::Zeros:
        // The fastest level is enough, as zeros shrink to very little at any level.
        return zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 1) == 0;
    case ZipItem::Kind::Link:
        // For entries made on Unix the file mode sits in the upper 16 bits of the attributes. The
        // item's data are then the target of the link.
        return zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX,
                                                zip_uint32_t(S_IFLNK | 0777) << 16)
            == 0;
    case ZipItem::Kind::Encrypted:
        // Fails when libzip has no method to encrypt with, which the test of packages uses to skip
        // that row.
        return supportedEncryption() != ZIP_EM_NONE
            && zip_file_set_encryption(archive, i, supportedEncryption(), "secret") == 0;
    }
    return false;
}

} // namespace

bool writeZip(const QString &path, const QList<ZipItem> &items)
{
    int error = 0;
    // An archive of the same name is replaced, not added to.
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipItem &item : items) {
        if (!addItem(archive, item)) {
            // Throws the whole archive away unwritten, so a refused item leaves no half archive.
            zip_discard(archive);
            return false;
        }
    }
    // The items are packed and written here, so errors in their data appear only now.
    return zip_close(archive) == 0;
}

bool patchStoredSize(const QString &path, quint32 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // Each search takes the first match of the signature of a local or a central header, which are
    // the right places in an archive with one entry.
    const qsizetype local = bytes.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    if (local < 0 || central < 0)
        return false;
    // The unpacked size is at byte 22 of a local header and at byte 24 of a central one. Both are
    // set, so the two headers still agree with each other.
    qToLittleEndian(size, bytes.data() + local + 22);
    qToLittleEndian(size, bytes.data() + central + 24);
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

} // namespace ziptest
