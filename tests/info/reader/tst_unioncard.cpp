// The union-card window against a stub HTTPS service of the test's own (its certificate under
// this folder): the request it sends, the details and the three lists as replies cut them,
// and every failure ending in a message and an empty tab.

#include "UnionCardStub.h"

#include "core/LibConfig.h"
#include "info/reader/UnionCard.h"
#include "info/reader/frmGeneralInfo.h"
#include "platform/grid/SheetGrid.h"
#include "support/BoxRecorder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

// Drives the union-card window against canned replies. A window test registers replies in the stub
// under a page path, shows frmGeneralInfo and switches tabs; showing the window requests the card
// details, and a tab change requests the page behind that tab. It then compares text boxes, grids,
// the requests the stub received and the recorded message boxes. One stub serves the whole class,
// so init() resets the replies, the delivery and the global base address before each test. The
// reply that show() asks for must be registered before the window is shown. The macro lets the
// delivery kind travel in a QTest data column.
Q_DECLARE_METATYPE(ravstat::test::UnionCardStub::Delivery)

namespace {

// A reply is a count, a second field and then the records: F splits fields, R splits records and P
// ends the part that is read. "2" F "x" F rec1 R rec2 therefore carries two records.
const QString F(QChar(31));
const QString R(QChar(30));
const QString P(QChar(29));

// Keys into the stub's replies: tab 0 reads CertPage, the three list tabs read ReaderPage. A path
// without an entry is the "dropped" case of failures().
const QString CertPage = u"/general/certsearch.php"_s;
const QString ReaderPage = u"/general/redrsearch.php"_s;

// Columns count from 1 and getText takes the column before the row. The result has maxCols()
// entries, 15 for the loans and 14 for the history, with empty cells kept.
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

