#pragma once

// The classification of the demo library (the Chinese library classification): its main
// classes, and the class numbers that the demo's call numbers are built on.

#include <QList>
#include <QString>

namespace db::demo {

struct DemoClass
{
    QString number;
    QString name;
};

// The 22 main classes, A to Z, in order.
const QList<DemoClass> &mainClasses();

// The demo's class numbers, 101 of them, in class order. None is a prefix of another, and
// each lies under exactly one main class.
const QList<DemoClass> &demoClassNumbers();

// The subject of a class as a title uses it: its name up to the first "、".
QString subjectOf(const DemoClass &c);
// The English subject of a class number, for the Western records.
QString westernSubject(const QString &classNumber);

} // namespace db::demo
