#pragma once

// A description file read whole into a small tree of its elements, whose element and
// attribute names are matched by their local name and without regard to case.
//
// The files come from outside (packages, folders anyone may write to), so the reader holds them
// to bounds that no description comes near: a larger file, deeper nesting or a longer tag is
// refused as not well-formed, and so is a file with a document type (<!DOCTYPE ...>).

#include "platform/OutsideFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace xmlbounds {
inline constexpr qint64 MaxFileBytes = platform::outsidebounds::TextFileBytes;
inline constexpr int MaxDepth = 256;
// characters of one tag, from its "<" to its ">"
inline constexpr qsizetype MaxTagLength = 16 * 1024;
} // namespace xmlbounds

struct XmlElement
{
    QString localName;
    // local name and value, in the order of the file
    QList<std::pair<QString, QString>> attributes;
    QList<XmlElement> children;
    // the element's own character data, each piece with the number of child elements before it
    QList<std::pair<qsizetype, QString>> ownText;
    // false only for an element without anything inside it: no element, no comment, no text
    // other than blanks
    bool hasChildNodes = false;

    // The text of the element and of everything inside it, as written and trimmed; put
    // together when asked for, so that a file's text is held once.
    QString rawText() const;
    QString text() const { return rawText().trimmed(); }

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

private:
    void appendText(QString &text) const;
};

// The root element of the file; nullopt when the file cannot be read, is not well-formed or
// exceeds the bounds, and when it is no regular file or a symlink out of its folder (see
// platform::readOutsideFile). A file that is there but refused is named with the reason on standard
// error and in the day's log, unless an XmlRefusals keeps it.
std::optional<XmlElement> readXmlFile(const QString &path);

// While one stands, the files that readXmlFile refuses are kept in it with their reasons instead
// of being named, for a caller that names them as the user knows them (an unpacked description
// by the package it came from) and shows the reasons. The innermost one keeps them.
class XmlRefusals final
{
public:
    struct Refused
    {
        QString file;
        QString reason;
    };

    XmlRefusals();
    ~XmlRefusals();
    XmlRefusals(const XmlRefusals &) = delete;
    XmlRefusals &operator=(const XmlRefusals &) = delete;

    const QList<Refused> &refused() const { return m_refused; }

private:
    friend std::optional<XmlElement> readXmlFile(const QString &path);
    static XmlRefusals *&innermost();

    XmlRefusals *m_outer;
    QList<Refused> m_refused;
};
