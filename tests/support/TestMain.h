#pragma once

// The project's one test main. A test source declares its QtTest classes with
// RAVSTAT_TEST(Class); the main runs each of them in order of registration and fails when
// any of them fails. It fixes the locale, the time zone and the DPI first.

#include <QObject>

#include <functional>
#include <memory>

namespace ravstat::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
int registerTest(const char *name, TestFactory factory);
// Has prepare run before the application object is made, for what must be settled before it
// (the browser engine's scheme and start); called from a static initialiser of a test source.
int runBeforeApplication(void (*prepare)());

} // namespace ravstat::test

#define RAVSTAT_TEST(Class)                                                                  \
    static const int ravstatTestRegistered_##Class = ravstat::test::registerTest(            \
        #Class, [] { return std::unique_ptr<QObject>(new Class); })
