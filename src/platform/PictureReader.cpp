/*
 * Decodes outside pictures through the session's process and keeps what came of them. read opens
 * the file through the gate, looks its identity up in m_pictures and passes only an unknown one to
 * decode, which charges the time and bytes to the reader and to the folder alike.
 * decodeOutsidePicture uses the same process for bytes already in memory, but keeps nothing and
 * leaves the counting of bytes to its caller.
 */
#include "platform/PictureReader.h"

#include "platform/PictureProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::chrono::milliseconds timeLeft(std::chrono::milliseconds budget, std::chrono::nanoseconds spent)
{
    // The cast drops fractions: 10 000 ms less 9 999.6 ms spent gives 0, which decode takes as
    // used up.
    return std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent);
}

} // namespace

std::optional<QImage> decodeOutsidePicture(const QByteArray &bytes, const PictureRule &rule, qint64 decodedBytesLeft,
                                           QString &refusal)
{
    // readRequest on the other side turns down more than this too; checked here, the bytes are not
    // sent at all.
    if (bytes.size() > picturebounds::FileBytes) {
        refusal = QStringLiteral("图片大于%1字节").arg(picturebounds::FileBytes);
        return std::nullopt;
    }
    DecodeOutcome outcome = sessionPictureProcess().decode(
        bytes, {rule.shownAt, rule.maxPixels, std::max<qint64>(decodedBytesLeft, 0)}, pictureprocess::PictureTime);
    if (!outcome.image)
        refusal = outcome.refusal;
    return std::move(outcome.image);
}

PictureReader::PictureReader(qint64 maxDecodedBytes)
    : PictureReader({maxDecodedBytes, picturebounds::ReaderTime}, {maxDecodedBytes, picturebounds::ReaderTime})
{
}

PictureReader::PictureReader(const PictureBudget &total, const PictureBudget &perFolder)
    : m_total(total), m_perFolder(perFolder)
{
}

void PictureReader::clear()
{
    m_pictures.clear();
    m_refusedFiles.clear();
    m_spentByFolder.clear();
    m_spent = {};
    m_decodes = 0;
    m_requests = 0;
}

void PictureReader::refuse(const QString &path, const QString &folder, const QString &reason)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    // A path that does not resolve has no canonical form, so the absolute one stands in. The
    // folder is part of the key because a file refused for one folder may be allowed for another.
    const QString key = (canonical.isEmpty() ? file.absoluteFilePath() : canonical) + u'\n' + folder;
    if (m_refusedFiles.contains(key))
        return;
    m_refusedFiles.insert(key);
    reportRefusedFile(path, reason);
}

QPixmap PictureReader::read(const QString &path, const PictureRule &rule)
{
    QString refusal;
    const int fd = openOutsideFile(path, {picturebounds::FileBytes, rule.folder}, refusal);
    if (fd < 0) {
        if (!refusal.isEmpty())
            refuse(path, rule.folder, refusal);
        return QPixmap();
    }
    struct stat status {};
    QFile file;
    // Status comes from the open descriptor, so it describes the very file that is read even if
    // the path is replaced meanwhile. Once open succeeds, the QFile closes the descriptor.
    if (::fstat(fd, &status) != 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QPixmap();
    }
    const Identity identity{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                            qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec), rule.shownAt};
    const auto known = m_pictures.constFind(identity);
    // A hit may be a null pixmap: a failed decode is neither tried nor reported again until clear.
    if (known != m_pictures.constEnd())
        return *known;
    // the size at the open, which the gate held to the bound
    const QByteArray bytes = file.read(qint64(status.st_size));
    file.close();
    const QPixmap picture = decode(path, bytes, rule);
    m_pictures.insert(identity, picture);
    return picture;
}

QPixmap PictureReader::decode(const QString &path, const QByteArray &bytes, const PictureRule &rule)
{
    // Cleaned, so that "a/b/" and "a/b" share one account. The reference holds only while nothing
    // is inserted into the hash.
    Spent &folder = m_spentByFolder[QDir::cleanPath(rule.folder)];
    const std::chrono::milliseconds time = std::min({timeLeft(m_total.time, m_spent.time),
                                                     timeLeft(m_perFolder.time, folder.time), pictureprocess::PictureTime});
    const qint64 bytesLeft = std::min(m_total.bytes - m_spent.bytes, m_perFolder.bytes - folder.bytes);
    if (time <= std::chrono::milliseconds(0)) {
        reportRefusedFile(path, QStringLiteral("解码图片的时间已用完"));
        return QPixmap();
    }
    // Under four bytes not even one pixel fits, so the process is not asked.
    if (bytesLeft < decodedBytesOf({1, 1})) {
        reportRefusedFile(path, pastBytesLeft(bytesLeft));
        return QPixmap();
    }
    ++m_requests;
    DecodeOutcome outcome = sessionPictureProcess().decode(bytes, {rule.shownAt, rule.maxPixels, bytesLeft}, time);
    // Charged before the result is looked at, so that failed decodes use up the budget too.
    m_spent.time += outcome.cpu;
    folder.time += outcome.cpu;
    if (!outcome.image) {
        reportRefusedFile(path, outcome.refusal);
        return QPixmap();
    }
    const qint64 decoded = decodedBytesOf(outcome.image->size());
    m_spent.bytes += decoded;
    folder.bytes += decoded;
    ++m_decodes;
    return QPixmap::fromImage(*std::move(outcome.image));
}

} // namespace platform
