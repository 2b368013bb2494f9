#pragma once

// The Jet 4 database file (.mdb) as this program writes it: a header page, the catalog
// MSysObjects and tables of text fields, every text stored as uncompressed UTF-16. The file is
// written whole from its content; reading accepts only what writing would produce again, byte
// for byte, so a file that another program wrote or changed is never taken apart and rewritten.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform::access {

// A cell: no value is NULL.
using JetCell = std::optional<QString>;
using JetRow = std::vector<JetCell>;

struct JetTable
{
    QString name;
    double created = 0; // days since 1899-12-30, as the catalog keeps dates
    QStringList fields;
    std::vector<JetRow> rows;
};

struct JetContent
{
    double created = 0;
    std::vector<JetTable> tables;
};

inline constexpr int JetPageSize = 4096;
// Characters of a text field; what the engine gives a text field created without a size.
inline constexpr int JetTextSize = 255;
// Bytes a row may take on its page.
inline constexpr int JetMaxRowBytes = JetPageSize - 14 - 2;

// The bytes a row of text cells takes on its page.
int jetRowBytes(const JetRow &row);

// The file for the content; empty when it cannot hold it (a table definition or the data of a
// table larger than this writer lays out), with the reason in *error.
QByteArray writeJetFile(const JetContent &content, QString *error);

// The content of a file that writeJetFile wrote; nothing for any other file.
std::optional<JetContent> readJetFile(const QByteArray &bytes);

} // namespace platform::access
