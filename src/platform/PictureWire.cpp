/*
 * Puts requests and answers into bytes and back for the two ends of the decoding process's socket.
 * Each message is a fixed little-endian header that starts with a magic, then raw bytes: the
 * picture file in a request, pixels or a reason in an answer. The order and width of the put calls
 * must match the take calls on the other side and the header sizes. The reading functions check
 * the header's fields before they allocate or read what follows, and give nullopt on any mismatch
 * or short read.
 */
#include "platform/PictureWire.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::picturewire {

namespace {

// The two magics differ, so a request sent back unchanged is not read as an answer.
constexpr std::array<char, 4> RequestMagic{'R', 'P', 'Q', '1'};
constexpr std::array<char, 4> AnswerMagic{'R', 'P', 'A', '1'};
// magic, bytes, shown width and height, pixels (8), bytes decoded (8), milliseconds
constexpr qsizetype RequestHeaderBytes = 4 + 4 + 4 + 4 + 8 + 8 + 4;
// magic, kind, width, height, reason bytes
constexpr qsizetype AnswerHeaderBytes = 4 + 4 + 4 + 4 + 4;
// no picture is shown larger than a screen of screens
constexpr quint32 LargestSide = 1 << 16;

// These values go over the wire, so both ends must agree on them; 0 is neither, and a header of
// zeros after the magic is refused.
enum Kind : quint32 { Picture = 1, Refusal = 2 };

// The type handed to put decides how many bytes are written, which is why the callers cast each
// value explicitly.
class Writer
{
public:
    explicit Writer(const std::array<char, 4> &magic) { m_bytes.append(magic.data(), magic.size()); }
    template <typename T> Writer &put(T value)
    {
        const T little = qToLittleEndian(value);
        m_bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
        return *this;
    }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// A header read whole, taken word by word.
template <qsizetype Size> class Reader
{
public:
    // Fields may be taken only once ok() is true; after a short read or a wrong magic the buffer
    // holds nothing of use.
    Reader(const ReadExactly &read, const std::array<char, 4> &magic)
    {
        m_ok = read(m_bytes.data(), Size) && std::memcmp(m_bytes.data(), magic.data(), magic.size()) == 0;
    }
    bool ok() const { return m_ok; }
    template <typename T> T take()
    {
        // No bound is checked here: the takes must add up to no more than Size. For a request that
        // is 4 of magic and 32 of fields, 36 in all.
        const T value = qFromLittleEndian<T>(m_bytes.data() + m_at);
        m_at += qsizetype(sizeof(T));
        return value;
    }

private:
    std::array<char, Size> m_bytes{};
    // after the magic
    qsizetype m_at = 4;
    bool m_ok = false;
};

quint64 notBelowZero(qint64 value)
{
    // A plain cast would turn -1 into the largest 64-bit number and so lift the limit; a negative
    // bound must allow nothing.
    return value < 0 ? 0 : quint64(value);
}

std::optional<QImage> readPicture(const ReadExactly &read, quint32 width, quint32 height, const PictureLimits &limits)
{
    // With sides of at most 65 536 the product stays within 2^32 and the byte count within 2^34,
    // so the sums below cannot overflow and the casts to int fit.
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide)
        return std::nullopt;
    // The answer is measured against what this side asked for, not against what the process
    // claims. A non-empty shownAt has positive sides, so the casts keep their values.
    if (!limits.shownAt.isEmpty() && (width > quint32(limits.shownAt.width()) || height > quint32(limits.shownAt.height())))
        return std::nullopt;
    const quint64 pixels = quint64(width) * height;
    if (pixels > notBelowZero(limits.maxPixels) || pixels * 4 > notBelowZero(limits.maxBytes))
        return std::nullopt;
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    // Null when the memory could not be had. The size must be exactly four bytes a pixel, without
    // padding between rows, because the pixels are read as one block.
    if (image.isNull() || image.sizeInBytes() != qsizetype(pixels * 4))
        return std::nullopt;
    if (!read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()))
        return std::nullopt;
    return image;
}

