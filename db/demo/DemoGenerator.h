#pragma once

// The demo library: a complete, consistent library database generated from a seed. The same
// options give the same rows in the same order on both engines.

#include <QDate>
#include <QString>

namespace platform::db {
class Database;
}

namespace db::demo {

enum class DemoSize { Tiny, Small, Large };

struct DemoOptions
{
    DemoSize size = DemoSize::Small;
    quint64 seed = 1;
    QDate anchor;                            // "today" of the data; ends the history
    QString password = QStringLiteral("demo123"); // of every demo worker
    QString workstation;                     // bound to every worker; the host name when empty
};

// "tiny", "small", "large"; false for any other text.
bool parseDemoSize(const QString &text, DemoSize *size);

// Installs the schema into the empty database, fills it in one transaction and analyses it.
bool generateDemoLibrary(platform::db::Database &db, const DemoOptions &options, QString *error);

} // namespace db::demo
