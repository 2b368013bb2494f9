// The union-card window against a stub HTTPS service of the test's own (its certificate under
// this folder): the request it sends, the details and the three lists as replies cut them,
// and every failure ending in a message and an empty tab.

#include "core/LibConfig.h"
#include "info/reader/UnionCard.h"
#include "info/reader/frmGeneralInfo.h"
#include "platform/grid/SheetGrid.h"
#include "platform/text/CodePage.h"
#include "support/BoxRecorder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

const QString F(QChar(31));
const QString R(QChar(30));
const QString P(QChar(29));

QString fixtureFile(const QString &name)
{
    return qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/tests/info/reader/"_s + name;
}

// Answers GETs by page: the reply text (GBK), or a dropped connection for a null text.
class StubService : public QObject
{
public:
    StubService()
    {
        QFile certFile(fixtureFile(u"stub-server.crt"_s));
        QFile keyFile(fixtureFile(u"stub-server.key"_s));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            qFatal("the stub service's certificate is missing");
        const QSslCertificate cert(&certFile, QSsl::Pem);
        QSslConfiguration server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(cert);
        server.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
        m_server.setSslConfiguration(server);
        QSslConfiguration client = QSslConfiguration::defaultConfiguration();
        client.addCaCertificate(cert);
        QSslConfiguration::setDefaultConfiguration(client);
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection()))
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QString baseUrl() const { return u"https://localhost:%1"_s.arg(m_server.serverPort()); }
    QHash<QString, QString> replies; // page -> reply
    QStringList requests;            // path and query as sent

private:
    void serve(QSslSocket *socket)
    {
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
            m_pending[socket] += socket->readAll();
            if (!m_pending[socket].contains("\r\n\r\n"))
                return;
            const QByteArray target = m_pending.take(socket).split(' ').value(1);
            requests << QString::fromLatin1(target);
            const QString reply = replies.value(QString::fromLatin1(target.split('?').value(0)));
            if (reply.isNull()) {
                socket->abort();
                return;
            }
            const QByteArray body = platform::text::toGbk(reply);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }

    QSslServer m_server;
    QHash<QSslSocket *, QByteArray> m_pending;
};

const QString CertPage = u"/general/certsearch.php"_s;
const QString ReaderPage = u"/general/redrsearch.php"_s;

QStringList rowTexts(const platform::SheetGrid &g, int row)
{
    QStringList texts;
    for (int c = 1; c <= g.maxCols(); ++c)
        texts << g.getText(c, row);
    return texts;
}

} // namespace

class TestUnionCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<StubService> m_service;

