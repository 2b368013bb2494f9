/*
 * Collects test classes and early preparations in two lists that static initialisers fill before
 * main starts. Main then settles the environment, runs the preparations, creates the application
 * and runs each test class in turn.
 */
#include "support/TestMain.h"

#include "platform/PictureProcess.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace ravstat::test {

namespace {
struct Entry
{
    const char *name;
    TestFactory factory;
};

std::vector<Entry> &registry()
{
    // A local static is built on first use, so registrations from other source files work whatever
    // the order of static initialisation.
    static std::vector<Entry> entries;
    return entries;
}

std::vector<void (*)()> &preparations()
{
    static std::vector<void (*)()> prepare;
    return prepare;
}
} // namespace

int registerTest(const char *name, TestFactory factory)
{
    registry().push_back({name, std::move(factory)});
    return int(registry().size());
}

int runBeforeApplication(void (*prepare)())
{
    preparations().push_back(prepare);
    return int(preparations().size());
}

} // namespace ravstat::test

int main(int argc, char *argv[])
{
    // Fixed surroundings, so that dates, numbers and fonts come out the same on every machine.
    qputenv("TZ", "Asia/Shanghai");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // A platform already chosen in the environment wins, so the windows can be shown on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Makes the C library take up the TZ set above.
    tzset();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    for (void (*prepare)() : ravstat::test::preparations())
        prepare();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravstat-test"));
    platform::sessionPictureProcess().setProgram(QStringLiteral(RAVSTAT_PICTURE_DECODER));

    int failures = 0;
    for (const auto &entry : ravstat::test::registry()) {
        std::unique_ptr<QObject> test = entry.factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    // Not the sum itself: exit codes keep only eight bits, so 256 failures would read as success.
    return failures == 0 ? 0 : 1;
}
