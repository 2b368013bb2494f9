// The reader search against independent single statements that give one row per reader: the
// window's search (its statement, then one row per reader as it fills its grid) for every
// reader and for a name's first character, and the file search (the keys stored on the server,
// then the search over them) for a thousand card barcodes. The baselines pick each reader's
// card with a window function (highest status, then latest issue), fetch the columns the grid
// shows and, for the file, name the keys in the statement. Both must list the same readers with
// the same cards and cells; the ratio of their times is printed.
//
//   bench_readersearch --dsn sqlite:/tmp/large.db [--runs 5]
//   bench_readersearch --dsn postgresql://user@host/db ...

#include "codes/basCodeFunc.h"
#include "core/LibError.h"
#include "info/reader/ReaderListImport.h"
#include "info/reader/frmRedrSearch.h"
#include "platform/grid/SheetGrid.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using bench::out;

namespace {

// The cells the window shows of each reader, from the barcode to the card's worker: the id
// card masked as the grid masks it.
QStringList gridRows(const platform::SheetGrid &g)
{
    QStringList rows;
    for (int row = 1; row <= g.maxRows(); ++row) {
        QStringList cells;
        for (int c = 2; c <= 11; ++c)
            cells << g.getText(c, row);
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList resultRows(const QueryResult &r)
{
    QStringList rows;
    for (int i = 1; i <= r.recordCount(); ++i) {
        QStringList cells;
        for (int f = 0; f < r.fieldCount(); ++f)
            cells << (f == 3 ? QString(r.text(f, i + 1).size(), u'*') : r.text(f, i + 1));
        rows << cells.join(u'|');
    }
    return rows;
}

// The readers with their best card and the columns the window shows, one statement; condition
// restricts the join.
QString baseline(const QString &condition)
{
    return u"select redr_cert_id, cert_id, name, id_card, dept, occupation, redr_type_name, code01, oper_date, resp_wkr"
           " from (select c.redr_cert_id, r.cert_id, r.name, r.id_card, r.dept, r.occupation, t.redr_type_name, r.code01,"
           " c.oper_date, c.resp_wkr, row_number() over (partition by r.cert_id order by c.cert_flag desc, c.oper_date desc)"
           " as n from reader r join reader_cert c on c.cert_id = r.cert_id"
           " join reader_type t on t.redr_type_code = r.redr_type_code where 1 = 1 "_s
           + condition + u") x where n = 1 order by cert_id"_s;
}

// The window's search with the name row (3) holding text.
std::function<bool(QStringList &)> windowSearch(frmRedrSearch &w, const QString &name)
{
    return [&w, name](QStringList &rows) {
        w.spdRedrQuery->setText(1, 3, name);
        w.cmdQuery->setEnabled(true);
        w.cmdQuery->click();
        rows = gridRows(*w.spdQueryResult);
        return !rows.isEmpty();
    };
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0)
        return 1;
    const int runs = std::max(1, parser.value(library.runs).toInt());

    QueryResult keys;
    if (!bench::select(u"select redr_cert_id from reader_cert order by redr_cert_id"_s, keys) || keys.recordCount() == 0)
        return 1;
    QStringList barcodes;
    const int step = std::max(1, keys.recordCount() / 1000);
    for (int i = 1; i <= keys.recordCount() && barcodes.size() < 1000; i += step)
        barcodes << keys.text(0, i + 1);
    QStringList quoted;
    for (const QString &b : std::as_const(barcodes))
        quoted << LIB_Quote(b);
    out() << keys.recordCount() << " cards, " << barcodes.size() << " barcodes in the file, " << runs << " rounds"
          << Qt::endl;

    frmRedrSearch w;
    w.show();
    bool equal = bench::compareWays(u"all readers"_s, runs, windowSearch(w, QString()),
                                    bench::statementRows(baseline(QString()), resultRows));
    equal = bench::compareWays(u"name 王"_s, runs, windowSearch(w, u"王"_s),
                               bench::statementRows(baseline(u" and r.name like '王%'"_s), resultRows))
            && equal;

    w.optSel[5]->setChecked(true);
    const auto fileSearch = [&](QStringList &rows) {
        LIB_DB_BeginTrans();
        const bool stored = CallGetReaderData(ReaderListBaseSql(), barcodes, READER_KEY_CARD) == 0;
        if (stored) {
            w.cmdQuery->setEnabled(true); // the window runs this search from its file button
            w.cmdQuery->click();
        }
        LIB_DB_Rollback();
        rows = gridRows(*w.spdQueryResult);
        return stored && !rows.isEmpty();
    };
    equal = bench::compareWays(u"file of barcodes"_s, runs, fileSearch,
                               bench::statementRows(baseline(u" and exists (select 1 from reader_cert k where k.cert_id = "
                                                             "r.cert_id and k.redr_cert_id in ("_s
                                                             + quoted.join(u',') + u"))"_s),
                                                    resultRows))
            && equal;
    return equal ? 0 : 1;
}
