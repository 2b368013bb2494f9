#pragma once

// Copies counted by class in one statement. The copies are grouped once per call number and
// title; the distinct leading characters of those call numbers that the classes test, with each
// scheme of the template, are classified once by the class conditions; a group meets a class
// through a look-up of its call number in call_no_lst for a scheme that puts it there; the
// figures of the classes, of the copies without a call number and of all the copies come from
// the same groups.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

// " JOIN (...) k ON k.cls_id = scheme AND k.call_no = prefix": each distinct key (cls_id,
// call_no) of the rows of `keys` (a table, or a derived table with its alias) classified once,
// by every class whose condition it meets, as k.class_code and k.class_order; the rows joined
// to it meet their classes by equality. The keys hold the classPrefix of their call numbers.
// Without classes no row is joined. The sets must be installed.
QString keyedClassJoin(const TemplateSets &sets, const QString &keys, const QString &scheme, const QString &prefix);

// The row kinds of copiesByClass, in its field 0.
enum class ClassedRow { Class = 0, NoCallNo = 1, Total = 2, Listed = 3 };

// What copiesByClass counts: the copies of `table` (indi_acct or item) that `from` selects
// (" FROM ... WHERE ..."), the columns of table whose sums it gives besides the titles and the
// copies, and the rows it gives besides those of the classes: the copies without a call
// number, all the copies, those whose call number call_no_lst lists.
struct ClassedCopies
{
    QString table;
    QString from;
    QStringList sums;
    QList<ClassedRow> totals;
};

// One statement of rows (kind, class code, titles, copies, the sums): a row per class that holds
// copies, with a copy counted once in each class of its call number, however many rows of
// call_no_lst list it, and one row of each kind of the totals (its class code null). The sets
// must be installed.
QString copiesByClass(const ClassedCopies &copies, const TemplateSets &sets);

// The rows of copiesByClass read into their places: a class's row at the class's place in the
// template's order, a class without copies left as Figures{}.
template <typename Figures>
struct ClassedFigures
{
    QList<Figures> classes;
    Figures noCallNo{}, total{}, listed{};
};

// The 0-based place of the class of that code in the sets, -1 when they have none.
int classPlace(const TemplateSets &sets, const QString &code);

// read(rows, r) gives the figures of the statement's row r.
template <typename Figures, typename Read>
ClassedFigures<Figures> placeClassedRows(const QueryResult &rows, const TemplateSets &sets, Read read)
{
    ClassedFigures<Figures> placed;
    placed.classes = QList<Figures>(sets.classCount());
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        switch (ClassedRow(int(rows.number(0, r)))) {
        case ClassedRow::Class:
            if (const int k = classPlace(sets, rows.text(1, r)); k >= 0)
                placed.classes[k] = read(rows, r);
            break;
        case ClassedRow::NoCallNo:
            placed.noCallNo = read(rows, r);
            break;
        case ClassedRow::Total:
            placed.total = read(rows, r);
            break;
        case ClassedRow::Listed:
            placed.listed = read(rows, r);
            break;
        }
    }
    return placed;
}

} // namespace reports
