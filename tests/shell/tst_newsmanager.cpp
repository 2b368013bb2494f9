/*
 * Drives the news window over a temporary program folder and checks its list, header, text and
 * browser panes, and the message boxes it raises. Before each test, init fills InfoCenter/News
 * with one folder per item, some of them faulty, and points g_arrPaths[0] at it; the tests change
 * those files first and construct the window afterwards, because the list is read on opening.
 * Pages load in the web engine's own processes, so the tests wait for a result before they check
 * it. Afterwards cleanup removes the windows first, then puts the path back and drops the folder.
 */
#include "ManagerTestSupport.h"
#include "NewsTestSupport.h"
#include "ShellFixture.h"
#include "core/LibConfig.h"
#include "shell/CommandDispatch.h"
#include "shell/ToolWindows.h"
#include "shell/frmMain.h"
#include "shell/frmNewsManager.h"
#include "support/BoxRecorder.h"
#include "support/HostilePictures.h"
#include "support/HostileXml.h"
#include "support/LogFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>
#include <QTreeWidget>

#include <csignal>

#include <unistd.h>

using namespace ravstat::test;

namespace {

// A web server on this machine alone that answers every request with the page, or never when
// the page is empty.
class LocalPageServer
{
public:
    // The page is captured by value, since the handlers run long after the constructor's argument
    // is gone.
    explicit LocalPageServer(const QByteArray &page)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, page] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, page] {
                socket->readAll();
                // The connection stays open without an answer, so the browser goes on waiting; the
                // time limit test relies on this.
                if (page.isEmpty())
                    return;
                // The length is counted in bytes of UTF-8, not in characters, and has to match
                // what follows the blank line.
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                              + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                socket->disconnectFromHost();
            });
        });
        // No port is given, so the system picks a free one; address() asks for it afterwards.
        m_server.listen(QHostAddress::LocalHost);
    }
    QString address() const { return u"http://127.0.0.1:%1/news/page.html"_qs.arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

} // namespace

class TestNewsManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    // Keeps the message boxes raised during a test and gives them the answers queued by answer().
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<QTemporaryDir> m_program;
    QString m_programFolderBefore;

    QString news() const { return m_program->filePath(u"InfoCenter/News"_qs); }
    // Creates the missing folders and replaces a file that is already there. A failed check here
    // returns from this helper alone: the test is marked as failed, but its caller runs on.
    void write(const QString &path, const QByteArray &data)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    static QStringList subjects(const frmNewsManager &window)
    {
        return nodeTexts(*window.findChild<QTreeWidget *>(u"lvTree"_qs));
    }
    // The name must be that of a label in the window, since the found pointer is used at once.
    static QString label(const frmNewsManager &window, const QString &name)
    {
        return window.findChild<QLabel *>(name)->text();
    }
    static QWidget *pane(const frmNewsManager &window) { return frontPane(window); }
    // Replaces the item in b2 by a link to the given address. The address is escaped because it
    // goes into XML, where a bare "&" between two query values would make the file unreadable.
    void writeLinkItem(const QString &address)
    {
        write(news() + u"/b2/news.xml"_qs, newsXml(u"other"_qs, u"新书推荐"_qs, u"L"_qs, address.toHtmlEscaped()));
    }

