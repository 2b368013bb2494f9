#pragma once

// The decoding of one picture from outside, as the decoding process does it (ravstat-picture):
// Qt's decoders each have their own way to blow up on a file made for it (text chunks inflated
// ahead of the image, icon directories and GIF headers that lie about the size, JPEG scans
// without end), so they run only there, under the limits that the program sets on that process.
// The checks here spare the process the work that a bound would refuse anyway; the picture that
// comes out is held to the size asked and to the pixel and byte bounds whatever the file said.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace platform {

namespace picturebounds {
inline constexpr qint64 FileBytes = 16 << 20;
// 64 MB decoded at four bytes a pixel
inline constexpr qint64 Pixels = 4096 * 4096;
// a progressive JPEG has a dozen scans or so
inline constexpr int JpegScans = 40;
} // namespace picturebounds

struct PictureLimits
{
    // a larger picture is decoded to fit inside it, its shape kept; when empty, its own size
    QSize shownAt;
    qint64 maxPixels = picturebounds::Pixels;
    // the bytes that the decoded picture may take, at four bytes a pixel
    qint64 maxBytes = picturebounds::Pixels * 4;
};

// The number of scans (start-of-scan markers) of a JPEG file, walking its marker segments and
// the entropy-coded data after each scan header, up to its end-of-image marker or its last byte;
// nullopt when the bytes are no JPEG. Counting stops once past limit.
std::optional<int> jpegScanCount(QByteArrayView bytes, int limit);

// The picture that the bytes hold, decoded within the limits as Format_ARGB32; nullopt with
// refusal set.
std::optional<QImage> decodePicture(const QByteArray &bytes, const PictureLimits &limits, QString &refusal);

// The size that a picture of that size is decoded to, to fit shownAt.
QSize sizeShownAt(const QSize &size, const QSize &shownAt);

// four bytes a pixel, as a picture is held to be shown
inline qint64 decodedBytesOf(const QSize &size)
{
    return qint64(size.width()) * size.height() * 4;
}

// The refusal of a picture that would take more than the bytes left.
QString pastBytesLeft(qint64 bytesLeft);

} // namespace platform
