// The local page of a web-page news item: the bounds that keep the rich-text view's layout
// short, read off the text as the view reads its tags (refused pages are named in the log).

#include "shell/NewsPage.h"
#include "support/LogFolder.h"
#include "support/SpecialFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace ravstat::test;

namespace {

QByteArray repeated(const QByteArray &piece, int times)
{
    return piece.repeated(times);
}

// levels tables, one inside the cell of the other, each opened with the tag given
QByteArray nestedTables(int levels, const QByteArray &table = "<table>", const QByteArray &inCell = "x")
{
    return repeated(table + "<tr><td>" + inCell, levels) + repeated("</td></tr></table>", levels);
}

// A table of rows of two cells, inside levels - 1 others.
QByteArray wideTable(int levels, int rows)
{
    return repeated("<table><tr><td>", levels - 1) + "<table>" + repeated("<tr><td>a</td><td>b</td></tr>", rows)
        + "</table>" + repeated("</td></tr></table>", levels - 1);
}

} // namespace

class TestNewsPage final : public QObject
{
    Q_OBJECT

private slots:
    void bounds_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("refusal"); // empty: the view is given the page
        const QString tooDeep = u"表格嵌套超过8层"_qs;
        const QString tooMuchWork = u"排版的工作量超过300000个字符"_qs;
        QTest::newRow("an ordinary page") << QByteArray("<html><body><p>本周讲座</p><img src=\"pic.png\"></body></html>")
                                          << QString();
        QTest::newRow("the reported page, 40 levels of tables") << nestedTables(40) << tooDeep;
        QTest::newRow("tables as deep as the bound") << nestedTables(8) << QString();
        QTest::newRow("one level deeper") << nestedTables(9) << tooDeep;
        QTest::newRow("never closed") << repeated("<table><tr><td>x", 9) << tooDeep;
        QTest::newRow("a quoted name") << nestedTables(9, "<\"table\">") << tooDeep;
        QTest::newRow("a name of character references") << nestedTables(9, "< T&#97;b&#x6c;E border=1>") << tooDeep;
        QTest::newRow("end tags in a quoted value") << nestedTables(9, "<table>", "<a title=\"</table></td>\">x</a>")
                                                    << tooDeep;
        QTest::newRow("end tags in a comment") << nestedTables(9, "<table>", "<!-- </table> -->") << tooDeep;
        QTest::newRow("end tags of elements not open") << nestedTables(9, "</div></span><table>") << tooDeep;
        QTest::newRow("a thousand tables side by side")
            << repeated("<table><tr><td>x</td></tr></table>", 1000) << QString();
        QTest::newRow("cells and rows never closed")
            << "<table>" + repeated("<tr><td>a<td>b<th>c", 300) + "</table>" << QString();
        QTest::newRow("paragraphs and list items never closed")
            << repeated("<p>x", 2000) + "<ul>" + repeated("<li>y", 1000) + "</ul>" << QString();
        QTest::newRow("elements nested as deep as the bound") << repeated("<div>", 256) << QString();
        QTest::newRow("one level deeper") << repeated("<div>", 257) << u"元素嵌套超过256层"_qs;
        QTest::newRow("line breaks and pictures hold nothing")
            << repeated("x<br><hr><img src=\"a.png\">", 300) + "<p>y" << QString();
        QTest::newRow("too many pictures") << repeated("<img src=\"a.png\">", 301) << u"图片多于300个"_qs;
        QTest::newRow("too many list items") << "<ol>" + repeated("<li>x</li>", 2001) + "</ol>"
                                             << u"列表项多于2000个"_qs;
        // 1,400 cells of 100 characters each, laid out 16 times over at the fifth level
        QTest::newRow("a wide table in four others") << wideTable(5, 700) << tooMuchWork;
        QTest::newRow("the same table on its own") << wideTable(1, 700) << QString();
        QTest::newRow("text at the size bound") << QByteArray(newspagebounds::MaxFileBytes, 'x') << tooMuchWork;
        QTest::newRow("a byte over it") << QByteArray(newspagebounds::MaxFileBytes + 1, 'x')
                                        << u"文件大于1048576字节"_qs;
    }
    void bounds()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, refusal);
        LogFolder log;
        const QString path = newsPageFile(log.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(page), page.size());
        file.close();
        const std::optional<QString> text = readNewsPage(path);
        QCOMPARE(text.has_value(), refusal.isEmpty());
        if (refusal.isEmpty()) {
            QCOMPARE(*text, QString::fromUtf8(page));
            QVERIFY(log.texts().isEmpty());
            return;
        }
        QCOMPARE(log.texts().size(), 1);
        QVERIFY2(log.texts().constFirst().startsWith(u"未读取文件 "_qs + path + u"："_qs + refusal),
                 qPrintable(log.texts().constFirst()));
    }

    // The page is decoded as the view decodes it; a missing page gives the empty text, unnamed.
    void decodesAsTheViewDoesAndPassesOverAMissingPage()
    {
        LogFolder log;
        const QString path = newsPageFile(log.path());
        QVERIFY(readNewsPage(path) == QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><meta charset=\"gbk\"></head><body>\xd6\xd0\xce\xc4</body></html>");
        file.close();
        QVERIFY(readNewsPage(path).value_or(QString()).contains(u"中文"_qs));
        QVERIFY(log.texts().isEmpty());
    }

    // A page that is no regular file, or a symlink out of the item's folder, is left out at
    // once and named on standard error and in the log; a symlink to a page in the folder is read.
    void pageFileKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal"); // empty: read
        QTest::newRow("FIFO") << u"fifo"_qs << u"不是普通文件（管道）"_qs;
        QTest::newRow("symlink to /dev/zero") << u"zero"_qs << u"不在文件夹 "_qs;
        QTest::newRow("symlink out of the item") << u"out"_qs << u"不在文件夹 "_qs;
        QTest::newRow("symlink inside the item") << u"in"_qs << QString();
    }
    void pageFileKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        LogFolder log;
        const QString item = log.path() + u"/N1"_qs;
        QVERIFY(QDir().mkpath(item));
        const QString path = newsPageFile(item);
        const QString elsewhere = kind == u"in" ? item + u"/page.htm"_qs : log.path() + u"/page.htm"_qs;
        QFile real(elsewhere);
        QVERIFY(real.open(QIODevice::WriteOnly) && real.write("<p>page</p>") == 11);
        real.close();
        if (kind == u"fifo")
            QVERIFY(makeFifo(path));
        else if (kind == u"zero")
            QVERIFY(makeSymlink(u"/dev/zero"_qs, path));
        else
            QVERIFY(makeSymlink(elsewhere, path));

        StandardErrorCatcher standardError;
        std::optional<QString> text;
        QVERIFY2(returnsWithin([&] { text = readNewsPage(path); }, {path}), "the read waits");
        QCOMPARE(text.has_value(), refusal.isEmpty());
        if (text) {
            QCOMPARE(*text, u"<p>page</p>"_qs);
            QVERIFY(log.texts().isEmpty());
            return;
        }
        const QString named = u"未读取文件 "_qs + path + u"："_qs + refusal;
        QCOMPARE(log.texts().size(), 1);
        QVERIFY2(log.texts().constFirst().startsWith(named), qPrintable(log.texts().constFirst()));
        QVERIFY2(standardError.text().startsWith(u"ravstat: "_qs + named), qPrintable(standardError.text()));
    }
};

RAVSTAT_TEST(TestNewsPage);
#include "tst_newspage.moc"