private slots:
    // The first window starts the engine, which writes one line to the day's log where it starts
    // without its sandbox: as root alone.
    void initTestCase()
    {
        // The log folder has to be in place before the first window, or the engine's line would be
        // missed. This runs ahead of every other test because the engine starts once per process;
        // the second window shows that the line is not repeated.
        LogFolder log;
        const auto sandboxLines = [&log] { return log.texts().filter(u"不使用沙箱"_qs).size(); };
        delete new frmNewsManager;
        QCOMPARE(sandboxLines(), geteuid() == 0 ? 1 : 0);
        delete new frmNewsManager;
        QCOMPARE(sandboxLines(), geteuid() == 0 ? 1 : 0);
    }
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_boxes = std::make_unique<BoxRecorder>();
        m_program = std::make_unique<QTemporaryDir>();
        m_programFolderBefore = g_arrPaths[0];
        g_arrPaths[0] = m_program->path() + u'/';
        // The eight folders below give six listed items, in the order of their folder names: c3 is
        // not well-formed XML and f6 holds no news.xml.
        write(news() + u"/a1/news.xml"_qs, newsXml(u"a1"_qs, u"闭馆通知"_qs, u"T"_qs, u"元旦闭馆三天。"_qs));
        // This item calls itself "other", which is the name of another item's folder; the deletion
        // test uses the mismatch.
        write(news() + u"/b2/news.xml"_qs, newsXml(u"other"_qs, u"新书推荐"_qs, u"L"_qs, u"https://example.org/new?a=1"_qs));
        write(news() + u"/c3/news.xml"_qs, "<News><Subject>坏</News>");
        write(news() + u"/d4/news.xml"_qs, newsXml(u"d4"_qs, u"讲座"_qs, u"W"_qs, {}, {}));
        write(news() + u"/d4/index.htm"_qs, "<html><body><p>本周讲座</p><img src=\"pic.png\"></body></html>");
        QImage(4, 4, QImage::Format_RGB32).save(news() + u"/d4/pic.png"_qs);
        // The type is a space and a T, which is not the code "T", so the item is listed but its
        // text is not shown.
        write(news() + u"/e5/news.xml"_qs, newsXml(u"e5"_qs, u"带空格的类型"_qs, u" T"_qs, u"不显示"_qs));
        write(news() + u"/f6/readme.txt"_qs, "no item");
        // Taken as a folder name, this id would mean the folder above the item's own, and the
        // address is a local file.
        write(news() + u"/g7/news.xml"_qs, newsXml(u".."_qs, u"上级标识"_qs, u"L"_qs, u"file:///etc/passwd"_qs));
        write(news() + u"/other/news.xml"_qs, newsXml(u"other"_qs, u"另一条"_qs, u"T"_qs, u"保留"_qs));
    }
    void cleanup()
    {
        // The windows go while the folder and the fixture they were made with still exist. The
        // path is put back before the temporary folder is removed, so that it does not name a
        // deleted one.
        deleteTopLevelWindows();
        g_arrPaths[0] = m_programFolderBefore;
        m_boxes.reset();
        m_program.reset();
        m_fixture.reset();
    }

    void listsTheReadableItemsAndShowsTheFirst()
    {
        frmNewsManager window;
        QCOMPARE(subjects(window),
                 QStringList({u"闭馆通知"_qs, u"新书推荐"_qs, u"讲座"_qs, u"带空格的类型"_qs, u"上级标识"_qs, u"另一条"_qs}));
        QCOMPARE(label(window, u"lblIssue"_qs), u"馆办公室"_qs);
        QCOMPARE(label(window, u"lblTime"_qs), u"2026-12-01 09:30"_qs);
        QCOMPARE(label(window, u"lblSubject"_qs), u"闭馆通知"_qs);
        QCOMPARE(newsText(window), u"元旦闭馆三天。"_qs);
        QCOMPARE(pane(window)->objectName(), u"txtNews"_qs);
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    // An item whose description is beyond the reader's bounds is left out, the others shown.
    void leavesOutAnItemBeyondTheReadersBounds()
    {
        // Listed, a0 would come before a1, so the unchanged first subject shows that it was
        // dropped. The long text in a2 lies within the bounds and takes its place between a1 and
        // b2.
        write(news() + u"/a0/news.xml"_qs, "<News>" + ravstat::test::nestedXml(30000) + "</News>");
        write(news() + u"/a2/news.xml"_qs, newsXml(u"a2"_qs, u"长文"_qs, u"T"_qs, QString(200000, u'字')));
        frmNewsManager window;
        QCOMPARE(subjects(window), QStringList({u"闭馆通知"_qs, u"长文"_qs, u"新书推荐"_qs, u"讲座"_qs,
                                                u"带空格的类型"_qs, u"上级标识"_qs, u"另一条"_qs}));
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    // The list reads no page: a web-page item whose page is a FIFO is listed at once, and the
    // FIFO is opened by nobody.
    void listsAWebPageItemWithoutReadingItsPage()
    {
        // The real page has to go first, as a FIFO cannot be made under a name that is taken.
        QVERIFY(QFile::remove(news() + u"/d4/index.htm"_qs));
        WatchedFifo fifo(news() + u"/d4/index.htm"_qs);
        QVERIFY(fifo.made());
        frmNewsManager window;
        QVERIFY(subjects(window).contains(u"讲座"_qs));
        QVERIFY(!fifo.wasOpened());
    }

    // A web-page item shows its page in the browser pane; a type other than the exact codes
    // changes the header only.
    void showsAWebPageItem()
    {
        frmNewsManager window;
        window.show();
        QVERIFY(showNewsPage(window, u"讲座"_qs));
        QCOMPARE(pane(window), &newsPane(window));
        QCOMPARE(pageText(window), u"本周讲座"_qs);
        // The width of the picture written by init; a picture that failed to load would give 0.
        QCOMPARE(evaluate(window, u"document.images[0].naturalWidth"_qs).toInt(), 4);
        QVERIFY(newsPane(window).message().isEmpty());
        // No pane belongs to this type, so the browser pane stays in front with the previous
        // item's page under the new header.
        selectNews(window, u"带空格的类型"_qs);
        QCOMPARE(label(window, u"lblSubject"_qs), u"带空格的类型"_qs);
        QCOMPARE(pane(window), &newsPane(window));
        QCOMPARE(pageText(window), u"本周讲座"_qs);
    }

    // A link item's web page shows in the pane, here from a server of this machine.
    void navigatesToALinkItemsAddress()
    {
        LocalPageServer server("<p>来自服务器的新书</p>");
        writeLinkItem(server.address());
        frmNewsManager window;
        window.show();
        QVERIFY(showNewsPage(window, u"新书推荐"_qs));
        QCOMPARE(pane(window), &newsPane(window));
        QCOMPARE(newsPane(window).view()->url(), QUrl(server.address()));
        QCOMPARE(pageText(window), u"来自服务器的新书"_qs);
    }

    // An address that is no http or https one is not followed: the pane says so and nothing is
    // read; the next item shows as usual.
    void refusesAnAddressThatIsNoWebAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("a local file") << u"file:///etc/hostname"_qs;
        QTest::newRow("the program's own scheme") << u"ravnews://item1/index.htm"_qs;
        QTest::newRow("a script") << u"javascript:alert(1)"_qs;
        QTest::newRow("no address") << QString();
    }
    void refusesAnAddressThatIsNoWebAddress()
    {
        QFETCH(QString, address);
        writeLinkItem(address);
        frmNewsManager window;
        window.show();
        // An ordinary page is loaded first, so that there is an address to compare with: after the
        // refusal the view must still be at it.
        QVERIFY(showNewsPage(window, u"讲座"_qs));
        const QUrl shown = newsPane(window).view()->url();
        selectNews(window, u"新书推荐"_qs);
        QCOMPARE(pane(window), &newsPane(window));
        QCOMPARE(newsPane(window).message(), u"该消息的网址无效。"_qs);
        QVERIFY(newsPane(window).findChild<QLabel *>(u"lblNewsMessage"_qs)->isVisible());
        QCOMPARE(newsPane(window).view()->url(), shown);
        // The next good page must take the message away and bring the view back, which the refusal
        // had covered.
        QVERIFY(showNewsPage(window, u"讲座"_qs));
        QVERIFY(newsPane(window).message().isEmpty());
        QVERIFY(newsPane(window).view()->isVisible());
    }

    // A renderer that ends while its page is shown leaves a message naming the item, and the
    // next item shows.
    void aRendererThatEndsLeavesAMessage()
    {
        frmNewsManager window;
        window.show();
        QVERIFY(showNewsPage(window, u"讲座"_qs));
        const qint64 renderer = newsPane(window).view()->page()->renderProcessPid();
        // The engine reports 0 when there is no renderer, and kill with 0 would signal this test's
        // whole process group.
        QVERIFY(renderer > 0);
        QVERIFY(::kill(pid_t(renderer), SIGKILL) == 0);
        // The end of the process is reported through the event loop, so the message appears some
        // time after the kill.
        QVERIFY(waitUntil([&] { return !newsPane(window).message().isEmpty(); }, 10000));
        QCOMPARE(newsPane(window).message(), u"消息“讲座”的网页未能显示：显示它的进程已结束。"_qs);
        QCOMPARE(pane(window), &newsPane(window));
        selectNews(window, u"闭馆通知"_qs);
        QCOMPARE(newsText(window), u"元旦闭馆三天。"_qs);
        // The same item loads again, so the pane recovers from the loss of its renderer.
        QVERIFY(showNewsPage(window, u"讲座"_qs));
        QCOMPARE(pageText(window), u"本周讲座"_qs);
        QVERIFY(newsPane(window).message().isEmpty());
    }

    // A page not loaded within the time leaves a message naming the item; the next item shows.
    void aPageNotLoadedInTimeLeavesAMessage()
    {
        // An empty page makes the server accept the connection and never answer.
        LocalPageServer silent({});
        writeLinkItem(silent.address());
        frmNewsManager window;
        window.show();
        QElapsedTimer waited;
        waited.start();
        selectNews(window, u"新书推荐"_qs);
        QVERIFY(waitUntil([&] { return !newsPane(window).message().isEmpty(); }, 20000));
        QCOMPARE(newsPane(window).message(), u"消息“新书推荐”的网页未能在10秒内打开。"_qs);
        // The clock started before the item was selected, so a shorter time would mean that the
        // pane gave up too early.
        QVERIFY2(waited.elapsed() >= NewsBrowser::LoadSeconds * 1000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(showNewsPage(window, u"讲座"_qs));
        QCOMPARE(pageText(window), u"本周讲座"_qs);
    }

    // Deletion must go by the folder an item was read from, not by the id written in it. Going by
    // id, the two ticked items would remove the folder "other" and the parent of an item folder.
    void deletesTheTickedItemsOwnFolders()
    {
        frmNewsManager window;
        auto *list = window.findChild<QTreeWidget *>(u"lvTree"_qs);
        const auto ticked = [list] {
            int n = 0;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                n += list->topLevelItem(i)->checkState(0) == Qt::Checked;
            return n;
        };
        // Emits what a click on the first column's header would: the first ticks all six items,
        // the second clears them.
        emit list->header()->sectionClicked(0);
        QCOMPARE(ticked(), 6);
        emit list->header()->sectionClicked(0);
        QCOMPARE(ticked(), 0);

        // the item called "other" lies in b2, the one called ".." in g7
        list->findItems(u"新书推荐"_qs, Qt::MatchExactly)[0]->setCheckState(0, Qt::Checked);
        list->findItems(u"上级标识"_qs, Qt::MatchExactly)[0]->setCheckState(0, Qt::Checked);
        // The answer is queued before the call that asks. After the cancel all items remain and
        // the ticks stay, so the second call needs no new ticking and, with no answer queued, goes
        // through.
        m_boxes->answer({BoxAnswer::Cancel});
        window.DeleteCheckedNews();
        QCOMPARE(m_boxes->boxes()[0].title, u"删除消息"_qs);
        QCOMPARE(subjects(window).size(), 6);

        window.DeleteCheckedNews();
        QCOMPARE(subjects(window), QStringList({u"闭馆通知"_qs, u"讲座"_qs, u"带空格的类型"_qs, u"另一条"_qs}));
        // b2 and g7 are gone, while "other" is kept, and so are c3 and f6, which the list never
        // showed.
        QCOMPARE(QDir(news()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({u"a1"_qs, u"c3"_qs, u"d4"_qs, u"e5"_qs, u"f6"_qs, u"other"_qs}));
        QCOMPARE(label(window, u"lblSubject"_qs), u"闭馆通知"_qs);
    }

    // The folder is missing altogether, not just empty. Opening stays silent; the two boxes come
    // from the commands after it, and the deletion asks even with nothing to delete.
    void anEmptyNewsFolderOpensWithoutAMessage()
    {
        QVERIFY(QDir(news()).removeRecursively());
        frmNewsManager window;
        QVERIFY(subjects(window).isEmpty());
        window.DeleteCheckedNews();
        window.findChild<QAction *>(u"Check"_qs)->trigger();
        QCOMPARE(m_boxes->texts(), QStringList({u"是否确定删除您所选择的消息？"_qs, u"没有设定消息频道！"_qs}));
        QVERIFY(label(window, u"lblSubject"_qs).isEmpty());
    }

    // The menu command opens the window as a child of the main window, and a second command while
    // it is open finds the same one: still one child, still six items although a seventh lies in
    // the folder.
    void opensFromTheToolMenuOnceWhileOpen()
    {
        // Closing the windows of this test must not end the application while tests still run.
        QApplication::setQuitOnLastWindowClosed(false);
        registerToolWindows();
        frmMain main;
        main.show();
        shell::dispatchMenuCommand(main, u"mnuToolNews"_qs);
        auto *opened = main.findChild<frmNewsManager *>();
        QVERIFY(opened && opened->isVisible());
        QCOMPARE(subjects(*opened).size(), 6);
        // a folder added while it is open appears only at the next opening
        write(news() + u"/h8/news.xml"_qs, newsXml(u"h8"_qs, u"新到"_qs, u"T"_qs, u"x"_qs));
        shell::dispatchMenuCommand(main, u"mnuToolNews"_qs);
        QCOMPARE(main.findChildren<frmNewsManager *>().size(), 1);
        QCOMPARE(subjects(*opened).size(), 6);
    }
};

RAVSTAT_TEST(TestNewsManager);
#include "tst_newsmanager.moc"
