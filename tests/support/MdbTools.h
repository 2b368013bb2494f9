#pragma once

// Reads an Access file back with mdbtools (mdb-tables, mdb-schema, mdb-export), the reader
// that checks what our Jet writer writes.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>
#include <vector>

namespace ravstat::test {

using MdbRow = std::vector<std::optional<QString>>; // no value: NULL

// errors, when given, receives what the tool wrote on standard error: its warnings about the file.
inline QString runMdbTool(const QString &tool, const QStringList &arguments, int *exitCode = nullptr,
                          QString *errors = nullptr)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000)) {
        qWarning("%s did not run: is mdbtools installed (scripts/install-deps)?", qPrintable(tool));
        if (exitCode)
            *exitCode = -1;
        return {};
    }
    if (exitCode)
        *exitCode = process.exitCode();
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The user tables as mdb-tables lists them, one a line.
inline QStringList mdbTables(const QString &file)
{
    return runMdbTool(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file}).split(u'\n', Qt::SkipEmptyParts);
}

inline QString mdbSchema(const QString &file, const QString &table)
{
    return runMdbTool(QStringLiteral("mdb-schema"), {QStringLiteral("-T"), table, file, QStringLiteral("access")});
}

// The rows of mdb-export in CSV: a quoted field is a text (quotes doubled inside), an
// unquoted empty field is NULL. The heading line comes first.
inline std::vector<MdbRow> mdbExport(const QString &file, const QString &table, int *exitCode = nullptr,
                                     QString *errors = nullptr)
{
    const QString csv = runMdbTool(QStringLiteral("mdb-export"), {file, table}, exitCode, errors);
    std::vector<MdbRow> rows;
    MdbRow row;
    std::optional<QString> field;
    bool quoted = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        if (inQuotes) {
            if (c == u'"' && i + 1 < csv.size() && csv[i + 1] == u'"') {
                *field += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                *field += c;
            }
        } else if (c == u'"') {
            inQuotes = quoted = true;
            field = field.value_or(QString());
        } else if (c == u',' || c == u'\n') {
            row.push_back(quoted || (field && !field->isEmpty()) ? field : std::nullopt);
            field.reset();
            quoted = false;
            if (c == u'\n') {
                rows.push_back(row);
                row.clear();
            }
        } else {
            field = field.value_or(QString()) + c;
        }
    }
    return rows;
}

} // namespace ravstat::test
