#pragma once

// What the demo library tests share: the libraries they read, one for each engine and size,
// and rows of queries that count what breaks a relation (or show that a fact is there).

#include "DbTestSupport.h"

#include "db/demo/DemoGenerator.h"
#include "support/DemoLibrary.h"

#include <QTest>

#include <map>
#include <memory>
#include <utility>

Q_DECLARE_METATYPE(db::demo::DemoSize)

namespace ravstat::test {

inline const char *sizeName(db::demo::DemoSize size)
{
    return size == db::demo::DemoSize::Tiny ? "tiny" : "small";
}

// One row per engine and size: a query that counts the rows breaking one relation, or that
// counts a fact that must be there.
inline void addChecks(const QList<QPair<const char *, QString>> &checks,
                      const QList<db::demo::DemoSize> &sizes = {db::demo::DemoSize::Tiny, db::demo::DemoSize::Small})
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<db::demo::DemoSize>("size");
    QTest::addColumn<QString>("query");
    for (Engine engine : testEngines()) {
        for (db::demo::DemoSize size : sizes) {
            for (const auto &check : checks)
                QTest::addRow("%s %s: %s", engineName(engine), sizeName(size), check.first) << engine << size << check.second;
        }
    }
}

// The demo libraries of one test from one seed, each made when first read.
class DemoLibraries final
{
public:
    explicit DemoLibraries(int seed)
        : m_seed(seed)
    {
    }

    Database *library(Engine engine, db::demo::DemoSize size)
    {
        auto &db = m_libraries[{engine, size}];
        if (!db)
            db = openDemoLibrary(engine, size, m_seed);
        return db.get();
    }

    // The current row's query on its library counts `expected` rows, or some where expected < 0.
    void verifyCount(int expected)
    {
        QFETCH(Engine, engine);
        QFETCH(db::demo::DemoSize, size);
        QFETCH(QString, query);
        Database *db = library(engine, size);
        QVERIFY(db);
        const int count = countOf(*db, query);
        if (expected < 0)
            QVERIFY2(count > 0, qPrintable(query));
        else
            QCOMPARE(count, expected);
    }

private:
    int m_seed;
    std::map<std::pair<Engine, db::demo::DemoSize>, std::unique_ptr<Database>> m_libraries;
};

} // namespace ravstat::test
