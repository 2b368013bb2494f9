#pragma once

// An Access (Jet 4) database file as the exports use it: create a file, list its tables, add
// a table of text fields, append rows, close. The file is read whole when opened and written
// whole, atomically, when it is closed after a change; a file that this program did not write
// is refused when opened and never changed. Every failing call returns false and leaves the
// engine's text of the failure in errorText().

#include "platform/access/JetFile.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform::access {

// Attribute flags of a table: 0 for an ordinary local table.
inline constexpr qint32 TableAttributeSystem = qint32(0x80000002u);

struct TableDef
{
    QString name;
    qint32 attributes = 0;
};

inline constexpr int MaxObjectNameLength = 64;
// The characters that no name may hold: . ! ` [ ] and the control characters.
bool isRefusedNameCharacter(QChar c);
// What the engine takes as the name of a table or field: 1 to 64 characters, no leading
// blank, none of . ! ` [ ] and no control character.
bool isValidObjectName(const QString &name);

class AccessDatabase final
{
public:
    // Creates an empty database file; fails when the file exists.
    bool createDatabase(const QString &path);

    bool open(const QString &path);
    bool isOpen() const { return m_open; }
    // The catalog first (a system table), then the tables in the order they were created.
    std::vector<TableDef> tableDefs() const;
    // A new table with one text field per name, in order.
    bool createTable(const QString &name, const QStringList &fields);
    // One row: the named fields get the values, the others stay NULL.
    bool insertRow(const QString &table, const QStringList &fields, const QStringList &values);
    // Writes the file when it changed; the database is closed afterwards either way.
    bool close();

    const QString &errorText() const { return m_error; }

private:
    bool fail(const QString &text);
    JetTable *findTable(const QString &name);
    bool save(const JetContent &content, const QString &path);

    QString m_path;
    JetContent m_content;
    bool m_open = false;
    bool m_changed = false;
    QString m_error;
};

} // namespace platform::access