private slots:
    void initTestCase()
    {
        QVERIFY(connectFreshLibrary(Engine::Sqlite)); // the server date
        m_service = std::make_unique<StubService>();
    }
    void init()
    {
        m_service->replies.clear();
        m_service->requests.clear();
        g_strUnionCardUrl = m_service->baseUrl() + u'/';
    }

    // The base address is IT's setting in ravlen.ini.
    void addressFromSettings()
    {
        QTemporaryDir dir;
        QFile ini(dir.filePath(u"ravlen.ini"_s));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[UNION-CARD]\r\nURL=https://card.example.org/union\r\n");
        ini.close();
        const QString before = g_arrPaths[0];
        g_arrPaths[0] = dir.path() + u'/';
        LoadUnionCardUrl();
        g_arrPaths[0] = before;
        QCOMPARE(g_strUnionCardUrl, u"https://card.example.org/union"_s);
    }

    void requestEncoding()
    {
        QCOMPARE(UnionCardEncode(u"CERT_ID"_s + F + u"U 001张"_s + P), QByteArray("CERT%5FID%1FU+001%D5%C5%1D"));
    }

    // Fewer than 27 fields leave the rest empty; the statuses are decoded; the password is
    // neither kept nor shown.
    void details()
    {
        QStringList fields;
        for (int i = 0; i < 22; ++i)
            fields << u"v%1"_s.arg(i);
        fields[16] = u"secret"_s;
        fields[21] = u"1"_s;
        m_service->replies[CertPage] = u" 1"_s + F + u"x"_s + F + fields.join(F) + P + u"ignored"_s + F + u"more"_s;
        BoxRecorder boxes;
        frmGeneralInfo w;
        w.G_Cert_id = u"U 001张"_s;
        w.show();
        // as sent, up to the percent-encodings of unreserved characters, which mean the same
        QCOMPARE(m_service->requests.size(), 1);
        QCOMPARE(QByteArray::fromPercentEncoding(m_service->requests[0].toLatin1()),
                 QByteArray::fromPercentEncoding(CertPage.toLatin1() + "?strChr=CERT%5FID%1FU+001%D5%C5%1D"));
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(w.txtInfo[0]->text(), u"v0"_s);
        QCOMPARE(w.txtInfo[20]->text(), u"v20"_s);
        QCOMPARE(w.txtInfo[16]->text(), QString());
        QCOMPARE(w.txtInfo[21]->text(), u"有效"_s);
        QCOMPARE(w.txtInfo[22]->text(), QString());
        QCOMPARE(w.txtInfo[25]->text(), u"注销"_s);

        fields = QStringList(30, u"w"_s);
        fields[21] = u"0"_s;
        fields[25] = u"2"_s;
        m_service->replies[CertPage] = u"1"_s + F + u"x"_s + F + fields.join(F);
        w.sstInfo->setCurrentIndex(1);
        w.sstInfo->setCurrentIndex(0);
        QCOMPARE(w.txtInfo[21]->text(), u"注销"_s);
        QCOMPARE(w.txtInfo[25]->text(), u"挂失"_s);
        QCOMPARE(w.txtInfo[26]->text(), u"w"_s);
    }

    // The count rules the rows: 0 shows none whatever follows, more than the records sent
    // leaves the rest empty. Loans due before today and unsettled fines are red.
    void lists()
    {
        const QString loan = QStringList{u"A1"_s, u"C1"_s, u"L1"_s, u"Desk"_s, u"M1"_s, u"T"_s, u"Au"_s, u"Pub"_s, u"1999"_s,
                                         u"I/1"_s, u"W1"_s, u"1999-01-01"_s, u"2000-01-01"_s, {}, u"0"_s, u"extra"_s}
                                 .join(F);
        const QString later = QString(loan).replace(u"2000-01-01"_s, u"2999-01-01"_s);
        BoxRecorder boxes;
        m_service->replies[CertPage] = u"1"_s + F + u"x"_s + F + u"card"_s;
        frmGeneralInfo w;
        w.show();

        m_service->replies[ReaderPage] = u"0"_s + F + u"x"_s + F + loan;
        w.sstInfo->setCurrentIndex(1);
        QCOMPARE(w.spdLend->maxRows(), 0);
        QVERIFY(w.spdLend->colHidden(5));

        m_service->replies[ReaderPage] = u"3"_s + F + u"x"_s + F + loan + R + later;
        w.sstInfo->setCurrentIndex(0);
        w.sstInfo->setCurrentIndex(1);
        QCOMPARE(w.spdLend->maxRows(), 3);
        QCOMPARE(rowTexts(*w.spdLend, 1).mid(0, 3), (QStringList{u"A1"_s, u"C1"_s, u"L1"_s}));
        QCOMPARE(w.spdLend->getText(13, 2), u"2999-01-01"_s);
        QCOMPARE(rowTexts(*w.spdLend, 3), QStringList(15));
        QCOMPARE(w.spdLend->foreColor(1, 1), QColor(255, 0, 0));
        QCOMPARE(w.spdLend->foreColor(1, 2), QColor(0, 0, 0));
        QVERIFY(m_service->requests.last().endsWith(u"?strChr=1%1F%1D"_s));

        QStringList fine(17, u"f"_s);
        fine[15] = u"0"_s;
        QStringList settled = fine;
        settled[15] = u"1"_s;
        m_service->replies[ReaderPage] = u"2"_s + F + u"x"_s + F + fine.join(F) + R + settled.join(F);
        w.sstInfo->setCurrentIndex(3);
        QCOMPARE(w.spdDebt->maxRows(), 2);
        QCOMPARE(w.spdDebt->foreColor(1, 1), QColor(255, 0, 0));
        QCOMPARE(w.spdDebt->foreColor(1, 2), QColor(0, 0, 0));
        QVERIFY(boxes.texts().isEmpty());
    }

    // A refusal, a dropped connection, an http address and no address: a message each, an
    // empty tab, and the program goes on.
    void failures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("requested");
        QTest::newRow("refused") << QString() << u"-1"_s + F + u"无此证"_s + P << u"获取信息失败!\n无此证"_s << true;
        QTest::newRow("dropped") << QString() << QString() << u"获取信息失败!\n"_s << true;
        QTest::newRow("http") << u"http://localhost:1"_s << u"1"_s << QString() << false;
        QTest::newRow("none") << u""_s << u"1"_s << QString() << false;
    }
    void failures()
    {
        QFETCH(QString, address);
        QFETCH(QString, reply);
        QFETCH(QString, message);
        QFETCH(bool, requested);
        if (!address.isNull())
            g_strUnionCardUrl = address;
        if (!reply.isNull())
            m_service->replies[ReaderPage] = reply;
        BoxRecorder boxes;
        frmGeneralInfo w;
        m_service->replies[CertPage] = u"1"_s + F + u"x"_s + F + u"kept"_s;
        w.show();
        const qsizetype before = boxes.texts().size();
        w.sstInfo->setCurrentIndex(2);
        QCOMPARE(w.spdLendHist->maxRows(), 0);
        QCOMPARE(boxes.texts().size(), before + 1);
        const QString shown = boxes.texts().constLast();
        QVERIFY2(requested ? shown.startsWith(message) : shown.contains(u"https"_s), qPrintable(shown));
        // the network layer retries a dropped request by itself
        QCOMPARE(m_service->requests.isEmpty(), !requested);
    }

    // With RAVSTAT_SCREENSHOT_DIR set: the details and the loans of a card.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("RAVSTAT_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("no screenshot folder");
        const QStringList details = {u"U20230001"_s, u"LIB01"_s, u"王海燕"_s, {}, {}, u"外国语学院"_s, {}, {}, {}, {}, {}, {},
                                     u"whyan@example.edu.cn"_s, u"126"_s, u"23"_s, u"1.50"_s, u"pw"_s, u"通用证"_s,
                                     u"2023-09-01"_s, {}, u"100.00"_s, u"1"_s, u"K00000017"_s, u"2023-09-01"_s,
                                     u"2027-09-01"_s, u"1"_s, u"0001"_s};
        m_service->replies[CertPage] = u"1"_s + F + u"x"_s + F + details.join(F);
        const QString loan1 = QStringList{u"C0012345"_s, u"U20230001"_s, u"LIB01"_s, u"总馆借书处"_s, u"M1"_s,
                                          u"红楼梦"_s, u"曹雪芹"_s, u"人民文学出版社"_s, u"2008"_s, u"I242.4/12"_s,
                                          u"0001"_s, u"2000-01-05"_s, u"2000-02-04"_s, {}, u"0"_s}
                                  .join(F);
        const QString loan2 = QString(loan1).replace(u"2000-02-04"_s, u"2999-02-04"_s).replace(u"红楼梦"_s, u"围城"_s);
        m_service->replies[ReaderPage] = u"2"_s + F + u"x"_s + F + loan1 + R + loan2;
        BoxRecorder boxes;
        frmGeneralInfo w;
        w.G_Cert_id = u"U20230001"_s;
        w.show();
        QTest::qWait(50);
        QVERIFY(w.grab().save(QDir(folder).filePath(u"frmGeneralInfo.png"_s)));
        w.sstInfo->setCurrentIndex(1);
        QTest::qWait(50);
        QVERIFY(w.grab().save(QDir(folder).filePath(u"frmGeneralInfo-loans.png"_s)));
        QVERIFY(boxes.texts().isEmpty());
    }
};

RAVSTAT_TEST(TestUnionCard);
#include "tst_unioncard.moc"
