#include "core/LibFieldCells.h"

#include "core/LibSession.h"
#include "core/LibMarcStorage.h"
#include "platform/grid/VbFormat.h"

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

// The UTF-8 bytes decoded into `text`, reusing its buffer. A leading run of ASCII, which
// is most of the texts, is copied across.
void setUtf8(QString &text, QByteArrayView bytes)
{
    text.resize(bytes.size());
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype ascii = 0;
    for (; ascii < bytes.size() && uchar(bytes[ascii]) < 0x80; ++ascii)
        out[ascii] = char16_t(bytes[ascii]);
    if (ascii == bytes.size())
        return;
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QByteArrayView rest = bytes.sliced(ascii);
    text.resize(ascii + decoder.requiredSpace(rest.size()));
    const QChar *end = decoder.appendToBuffer(text.data() + ascii, rest);
    text.truncate(end - text.constData());
}

} // namespace

void LIB_FieldText(const platform::db::ResultColumn &values, int row, bool wideMarc, QString &text)
{
    if (values.kind() == platform::db::ResultColumn::Kind::Texts) {
        setUtf8(text, rightTrimmed(values.utf8(row)));
    } else {
        const QVariant value = values.value(row);
        text = value.isNull() ? QString() : rightTrimmed(value.toString());
    }
    if (isWideMarcDump(text, wideMarc))
        text = BM_DumpToBytes(text);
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
