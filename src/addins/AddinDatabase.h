#pragma once

// The session's database as an add-in's object sees it: a query gives its rows, each a list
// of the values of its fields, and the last failure's text tells why a query gave none.

#include <QObject>
#include <QString>
#include <QVariantList>

class AddinDatabase final : public QObject
{
    Q_OBJECT

public:
    AddinDatabase() { setObjectName(QStringLiteral("AddinDatabase")); }

    // The rows of the query; none, with LastError set, when it fails or no database is open.
    Q_INVOKABLE QVariantList Select(const QString &sql);
    Q_INVOKABLE QString LastError() const { return m_lastError; }

private:
    QString m_lastError;
};
