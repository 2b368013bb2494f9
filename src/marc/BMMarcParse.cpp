#include "marc/BMMarcParse.h"

#include "platform/text/CodePage.h"

#include <QtEndian>

#include <array>
#include <cstring>

namespace {

constexpr qsizetype LEADER_LENGTH = 24;
constexpr qsizetype ENTRY_LENGTH = 12;
constexpr qsizetype MAX_RECORD_LENGTH = 99999;

// Leader bytes as the record keeps them: CR and LF count as blanks, any other byte that is
// not printable ASCII is 0.
constexpr std::array<char, 256> LEADER_BYTES = [] {
    std::array<char, 256> bytes{};
    for (int c = 0x20; c <= 0x7E; ++c)
        bytes[size_t(c)] = char(c);
    bytes['\r'] = ' ';
    bytes['\n'] = ' ';
    return bytes;
}();

// What a tag's byte may be, as bits that the three bytes of a tag share or not.
constexpr quint8 TAG_ALPHANUMERIC = 1;
constexpr quint8 TAG_DIGIT = 2;
constexpr std::array<quint8, 256> TAG_BYTES = [] {
    std::array<quint8, 256> kinds{};
    for (int c = '0'; c <= '9'; ++c)
        kinds[size_t(c)] = TAG_ALPHANUMERIC | TAG_DIGIT;
    for (int c = 'A'; c <= 'Z'; ++c)
        kinds[size_t(c)] = TAG_ALPHANUMERIC;
    for (int c = 'a'; c <= 'z'; ++c)
        kinds[size_t(c)] = TAG_ALPHANUMERIC;
    return kinds;
}();

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool readDigits(const char *text, qsizetype count, qint32 &value)
{
    value = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (!isDigit(text[i]))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The length (four digits) and start (five digits) that follow the tag of a directory entry.
// The first eight digits are checked in one 64-bit word and combined there into numbers of
// two, then of four digits: the length and the start's first four digits.
bool readEntryNumbers(const char *entry, qint32 &length, qint32 &start)
{
    constexpr quint64 ONES = 0x0101010101010101ULL;
    const quint64 word = qFromLittleEndian<quint64>(entry + 3);
    if ((word & (0xF0 * ONES)) != 0x30 * ONES || ((word + 0x06 * ONES) & (0xF0 * ONES)) != 0x30 * ONES
        || !isDigit(entry[11]))
        return false;
    quint64 v = word - 0x30 * ONES;
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
    length = qint32(v & 0xFFFF);
    start = qint32(v >> 32) * 10 + (entry[11] - '0');
    return true;
}

// The digits of every numeric tag, three characters each.
constexpr std::array<char16_t, 3000> NUMERIC_TAG_DIGITS = [] {
    std::array<char16_t, 3000> digits{};
    for (int n = 0; n < 1000; ++n) {
        digits[size_t(3 * n)] = char16_t(u'0' + n / 100);
        digits[size_t(3 * n + 1)] = char16_t(u'0' + n / 10 % 10);
        digits[size_t(3 * n + 2)] = char16_t(u'0' + n % 10);
    }
    return digits;
}();

// A numeric tag refers to its constant digits, so that a directory entry costs neither an
// allocation nor a reference count.
const QString &numericTagText(const char *tag)
{
    static const std::array<QString, 1000> tags = [] {
        std::array<QString, 1000> texts;
        for (size_t n = 0; n < texts.size(); ++n)
            texts[n] = QString::fromRawData(reinterpret_cast<const QChar *>(NUMERIC_TAG_DIGITS.data() + 3 * n), 3);
        return texts;
    }();
    return tags[size_t((tag[0] - '0') * 100 + (tag[1] - '0') * 10 + (tag[2] - '0'))];
}

} // namespace

MarcParseError BM_ParseMarcText(QByteArrayView text, MarcRecord &record)
{
    const bool terminated = !text.isEmpty() && text.back() == MARC_RECORD_TERMINATOR;
    const qsizetype size = text.size() + (terminated ? 0 : 1);
    if (size > MAX_RECORD_LENGTH)
        return MarcParseError::TooLong;
    if (size < LEADER_LENGTH + 2)
        return MarcParseError::Truncated;
    const char *bytes = text.data();

    char leader[LEADER_LENGTH];
    bool unprintable = false;
    for (qsizetype i = 0; i < LEADER_LENGTH; ++i) {
        leader[i] = LEADER_BYTES[uchar(bytes[i])];
        unprintable |= leader[i] == 0;
    }
    if (unprintable)
        return MarcParseError::BadLeader;

    // The data part must hold at least the record terminator.
    qint32 base = 0;
    if (!readDigits(leader + 12, 5, base) || base > 32767 || base < LEADER_LENGTH + 1 || base >= size)
        return MarcParseError::BadBaseAddress;
    if ((base - LEADER_LENGTH - 1) % ENTRY_LENGTH != 0 || bytes[base - 1] != MARC_FIELD_TERMINATOR)
        return MarcParseError::BadDirectory;

    // The directory is read from the text as it stands: a CR or LF in it is as wrong as the
    // blank it would become. The fields' ends lie before the data's last byte, so they are
    // read from the text too; no line break is a field terminator.
    const qint16 fieldCount = qint16((base - LEADER_LENGTH - 1) / ENTRY_LENGTH);
    const qsizetype fieldSpace = size - base - 1; // without the record terminator
    const char *dataBytes = bytes + base;
    QList<MarcDirEntry> directory(fieldCount + 1);
    MarcDirEntry *out = directory.data();
    for (qint16 i = 0; i < fieldCount; ++i) {
        const char *entry = bytes + LEADER_LENGTH + i * ENTRY_LENGTH;
        qint32 length = 0;
        qint32 start = 0;
        const quint8 tag = TAG_BYTES[uchar(entry[0])] & TAG_BYTES[uchar(entry[1])] & TAG_BYTES[uchar(entry[2])];
        if (!(tag & TAG_ALPHANUMERIC) || !readEntryNumbers(entry, length, start) || length < 1)
            return MarcParseError::BadDirectory;
        if (start + length > fieldSpace)
            return MarcParseError::FieldOutOfRange;
        if (dataBytes[start + length - 1] != MARC_FIELD_TERMINATOR)
            return MarcParseError::MissingFieldTerminator;
        if (tag & TAG_DIGIT)
            out[i].tag = numericTagText(entry);
        else
            out[i].tag = QString::fromLatin1(entry, 3);
        out[i].start = start;
        out[i].length = length;
    }

    QByteArray data(size - base, Qt::Uninitialized);
    std::memcpy(data.data(), dataBytes, size_t(text.size() - base));
    if (!terminated)
        data.back() = MARC_RECORD_TERMINATOR;
    if (data.contains('\r') || data.contains('\n'))
        data.replace('\r', ' ').replace('\n', ' ');
    if (!platform::text::isValidGbk(data))
        return MarcParseError::InvalidGbk;

    for (qsizetype i = 4, rest = size; i >= 0; --i, rest /= 10)
        leader[i] = char('0' + rest % 10);
    record.leader = QString::fromLatin1(leader, LEADER_LENGTH);
    record.field_count = fieldCount;
    record.directory = std::move(directory);
    record.data = std::move(data);
    return MarcParseError::None;
}
