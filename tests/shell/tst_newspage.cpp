// The page of a web-page news item in the news centre's browser pane: its own styles, pictures,
// frames and links shown as its author meant, served from its folder alone; pages and pictures
// that froze the program's own layout load in the engine's renderer while the window stays
// usable.

#include "ManagerTestSupport.h"
#include "NewsTestSupport.h"
#include "ShellFixture.h"
#include "core/LibConfig.h"
#include "support/HostilePictures.h"
#include "support/LogFolder.h"
#include "support/SpecialFiles.h"

#include <QImage>
#include <QScopeGuard>
#include <QtEndian>

using namespace ravstat::test;

namespace {

// Hostile pictures, made here as a tool would write them.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray length(4, '\0');
    qToBigEndian(quint32(data.size()), length.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return length + type + data + crc;
}

// A 16 x 16 PNG with chunks of compressed text, each inflating to inflated bytes.
QByteArray pngWithTextChunks(int chunks, int inflated)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // qCompress puts the length before the zlib stream
    const QByteArray text = QByteArray("comment\0\0", 9) + qCompress(QByteArray(inflated, 'x'), 9).mid(4);
    const QByteArray chunk = pngChunk("zTXt", text);
    return png.left(33) + chunk.repeated(chunks) + png.mid(33);
}

// A GIF of 1 x 1 with frames one-pixel frames.
QByteArray gifOfFrames(int frames)
{
    const QByteArray head("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff", 19);
    const QByteArray frame(",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00", 15);
    return head + frame.repeated(frames) + ';';
}

// A GIF of 35 bytes whose screen is 1 x 1 and whose one picture is 1 x 65,535.
QByteArray tallGif()
{
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                      ",\x00\x00\x00\x00\x01\x00\xff\xff\x00\x02\x02\x4c\x01\x00;",
                      35);
}

QByteArray pngOfSize(const QSize &size)
{
    QImage image(size, QImage::Format_Mono);
    image.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A 4096 x 4096 progressive JPEG of 40 scans whose last scan's header names more components than
// the picture has.
QByteArray brokenProgressiveJpeg()
{
    const QByteArray jpeg = progressiveGreyJpeg({4096, 4096});
    QByteArray scans = withRepeatedLastScan(jpeg, 40 - scanMarkers(jpeg) + 1);
    scans[scans.lastIndexOf(QByteArrayView("\xFF\xDA", 2)) + 4] = '\x04';
    return scans;
}

QByteArray repeated(const QByteArray &text, int times)
{
    return text.repeated(times);
}

// Files of an item folder: a name and its bytes.
using ItemFiles = QList<std::pair<QString, QByteArray>>;

} // namespace

class TestNewsPage final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<LogFolder> m_log;
    decltype(g_arrPaths) m_pathsBefore;

    QString item(const QString &name) const { return m_log->path() + u"/InfoCenter/News/"_qs + name; }
    void writeItem(const QString &name, const QString &subject, const QByteArray &page)
    {
        QVERIFY(writeNewsFile(item(name) + u"/news.xml"_qs, newsXml(name, subject, u"W"_qs, {})));
        QVERIFY(writeNewsFile(item(name) + u"/index.htm"_qs, page));
    }

