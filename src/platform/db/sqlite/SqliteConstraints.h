#pragma once

// The names of the keys of an SQLite schema. SQLite reports a failed UNIQUE or PRIMARY KEY
// as "table.col1, table.col2" and a failed FOREIGN KEY without any name; the error texts
// need the constraint's own name. The catalogue is read from the CREATE TABLE and CREATE
// UNIQUE INDEX texts in the schema, and read again whenever the schema has changed.

#include <QHash>
#include <QList>
#include <QString>

struct sqlite3;

namespace platform::db {

class SqliteConstraints final
{
public:
    // The upper-cased name of the key over "table.col1,col2" (lower case, no blanks); empty
    // when the schema names none.
    QString uniqueKeyName(sqlite3 *db, const QString &columns);

    // The upper-cased name of the first foreign key that references the table, or of the
    // first foreign key of the table; empty when there is none or it has no name.
    QString firstReferencing(sqlite3 *db, const QString &parentTable);
    QString firstOf(sqlite3 *db, const QString &childTable);
    bool isReferenced(sqlite3 *db, const QString &table);

private:
    struct ForeignKey
    {
        QString name;   // upper case, may be empty
        QString child;  // lower case
        QString parent; // lower case
    };
    void refresh(sqlite3 *db);
    void readTable(const QString &table, const QString &sql);
    void readUniqueIndex(const QString &table, const QString &sql);

    qint64 m_schemaVersion = -1;
    QHash<QString, QString> m_uniqueKeys;
    QList<ForeignKey> m_foreignKeys; // in the order of the schema
};

} // namespace platform::db
