#include "shell/NewsPage.h"

#include "core/LibLog.h"

#include <QFileInfo>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <initializer_list>

namespace {

using namespace newspagebounds;

bool isOneOf(QStringView tag, std::initializer_list<QStringView> names)
{
    for (QStringView name : names)
        if (tag == name)
            return true;
    return false;
}

// Where the view moves an element that may stand only inside certain others: up to the nearest
// of those that is open.
bool allowedIn(QStringView tag, QStringView parent)
{
    if (isOneOf(tag, {u"dd", u"dt"}))
        return parent == u"dl";
    if (tag == u"tr")
        return isOneOf(parent, {u"table", u"thead", u"tbody", u"tfoot"});
    if (isOneOf(tag, {u"td", u"th"}))
        return parent == u"tr";
    if (isOneOf(tag, {u"thead", u"tbody", u"tfoot", u"caption"}))
        return parent == u"table";
    return true;
}

// The elements that the view opens, read off the text as the view reads it (a tag's name may be
// quoted or hold character references, "<\"table\">" and "<t&#97;ble>" open tables) and placed as
// the view places them: a cell without a row opens a table of its own, a cell or a row goes to
// the table it belongs to, a new paragraph or list item closes one that it would stand in, an
// end tag closes the nearest open element of its name. Where the view would close more (a
// paragraph closes the inline elements around it), the scan keeps them open: it may find a page
// deeper than the view does, never shallower.
class LayoutScan final
{
public:
    explicit LayoutScan(QStringView text)
        : m_text(text)
    {
    }

    // Why the view is not to be given the text; empty when it lays the text out in a moment.
    QString refusal()
    {
        while (m_refusal.isEmpty() && m_pos < m_text.size()) {
            // the view reads no "<" into a character reference, so text is passed over whole
            const qsizetype tag = m_text.indexOf(u'<', m_pos);
            if (tag < 0)
                break;
            charge(tag);
            m_pos = tag + 1;
            readTag();
        }
        if (m_refusal.isEmpty())
            charge(m_text.size());
        return m_refusal;
    }

private:
    struct Open
    {
        QString tag;
        // the tables open down to it, itself included
        int tables;
    };

    bool at(QChar c, qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() && m_text.at(m_pos + ahead) == c;
    }
    bool atSpace() const { return m_pos < m_text.size() && m_text.at(m_pos).isSpace(); }
    void skipSpace()
    {
        while (atSpace() && m_text.at(m_pos) != QChar::ParagraphSeparator)
            ++m_pos;
    }
    void skipPast(QChar c)
    {
        const qsizetype end = m_text.indexOf(c, m_pos);
        m_pos = end < 0 ? m_text.size() : end + 1;
    }

