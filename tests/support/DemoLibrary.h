#pragma once

// Demo libraries made for a test.

#include "db/demo/DemoGenerator.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QStringList>

namespace ravstat::test {

// A demo library of that size from that seed, anchored at 30 June 2024, its workers bound to the
// host "TEST-HOST"; nullptr (with a warning) when it could not be made.
inline std::unique_ptr<Database> openDemoLibrary(Engine engine, db::demo::DemoSize size, int seed)
{
    auto db = openFreshDatabase(engine);
    if (!db)
        return nullptr;
    db::demo::DemoOptions options;
    options.size = size;
    options.seed = seed;
    options.anchor = QDate(2024, 6, 30);
    options.workstation = QStringLiteral("test-host");
    QString error;
    if (!db::demo::generateDemoLibrary(*db, options, &error)) {
        qWarning("demo library: %s", qPrintable(error));
        return nullptr;
    }
    return db;
}

// A tiny demo library of its own, its workers bound to the host "TEST-HOST"; the statements run
// on it after the demo data. Its DSN, or the empty text when it could not be made.
inline QString createDemoLibrary(Engine engine, const QStringList &statements = {})
{
    const QString dsn = createFreshDatabase(engine);
    auto db = dsn.isEmpty() ? nullptr : openDatabase(dsn);
    if (!db)
        return QString();
    db::demo::DemoOptions options;
    options.size = db::demo::DemoSize::Tiny;
    options.anchor = QDate(2024, 6, 30);
    options.workstation = QStringLiteral("test-host");
    QString error;
    if (!db::demo::generateDemoLibrary(*db, options, &error)) {
        qWarning("demo library: %s", qPrintable(error));
        return QString();
    }
    for (const QString &sql : statements) {
        if (!db->executeSql(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(db->lastServerErrText()));
            return QString();
        }
    }
    return dsn;
}

} // namespace ravstat::test
