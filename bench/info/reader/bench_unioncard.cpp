// The union-card window against hostile replies of a stub service on 127.0.0.1: a body that
// never ends, one that says it holds 100 MB, one that trickles a byte at a time, and the
// longest list the service sends (32,767 records). For each: the time to the message or the
// filled grid, and the peak of resident memory over what was resident before.
//
//   bench_unioncard [--deadline 15000]

#include "info/reader/UnionCard.h"
#include "info/reader/frmGeneralInfo.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/MessageBox.h"
#include "tests/info/reader/UnionCardStub.h"

#include "bench/BenchSupport.h"
#include "bench/support/PeakMemory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using bench::out;
using Delivery = ravstat::test::UnionCardStub::Delivery;

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption deadlineOption(u"deadline"_s, u"the request's deadline in ms"_s, u"ms"_s, u"15000"_s);
    parser.addOption(deadlineOption);
    parser.process(app);

    ravstat::test::UnionCardStub service(QStringLiteral(RAVSTAT_SOURCE_DIR "/tests/info/reader"));
    g_strUnionCardUrl = service.baseUrl();
    const QString F(QChar(31));
    service.replies[u"/general/certsearch.php"_s] = u"1"_s + F + u"x"_s + F + u"card"_s;
    QStringList records(32767, QStringList(14, u"C0012345"_s).join(F));
    const QString longest = u"32767"_s + F + u"x"_s + F + records.join(QChar(30));
    records.clear();

    struct Case
    {
        const char *name;
        Delivery delivery;
        qint64 streamBytes;
        bool declared;
        QString reply;
    };
    const Case cases[] = {
        {"endless body (stopped at 200 MB by the stub)", Delivery::Stream, qint64(200) << 20, false, {}},
        {"reply declaring 100 MB", Delivery::Stream, qint64(100) << 20, true, {}},
        {"one byte every 5 s", Delivery::Trickle, 0, false, u"1"_s + F + u"x"_s + F + QString(100, u'a')},
        {"32,767 records of 14 fields", Delivery::Whole, 0, false, longest},
    };
    QString message; // the last box the window showed, answered at once
    platform::ui::setMessageBoxResponder([&message](QMessageBox &box) {
        message = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    for (const Case &c : cases) {
        service.delivery = Delivery::Whole;
        frmGeneralInfo w;
        w.inetGeneral->setTimeout(parser.value(deadlineOption).toInt());
        w.show();
        service.delivery = c.delivery;
        service.streamBytes = c.streamBytes;
        service.declareLength = c.declared;
        service.tickMs = 5000;
        service.replies[u"/general/redrsearch.php"_s] = c.reply;
        const double before = bench::residentMegabytes();
        bench::resetPeak();
        message.clear();
        QElapsedTimer clock;
        clock.start();
        w.sstInfo->setCurrentIndex(2);
        const qint64 ms = clock.elapsed();
        const QString outcome = !message.isEmpty() ? QString(message).replace(u'\n', u' ')
                                                   : u"%1 rows"_s.arg(w.spdLendHist->maxRows());
        out() << c.name << ": " << ms << " ms, peak " << qRound(bench::peakMegabytes() - before)
              << " MB over " << qRound(before) << " MB resident; " << outcome << Qt::endl;
    }
    return 0;
}
