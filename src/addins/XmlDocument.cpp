#include "addins/XmlDocument.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Reads the element the reader stands on, up to and with its end.
XmlElement readElement(QXmlStreamReader &reader)
{
    XmlElement element;
    element.localName = reader.name().toString();
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        element.attributes.append({attribute.name().toString(), attribute.value().toString()});
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            element.children.append(readElement(reader));
            text += element.children.constLast().text;
            element.hasChildNodes = true;
            break;
        case QXmlStreamReader::Characters:
            text += reader.text();
            if (!reader.isWhitespace())
                element.hasChildNodes = true;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            element.hasChildNodes = true;
            break;
        case QXmlStreamReader::EndElement:
            element.text = text.trimmed();
            element.rawText = text;
            return element;
        default:
            break;
        }
    }
    return element;
}

} // namespace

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader reader(&file);
    std::optional<XmlElement> root;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && !root)
            root = readElement(reader);
    }
    if (reader.hasError())
        return std::nullopt;
    return root;
}