std::optional<QString> readReason(const ReadExactly &read, quint32 size)
{
    // Checked before the buffer is made, so the size in the header cannot ask for more than
    // ReasonBytes.
    if (size == 0 || size > quint32(ReasonBytes))
        return std::nullopt;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!read(bytes.data(), bytes.size()))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString reason = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    // encodeRefusal replaces control characters with spaces, so one found here means that the
    // answer was not made by it.
    for (const QChar c : reason)
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    return reason;
}

} // namespace

QByteArray encodeRequest(const Request &request)
{
    // A default QSize is -1 by -1 and goes out as 0 by 0, which is still empty on the other side:
    // the picture keeps its own size.
    return Writer(RequestMagic)
               .put(quint32(request.bytes.size()))
               .put(quint32(std::max(request.limits.shownAt.width(), 0)))
               .put(quint32(std::max(request.limits.shownAt.height(), 0)))
               .put(notBelowZero(request.limits.maxPixels))
               .put(notBelowZero(request.limits.maxBytes))
               .put(quint32(std::max<qint64>(request.cpu.count(), 0)))
               .take()
        + request.bytes;
}

std::optional<Request> readRequest(const ReadExactly &read)
{
    Reader<RequestHeaderBytes> header(read, RequestMagic);
    if (!header.ok())
        return std::nullopt;
    const auto size = header.take<quint32>();
    const auto width = header.take<quint32>();
    const auto height = header.take<quint32>();
    const auto pixels = header.take<quint64>();
    const auto bytes = header.take<quint64>();
    const auto cpu = header.take<quint32>();
    // Refused before resize, so that a header alone cannot make the process allocate more than
    // FileBytes.
    if (size > quint64(picturebounds::FileBytes) || width > LargestSide || height > LargestSide)
        return std::nullopt;
    Request request;
    // Larger bounds are cut to the process's own: at most 4096 × 4096 pixels and four times that
    // in bytes, 67 108 864. This also keeps the values within qint64.
    request.limits = {QSize(int(width), int(height)), qint64(std::min(pixels, quint64(picturebounds::Pixels))),
                      qint64(std::min(bytes, quint64(picturebounds::Pixels) * 4))};
    // a picture is never given no time at all, which would leave it without a limit
    request.cpu = std::chrono::milliseconds(std::max<quint32>(cpu, 1));
    request.bytes.resize(qsizetype(size));
    if (!read(request.bytes.data(), request.bytes.size()))
        return std::nullopt;
    return request;
}

QByteArray encodePicture(const QImage &image)
{
    QByteArray bytes = Writer(AnswerMagic)
                           .put(quint32(Picture))
                           .put(quint32(image.width()))
                           .put(quint32(image.height()))
                           .put(quint32(0))
                           .take();
    // Row by row, leaving out any padding at a row's end. The image must have four bytes a pixel,
    // as decodePicture gives it; pixels go in the machine's own byte order, since both ends run on
    // one machine.
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return bytes;
}

// A UTF-16 unit becomes at most three bytes of UTF-8, so a quarter of ReasonBytes in units fills
// at most three quarters of it and passes the size check in readReason.
QByteArray encodeRefusal(const QString &reason)
{
    // a decoder's own message may run over lines; the program takes a reason of one
    QString line = reason.left(ReasonBytes / 4);
    for (QChar &c : line)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    const QByteArray text = line.toUtf8();
    return Writer(AnswerMagic).put(quint32(Refusal)).put(quint32(0)).put(quint32(0)).put(quint32(text.size())).take()
        + text;
}

std::optional<Answer> readAnswer(const ReadExactly &read, const PictureLimits &limits)
{
    Reader<AnswerHeaderBytes> header(read, AnswerMagic);
    if (!header.ok())
        return std::nullopt;
    const auto kind = header.take<quint32>();
    const auto width = header.take<quint32>();
    const auto height = header.take<quint32>();
    const auto reasonBytes = header.take<quint32>();
    // The fields that a kind does not use must be zero, and an unknown kind matches neither
    // branch. An answer therefore holds either a picture or a reason, never both.
    if (kind == Picture && reasonBytes == 0) {
        if (std::optional<QImage> image = readPicture(read, width, height, limits))
            return Answer{std::move(image), QString()};
    } else if (kind == Refusal && width == 0 && height == 0) {
        if (std::optional<QString> reason = readReason(read, reasonBytes))
            return Answer{std::nullopt, *reason};
    }
    return std::nullopt;
}

} // namespace platform::picturewire
