#include "core/LibFieldCells.h"

#include "core/LibSession.h"
#include "core/LibMarcStorage.h"
#include "platform/grid/VbFormat.h"
#include "platform/text/WholeCharacters.h"

#include <QStringDecoder>

namespace {

template<typename Text>
Text rightTrimmed(const Text &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.first(end);
}

bool isWideMarcDump(QStringView text, bool wideMarc)
{
    return wideMarc && (text.startsWith(u"Typ=") || text == u"NULL");
}

bool isWideMarcDump(QByteArrayView utf8, bool wideMarc)
{
    return wideMarc && (utf8.startsWith("Typ=") || utf8 == QByteArrayView("NULL"));
}

bool isContinuation(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}

// The UTF-8 bytes decoded into `text`, reusing its buffer, as far as the first `most`
// characters or a few more (the caller cuts them). A leading run of ASCII, which is most of the texts, is copied across; the rest
// is decoded in pieces of no more bytes than characters are still wanted (a byte gives at
// most one), so that a long text is decoded only as far as it is kept.
void setUtf8(QString &text, QByteArrayView bytes, qsizetype most)
{
    const qsizetype head = std::min(bytes.size(), most);
    text.resize(head);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype ascii = 0;
    for (; ascii < head && uchar(bytes[ascii]) < 0x80; ++ascii)
        out[ascii] = char16_t(bytes[ascii]);
    if (ascii == head)
        return;
    text.truncate(ascii);
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    qsizetype at = ascii;
    while (at < bytes.size() && text.size() < most) {
        qsizetype end = at + std::min(bytes.size() - at, most - text.size());
        // a piece ends after a whole character (a character has at most three bytes after its first)
        for (int i = 0; i < 3 && end < bytes.size() && isContinuation(bytes[end]); ++i)
            ++end;
        const QByteArrayView piece = bytes.sliced(at, end - at);
        const qsizetype kept = text.size();
        text.resize(kept + decoder.requiredSpace(piece.size()));
        const QChar *stop = decoder.appendToBuffer(text.data() + kept, piece);
        text.truncate(stop - text.constData());
        at = end;
    }
}

} // namespace

void LIB_FieldText(const platform::db::ResultColumn &values, int row, bool wideMarc, QString &text, qsizetype most)
{
    if (values.kind() == platform::db::ResultColumn::Kind::Texts) {
        const QByteArrayView bytes = rightTrimmed(values.utf8(row));
        // a server's dump of a value is turned into the value's text whole
        const bool dump = isWideMarcDump(bytes, wideMarc);
        setUtf8(text, bytes, dump ? bytes.size() : most);
        if (dump)
            text = BM_DumpToBytes(text);
    } else {
        const QVariant value = values.value(row);
        text = value.isNull() ? QString() : rightTrimmed(value.toString());
        if (isWideMarcDump(text, wideMarc))
            text = BM_DumpToBytes(text);
    }
    if (text.size() > most)
        text = platform::text::leftWhole(text, most);
}

double LIB_FieldNumber(const platform::db::ResultColumn &values, int row)
{
    return values.kind() == platform::db::ResultColumn::Kind::Numbers ? values.number(row)
                                                                       : values.value(row).toDouble();
}

FieldCells::FieldCells(const platform::db::ResultColumn &values, bool number)
    : m_values(values), m_number(number), m_wideMarc(g_bWideMarc)
{
}

void FieldCells::text(int index, QString &text) const
{
    if (m_number)
        platform::setVbStr(text, LIB_FieldNumber(m_values, index));
    else
        LIB_FieldText(m_values, index, m_wideMarc, text);
}

void FieldCells::textHead(int index, QString &text, qsizetype most) const
{
    if (m_number)
        SheetColumnSource::textHead(index, text, most);
    else
        LIB_FieldText(m_values, index, m_wideMarc, text, most);
}