    // After "&": a numeric character reference as its character; anything else as "&", with the
    // reading left after it (a named reference stands for no letter of a name that counts here).
    QString reference()
    {
        const qsizetype start = m_pos;
        qsizetype length = 0;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c.isSpace() || m_pos - start > 9) {
                length = 0;
                break;
            }
            if (c == u';')
                break;
            ++length;
        }
        QStringView number = m_text.sliced(start, length);
        if (number.size() > 1 && number.front() == u'#') {
            number = number.sliced(1);
            int base = 10;
            if (number.front().toLower() == u'x') {
                number = number.sliced(1);
                base = 16;
            }
            bool ok = false;
            const uint code = number.toUInt(&ok, base);
            if (ok)
                return QStringView(QChar::fromUcs4(code)).toString();
        }
        m_pos = start;
        return u"&"_qs;
    }

    // A name or value: quoted, or up to a space, "=", "<", ">" or "/>".
    QString word()
    {
        QString word;
        if (at(u'"')) {
            ++m_pos;
            while (m_pos < m_text.size()) {
                const QChar c = m_text.at(m_pos++);
                if (c == u'"')
                    break;
                if (c == u'&')
                    word += reference();
                else
                    word += c;
            }
        } else if (at(u'\'')) {
            ++m_pos;
            while (m_pos < m_text.size()) {
                const QChar c = m_text.at(m_pos++);
                // a quote after a backslash does not end the value
                if (c == u'\'' && m_text.at(m_pos - 2) != u'\\')
                    break;
                word += c;
            }
        } else {
            while (m_pos < m_text.size()) {
                const QChar c = m_text.at(m_pos++);
                if (c == u'>' || (c == u'/' && at(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
                    --m_pos;
                    break;
                }
                if (c == u'&')
                    word += reference();
                else
                    word += c;
            }
        }
        return word;
    }

    void skipAttributes()
    {
        while (m_pos < m_text.size()) {
            skipSpace();
            if (at(u'>') || at(u'/') || word().isEmpty())
                return;
            skipSpace();
            if (at(u'=')) {
                ++m_pos;
                skipSpace();
                word();
            }
        }
    }

    // After "<".
    void readTag()
    {
        skipSpace();
        if (at(u'!')) {
            ++m_pos;
            if (at(u'-') && at(u'-', 1)) {
                const qsizetype end = m_text.indexOf(u"-->", m_pos + 2);
                m_pos = end < 0 ? m_text.size() : end + 3;
            } else {
                skipPast(u'>');
            }
            return;
        }
        if (at(u'/')) {
            ++m_pos;
            const QString tag = word().toLower().trimmed();
            skipPast(u'>');
            close(tag);
            return;
        }
        const QString tag = word().toLower();
        if (atSpace())
            skipAttributes();
        bool closed = false;
        while (m_pos < m_text.size() && m_text.at(m_pos) != u'>') {
            closed = closed || m_text.at(m_pos) == u'/';
            ++m_pos;
        }
        ++m_pos;
        open(tag, closed);
    }

    // The index of the innermost open element of that name, or -1.
    qsizetype innermost(QStringView tag) const
    {
        qsizetype i = m_open.size() - 1;
        while (i >= 0 && m_open.at(i).tag != tag)
            --i;
        return i;
    }
    int tables() const { return m_open.isEmpty() ? 0 : m_open.constLast().tables; }
    // what stands in the outermost table counts once, each level deeper twice
    int doublings() const { return std::max(0, tables() - 1); }

    void push(const QString &tag)
    {
        m_open.append({tag, tables() + (tag == u"table" ? 1 : 0)});
        if (m_open.size() > MaxDepth)
            refuse(u"元素嵌套超过%1层"_qs.arg(MaxDepth));
        else if (tables() > MaxTableDepth)
            refuse(u"表格嵌套超过%1层"_qs.arg(MaxTableDepth));
    }

    void open(const QString &tag, bool closed)
    {
        // a tag without a name opens nothing that holds what follows
        if (tag.isEmpty())
            return;
        if (tag == u"td" && innermost(u"tr") < 0) {
            push(u"table"_qs);
            push(u"tr"_qs);
        } else if (tag == u"tr" && innermost(u"table") < 0) {
            push(u"table"_qs);
        }
        qsizetype parent = m_open.size();
        if (isOneOf(tag, {u"p", u"li"}) && parent > 0 && m_open.at(parent - 1).tag == tag)
            --parent;
        while (parent > 0 && !allowedIn(tag, m_open.at(parent - 1).tag))
            --parent;
        m_open.resize(parent);
        push(tag);
        if (isOneOf(tag, {u"td", u"th"}))
            addWork(CellWork << doublings());
        if (tag == u"li" && ++m_listItems > MaxListItems)
            refuse(u"列表项多于%1个"_qs.arg(MaxListItems));
        if (tag == u"img" && ++m_pictures > MaxPictures)
            refuse(u"图片多于%1个"_qs.arg(MaxPictures));
        if (closed || isOneOf(tag, {u"img", u"hr", u"br", u"meta"}))
            m_open.removeLast();
    }

    void close(const QString &tag)
    {
        if (const qsizetype element = innermost(tag); element >= 0)
            m_open.resize(element);
    }

    // The text up to the position, laid out as deep as the reading now stands.
    void charge(qsizetype upTo)
    {
        addWork(qint64(upTo - m_charged) << doublings());
        m_charged = upTo;
    }
    void addWork(qint64 work)
    {
        m_work += work;
        if (m_work > MaxWork)
            refuse(u"排版的工作量超过%1个字符（表格的一格算%2个字符，表格每深一层加倍）"_qs.arg(MaxWork).arg(CellWork));
    }
    // the first bound that the page oversteps is the reason
    void refuse(const QString &reason)
    {
        if (m_refusal.isEmpty())
            m_refusal = reason;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    qsizetype m_charged = 0;
    QList<Open> m_open;
    qint64 m_work = 0;
    int m_listItems = 0;
    int m_pictures = 0;
    QString m_refusal;
};

} // namespace

QString newsPageFile(const QString &itemFolder)
{
    return itemFolder + u"/index.htm"_qs;
}

std::optional<QString> readNewsPage(const QString &pageFile)
{
    QString refusal;
    const std::optional<QByteArray> bytes =
        platform::readOutsideFile(pageFile, {newspagebounds::MaxFileBytes, QFileInfo(pageFile).absolutePath()}, refusal);
    if (!bytes && refusal.isEmpty())
        return QString();
    // decoded as the view decodes a page: by its byte-order mark or its declared character set,
    // else as UTF-8
    QString text;
    if (bytes) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(*bytes);
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        text = decoder.decode(*bytes);
        refusal = LayoutScan(text).refusal();
    }
    if (!refusal.isEmpty()) {
        LIB_WriteRefusedFile(pageFile, refusal);
        return std::nullopt;
    }
    return text;
}
