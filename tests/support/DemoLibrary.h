#pragma once

// A tiny demo library made for a test.

#include "db/demo/DemoGenerator.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QStringList>

namespace ravstat::test {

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
