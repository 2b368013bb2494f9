#include "addins/XmlDocument.h"

#include "core/LibLog.h"
#include "platform/OutsideFile.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file's text in the encoding that the parser would take: a byte-order mark or the layout
// of the first "<", else the declaration's, else UTF-8. The text, once decoded, is what the
// bounds are checked on and what is parsed.
std::optional<QString> decodedText(const QByteArray &bytes, QString &refusal)
{
    QStringDecoder decoder;
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes, u'<')) {
        decoder = QStringDecoder(*marked);
    } else {
        QXmlStreamReader declaration(bytes);
        declaration.readNext();
        const QString name = declaration.documentEncoding().toString();
        decoder = name.isEmpty() ? QStringDecoder(QStringConverter::Utf8) : QStringDecoder(name.toLatin1().constData());
        if (!decoder.isValid()) {
            refusal = QStringLiteral("不支持的编码 ") + name;
            return std::nullopt;
        }
    }
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        refusal = QStringLiteral("含有编码不正确的字节");
        return std::nullopt;
    }
    return text;
}

bool startsWith(QStringView text, qsizetype at, QStringView part)
{
    return text.sliced(at).startsWith(part);
}

// True when no tag is longer than the bound. A tag runs from its "<" to the first ">" outside
// a quoted value; comments, CDATA sections and processing instructions, which may hold "<",
// ">" and quotes of their own, are passed over. The parser checks each tag's attributes
// against one another, which takes the square of their number, so a tag must stay short.
bool tagsWithinBound(QStringView text)
{
    enum class In { Content, Tag, Comment, CData, Instruction } in = In::Content;
    qsizetype tagStart = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (in) {
        case In::Content:
            if (c != u'<')
                break;
            if (startsWith(text, i, u"<!--")) {
                in = In::Comment;
                i += 3;
            } else if (startsWith(text, i, u"<![CDATA[")) {
                in = In::CData;
                i += 8;
            } else if (startsWith(text, i, u"<?")) {
                in = In::Instruction;
                ++i;
            } else {
                in = In::Tag;
                tagStart = i;
                quote = QChar();
            }
            break;
        case In::Tag:
            // "<" stands in no tag, not even in a quoted value: a new tag starts there
            if (c == u'<') {
                tagStart = i;
                quote = QChar();
            } else if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                in = In::Content;
            }
            if (in == In::Tag && i - tagStart >= xmlbounds::MaxTagLength)
                return false;
            break;
        case In::Comment:
            if (startsWith(text, i, u"-->")) {
                in = In::Content;
                i += 2;
            }
            break;
        case In::CData:
            if (startsWith(text, i, u"]]>")) {
                in = In::Content;
                i += 2;
            }
            break;
        case In::Instruction:
            if (startsWith(text, i, u"?>")) {
                in = In::Content;
                ++i;
            }
            break;
        }
    }
    return true;
}

// Reads the element the reader stands on, up to and with its end; depth counts the root as 1.
XmlElement readElement(QXmlStreamReader &reader, int depth)
{
    XmlElement element;
    if (depth > xmlbounds::MaxDepth) {
        reader.raiseError(QStringLiteral("元素嵌套超过%1层").arg(xmlbounds::MaxDepth));
        return element;
    }
    element.localName = reader.name().toString();
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        element.attributes.append({attribute.name().toString(), attribute.value().toString()});
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            element.children.append(readElement(reader, depth + 1));
            element.hasChildNodes = true;
            break;
        case QXmlStreamReader::Characters:
            if (!element.ownText.isEmpty() && element.ownText.constLast().first == element.children.size())
                element.ownText.last().second += reader.text();
            else
                element.ownText.append({element.children.size(), reader.text().toString()});
            if (!reader.isWhitespace())
                element.hasChildNodes = true;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            element.hasChildNodes = true;
            break;
        case QXmlStreamReader::EndElement:
            return element;
        default:
            break;
        }
    }
    return element;
}

std::optional<XmlElement> parse(const QString &path, QString &refusal)
{
    // a description belongs to the folder it lies in: a symlink out of it is refused
    const std::optional<QByteArray> bytes =
        platform::readOutsideFile(path, {xmlbounds::MaxFileBytes, QFileInfo(path).absolutePath()}, refusal);
    if (!bytes)
        return std::nullopt;
    const std::optional<QString> text = decodedText(*bytes, refusal);
    if (!text)
        return std::nullopt;
    if (!tagsWithinBound(*text)) {
        refusal = QStringLiteral("有长于%1个字符的标记").arg(xmlbounds::MaxTagLength);
        return std::nullopt;
    }
    // read from the decoded text, the parser keeps to it whatever the declaration names
    QXmlStreamReader reader(*text);
    std::optional<XmlElement> root;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // A description needs no document type; its internal entities would let a small file
        // expand to gigabytes of text, each reference within the parser's own limit.
        if (token == QXmlStreamReader::DTD)
            reader.raiseError(QStringLiteral("含有文档类型定义"));
        else if (token == QXmlStreamReader::StartElement && !root)
            root = readElement(reader, 1);
    }
    if (reader.hasError()) {
        refusal = QStringLiteral("第%1行：").arg(reader.lineNumber()) + reader.errorString();
        return std::nullopt;
    }
    return root;
}

} // namespace

QString XmlElement::rawText() const
{
    QString text;
    appendText(text);
    return text;
}

void XmlElement::appendText(QString &text) const
{
    qsizetype child = 0;
    for (const auto &[before, piece] : ownText) {
        for (; child < before; ++child)
            children.at(child).appendText(text);
        text += piece;
    }
    for (; child < children.size(); ++child)
        children.at(child).appendText(text);
}

bool XmlElement::is(QStringView name) const
{
    return sameName(localName, name);
}

std::optional<QString> XmlElement::attribute(QStringView name, Qt::CaseSensitivity cs) const
{
    for (const auto &[attributeName, value] : attributes) {
        if (attributeName.compare(name, cs) == 0)
            return value;
    }
    return std::nullopt;
}

const XmlElement *XmlElement::firstChild(QStringView name) const
{
    for (const XmlElement &child : children) {
        if (child.is(name))
            return &child;
    }
    return nullptr;
}

std::optional<XmlElement> readXmlFile(const QString &path)
{
    QString refusal;
    std::optional<XmlElement> root = parse(path, refusal);
    if (!root && !refusal.isEmpty()) {
        if (XmlRefusals *refusals = XmlRefusals::innermost())
            refusals->m_refused.append({path, refusal});
        else
            LIB_WriteRefusedFile(path, refusal);
    }
    return root;
}

XmlRefusals::XmlRefusals()
    : m_outer(innermost())
{
    innermost() = this;
}

XmlRefusals::~XmlRefusals()
{
    innermost() = m_outer;
}

XmlRefusals *&XmlRefusals::innermost()
{
    static XmlRefusals *standing = nullptr;
    return standing;
}