    std::unique_ptr<UnionCardStub> m_service;

private slots:
    void initTestCase()
    {
        // Loans are coloured by comparing their due date with the server's date, so a connected
        // library is needed although the card data comes from the stub.
        QVERIFY(connectFreshLibrary(Engine::Sqlite)); // the server date
        m_service = std::make_unique<UnionCardStub>(qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/tests/info/reader"_s);
    }
    void init()
    {
        // Replies from an earlier test would hide a missing one here. tickMs, streamBytes and
        // declareLength are not reset, so a value set by one row carries over to the next.
        m_service->replies.clear();
        m_service->requests.clear();
        m_service->delivery = UnionCardStub::Delivery::Whole;
        // failures() overwrites this global, so it is set anew each time. The base ends in a slash
        // here, yet details() expects the recorded path to begin with a single one.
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
        // The global is put back before the comparison because a failing QCOMPARE returns at once;
        // restoring it afterwards would leave later tests with a path into a deleted temporary
        // folder.
        const QString before = g_arrPaths[0];
        g_arrPaths[0] = dir.path() + u'/';
        LoadUnionCardUrl();
        g_arrPaths[0] = before;
        QCOMPARE(g_strUnionCardUrl, u"https://card.example.org/union"_s);
    }

    void requestEncoding()
    {
        // The underscore becomes %5F, the separators %1F and %1D, the blank a plus sign, and 张 its
        // two GBK bytes D5 C5; letters and digits stay as they are.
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
        // The blank before the count must be tolerated, and P must end the record. Without that
        // cut, field 21 would read "1", P, "ignored", and field 22 would be "more" instead of
        // empty.
        m_service->replies[CertPage] = u" 1"_s + F + u"x"_s + F + fields.join(F) + P + u"ignored"_s + F + u"more"_s;
        BoxRecorder boxes;
        frmGeneralInfo w;
        // The card number has to be set before show(), which already sends the request.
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
        // A status that was not sent reads like "0": field 25 is missing here and shows the same
        // text as field 21 does below for "0". "1" and "2" have texts of their own.
        QCOMPARE(w.txtInfo[25]->text(), u"注销"_s);

        // Thirty fields are three more than the window has boxes for; the surplus must not disturb
        // box 26, the last one. This reply also has no P, so the end of the text closes it.
        fields = QStringList(30, u"w"_s);
        fields[21] = u"0"_s;
        fields[25] = u"2"_s;
        m_service->replies[CertPage] = u"1"_s + F + u"x"_s + F + fields.join(F);
        // Leaving tab 0 and coming back makes the window ask again. ReaderPage has no reply in
        // this test, so the visit to tab 1 fails with a message, and the boxes are not checked
        // afterwards.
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
        // Sixteen fields for a grid of 15 columns: "extra" must fall off. The thirteenth,
        // 2000-01-01, is the due date that decides the colour; the later replace() changes it
        // alone, as the loan date differs.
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
        // Selecting the tab that is already current emits no signal in Qt, so the detour over tab
        // 0 is what triggers a new request.
        w.sstInfo->setCurrentIndex(0);
        w.sstInfo->setCurrentIndex(1);
        QCOMPARE(w.spdLend->maxRows(), 3);
        QCOMPARE(rowTexts(*w.spdLend, 1).mid(0, 3), (QStringList{u"A1"_s, u"C1"_s, u"L1"_s}));
        QCOMPARE(w.spdLend->getText(13, 2), u"2999-01-01"_s);
        QCOMPARE(rowTexts(*w.spdLend, 3), QStringList(15));
        QCOMPARE(w.spdLend->foreColor(1, 1), QColor(255, 0, 0));
        QCOMPARE(w.spdLend->foreColor(1, 2), QColor(0, 0, 0));
        // No card number was given to this window, so nothing stands between the two encoded
        // separators.
        QVERIFY(m_service->requests.last().endsWith(u"?strChr=1%1F%1D"_s));

        QStringList fine(17, u"f"_s);
        // The sixteenth field alone separates the two fines: "0" is unsettled and red, "1" is
        // settled and black.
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
        // A null address keeps the stub's address and a null reply registers nothing. In the last
        // two rows the stub must not be reached, and the message is only checked for the word
        // https.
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
        // With an unusable address, show() already fails once for the details, so only the one
        // message added by the tab change is counted.
        const qsizetype before = boxes.texts().size();
        w.sstInfo->setCurrentIndex(2);
        QCOMPARE(w.spdLendHist->maxRows(), 0);
        QCOMPARE(boxes.texts().size(), before + 1);
        const QString shown = boxes.texts().constLast();
        QVERIFY2(requested ? shown.startsWith(message) : shown.contains(u"https"_s), qPrintable(shown));
        // the network layer retries a dropped request by itself
        QCOMPARE(m_service->requests.isEmpty(), !requested);
    }

    // The most records the service sends, each in its row, the last one whole.
    void longestList()
    {
        QStringList record;
        for (int f = 1; f <= 15; ++f)
            record << u"f%1"_s.arg(f);
        QStringList records(32767, record.join(F));
        // The last record has two fields, so its row must end in blanks rather than in values of
        // the record before it.
        records.last() = u"last"_s + F + u"C9"_s;
        m_service->replies[CertPage] = u"1"_s + F + u"x"_s + F + u"card"_s;
        m_service->replies[ReaderPage] = u"32767"_s + F + u"x"_s + F + records.join(R);
        BoxRecorder boxes;
        frmGeneralInfo w;
        w.show();
        w.sstInfo->setCurrentIndex(2);
        QCOMPARE(w.spdLendHist->maxRows(), 32767);
        QCOMPARE(rowTexts(*w.spdLendHist, 1), record.mid(0, 14));
        QCOMPARE(rowTexts(*w.spdLendHist, 32767).mid(0, 3), (QStringList{u"last"_s, u"C9"_s, QString()}));
        QVERIFY(boxes.texts().isEmpty());
    }

    // A reply that trickles past the deadline, one that never ends and one that says it is
    // longer than any the service sends: each ends in its message, and the window goes on.
    // The endless body has the program's own deadline, so that on a slow machine its 32 MB
    // still arrive before the deadline ends it.
    void boundedReplies_data()
    {
        QTest::addColumn<UnionCardStub::Delivery>("delivery");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<int>("deadline");
        QTest::addColumn<QString>("message");
        QTest::newRow("trickle") << UnionCardStub::Delivery::Trickle << false << 1000
                                 << u"获取信息失败!\n通用证服务在1秒内没有答复"_s;
        QTest::newRow("endless") << UnionCardStub::Delivery::Stream << false << 15'000
                                 << u"获取信息失败!\n通用证服务的答复超过32MB"_s;
        // The declared length, 100 << 20 bytes, is over the limit, so the size message is expected
        // although the deadline is only one second.
        QTest::newRow("declared 100 MB") << UnionCardStub::Delivery::Stream << true << 1000
                                         << u"获取信息失败!\n通用证服务的答复超过32MB"_s;
    }
    void boundedReplies()
    {
        QFETCH(UnionCardStub::Delivery, delivery);
        QFETCH(bool, declared);
        QFETCH(int, deadline);
        QFETCH(QString, message);
        m_service->replies[CertPage] = u"1"_s + F + u"x"_s + F + u"card"_s;
        m_service->replies[ReaderPage] = u"1"_s + F + u"x"_s + F + QString(2000, u'a');
        BoxRecorder boxes;
        frmGeneralInfo w;
        w.inetGeneral->setTimeout(deadline);
        w.show();
        // Switched only after show(), so the details arrive whole and the one message comes from
        // the list request.
        m_service->delivery = delivery;
        m_service->tickMs = 50;
        m_service->streamBytes = declared ? qint64(100) << 20 : qint64(200) << 20;
        m_service->declareLength = declared;
        QElapsedTimer clock;
        clock.start();
        w.sstInfo->setCurrentIndex(1);
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(w.spdLend->maxRows(), 0);
        QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));

        // The same window must load the details normally after the failure, without a second
        // message.
        m_service->delivery = UnionCardStub::Delivery::Whole;
        w.sstInfo->setCurrentIndex(0);
        QCOMPARE(w.txtInfo[0]->text(), u"card"_s);
        QCOMPARE(boxes.texts().size(), 1);
    }

    // While the window waits, 取消 ends the request at once.
    void cancelWhileWaiting()
    {
        m_service->replies[CertPage] = u"1"_s + F + u"x"_s + F + u"card"_s;
        m_service->replies[ReaderPage] = u"1"_s + F + u"x"_s + F + QString(2000, u'a');
        BoxRecorder boxes;
        frmGeneralInfo w;
        w.show();
        m_service->delivery = UnionCardStub::Delivery::Trickle;
        m_service->tickMs = 50;
        // setCurrentIndex below returns only when the request has ended, so the click has to come
        // from a timer running in the event loop of that wait. It repeats because the progress
        // dialog may not be visible at the first tick.
        QTimer user;
        connect(&user, &QTimer::timeout, &w, [] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *waiting = qobject_cast<QProgressDialog *>(top);
                if (waiting && waiting->isVisible())
                    QTest::mouseClick(waiting->findChild<QPushButton *>(), Qt::LeftButton);
            }
        });
        user.start(100);
        QElapsedTimer clock;
        clock.start();
        w.sstInfo->setCurrentIndex(3);
        user.stop();
        QCOMPARE(boxes.texts(), QStringList{u"获取信息失败!\n查询已取消"_s});
        QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(w.spdDebt->maxRows(), 0);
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
        // Same loan with another title and a far due date, so the picture shows one overdue row
        // and one that is not.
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
