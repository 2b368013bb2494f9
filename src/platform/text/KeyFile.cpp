#include "platform/text/KeyFile.h"

#include "platform/OutsideFile.h"
#include "platform/text/CodePage.h"

#include <limits>

#include <unistd.h>

namespace platform::text {

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;

bool startsWith(const QByteArray &bytes, const char *mark)
{
    return bytes.startsWith(QByteArrayView(mark));
}

} // namespace

KeyFileReader::KeyFileReader(const QString &path, FileCodePage codePage, const QString &separator, Limits limits)
    : m_path(path), m_codePage(codePage), m_separator(separator), m_limits(limits)
{
}

bool KeyFileReader::fail(const QString &why)
{
    m_error = why;
    m_atEnd = true;
    m_text.clear();
    m_at = 0;
    return false;
}

bool KeyFileReader::open()
{
    // No byte bound at the open: the reading stops at the limits of the pieces, which say more
    // of a file that passes them than its size would.
    QString refusal;
    const int fd = openOutsideFile(m_path, {std::numeric_limits<qint64>::max(), {}}, refusal);
    if (fd < 0 && !refusal.isEmpty())
        reportRefusedFile(m_path, refusal);
    if (fd < 0)
        return fail(refusal.isEmpty() ? QStringLiteral("文件不存在") : refusal);
    if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(m_file.errorString());
    }
    return true;
}

// Decodes the next chunk onto the text; false at the end of the file or on a failure.
bool KeyFileReader::fill()
{
    if (m_atEnd)
        return false;
    const bool first = !m_started;
    if (first) {
        m_started = true;
        if (!open())
            return false;
    }
    QByteArray bytes = m_file.read(ChunkBytes);
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (first) {
        // the first chunk: its byte-order mark, if any, names the code page
        const struct
        {
            const char *mark;
            QStringConverter::Encoding encoding;
        } marks[] = {{"\xEF\xBB\xBF", QStringConverter::Utf8},
                     {"\xFF\xFE", QStringConverter::Utf16LE},
                     {"\xFE\xFF", QStringConverter::Utf16BE}};
        for (const auto &m : marks) {
            if (startsWith(bytes, m.mark)) {
                bytes.remove(0, qsizetype(qstrlen(m.mark)));
                m_unicode.emplace(m.encoding);
                break;
            }
        }
        if (!m_unicode && m_codePage == FileCodePage::Utf8)
            m_unicode.emplace(QStringConverter::Utf8);
    }
    const bool last = bytes.isEmpty() || m_file.atEnd();
    if (m_at > 0) {
        m_text.remove(0, m_at);
        m_at = 0;
    }
    m_text += decode(bytes);
    if (last) {
        m_atEnd = true;
        // a character cut off by the end of the file
        if (!m_gbkLead.isEmpty())
            m_text += QChar::ReplacementCharacter;
    }
    return !bytes.isEmpty() || !m_text.isEmpty();
}

QString KeyFileReader::decode(QByteArrayView bytes)
{
    if (m_unicode)
        return m_unicode->decode(bytes);
    // A GBK character is one byte below 0x80 or a lead byte and a trail byte: a lead byte at
    // the chunk's end waits for the next chunk.
    QByteArray whole = m_gbkLead + bytes.toByteArray();
    m_gbkLead.clear();
    qsizetype i = 0;
    while (i < whole.size()) {
        const auto b = quint8(whole.at(i));
        i += b >= 0x81 && b <= 0xFE ? 2 : 1;
    }
    if (i > whole.size()) {
        m_gbkLead = whole.right(1);
        whole.chop(1);
    }
    return fromGbk(whole);
}

void KeyFileReader::refuseLastPiece(qsizetype chars)
{
    fail(m_separator.isEmpty() ? QStringLiteral("第%1行长于%2个字符").arg(m_pieces).arg(chars)
                               : QStringLiteral("第%1段长于%2个字符").arg(m_pieces).arg(chars));
}

// Hands out the text from m_at up to end and moves past the skip characters after it. Blank
// pieces count too, so that a file of nothing but line ends is refused at the bound rather
// than read to its end.
bool KeyFileReader::take(qsizetype end, qsizetype skip, QString &piece)
{
    if (++m_pieces > m_limits.pieces)
        return fail(m_separator.isEmpty() ? QStringLiteral("文件中多于%1行").arg(m_limits.pieces)
                                          : QStringLiteral("文件中多于%1段").arg(m_limits.pieces));
    if (end - m_at > m_limits.pieceChars) {
        refuseLastPiece(m_limits.pieceChars);
        return false;
    }
    piece = m_text.sliced(m_at, end - m_at);
    m_at = end + skip;
    return true;
}

bool KeyFileReader::next(QString &piece)
{
    for (;;) {
        if (m_separator.isEmpty()) {
            qsizetype end = m_at;
            while (end < m_text.size() && m_text.at(end) != u'\r' && m_text.at(end) != u'\n')
                ++end;
            // a CR at the end of the text may be the first half of a CR LF
            const bool whole = end + 1 < m_text.size() || (end < m_text.size() && (m_text.at(end) == u'\n' || m_atEnd));
            if (whole) {
                const bool crlf = m_text.at(end) == u'\r' && end + 1 < m_text.size() && m_text.at(end + 1) == u'\n';
                return take(end, crlf ? 2 : 1, piece);
            }
            if (end - m_at > m_limits.pieceChars)
                return take(end, 0, piece);
        } else {
            const qsizetype end = m_text.indexOf(m_separator, m_at);
            if (end >= 0)
                return take(end, m_separator.size(), piece);
            if (m_text.size() - m_at > m_limits.pieceChars + m_separator.size())
                return take(m_text.size(), 0, piece);
        }
        if (!fill()) {
            if (!m_error.isEmpty() || m_at >= m_text.size())
                return false;
            // the last piece, without a line end or separator after it
            return take(m_text.size(), 0, piece);
        }
    }
}

} // namespace platform::text