private slots:
    // the engine starts, and names its sandbox, before the tests' logs
    void initTestCase() { shell::newsProfile(); }
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_log = std::make_unique<LogFolder>();
        m_pathsBefore = g_arrPaths;
        g_arrPaths[0] = m_log->path() + u'/';
        writeItem(u"a1"_qs, u"普通网页"_qs, "<p>普通的一页</p>");
        QVERIFY(writeNewsFile(item(u"b2"_qs) + u"/news.xml"_qs, newsXml(u"b2"_qs, u"文字"_qs, u"T"_qs, u"文字消息"_qs)));
    }
    void cleanup()
    {
        deleteTopLevelWindows();
        g_arrPaths = m_pathsBefore;
        m_log.reset();
        m_fixture.reset();
    }

    // The page's own style sheet, its background, pictures, frame and a link to another page of
    // its folder work; the page is decoded by the character set it declares.
    void showsThePageAsItsAuthorMeant()
    {
        writeItem(u"c3"_qs, u"讲座"_qs,
                  "<html><head><meta charset=\"gbk\"><link rel=\"stylesheet\" href=\"style.css\"></head>"
                  "<body><p class=\"note\">\xb1\xbe\xd6\xdc\xbd\xb2\xd7\xf9</p><img id=\"pic\" src=\"pic/one.png\">"
                  "<iframe id=\"frame\" src=\"frame.htm\"></iframe><a id=\"next\" href=\"more.htm\">more</a></body></html>");
        QVERIFY(writeNewsFile(item(u"c3"_qs) + u"/style.css"_qs,
                              "body { background: rgb(0, 0, 255) url(back.png) } .note { color: rgb(0, 128, 0) }"));
        QVERIFY(writeNewsFile(item(u"c3"_qs) + u"/pic/one.png"_qs, pngOfSize({6, 4})));
        QVERIFY(writeNewsFile(item(u"c3"_qs) + u"/back.png"_qs, pngOfSize({2, 2})));
        QVERIFY(writeNewsFile(item(u"c3"_qs) + u"/frame.htm"_qs, "<meta charset=\"utf-8\"><p>框架里的一页</p>"));
        QVERIFY(writeNewsFile(item(u"c3"_qs) + u"/more.htm"_qs, "<meta charset=\"utf-8\"><p>第二页</p>"));
        frmNewsManager window;
        window.show();
        QVERIFY(showNewsPage(window, u"讲座"_qs));
        QCOMPARE(frontPane(window), &newsPane(window));
        QCOMPARE(pageText(window).section(u'\n', 0, 0), u"本周讲座"_qs);
        QCOMPARE(evaluate(window, u"getComputedStyle(document.querySelector('.note')).color"_qs), u"rgb(0, 128, 0)"_qs);
        QCOMPARE(evaluate(window, u"getComputedStyle(document.body).backgroundColor"_qs), u"rgb(0, 0, 255)"_qs);
        QCOMPARE(evaluate(window, u"document.getElementById('pic').naturalWidth"_qs).toInt(), 6);
        const QString frame = u"document.getElementById('frame').contentDocument.body.innerText"_qs;
        QVERIFY(waitUntil([&] { return evaluate(window, frame) == u"框架里的一页"_qs; }, 10000));
        QSignalSpy loaded(newsPane(window).view(), &QWebEngineView::loadFinished);
        evaluate(window, u"document.getElementById('next').click()"_qs);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(pageText(window), u"第二页"_qs);
        QVERIFY2(m_log->texts().isEmpty(), qPrintable(m_log->texts().join(u'\n')));
    }

    // Names of files out of the item's folder, or of files that are no regular files, as picture,
    // style sheet and frame of the page: none is read, a refused one is named, the page shows.
    void servesNothingFromOutsideTheItemFolder_data()
    {
        QTest::addColumn<QString>("name"); // %e: the extension of the role, %out: the folder beside the item's
        QTest::addColumn<QString>("named"); // the start of the refusal in the log; empty: nothing named
        QTest::newRow("device") << u"/dev/zero"_qs << QString();
        QTest::newRow("device by file address") << u"file:///dev/zero"_qs << QString();
        QTest::newRow("FIFO") << u"fifo"_qs << u"不是普通文件（管道）"_qs;
        QTest::newRow("absolute path") << u"%out/secret%e"_qs << QString();
        QTest::newRow("file address") << u"file://%out/secret%e"_qs << QString();
        QTest::newRow("up out of the folder") << u"../../../secret%e"_qs << QString();
        QTest::newRow("up with encoded slashes") << u"..%2F..%2F..%2Fsecret%e"_qs << u"不在文件夹 "_qs;
        QTest::newRow("symlink out") << u"link%e"_qs << u"不在文件夹 "_qs;
        QTest::newRow("symlink to a device") << u"zero"_qs << u"不在文件夹 "_qs;
        QTest::newRow("hard link out") << u"hard%e"_qs << u"是硬链接（有2个名字）"_qs;
        // a scheme of the engine's own, which serves the files built into the program
        QTest::newRow("the program's resources") << u"qrc:/qt-project.org/qmessagebox/images/qtlogo-64.png"_qs << QString();
    }
    void servesNothingFromOutsideTheItemFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, named);
        const QString folder = item(u"c3"_qs);
        const QString out = m_log->path();
        QVERIFY(QDir().mkpath(folder));
        WatchedFifo fifo(folder + u"/fifo"_qs);
        QVERIFY(fifo.made());
        QVERIFY(makeSymlink(u"/dev/zero"_qs, folder + u"/zero"_qs));
        const QList<std::pair<QString, QByteArray>> secrets = {
            {u".png"_qs, pngOfSize({5, 5})}, {u".css"_qs, "p { color: rgb(255, 0, 0) }"}, {u".htm"_qs, "<p>机密</p>"}};
        for (const auto &[extension, bytes] : secrets) {
            QVERIFY(writeNewsFile(out + u"/secret"_qs + extension, bytes));
            QVERIFY(makeSymlink(out + u"/secret"_qs + extension, folder + u"/link"_qs + extension));
            QCOMPARE(::link(QFile::encodeName(out + u"/secret"_qs + extension).constData(),
                            QFile::encodeName(folder + u"/hard"_qs + extension).constData()),
                     0);
        }
        const auto in = [&](const QString &extension) {
            return QString(name).replace(u"%e"_qs, extension).replace(u"%out"_qs, out).toHtmlEscaped().toUtf8();
        };
        writeItem(u"c3"_qs, u"讲座"_qs,
                  "<link rel=\"stylesheet\" href=\"" + in(u".css"_qs) + "\"><p id=\"text\">本周讲座</p><img id=\"pic\" src=\""
                      + in(u".png"_qs) + "\"><iframe id=\"frame\" src=\"" + in(u".htm"_qs) + "\"></iframe>");
        frmNewsManager window;
        window.show();
        QVERIFY(showNewsPage(window, u"讲座"_qs));
        QCOMPARE(pageText(window).section(u'\n', 0, 0), u"本周讲座"_qs);
        QCOMPARE(evaluate(window, u"getComputedStyle(document.getElementById('text')).color"_qs), u"rgb(0, 0, 0)"_qs);
        QCOMPARE(evaluate(window, u"document.getElementById('pic').naturalWidth"_qs).toInt(), 0);
        // a frame refused shows the engine's error page, which the page may not look into
        const QVariant frame = evaluate(
            window, u"(d => d && d.body ? d.body.innerText : '')(document.getElementById('frame').contentDocument)"_qs);
        QVERIFY2(!frame.toString().contains(u"机密"_qs), qPrintable(frame.toString()));
        QVERIFY(!fifo.wasOpened());
        const QString log = m_log->texts().join(u'\n');
        if (named.isEmpty())
            QVERIFY2(log.isEmpty(), qPrintable(log));
        else
            QVERIFY2(log.contains(u"："_qs + named), qPrintable(log));
        // the window goes on as before
        selectNews(window, u"文字"_qs);
        QCOMPARE(newsText(window), u"文字消息"_qs);
        QVERIFY(showNewsPage(window, u"普通网页"_qs));
        QCOMPARE(pageText(window), u"普通的一页"_qs);
    }

    // Pages and pictures that kept the program's own layout busy for seconds to minutes: each
    // loads while a 50 ms timer of the window's thread never waits more than 250 ms, and then the
    // next items show.
    void hostilePagesLeaveTheWindowUsable_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<ItemFiles>("files");
        QTest::newRow("a narrow cell of many words")
            << "<table width=\"1\"><tr><td style=\"font-size:48px;line-height:300%\">" + repeated("x ", 60000)
                   + "</td></tr></table>"
            << ItemFiles();
        QTest::newRow("a narrow cell of many CJK characters")
            << "<table width=\"1\"><tr><td style=\"line-height:100px\">" + QString(290000, u'字').toUtf8()
                   + "</td></tr></table>"
            << ItemFiles();
        QByteArray attributes = "<p";
        for (int i = 0; i < 50000; ++i)
            attributes += " a" + QByteArray::number(i, 16);
        QTest::newRow("an element of 50,000 attributes") << attributes + ">x</p>" << ItemFiles();
        QTest::newRow("a picture of 200 text chunks of 8 MB")
            << QByteArray("<img src=\"text.png\">") << ItemFiles{{u"text.png"_qs, pngWithTextChunks(200, 8 << 20)}};
        QTest::newRow("a GIF of 1.1 million frames named 300 times")
            << repeated("<img src=\"frames.gif\">", 300) << ItemFiles{{u"frames.gif"_qs, gifOfFrames(1100000)}};
        QByteArray named;
        for (int i = 1; i <= 20; ++i)
            named += "<img src=\"scan.jpg?" + QByteArray::number(i) + "\">";
        QTest::newRow("a broken progressive JPEG under 20 addresses")
            << named << ItemFiles{{u"scan.jpg"_qs, brokenProgressiveJpeg()}};
        QTest::newRow("a GIF taller than its screen named 128 times")
            << repeated("<img src=\"tall.gif\">", 128) << ItemFiles{{u"tall.gif"_qs, tallGif()}};
        ItemFiles tall;
        QByteArray tallPage = "<p>" + QByteArray(100000, 'x') + "</p>";
        for (int i = 1; i <= 9; ++i) {
            tall.append({u"tall%1.png"_qs.arg(i), pngOfSize({1, 1000000})});
            tallPage += "<img src=\"tall" + QByteArray::number(i) + ".png\">";
        }
        QTest::newRow("nine pictures of 1 x 1,000,000") << tallPage << tall;
        // pages that the rebuild clamped
        QTest::newRow("cell padding") << QByteArray("<table cellpadding=40000000><tr><td>x</td></tr></table>") << ItemFiles();
        QTest::newRow("a cell's padding") << QByteArray("<table><tr><td style=\"padding:40000000px\">x</td></tr></table>")
                                          << ItemFiles();
        QTest::newRow("line height") << QByteArray("<p style=\"line-height:40000000px\">x</p>") << ItemFiles();
        QTest::newRow("wide spans") << "<table><tr>" + repeated("<td colspan=3000>x", 500) + "</table>" << ItemFiles();
        QTest::newRow("tables nested 40 deep")
            << repeated("<table><tr><td>x", 40) + repeated("</td></tr></table>", 40) << ItemFiles();
        QTest::newRow("bold nested 256 deep") << repeated("<b>", 256) + QByteArray(250000, 'x') << ItemFiles();
        QTest::newRow("a long word") << QByteArray(299900, 'x') << ItemFiles();
        QTest::newRow("cells in definitions") << "<table><dl>" + repeated("<td><dd>", 20) + "x" << ItemFiles();
    }
    void hostilePagesLeaveTheWindowUsable()
    {
        QFETCH(QByteArray, page);
        QFETCH(ItemFiles, files);
        writeItem(u"c3"_qs, u"网页"_qs, page);
        for (const auto &[name, bytes] : files)
            QVERIFY(writeNewsFile(item(u"c3"_qs) + u'/' + name, bytes));
        frmNewsManager window;
        window.show();
        QVERIFY(showNewsPage(window, u"普通网页"_qs));
        {
            // loaded, or given up after the pane's time with its message
            TimerWaits waits;
            QSignalSpy loaded(newsPane(window).view(), &QWebEngineView::loadFinished);
            selectNews(window, u"网页"_qs);
            QVERIFY(waitUntil([&] { return !loaded.isEmpty() || !newsPane(window).message().isEmpty(); },
                              (NewsBrowser::LoadSeconds + 10) * 1000));
            // and a second longer while it shows: pictures are decoded as they are drawn
            waitUntil([] { return false; }, 1000);
            QVERIFY2(waits.longest() < 250, qPrintable(u"%1 ms"_qs.arg(waits.longest())));
        }
        selectNews(window, u"文字"_qs);
        QCOMPARE(newsText(window), u"文字消息"_qs);
        QVERIFY(showNewsPage(window, u"普通网页"_qs));
        QCOMPARE(pageText(window), u"普通的一页"_qs);
    }

    // A page that is no regular file, or a symlink out of the folder, is not read and is named;
    // the pane shows the engine's page for an address not found.
    void pageFileKinds_data() { addFolderFileKinds(); }
    void pageFileKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        writeItem(u"c3"_qs, u"讲座"_qs, {});
        const QString page = item(u"c3"_qs) + u"/index.htm"_qs;
        QVERIFY(QFile::remove(page));
        QVERIFY(writeNewsFile(item(u"c3"_qs) + u"/page.htm"_qs, "<p>页面</p>"));
        QVERIFY(writeNewsFile(m_log->path() + u"/page.htm"_qs, "<p>外面</p>"));
        QVERIFY(placeFolderFileKind(kind, page, m_log->path() + u"/page.htm"_qs, item(u"c3"_qs) + u"/page.htm"_qs));
        frmNewsManager window;
        window.show();
        QSignalSpy loaded(newsPane(window).view(), &QWebEngineView::loadFinished);
        QVERIFY2(returnsWithin(
                     [&] {
                         selectNews(window, u"讲座"_qs);
                         loaded.wait(10000);
                     },
                     {page}),
                 "the page is waited on");
        QCOMPARE(loaded.size(), 1);
        if (refusal.isEmpty()) {
            QCOMPARE(pageText(window), u"页面"_qs);
            QVERIFY(m_log->texts().isEmpty());
            return;
        }
        QVERIFY(!loaded.constLast().value(0).toBool());
        QCOMPARE(m_log->texts().size(), 1);
        QVERIFY2(m_log->texts().constFirst().startsWith(u"未读取文件 "_qs + page + u"："_qs + refusal),
                 qPrintable(m_log->texts().constFirst()));
    }

    // The demo's items as the program folder holds them.
    void showsTheDemoItems()
    {
        g_arrPaths[0] = qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/"_qs;
        frmNewsManager window;
        window.show();
        QCOMPARE(nodeTexts(*window.findChild<QTreeWidget *>(u"lvTree"_qs)),
                 QStringList({u"元旦闭馆通知"_qs, u"统计模块在线手册"_qs, u"年终统计报表安排"_qs}));
        QVERIFY(newsText(window).startsWith(u"元旦期间"_qs));
        QVERIFY(showNewsPage(window, u"年终统计报表安排"_qs));
        QVERIFY(pageText(window).contains(u"读者到馆与借阅排行"_qs));
        QCOMPARE(evaluate(window, u"document.images[0].naturalWidth > 0"_qs), true);
        QCOMPARE(evaluate(window, u"document.links[0].href"_qs), u"https://example.org/ravstat/year-end"_qs);
        QCOMPARE(evaluate(window, u"getComputedStyle(document.querySelector('b')).fontWeight"_qs), u"700"_qs);
    }
};

RAVSTAT_TEST(TestNewsPage);
#include "tst_newspage.moc"
