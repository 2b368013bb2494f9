// libFuzzer target: an Access database from outside as the export to it reads it: opened (only a
// file this program wrote is taken), its tables listed, a table and a row added and the file
// written again. Any bytes must be taken or refused within the limits of scripts/fuzz.

#include "FuzzInput.h"

#include "platform/access/AccessDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = fuzz::writeInput(QStringLiteral("export.mdb"), data, size);
    platform::access::AccessDatabase database;
    if (!database.open(file))
        return 0;
    const QString table = QStringLiteral("统计%1").arg(database.tableDefs().size());
    const QStringList fields = {QStringLiteral("题名"), QStringLiteral("册数")};
    if (database.createTable(table, fields))
        database.insertRow(table, fields, {QStringLiteral("三国演义"), QStringLiteral("12")});
    database.close();
    return 0;
}
