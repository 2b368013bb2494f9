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

struct JetTable
{
    QString name;
    double created = 0; // days since 1899-12-30, as the catalog keeps dates
    QStringList fields;
    // The rows as their data page holds them (jetTextRow), so that writing the file only
    // places them.
    std::vector<QByteArray> rows;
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

// A row of a table of text fields as its page holds it: a cell without a value is NULL.
QByteArray jetTextRow(const std::vector<std::optional<QString>> &cells);

// The file for the content; empty when it cannot hold it (a table definition or the data of a
// table larger than this writer lays out), with the reason in *error.
QByteArray writeJetFile(const JetContent &content, QString *error);

// The content of a file that writeJetFile wrote; nothing for any other file.
std::optional<JetContent> readJetFile(const QByteArray &bytes);

} // namespace platform::access
