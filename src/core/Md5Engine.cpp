/*
 * Runs the MD5 block algorithm over bytes in memory or a file and gives the resulting state as 32
 * upper-case hexadecimal digits. MD5Init sets the start state, MD5Update gathers input in m_buffer
 * and passes each full 64-byte block to compress, MD5Final adds the closing bytes, and GetValues
 * writes out m_state. The calls must come in that order, with MD5Init again before a new message,
 * because the count and the state carry on.
 */
#include "core/Md5Engine.h"

#include <QFile>

#include <bit>
#include <limits>
#include <stdexcept>

namespace {

constexpr qint32 kMaxUpdateLength = 32767;
// The largest byte count whose bit count still fits a signed 32-bit value.
constexpr qint32 kMaxFinalByteCount = 268435455;

constexpr std::array<quint32, 64> kConstants = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Each of the four rounds has four shifts, used in turn: step 17 lies in round 1 and takes entry 1
// * 4 + 17 % 4 = 5, a shift of 9.
constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

QString hexWordLittleEndian(quint32 word)
{
    QString text;
    // The lowest byte is written first, so 0x67452301 gives "01234567".
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("%1").arg((word >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0'));
    return text.toUpper();
}

} // namespace

// The registers are shown as signed decimals: the start value 0xEFCDAB89 of the second one reads
// "-271733879".
QString Md5Engine::RegisterA() const { return QString::number(qint32(m_state[0])); }
QString Md5Engine::RegisterB() const { return QString::number(qint32(m_state[1])); }
QString Md5Engine::RegisterC() const { return QString::number(qint32(m_state[2])); }
QString Md5Engine::RegisterD() const { return QString::number(qint32(m_state[3])); }

QString Md5Engine::GetValues() const
{
    QString text;
    for (quint32 word : m_state)
        text += hexWordLittleEndian(word);
    return text;
}

void Md5Engine::MD5Init()
{
    m_byteCount = 0;
    m_state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
}

void Md5Engine::MD5Update(qint32 InputLen, QByteArrayView InputBuffer)
{
    if (InputLen > kMaxUpdateLength)
        throw std::overflow_error("MD5Update: more than 32767 bytes in one call");
    // The sum is made in 64 bits so that it cannot overflow before it is checked. All the checks
    // throw before the count or the buffer changes.
    const qint64 newCount = qint64(m_byteCount) + InputLen;
    if (newCount > std::numeric_limits<qint32>::max() || newCount < std::numeric_limits<qint32>::min())
        throw std::overflow_error("MD5Update: byte count out of range");
    if (InputLen > InputBuffer.size())
        throw std::out_of_range("MD5Update: length beyond the buffer");

    qint32 index = m_byteCount % 64;
    const qint32 room = 64 - index;
    if (InputLen > 0 && index < 0)
        throw std::out_of_range("MD5Update: negative byte count");
    m_byteCount = qint32(newCount);
    if (InputLen <= 0)
        return;

    const auto *input = reinterpret_cast<const uchar *>(InputBuffer.data());
    qint32 start = 0;
    // With 10 bytes waiting and 150 new ones, 54 fill the buffer and complete a block, the next 64
    // are compressed straight from the input, and the last 32 go to the start of the buffer for
    // the next call.
    if (InputLen >= room) {
        std::copy(input, input + room, m_buffer.begin() + index);
        compress(m_buffer.data());
        qint32 position = room;
        for (; position + 64 <= InputLen; position += 64)
            compress(input + position);
        start = position;
        index = 0;
    }
    std::copy(input + start, input + InputLen, m_buffer.begin() + index);
}

void Md5Engine::MD5Final()
{
    if (m_byteCount > kMaxFinalByteCount)
        throw std::overflow_error("MD5Final: bit count out of range");
    // The length is taken before the padding, because MD5Update adds the padding bytes to
    // m_byteCount too. The limit above keeps it within 32 bits, so the upper four length bytes
    // stay zero.
    const quint32 bits = quint32(m_byteCount) * 8;
    const qint32 index = m_byteCount % 64;

    static constexpr std::array<char, 64> padding = {char(0x80)};
    // The count, not the index, when the tail is past 56: a longer message pads nothing and
    // its length field then covers the last bytes of the block.
    MD5Update(index <= 56 ? 56 - index : 120 - m_byteCount, QByteArrayView(padding.data(), 64));

    std::array<char, 8> length{};
    for (int i = 0; i < 4; ++i)
        length[i] = char((bits >> (8 * i)) & 0xFF);
    MD5Update(8, QByteArrayView(length.data(), 8));
}

qint32 Md5Engine::LongLeftRotate(qint32 &value, qint32 &Bits)
{
    // Bits is a reference, so the caller sees the remainder: 40 becomes 8. A remainder of zero or
    // below leaves the value unchanged.
    Bits %= 32;
    if (Bits <= 0)
        return value;
    value = qint32(std::rotl(quint32(value), Bits));
    return value;
}

QString Md5Engine::digestBytes(QByteArrayView bytes)
{
    MD5Init();
    // The size is capped so that the narrowing cannot wrap to a negative length. MD5Update still
    // throws above 32767 bytes, which is the limit for this method; digestFile stays below it by
    // reading 64 bytes at a time.
    MD5Update(qint32(std::min<qsizetype>(bytes.size(), std::numeric_limits<qint32>::max())), bytes);
    MD5Final();
    return GetValues();
}

QString Md5Engine::digestFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open the file to digest");
    MD5Init();
    for (;;) {
        const QByteArray block = file.read(64);
        // An empty block comes at the end of the file and after a read error alike, so the error
        // state is checked after the loop, before a digest of partial data could be returned.
        if (block.isEmpty())
            break;
        MD5Update(qint32(block.size()), block);
    }
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("cannot read the file to digest");
    MD5Final();
    return GetValues();
}

void Md5Engine::compress(const uchar *block)
{
    std::array<quint32, 16> words;
    for (int i = 0; i < 16; ++i) {
        words[i] = quint32(block[4 * i]) | quint32(block[4 * i + 1]) << 8
            | quint32(block[4 * i + 2]) << 16 | quint32(block[4 * i + 3]) << 24;
    }
    quint32 a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        quint32 f;
        int word;
        switch (round) {
        case 0: f = (b & c) | (~b & d); word = step; break;
        case 1: f = (d & b) | (~d & c); word = (5 * step + 1) % 16; break;
        case 2: f = b ^ c ^ d; word = (3 * step + 5) % 16; break;
        default: f = c ^ (b | ~d); word = (7 * step) % 16; break;
        }
        // The sum needs the old a and b, so it is made before the four variables move along one
        // place. b is assigned last because c takes its old value.
        const quint32 sum = a + f + words[word] + kConstants[step];
        a = d;
        d = c;
        c = b;
        b = b + std::rotl(sum, kShifts[round * 4 + step % 4]);
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}
