// bench_textscale: how the cost of quoting and of the rewrite pass grows with the input, on
// inputs that once took quadratic time. Each case runs at n and 2n; a ratio near 2 is linear,
// near 4 quadratic.
//
//   bench_textscale [--n 100000]

#include "core/LibQuery.h"
#include "platform/db/Rewrite.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Times one piece of work on two inputs, the second twice as large as the first, and prints both
// times with their ratio. main checks the size option, then hands each case over as two functions:
// one builds an input of a given size, the other consumes it. Both inputs exist before the first
// clock starts, so building them stays out of the figures.
double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

void measure(const char *name, int n, const std::function<QString(int)> &input,
             const std::function<void(const QString &)> &work)
{
    const QString small = input(n);
    const QString large = input(2 * n);
    const double a = seconds([&] { work(small); });
    const double b = seconds([&] { work(large); });
    // A first run too short for the clock counts as 0 seconds; the ratio is then printed as 0.0
    // instead of dividing by it.
    std::printf("%-28s n=%-8d %8.3f s   2n: %8.3f s   ratio %.1f\n", name, n, a, b, a > 0 ? b / a : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Times quoting and the rewrite pass at n and 2n on inputs that once took "
                                     "quadratic time; a ratio near 2 is linear, near 4 quadratic."_s);
    parser.addHelpOption();
    const QCommandLineOption nOption(u"n"_s, u"the smaller input size"_s, u"n"_s, u"100000"_s);
    parser.addOption(nOption);
    parser.process(app);
    bool numeric = false;
    const int n = parser.value(nOption).toInt(&numeric);
    // From 20 upwards, n / 20 below is at least 1, so that case still has something to double.
    if (!numeric || n < 20) {
        std::fprintf(stderr, "bench_textscale: --n must be a number of 20 or more\n");
        return 2;
    }

    measure("LIB_Quote apostrophes", 4 * n, [](int k) -> QString { return QString(k, u'\''); },
            [](const QString &text) { (void)LIB_Quote(text); });
    // The subqueries stand side by side in one select list: 5,000 and 10,000 of them with the
    // default n.
    measure("rewrite rownum = 1 levels", n / 20, [](int k) -> QString {
        QString sql = u"select 1"_s;
        for (int i = 0; i < k; ++i)
            sql += u", (select x from u where rownum = 1)"_s;
        return sql + u" from t"_s;
    }, [](const QString &sql) { (void)platform::db::rewriteForEngine(sql, platform::db::Engine::Sqlite); });
    // k = 2 gives select a||(a||(b)) from t, so the parentheses nest k deep.
    measure("rewrite a||( chains", n / 10, [](int k) -> QString {
        QString sql = u"select "_s;
        for (int i = 0; i < k; ++i)
            sql += u"a||("_s;
        sql += u"b"_s + QString(k, u')') + u" from t"_s;
        return sql;
    }, [](const QString &sql) { (void)platform::db::rewriteForEngine(sql, platform::db::Engine::Sqlite); });
    return 0;
}
