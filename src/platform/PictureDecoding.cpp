#include "platform/PictureDecoding.h"

#include <QBuffer>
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

QString morePixels(const QSize &size, qint64 maxPixels)
{
    return QStringLiteral("图片有%1×%2像素，多于%3像素").arg(size.width()).arg(size.height()).arg(maxPixels);
}

// The bounds on a picture of that size, decoded or about to be.
bool withinBounds(const QSize &size, const PictureLimits &limits, QString &refusal)
{
    if (qint64(size.width()) * size.height() > limits.maxPixels) {
        refusal = morePixels(size, limits.maxPixels);
        return false;
    }
    if (decodedBytesOf(size) > limits.maxBytes) {
        refusal = pastBytesLeft(limits.maxBytes);
        return false;
    }
    return true;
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

QSize sizeShownAt(const QSize &size, const QSize &shownAt)
{
    if (shownAt.isEmpty() || (size.width() <= shownAt.width() && size.height() <= shownAt.height()))
        return size;
    return size.scaled(shownAt, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QString pastBytesLeft(qint64 bytesLeft)
{
    return QStringLiteral("图片解码后超过余下的%1字节").arg(std::max<qint64>(bytesLeft, 0));
}

std::optional<QImage> decodePicture(const QByteArray &bytes, const PictureLimits &limits, QString &refusal)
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
    if (qint64(size.width()) * size.height() > limits.maxPixels) {
        refusal = morePixels(size, limits.maxPixels);
        return std::nullopt;
    }
    if (format == "jpeg") {
        const std::optional<int> scans = jpegScanCount(bytes, picturebounds::JpegScans);
        if (scans && *scans > picturebounds::JpegScans) {
            refusal = QStringLiteral("JPEG 图片的扫描多于%1次").arg(picturebounds::JpegScans);
            return std::nullopt;
        }
    }
    const QSize decoded = sizeShownAt(size, limits.shownAt);
    if (decoded != size)
        reader.setScaledSize(decoded);
    if (!withinBounds(decoded, limits, refusal))
        return std::nullopt;
    QImage image;
    if (!reader.read(&image)) {
        refusal = QStringLiteral("无法解码图片：") + reader.errorString();
        return std::nullopt;
    }
    // The header may have told another size than the picture has (an icon's directory, a GIF's
    // screen): what was decoded is held to the same bounds.
    const QSize fitted = sizeShownAt(image.size(), limits.shownAt);
    if (fitted != image.size())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!withinBounds(image.size(), limits, refusal))
        return std::nullopt;
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace platform
