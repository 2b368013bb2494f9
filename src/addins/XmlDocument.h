#pragma once

// A description file read whole into a small tree of its elements, whose element and
// attribute names are matched by their local name and without regard to case.

#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct XmlElement
{
    QString localName;
    // local name and value, in the order of the file
    QList<std::pair<QString, QString>> attributes;
    QList<XmlElement> children;
    // the text of the element and of everything inside it, trimmed and as written
    QString text;
    QString rawText;
    // false only for an element without anything inside it: no element, no comment, no text
    // other than blanks
    bool hasChildNodes = false;

    bool is(QStringView name) const;
    // The value of the first attribute of that name; nullopt when there is none.
    std::optional<QString> attribute(QStringView name,
                                     Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // The attribute's value, or the empty text when there is none.
    QString attributeText(QStringView name, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const
    {
        return attribute(name, cs).value_or(QString());
    }
    // The first child element of that name, or nullptr.
    const XmlElement *firstChild(QStringView name) const;
    // Calls visit for every child element of that name, in the order of the file.
    template<typename Visit>
    void forEachChild(QStringView name, Visit visit) const
    {
        for (const XmlElement &child : children)
            if (child.is(name))
                visit(child);
    }
};

// The root element of the file; nullopt when the file cannot be read or is not well-formed.
std::optional<XmlElement> readXmlFile(const QString &path);
