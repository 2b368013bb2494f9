#include "ManagerTestSupport.h"
#include "ShellFixture.h"
#include "core/LibConfig.h"
#include "shell/CommandDispatch.h"
#include "shell/ToolWindows.h"
#include "shell/frmMain.h"
#include "shell/frmNewsManager.h"
#include "support/BoxRecorder.h"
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
        QVERIFY(!wbNews->loadResource(QTextDocument::ImageResource, QUrl(u"pic.png"_qs)).isNull());
        QVERIFY(wbNews->loadResource(QTextDocument::ImageResource, QUrl(u"../../../secret.png"_qs)).isNull());
        QVERIFY(wbNews->loadResource(QTextDocument::ImageResource,
                                     QUrl::fromLocalFile(m_program->filePath(u"secret.png"_qs))).isNull());

        // a type other than the exact codes changes the header only
        select(window, u"带空格的类型"_qs);
        QCOMPARE(label(window, u"lblSubject"_qs), u"带空格的类型"_qs);
        QCOMPARE(pane(window), wbNews);
        QVERIFY(wbNews->toPlainText().contains(u"本周讲座"_qs));
        QDesktopServices::unsetUrlHandler(u"https"_qs);
        QDesktopServices::unsetUrlHandler(u"file"_qs);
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
