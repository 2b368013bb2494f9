#include "marc/BMMarcParse.h"

#include "platform/text/CodePage.h"

#include <array>

namespace {

constexpr qsizetype LEADER_LENGTH = 24;
constexpr qsizetype ENTRY_LENGTH = 12;
constexpr qsizetype MAX_RECORD_LENGTH = 99999;

bool readDigits(QByteArrayView text, qint32 &value)
{
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool isAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Numeric tags share one text per tag, so that a directory costs no allocation per entry.
FixedText<3> tagText(QByteArrayView tag)
{
    qint32 number = 0;
    if (!readDigits(tag, number))
        return FixedText<3>(QString::fromLatin1(tag));
    static std::array<QString, 1000> tags; // the program has one thread
    QString &text = tags[size_t(number)];
    if (text.isNull())
        text = QString::fromLatin1(tag);
    return FixedText<3>(text);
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

    // CR and LF count as blanks everywhere; in the directory a blank is as wrong as they are.
    QByteArray leader = text.first(LEADER_LENGTH).toByteArray();
    leader.replace('\r', ' ').replace('\n', ' ');
    for (char c : std::as_const(leader)) {
        if (c < 0x20 || c > 0x7E)
            return MarcParseError::BadLeader;
    }

    // The data part must hold at least the record terminator.
    qint32 base = 0;
    if (!readDigits(QByteArrayView(leader).sliced(12, 5), base) || base > 32767
        || base < LEADER_LENGTH + 1 || base >= size)
        return MarcParseError::BadBaseAddress;
    if ((base - LEADER_LENGTH - 1) % ENTRY_LENGTH != 0
        || text.at(base - 1) != MARC_FIELD_TERMINATOR)
        return MarcParseError::BadDirectory;

    QByteArray data = text.sliced(base).toByteArray();
    if (!terminated)
        data.append(MARC_RECORD_TERMINATOR);
    if (data.contains('\r') || data.contains('\n'))
        data.replace('\r', ' ').replace('\n', ' ');

    const qint16 fieldCount = qint16((base - LEADER_LENGTH - 1) / ENTRY_LENGTH);
    const qsizetype fieldSpace = data.size() - 1; // without the record terminator
    QList<MarcDirEntry> directory;
    directory.reserve(fieldCount + 1);
    for (qint16 i = 0; i < fieldCount; ++i) {
        const QByteArrayView entry = text.sliced(LEADER_LENGTH + i * ENTRY_LENGTH, ENTRY_LENGTH);
        qint32 length = 0;
        qint32 start = 0;
        if (!isAlphanumeric(entry[0]) || !isAlphanumeric(entry[1]) || !isAlphanumeric(entry[2])
            || !readDigits(entry.sliced(3, 4), length) || !readDigits(entry.sliced(7, 5), start)
            || length < 1)
            return MarcParseError::BadDirectory;
        if (start + length > fieldSpace)
            return MarcParseError::FieldOutOfRange;
        if (data.at(start + length - 1) != MARC_FIELD_TERMINATOR)
            return MarcParseError::MissingFieldTerminator;
        directory.append(MarcDirEntry{tagText(entry.first(3)), start, length});
    }
    directory.append(MarcDirEntry());
    if (!platform::text::isValidGbk(data))
        return MarcParseError::InvalidGbk;

    leader.replace(0, 5, QByteArray::number(size).rightJustified(5, '0'));
    record.leader = QString::fromLatin1(leader);
    record.field_count = fieldCount;
    record.directory = std::move(directory);
    record.data = std::move(data);
    return MarcParseError::None;
}
