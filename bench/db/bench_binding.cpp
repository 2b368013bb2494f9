// The database layer's binding of named parameters: one statement naming n distinct
// parameters (:k0 ... :kn-1) against the same statement with the values written into it, for
// n from 500 to 16,000. Binding is linear when the time per parameter stays level as n grows.
// The median and the range of the rounds are printed.
//
//   bench_binding [--dsn sqlite:<file>|postgresql://...] [--runs 5]
//
// Without --dsn a fresh SQLite file in the temporary folder serves: nothing is read from it.

#include "platform/db/Database.h"

#include "bench/BenchSupport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using bench::out;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    parser.process(app);
    QTemporaryDir dir;
    QString dsn = parser.value(library.dsn);
    if (dsn.isEmpty()) {
        QFile empty(dir.filePath(u"binding.db"_s));
        if (!empty.open(QIODevice::WriteOnly))
            return 1;
        dsn = u"sqlite:"_s + empty.fileName();
    }
    QString error;
    const auto db = platform::db::Database::open(dsn, QString(), QString(), QString(), &error);
    if (!db) {
        out() << "cannot open " << dsn << ": " << error << Qt::endl;
        return 1;
    }
    const int runs = std::max(1, parser.value(library.runs).toInt());
    for (const int n : {500, 1000, 2000, 4000, 8000, 16000}) {
        QStringList markers;
        QStringList literals;
        for (int i = 0; i < n; ++i) {
            markers << u":k%1"_s.arg(i);
            literals << u"'B%1'"_s.arg(i);
        }
        const QString bound = u"select count(*) from (select 1 as x) t where 'B7' in (%1)"_s.arg(markers.join(u','));
        const QString inline_ = u"select count(*) from (select 1 as x) t where 'B7' in (%1)"_s.arg(literals.join(u','));
        bench::Timing program, baseline;
        const bool ran = bench::timeBoth(
            runs,
            [&] {
                for (int i = 0; i < n; ++i)
                    db->addParameter(u"k%1"_s.arg(i), u"B%1"_s.arg(i), platform::db::ParamInput);
                const auto set = db->createDynaset(bound);
                for (int i = 0; i < n; ++i)
                    db->removeParameter(u"k%1"_s.arg(i));
                return set && set->at(0, 0).toInt() == 1;
            },
            [&] {
                const auto set = db->createDynaset(inline_);
                return set && set->at(0, 0).toInt() == 1;
            },
            program, baseline);
        if (!ran) {
            out() << n << " parameters: failed: " << db->lastServerErrText() << Qt::endl;
            return 1;
        }
        out() << n << " parameters, median of " << runs << " (range): bound " << program.median << " ms ("
              << program.low << "-" << program.high << "), " << 1000 * program.median / n
              << " us a parameter; values in the text " << baseline.median << " ms (" << baseline.low << "-"
              << baseline.high << ")" << Qt::endl;
    }
    return 0;
}
