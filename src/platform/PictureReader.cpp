#include "platform/PictureReader.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace platform {

namespace {

// The formats a picture from outside is read in: those of pictures in pages and folders. Any
// other decoder that Qt has (vector pictures, the rarer bitmaps) is not offered to a file.
bool readableFormat(const QByteArray &format)
{
    for (const char *known : {"png", "jpeg", "gif", "bmp", "ico"})
        if (format == known)
            return true;
    return false;
}

constexpr quint8 Marker = 0xFF;
constexpr quint8 StartOfImage = 0xD8;
constexpr quint8 EndOfImage = 0xD9;
constexpr quint8 StartOfScan = 0xDA;

// markers that stand alone, without a length: restarts, the start of an image and TEM
bool standsAlone(quint8 code)
{
    return (code >= 0xD0 && code <= StartOfImage) || code == 0x01;
}

// four bytes a pixel, as a picture is held to be shown
qint64 decodedBytesOf(const QSize &size)
{
    return qint64(size.width()) * size.height() * 4;
}

} // namespace

std::optional<int> jpegScanCount(QByteArrayView bytes, int limit)
{
    const auto at = [bytes](qsizetype i) { return quint8(bytes[i]); };
    const qsizetype end = bytes.size();
    if (end < 2 || at(0) != Marker || at(1) != StartOfImage)
        return std::nullopt;
    int scans = 0;
    qsizetype pos = 2;
    while (pos < end && scans <= limit) {
        // a decoder passes over stray bytes and fill bytes before a marker
        while (pos < end && at(pos) != Marker)
            ++pos;
        while (pos < end && at(pos) == Marker)
            ++pos;
        if (pos >= end)
            break;
        const quint8 code = at(pos++);
        if (code == EndOfImage)
            break;
        if (standsAlone(code))
            continue;
        if (pos + 2 > end)
            break;
        const qsizetype length = (qsizetype(at(pos)) << 8) | at(pos + 1);
        if (length < 2)
            break;
        pos += length;
        if (code != StartOfScan)
            continue;
        ++scans;
        // The entropy-coded data runs up to a marker that is neither a stuffed zero byte nor a
        // restart marker; fill bytes may stand before either.
        while (pos < end) {
            if (at(pos) != Marker) {
                ++pos;
                continue;
            }
            qsizetype next = pos + 1;
            while (next < end && at(next) == Marker)
                ++next;
            if (next < end && (at(next) == 0x00 || (at(next) >= 0xD0 && at(next) <= 0xD7))) {
                pos = next + 1;
                continue;
            }
            pos = next - 1;
            break;
        }
    }
    return scans;
}

PictureReader::PictureReader(qint64 maxDecodedBytes)
    : m_maxDecodedBytes(maxDecodedBytes)
{
}

void PictureReader::clear()
{
    m_pictures.clear();
    m_decodedBytes = 0;
    m_decodes = 0;
}

QPixmap PictureReader::read(const QString &path, const PictureRule &rule)
{
    // a file replaced since it was read is read again
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    const QString key = canonical + u'|' + QString::number(file.size()) + u'|'
        + QString::number(file.lastModified().toMSecsSinceEpoch()) + u'|'
        + QString::number(rule.shownAt.width()) + u'x' + QString::number(rule.shownAt.height());
    if (!canonical.isEmpty()) {
        const auto known = m_pictures.constFind(key);
        if (known != m_pictures.constEnd())
            return *known;
    }
    QPixmap picture;
    if (const std::optional<QByteArray> bytes = readOutsideFile(path, {picturebounds::FileBytes, rule.folder})) {
        QString refusal;
        if (std::optional<QImage> image = decodeOutsidePicture(*bytes, rule, m_maxDecodedBytes - m_decodedBytes, refusal)) {
            ++m_decodes;
            m_decodedBytes += decodedBytesOf(image->size());
            picture = QPixmap::fromImage(*std::move(image));
        } else {
            reportRefusedFile(path, refusal);
        }
    }
    if (!canonical.isEmpty())
        m_pictures.insert(key, picture);
    return picture;
}

std::optional<QImage> decodeOutsidePicture(const QByteArray &bytes, const PictureRule &rule, qint64 decodedBytesLeft,
                                           QString &refusal)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (!readableFormat(format)) {
        refusal = QStringLiteral("不是可读的图片");
        return std::nullopt;
    }
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        refusal = QStringLiteral("读不出图片的大小");
        return std::nullopt;
    }
    if (qint64(size.width()) * size.height() > rule.maxPixels) {
        refusal = QStringLiteral("图片有%1×%2像素，多于%3像素").arg(size.width()).arg(size.height()).arg(rule.maxPixels);
        return std::nullopt;
    }
    if (format == "jpeg") {
        const std::optional<int> scans = jpegScanCount(bytes, picturebounds::JpegScans);
        if (scans && *scans > picturebounds::JpegScans) {
            refusal = QStringLiteral("JPEG 图片的扫描多于%1次").arg(picturebounds::JpegScans);
            return std::nullopt;
        }
    }
    QSize decoded = size;
    if (!rule.shownAt.isEmpty() && (size.width() > rule.shownAt.width() || size.height() > rule.shownAt.height())) {
        decoded = size.scaled(rule.shownAt, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        reader.setScaledSize(decoded);
    }
    if (decodedBytesOf(decoded) > decodedBytesLeft) {
        refusal = QStringLiteral("图片解码后超过余下的%1字节").arg(std::max<qint64>(decodedBytesLeft, 0));
        return std::nullopt;
    }
    QImage image;
    if (!reader.read(&image)) {
        refusal = QStringLiteral("无法解码图片：") + reader.errorString();
        return std::nullopt;
    }
    return image;
}

} // namespace platform
