#include "platform/text/CodePage.h"

#include <QtEndian>

#include <iconv.h>

#include <bit>
#include <bitset>
#include <cerrno>

namespace platform::text {

namespace {

// One conversion descriptor per direction, opened once; the program has one thread.
class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != iconv_t(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts in; on an invalid or unconvertible sequence, appends replacement and skips
    // skipUnit bytes of input. Returns false when any replacement was made.
    bool convert(const char *in, size_t inLeft, QByteArray &out, QByteArrayView replacement,
                 size_t skipUnit)
    {
        bool clean = true;
        out.clear();
        if (m_cd == iconv_t(-1))
            return false;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[4096];
        char *inPtr = const_cast<char *>(in);
        while (inLeft > 0) {
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, qsizetype(outPtr - buffer));
            if (rc != size_t(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (truncated sequence at the end)
            clean = false;
            out.append(replacement);
            const size_t skip = qMin(skipUnit, inLeft);
            inPtr += skip;
            inLeft -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return clean;
    }

private:
    iconv_t m_cd;
};

Converter &toGbkConverter()
{
    static Converter converter("GBK", "UTF-16LE");
    return converter;
}

Converter &fromGbkConverter()
{
    static Converter converter("UTF-16LE", "GBK");
    return converter;
}

bool encode(QStringView text, QByteArray &out)
{
    // A surrogate pair is skipped as two units, leaving one '?' per unit: the pair has no
    // GBK form anyway.
    return toGbkConverter().convert(reinterpret_cast<const char *>(text.utf16()),
                                    size_t(text.size()) * 2, out, "?", 2);
}

bool decode(QByteArrayView bytes, QByteArray &utf16)
{
    static const char16_t replacement = u'\uFFFD';
    return fromGbkConverter().convert(
        bytes.data(), size_t(bytes.size()), utf16,
        QByteArrayView(reinterpret_cast<const char *>(&replacement), 2), 1);
}

// Past the bytes below 0x80 from p on. Most of a record is ASCII, in runs between Chinese
// text that often end within eight bytes: a run's bytes are looked at eight at a time, and
// after eight such bytes 32 at a time while it lasts.
const unsigned char *asciiRunEnd(const unsigned char *p, const unsigned char *end)
{
    constexpr quint64 HIGH_BITS = 0x8080808080808080ULL;
    const auto word = [](const unsigned char *at) { return qFromLittleEndian<quint64>(at); };
    while (end - p >= 8) {
        if (const quint64 high = word(p) & HIGH_BITS)
            return p + std::countr_zero(high) / 8;
        p += 8;
        while (end - p >= 32 && !((word(p) | word(p + 8) | word(p + 16) | word(p + 24)) & HIGH_BITS))
            p += 32;
    }
    while (p != end && *p < 0x80)
        ++p;
    return p;
}

} // namespace

QByteArray toGbk(QStringView text)
{
    QByteArray out;
    encode(text, out);
    return out;
}

QString fromGbk(QByteArrayView bytes)
{
    QByteArray utf16;
    decode(bytes, utf16);
    return QString(reinterpret_cast<const QChar *>(utf16.constData()), utf16.size() / 2);
}

bool isGbkEncodable(QStringView text)
{
    QByteArray out;
    return encode(text, out);
}

qsizetype gbkLength(QStringView text)
{
    qsizetype ascii = 0;
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return toGbk(text).size();
        ++ascii;
    }
    return ascii;
}

bool isValidGbk(QByteArrayView bytes)
{
    // GBK is one byte or a lead byte and a trail byte. Which of them the converter takes is
    // asked of it once, so that this quick check agrees with it on every input.
    struct Tables
    {
        std::bitset<256> single;
        std::bitset<256 * 256> pair; // the two bytes as a little-endian number: trail * 256 + lead
    };
    static const Tables tables = [] {
        Tables t;
        QByteArray utf16;
        for (int b = 0; b < 256; ++b) {
            const char one = char(b);
            t.single[size_t(b)] = decode(QByteArrayView(&one, 1), utf16);
        }
        for (int lead = 0x80; lead < 0x100; ++lead) {
            if (t.single[size_t(lead)])
                continue;
            for (int trail = 0; trail < 256; ++trail) {
                const char two[] = {char(lead), char(trail)};
                t.pair[size_t(trail * 256 + lead)] =
                    decode(QByteArrayView(two, 2), utf16) && utf16.size() == 2;
            }
        }
        return t;
    }();

    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p != end) {
        if (*p < 0x80) {
            p = asciiRunEnd(p, end);
            continue;
        }
        // Chinese text is a run of pairs. Neither an ASCII byte nor one that stands alone
        // leads a pair, so the run ends at them.
        while (p < end - 1 && tables.pair[qFromLittleEndian<quint16>(p)])
            p += 2;
        if (p != end && *p >= 0x80) {
            if (!tables.single[*p])
                return false;
            ++p;
        }
    }
    return true;
}

} // namespace platform::text
