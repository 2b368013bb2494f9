/*
 * Opens an archive through libzip from a file descriptor, describes its entries and streams the
 * bytes of one entry out under a limit. A failed constructor leaves m_zip null and the reason in
 * m_error; entry and copyEntry need an open archive, so isOpen has to be asked first. The sizes in
 * a ZipEntry come from the archive's own records, whereas copyEntry counts what really comes out.
 */
#include "platform/zip/ZipArchive.h"

#include "platform/OutsideFile.h"
#include "platform/text/CodePage.h"

#include <QIODevice>

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::zip {

namespace {

QString libzipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied out before zip_error_fini, which frees the text the error object owns.
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// libzip hands the stored bytes back unchanged in strict mode only for ASCII names and for
// names flagged as UTF-8; any other name it would read as code page 437.
QString decodedName(::zip *archive, zip_uint64_t index)
{
    const char *raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    const char *strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (!raw)
        return QString();
    const QByteArray bytes(raw);
    if (strict && bytes == strict)
        return QString::fromUtf8(bytes);
    return platform::text::fromGbk(bytes);
}

} // namespace

ZipArchive::ZipArchive(const QString &path)
{
    // the package comes from outside: libzip is handed the gate's descriptor, never the path
    const int fd = openOutsideFile(path, {MaxArchiveBytes, {}}, m_error);
    if (fd < 0) {
        // A failure without a reason is taken as a missing file; one with a reason is a refusal
        // and is reported as well.
        if (m_error.isEmpty())
            m_error = libzipError(ZIP_ER_NOENT);
        else
            reportRefusedFile(path, m_error);
        return;
    }
    int code = 0;
    // On success libzip takes the descriptor over, and it must not be closed here; on failure it
    // still belongs to this constructor, hence the close below. ZIP_CHECKCONS makes an archive
    // with inconsistent records fail to open.
    m_zip = zip_fdopen(fd, ZIP_CHECKCONS, &code);
    if (!m_zip) {
        ::close(fd);
        m_error = libzipError(code);
    }
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

qint64 ZipArchive::entryCount() const
{
    return m_zip ? qint64(zip_get_num_entries(m_zip, 0)) : 0;
}

ZipEntry ZipArchive::entry(qint64 index) const
{
    ZipEntry entry;
    const auto i = zip_uint64_t(index);
    entry.name = decodedName(m_zip, i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, i, ZIP_FL_UNCHANGED, &stat) == 0) {
        // Only fields flagged in stat.valid hold a value, so the others count as 0.
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD)
            && stat.encryption_method != ZIP_EM_NONE;
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Unix archivers keep the file mode in the upper 16 bits: 0xA1FF0000 gives the type 0xA000,
    // which is S_IFLNK.
    if (zip_file_get_external_attributes(m_zip, i, 0, &system, &attributes) == 0
        && system == ZIP_OPSYS_UNIX)
        entry.symbolicLink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
    return entry;
}

ZipArchive::CopyResult ZipArchive::copyEntry(qint64 index, QIODevice &out, quint64 maxBytes)
{
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        m_error = QString::fromLocal8Bit(zip_strerror(m_zip));
        return CopyResult::Failed;
    }
    char buffer[64 * 1024];
    quint64 written = 0;
    CopyResult result = CopyResult::Done;
    for (;;) {
        const zip_int64_t read = zip_fread(file, buffer, sizeof buffer);
        if (read < 0) {
            m_error = QString::fromLocal8Bit(zip_file_strerror(file));
            result = CopyResult::Failed;
            break;
        }
        if (read == 0)
            break;
        written += quint64(read);
        // Tested before the write, so out never gets more than maxBytes: with a limit of 100000, a
        // second full block brings the count to 131072 and is not written.
        if (written > maxBytes) {
            result = CopyResult::TooLarge;
            break;
        }
        if (out.write(buffer, read) != read) {
            m_error = out.errorString();
            result = CopyResult::Failed;
            break;
        }
    }
    zip_fclose(file);
    return result;
}

} // namespace platform::zip
