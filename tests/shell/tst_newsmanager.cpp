#include "ManagerTestSupport.h"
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
#include "support/TestMain.h"
#include "support/UrlRecorder.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>

using namespace ravstat::test;

namespace {

QByteArray newsXml(const QString &id, const QString &subject, const QString &type, const QString &content,
                   const QString &time = u" 2026-12-01 09:30 "_qs)
{
    return (u"<News><NewsID>"_qs + id + u"</NewsID><subject>"_qs + subject + u"</subject><NEWSTYPE>"_qs + type
            + u"</NEWSTYPE><Content>"_qs + content + u"</Content><IssueTime>"_qs + time
            + u"</IssueTime><IssueOrgName>馆办公室</IssueOrgName></News>"_qs)
        .toUtf8();
}

} // namespace

class TestNewsManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<QTemporaryDir> m_program;
    QString m_programFolderBefore;

    QString news() const { return m_program->filePath(u"InfoCenter/News"_qs); }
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
    static QString label(const frmNewsManager &window, const QString &name)
    {
        return window.findChild<QLabel *>(name)->text();
    }
    static void select(frmNewsManager &window, const QString &subject)
    {
        auto *list = window.findChild<QTreeWidget *>(u"lvTree"_qs);
        list->setCurrentItem(list->findItems(subject, Qt::MatchExactly).value(0));
    }
    static QWidget *pane(const frmNewsManager &window)
    {
        return window.findChild<QStackedWidget *>()->currentWidget();
    }
    // The picture that the view answers for a name; a refused one is a blank pixel.
    static QPixmap picture(QTextBrowser &view, const QString &name)
    {
        return view.loadResource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>();
    }
    // The picture that the page's document holds for a name, as it laid the page out.
    static QPixmap shownPicture(const QTextBrowser &view, const QString &name)
    {
        return view.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>();
    }
    // Shows the item, laid out and painted as a user would see it.
    QTextBrowser &showItem(frmNewsManager &window, const QString &subject)
    {
        window.show();
        select(window, subject);
        auto *view = window.findChild<QTextBrowser *>(u"wbNews"_qs);
        view->grab();
        return *view;
    }
    static bool hasColour(const QImage &image, const QColor &colour)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    }
    void writePicture(const QString &path, const QSize &size, const QColor &colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(image.save(path));
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_boxes = std::make_unique<BoxRecorder>();
        m_program = std::make_unique<QTemporaryDir>();
        m_programFolderBefore = g_arrPaths[0];
        g_arrPaths[0] = m_program->path() + u'/';
        write(news() + u"/a1/news.xml"_qs, newsXml(u"a1"_qs, u"闭馆通知"_qs, u"T"_qs, u"元旦闭馆三天。"_qs));
        write(news() + u"/b2/news.xml"_qs, newsXml(u"other"_qs, u"新书推荐"_qs, u"L"_qs, u"https://example.org/new?a=1"_qs));
        write(news() + u"/c3/news.xml"_qs, "<News><Subject>坏</News>");
        write(news() + u"/d4/news.xml"_qs, newsXml(u"d4"_qs, u"讲座"_qs, u"W"_qs, {}, {}));
        write(news() + u"/d4/index.htm"_qs, "<html><body><p>本周讲座</p><img src=\"pic.png\"></body></html>");
        QImage(4, 4, QImage::Format_RGB32).save(news() + u"/d4/pic.png"_qs);
        QImage(4, 4, QImage::Format_RGB32).save(m_program->filePath(u"secret.png"_qs));
        write(news() + u"/e5/news.xml"_qs, newsXml(u"e5"_qs, u"带空格的类型"_qs, u" T"_qs, u"不显示"_qs));
        write(news() + u"/f6/readme.txt"_qs, "no item");
        write(news() + u"/g7/news.xml"_qs, newsXml(u".."_qs, u"上级标识"_qs, u"L"_qs, u"file:///etc/passwd"_qs));
        write(news() + u"/other/news.xml"_qs, newsXml(u"other"_qs, u"另一条"_qs, u"T"_qs, u"保留"_qs));
    }
    void cleanup()
    {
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
        QCOMPARE(window.findChild<QTextEdit *>(u"txtNews"_qs)->toPlainText(), u"元旦闭馆三天。"_qs);
        QCOMPARE(pane(window)->objectName(), u"txtNews"_qs);
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    // An item whose description is beyond the reader's bounds is left out, the others shown.
    void leavesOutAnItemBeyondTheReadersBounds()
    {
        write(news() + u"/a0/news.xml"_qs, "<News>" + ravstat::test::nestedXml(30000) + "</News>");
        write(news() + u"/a2/news.xml"_qs, newsXml(u"a2"_qs, u"长文"_qs, u"T"_qs, QString(200000, u'字')));
        frmNewsManager window;
        QCOMPARE(subjects(window), QStringList({u"闭馆通知"_qs, u"长文"_qs, u"新书推荐"_qs, u"讲座"_qs,
                                                u"带空格的类型"_qs, u"上级标识"_qs, u"另一条"_qs}));
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    // A web-page item whose page the view would take minutes to lay out (tables nested 40 deep)
    // is left out and named; a page that oversteps the bounds once the list is read reaches the
    // view as nothing.
    void leavesOutAPageBeyondTheViewsBounds()
    {
        const auto pathsBefore = g_arrPaths;
        const auto restorePaths = qScopeGuard([&pathsBefore] { g_arrPaths = pathsBefore; });
        LogFolder log;
        g_arrPaths[0] = m_program->path() + u'/';
        const QByteArray deep = QByteArray("<table><tr><td>x").repeated(40) + QByteArray("</td></tr></table>").repeated(40);
        write(news() + u"/a3/news.xml"_qs, newsXml(u"a3"_qs, u"嵌套的表格"_qs, u"W"_qs, {}));
        write(news() + u"/a3/index.htm"_qs, deep);
        frmNewsManager window;
        QCOMPARE(subjects(window),
                 QStringList({u"闭馆通知"_qs, u"新书推荐"_qs, u"讲座"_qs, u"带空格的类型"_qs, u"上级标识"_qs, u"另一条"_qs}));
        // c3's description is named too
        const QStringList named = log.texts();
        QVERIFY2(named.contains(u"未读取文件 "_qs + news() + u"/a3/index.htm：表格嵌套超过8层"_qs),
                 qPrintable(named.join(u'\n')));
        QVERIFY(m_boxes->boxes().isEmpty());

        write(news() + u"/d4/index.htm"_qs, deep);
        select(window, u"讲座"_qs);
        auto *wbNews = window.findChild<QTextBrowser *>(u"wbNews"_qs);
        QCOMPARE(pane(window), wbNews);
        QVERIFY(wbNews->document()->isEmpty());
        QCOMPARE(log.texts().size(), named.size() + 1);
        QVERIFY(log.texts().constLast().contains(u"/d4/index.htm：表格嵌套超过8层"_qs));
    }

    void showsLinksAndPagesSafely()
    {
        UrlRecorder browser;
        QDesktopServices::setUrlHandler(u"https"_qs, &browser, "open");
        QDesktopServices::setUrlHandler(u"file"_qs, &browser, "open");
        frmNewsManager window;
        auto *wbNews = window.findChild<QTextBrowser *>(u"wbNews"_qs);

        select(window, u"新书推荐"_qs);
        QCOMPARE(pane(window), wbNews);
        QVERIFY(wbNews->toHtml().contains(u"https://example.org/new?a=1"_qs));
        emit wbNews->anchorClicked(QUrl(u"https://example.org/new?a=1"_qs));
        emit wbNews->anchorClicked(QUrl(u"file:///etc/passwd"_qs));
        QCOMPARE(browser.urls, QList<QUrl>({QUrl(u"https://example.org/new?a=1"_qs)}));

        select(window, u"上级标识"_qs);
        QVERIFY(wbNews->toPlainText().contains(u"网址无效"_qs));

        // a page reads only from its own folder
        select(window, u"讲座"_qs);
        QVERIFY(wbNews->toPlainText().contains(u"本周讲座"_qs));
        QCOMPARE(picture(*wbNews, u"pic.png"_qs).size(), QSize(4, 4));
        QCOMPARE(picture(*wbNews, u"../../../secret.png"_qs).size(), QSize(1, 1));
        QCOMPARE(picture(*wbNews, QUrl::fromLocalFile(m_program->filePath(u"secret.png"_qs)).toString()).size(),
                 QSize(1, 1));

        // a type other than the exact codes changes the header only
        select(window, u"带空格的类型"_qs);
        QCOMPARE(label(window, u"lblSubject"_qs), u"带空格的类型"_qs);
        QCOMPARE(pane(window), wbNews);
        QVERIFY(wbNews->toPlainText().contains(u"本周讲座"_qs));
        QDesktopServices::unsetUrlHandler(u"https"_qs);
        QDesktopServices::unsetUrlHandler(u"file"_qs);
    }

    // The page's pictures come from its own folder alone: a picture named outside it, through
    // "..", by its full path or by a symlink in the folder, is neither read nor shown, and is
    // named in the log; the item's own picture is shown.
    void showsNoPictureFromOutsideTheItemFolder()
    {
        LogFolder log;
        g_arrPaths[0] = m_program->path() + u'/';
        const QString secret = m_program->filePath(u"secret.png"_qs);
        writePicture(secret, {30, 30}, Qt::red);
        writePicture(news() + u"/d4/pic.png"_qs, {30, 30}, Qt::green);
        // a symlink to another file outside, which is named for itself
        const QString linked = m_program->filePath(u"linked.png"_qs);
        writePicture(linked, {30, 30}, Qt::red);
        QVERIFY(QFile::link(linked, news() + u"/d4/link.png"_qs));
        write(news() + u"/d4/index.htm"_qs,
              (u"<p>本周讲座</p><img src=\"pic.png\"><img src=\"../../../secret.png\"><img src=\""_qs + secret
               + u"\"><img src=\"file://"_qs + secret + u"\"><img src=\"link.png\">"_qs
               + u"<p style=\"background-image: url(../../../secret.png)\">背景</p>"_qs)
                  .toUtf8());
        frmNewsManager window;
        QTextBrowser &view = showItem(window, u"讲座"_qs);
        const QImage shown = view.viewport()->grab().toImage();
        QVERIFY(hasColour(shown, Qt::green));
        QVERIFY(!hasColour(shown, Qt::red));
        for (const QString &name : {u"../../../secret.png"_qs, secret, u"link.png"_qs})
            QCOMPARE(shownPicture(view, name).size(), QSize(1, 1));
        const QString named = log.texts().join(u'\n');
        QVERIFY2(named.contains(u"未读取文件 "_qs + news() + u"/d4/link.png：不在文件夹 "_qs), qPrintable(named));
        QVERIFY2(named.contains(u"未读取文件 "_qs + secret + u"：不在文件夹 "_qs), qPrintable(named));
    }

    // A device or a FIFO named as a picture or a style sheet of the page is not read: the window
    // opens, shows the page and stays usable. The document keeps what a name was answered with as
    // a style sheet for the picture of that name, and reads the file of a picture itself unless
    // it holds a picture for it.
    void aDeviceOrAFifoInAPageLeavesTheWindowUsable_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("named");
        const QString sheet = u"<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">"_qs;
        const QString picture = u"<img src=\"%1\">"_qs;
        QTest::newRow("device as picture") << picture.arg(u"/dev/zero"_qs) << u"/dev/zero"_qs
                                           << u"/dev/zero：不在文件夹 "_qs;
        QTest::newRow("device as style sheet") << sheet.arg(u"/dev/zero"_qs) << QString() << QString();
        QTest::newRow("device as style sheet and picture")
            << sheet.arg(u"/dev/zero"_qs) + picture.arg(u"/dev/zero"_qs) << u"/dev/zero"_qs << QString();
        QTest::newRow("FIFO as picture") << picture.arg(u"fifo"_qs) << u"fifo"_qs << u"/d4/fifo：不是普通文件（管道）"_qs;
        QTest::newRow("FIFO as style sheet") << sheet.arg(u"fifo"_qs) << QString() << QString();
        // by its full name, which the document's own reading finds too
        QTest::newRow("FIFO as style sheet and picture")
            << sheet.arg(u"%fifo"_qs) + picture.arg(u"%fifo"_qs) << u"%fifo"_qs << QString();
    }
    void aDeviceOrAFifoInAPageLeavesTheWindowUsable()
    {
        QFETCH(QString, markup);
        QFETCH(QString, picture);
        QFETCH(QString, named);
        LogFolder log;
        g_arrPaths[0] = m_program->path() + u'/';
        WatchedFifo fifo(news() + u"/d4/fifo"_qs);
        QVERIFY(fifo.made());
        markup.replace(u"%fifo"_qs, news() + u"/d4/fifo"_qs);
        picture.replace(u"%fifo"_qs, news() + u"/d4/fifo"_qs);
        write(news() + u"/d4/index.htm"_qs,
              (u"<html><head>"_qs + markup + u"</head><body><p>本周讲座</p>"_qs + markup + u"</body></html>"_qs).toUtf8());
        frmNewsManager window;
        QTextBrowser &view = showItem(window, u"讲座"_qs);
        QVERIFY(!fifo.wasOpened());
        QVERIFY(view.toPlainText().contains(u"本周讲座"_qs));
        if (!picture.isEmpty())
            QCOMPARE(shownPicture(view, picture).size(), QSize(1, 1));
        QVERIFY(!fifo.wasOpened());
        select(window, u"闭馆通知"_qs);
        QCOMPARE(pane(window)->objectName(), u"txtNews"_qs);
        if (!named.isEmpty())
            QVERIFY2(log.texts().join(u'\n').contains(named), qPrintable(log.texts().join(u'\n')));
    }

    // One picture named 25 times with different queries is decoded once: every name shows the
    // same picture, and the page's bound on decoded pictures, which 25 copies would pass, is
    // not reached.
    void aPictureNamedManyTimesIsDecodedOnce()
    {
        LogFolder log;
        g_arrPaths[0] = m_program->path() + u'/';
        writePicture(news() + u"/d4/p.png"_qs, {2000, 2000}, Qt::green);
        QString page = u"<p>本周讲座</p>"_qs;
        for (int i = 1; i <= 25; ++i)
            page += u"<img width=\"8\" height=\"8\" src=\"p.png?%1\">"_qs.arg(i);
        write(news() + u"/d4/index.htm"_qs, page.toUtf8());
        frmNewsManager window;
        QTextBrowser &view = showItem(window, u"讲座"_qs);
        const qint64 first = shownPicture(view, u"p.png?1"_qs).cacheKey();
        for (int i = 1; i <= 25; ++i) {
            const QPixmap shown = shownPicture(view, u"p.png?%1"_qs.arg(i));
            QCOMPARE(shown.size(), QSize(2000, 2000));
            QCOMPARE(shown.cacheKey(), first);
        }
        QVERIFY2(!log.texts().join(u'\n').contains(u"p.png"_qs), qPrintable(log.texts().join(u'\n')));
    }

    // A picture of more pixels than the bound is refused from its header, and named.
    void refusesAPictureOfTooManyPixels()
    {
        LogFolder log;
        g_arrPaths[0] = m_program->path() + u'/';
        QImage huge(5600, 5600, QImage::Format_Mono);
        huge.fill(0);
        QVERIFY(huge.save(news() + u"/d4/huge.png"_qs));
        write(news() + u"/d4/index.htm"_qs, "<p>x</p><img src=\"huge.png\">");
        frmNewsManager window;
        QTextBrowser &view = showItem(window, u"讲座"_qs);
        QCOMPARE(shownPicture(view, u"huge.png"_qs).size(), QSize(1, 1));
        QVERIFY2(log.texts().join(u'\n').contains(u"/d4/huge.png：图片有5600×5600像素"_qs),
                 qPrintable(log.texts().join(u'\n')));
    }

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
        emit list->header()->sectionClicked(0);
        QCOMPARE(ticked(), 6);
        emit list->header()->sectionClicked(0);
        QCOMPARE(ticked(), 0);

        // the item called "other" lies in b2, the one called ".." in g7
        list->findItems(u"新书推荐"_qs, Qt::MatchExactly)[0]->setCheckState(0, Qt::Checked);
        list->findItems(u"上级标识"_qs, Qt::MatchExactly)[0]->setCheckState(0, Qt::Checked);
        m_boxes->answer({BoxAnswer::Cancel});
        window.DeleteCheckedNews();
        QCOMPARE(m_boxes->boxes()[0].title, u"删除消息"_qs);
        QCOMPARE(subjects(window).size(), 6);

        window.DeleteCheckedNews();
        QCOMPARE(subjects(window), QStringList({u"闭馆通知"_qs, u"讲座"_qs, u"带空格的类型"_qs, u"另一条"_qs}));
        QCOMPARE(QDir(news()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({u"a1"_qs, u"c3"_qs, u"d4"_qs, u"e5"_qs, u"f6"_qs, u"other"_qs}));
        QCOMPARE(label(window, u"lblSubject"_qs), u"闭馆通知"_qs);
    }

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

    void opensFromTheToolMenuOnceWhileOpen()
    {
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
