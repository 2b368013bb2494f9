#pragma once

// The copies an acceptance batch registers: found among the copies already in the register by
// their day of intake, and written back with their batch and order.

#include "db/demo/DemoContext.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace db::demo {

class DemoRandom;

struct IntakeCopy
{
    QString prop, record;
    QDate day;
    double price;
};

// The copies of the statement's rows (prop_no, marc_rec_no, in_date, price), by in_date.
std::optional<std::vector<IntakeCopy>> loadIntakeCopies(DemoContext &context, const QString &sql);

// Copies not yet taken, found by the day they came in.
class IntakeCopyPool final
{
public:
    explicit IntakeCopyPool(std::vector<IntakeCopy> copies);

    // Up to `wanted` copies of one title that came in from `from` to `to`, the title drawn at
    // random among the copies of those days; empty when all of them are taken.
    std::vector<const IntakeCopy *> take(const QDate &from, const QDate &to, int wanted, DemoRandom &random);

private:
    size_t nextFree(size_t i);
    void remove(size_t i);

    std::vector<IntakeCopy> m_copies;
    std::vector<size_t> m_next;                       // a free copy at or after, with path halving
    std::vector<std::vector<size_t>> m_titleCopies;   // per title, its copies by day
    std::vector<size_t> m_titleOf;
};

struct Registration
{
    QString prop, batch, order;
};

// Sets the batch and order of each copy named.
bool registerCopies(DemoContext &context, const std::vector<Registration> &registrations);

} // namespace db::demo
