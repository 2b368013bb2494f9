// The local page of a web-page news item: rebuilt as the subset of HTML that the rich-text view
// lays out in a moment, the bounds counted on the rebuilt page (refused pages are named in the
// log), and the pages that froze the view shown within a second or left out.

#include "ManagerTestSupport.h"
#include "ShellFixture.h"
#include "core/LibConfig.h"
#include "shell/NewsPage.h"
#include "shell/frmNewsManager.h"
#include "support/LogFolder.h"
#include "support/SpecialFiles.h"
#include "support/TestMain.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <QTreeWidget>

using namespace ravstat::test;

namespace {

// the height past which the view's fixed point is near its end
constexpr qreal MaxHeight = 1 << 23;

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

void writeFile(const QString &path, const QByteArray &data)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// The page rebuilt from the text given, as it was read from a file of the folder.
std::optional<QString> rebuilt(const LogFolder &log, const QByteArray &page)
{
    const QString path = newsPageFile(log.path());
    writeFile(path, page);
    return readNewsPage(path);
}

QString zeroWidthSpace()
{
    return QString(QChar(0x200b));
}

// What a reader sees of a document: its text run by run with the run's look, link and picture,
// and the size of its tables.
QStringList looks(const QTextDocument &document)
{
    QStringList looks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextTable *table = qobject_cast<QTextTable *>(document.objectForFormat(block.blockFormat()));
            table && table->cellAt(block.position()).firstPosition() == block.position()
            && table->cellAt(block.position()).row() == 0 && table->cellAt(block.position()).column() == 0)
            looks.append(u"table %1x%2"_qs.arg(table->rows()).arg(table->columns()));
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            const QTextCharFormat format = run.fragment().charFormat();
            QString look = run.fragment().text().trimmed();
            if (format.isImageFormat())
                look = u"picture "_qs + format.toImageFormat().name();
            if (look.isEmpty())
                continue;
            looks.append(look + u" |"_qs + (format.fontWeight() > QFont::Normal ? u" bold"_qs : QString())
                         + (format.fontItalic() ? u" italic"_qs : QString())
                         + (format.fontUnderline() ? u" underline"_qs : QString())
                         + (format.foreground().style() != Qt::NoBrush ? u" "_qs + format.foreground().color().name()
                                                                      : QString())
                         + (format.isAnchor() ? u" link "_qs + format.anchorHref() : QString()));
        }
    }
    return looks;
}

} // namespace

class TestNewsPage final : public QObject
{
    Q_OBJECT

private slots:
    // The bounds, counted on the rebuilt page.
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
        // a name the view once read as a table's is no element of the page's parser, and is written as text
        QTest::newRow("a quoted name") << nestedTables(9, "<\"table\">") << QString();
        QTest::newRow("a name of character references") << nestedTables(9, "< T&#97;b&#x6c;E border=1>") << QString();
        QTest::newRow("end tags in a quoted value") << nestedTables(9, "<table>", "<a title=\"</table></td>\">x</a>")
                                                    << tooDeep;
        QTest::newRow("end tags in a comment") << nestedTables(9, "<table>", "<!-- </table> -->") << tooDeep;
        QTest::newRow("end tags of elements not open") << nestedTables(9, "</div></span><table>") << tooDeep;
        // cells without their rows nest no table in the rebuilt page
        QTest::newRow("cells in definitions, no table nested")
            << "<table><dl>" + repeated("<td><dd>", 20) + "x" << QString();
        QTest::newRow("a thousand tables side by side")
            << repeated("<table><tr><td>x</td></tr></table>", 1000) << QString();
        QTest::newRow("cells and rows never closed")
            << "<table>" + repeated("<tr><td>a<td>b<th>c", 300) + "</table>" << QString();
        QTest::newRow("paragraphs and list items never closed")
            << repeated("<p>x", 2000) + "<ul>" + repeated("<li>y", 1000) + "</ul>" << QString();
        // the parser counts the page's html and body among the 256
        QTest::newRow("elements nested nearly as deep as the bound") << repeated("<div>", 250) << QString();
        QTest::newRow("deeper than the bound") << repeated("<div>", 257) << u"元素嵌套超过256层"_qs;
        QTest::newRow("line breaks and pictures hold nothing")
            << repeated("x<br><hr><img src=\"a.png\">", 300) + "<p>y" << QString();
        QTest::newRow("too many pictures") << repeated("<img src=\"a.png\">", 301) << u"图片多于300个"_qs;
        QTest::newRow("too many list items") << "<ol>" + repeated("<li>x</li>", 2001) + "</ol>"
                                             << u"列表项多于2000个"_qs;
        // 1,400 cells of 100 characters each, laid out 16 times over at the fifth level
        QTest::newRow("a wide table in four others") << wideTable(5, 700) << tooMuchWork;
        QTest::newRow("the same table on its own") << wideTable(1, 700) << QString();
        // a grid of 1,000 rows by 300 columns, though only one row has more than one cell
        QTest::newRow("one long row among short ones")
            << "<table>" + repeated("<tr><td>x</tr>", 1000) + "<tr>" + repeated("<td>y", 300) + "</tr></table>"
            << tooMuchWork;
        QTest::newRow("spans counted in the grid")
            << "<table><tr>" + repeated("<td colspan=20>x", 200) + "</tr></table>" << tooMuchWork;
        // the view reads the paragraph's text again for each picture that follows it
        QTest::newRow("pictures after a long paragraph")
            << "<p>" + repeated(QByteArray(199, 'x') + ' ', 750) + repeated("<img src=\"a.png\">", 250) << tooMuchWork;
        QTest::newRow("pictures after the paragraph closes")
            << "<p>" + repeated(QByteArray(199, 'x') + ' ', 750) + "</p>" + repeated("<img src=\"a.png\">", 250) << tooMuchWork;
        QTest::newRow("the same pictures before it")
            << "<p>" + repeated("<img src=\"a.png\">", 250) + repeated(QByteArray(199, 'x') + ' ', 750) << QString();
        // the view may join a paragraph to the block before it, never a table's cell or what follows the table
        QTest::newRow("the same pictures in a paragraph of their own")
            << "<p>" + repeated(QByteArray(199, 'x') + ' ', 750) + "<p>" + repeated("<img src=\"a.png\">", 250) << tooMuchWork;
        QTest::newRow("the same pictures after a table")
            << "<p>" + repeated(QByteArray(199, 'x') + ' ', 750) + "<table><tr><td>x</table>" + repeated("<img src=\"a.png\">", 250)
            << QString();
        QTest::newRow("the same pictures in a cell of their own")
            << "<table><tr><td>" + repeated(QByteArray(199, 'x') + ' ', 750) + "<td>" + repeated("<img src=\"a.png\">", 250) + "</table>"
            << QString();
        QTest::newRow("ten thousand lines of preformatted text") << "<pre>" + repeated("x\n", 10001) + "</pre>"
                                                                << tooMuchWork;
        QTest::newRow("the same lines as text") << "<p>" + repeated("x\n", 10001) << QString();
        QTest::newRow("ten thousand paragraphs") << repeated("<p>x", 10001) << tooMuchWork;
        QTest::newRow("text at the size bound") << QByteArray(newspagebounds::MaxFileBytes, 'x') << tooMuchWork;
        QTest::newRow("a byte over it") << QByteArray(newspagebounds::MaxFileBytes + 1, 'x')
                                        << u"文件大于1048576字节"_qs;
    }
    void bounds()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, refusal);
        LogFolder log;
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(log.path() + u"/a.png"_qs));
        const std::optional<QString> text = rebuilt(log, page);
        QCOMPARE(text.has_value(), refusal.isEmpty());
        if (refusal.isEmpty()) {
            QVERIFY(text->startsWith(u"<html><body>"_qs));
            QVERIFY(log.texts().isEmpty());
            return;
        }
        QCOMPARE(log.texts().size(), 1);
        QVERIFY2(log.texts().constFirst().startsWith(u"未读取文件 "_qs + newsPageFile(log.path()) + u"："_qs + refusal),
                 qPrintable(log.texts().constFirst()));
    }

    // What the rebuild keeps, clamps, drops and escapes.
    void rebuild_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QStringList>("kept"); // each in the rebuilt page
        QTest::addColumn<QStringList>("gone"); // none of them in it
        const QString longRun = QString(200, u'x');
        QTest::newRow("headings, paragraphs, breaks")
            << QByteArray("<h1>题目</h1><p align=center>一<br>二</p><p align=middle>三</p>")
            << QStringList({u"<h1>题目</h1>"_qs, u"<p align=\"center\">一<br>二</p>"_qs, u"<p>三</p>"_qs})
            << QStringList({u"middle"_qs});
        QTest::newRow("inline styles")
            << QByteArray("<b>b</b><strong>s</strong><i>i</i><u>u</u><sub>2</sub><font color=Red size=+1 face=\"SimSun, 宋体\">f</font>")
            << QStringList({u"<b>b</b>"_qs, u"<strong>s</strong>"_qs, u"<i>i</i>"_qs, u"<u>u</u>"_qs, u"<sub>2</sub>"_qs,
                            u"<font color=\"red\" face=\"SimSun, 宋体\" size=\"+1\">f</font>"_qs})
            << QStringList();
        QTest::newRow("lists")
            << QByteArray("<ol type=A start=3><li>a<li>b</ol><ul type=square><li>c</ul><dl><dt>d<dd>e</dl>")
            << QStringList({u"<ol type=\"A\" start=\"3\"><li>a</li><li>b</li></ol>"_qs,
                            u"<ul type=\"square\"><li>c</li></ul>"_qs, u"<dl><dt>d</dt><dd>e</dd></dl>"_qs})
            << QStringList();
        QTest::newRow("a table as it stands")
            << QByteArray("<table border=1 cellpadding=4 cellspacing=0 width=100% bgcolor=#EEEEEE><caption>表</caption>"
                          "<thead><tr><th>h<th colspan=2 align=right>c</tr></thead>"
                          "<tr valign=top><td rowspan=2>1<td width=50>2<td>3<tr><td>4<td>5</table>")
            << QStringList({u"<p align=\"center\">表</p><table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" width=\"100%\" bgcolor=\"#eeeeee\">"_qs,
                            u"<tr><th>h</th><th align=\"right\" colspan=\"2\">c</th></tr>"_qs,
                            u"<tr valign=\"top\"><td rowspan=\"2\">1</td><td width=\"50\">2</td><td>3</td></tr>"_qs,
                            u"<tr><td>4</td><td>5</td></tr></table>"_qs})
            << QStringList({u"caption"_qs, u"thead"_qs});
        QTest::newRow("lengths clamped")
            << QByteArray("<table cellpadding=40000000 cellspacing=1e9 border=-3><tr><td style=\"padding:40000000px\" height=99999>x</table>"
                          "<p style=\"line-height:40000000px;margin-top:30000px;text-indent:2em;font-size:500pt\">y</p>"
                          "<p style=\"line-height:1.5;margin:4px 300000px\">z</p>")
            << QStringList({u"border=\"0\" cellpadding=\"2000\" cellspacing=\"2000\""_qs,
                            u"<td style=\"padding:2000px;\" height=\"2000\">"_qs,
                            u"style=\"line-height:100px;margin-top:2000px;text-indent:32px;font-size:48px;\""_qs,
                            u"style=\"line-height:150%;margin:4px 2000px;\""_qs})
            << QStringList();
        QTest::newRow("lengths past the page's sum dropped")
            << repeated("<p style=\"margin-top:2000px\">x</p>", 600)
            << QStringList({u"margin-top:2000px"_qs, u"<p>x</p>"_qs}) << QStringList();
        QTest::newRow("spans clamped to the table")
            << QByteArray("<table><tr><td colspan=3000 rowspan=50>x</td></tr><tr><td>1<td>2</table>"
                          "<table><tr>") + repeated("<td>c", 30) + "<tr><td colspan=100>wide</table>"
            << QStringList({u"<td colspan=\"2\" rowspan=\"2\">x</td>"_qs, u"<td colspan=\"20\">wide</td>"_qs})
            << QStringList({u"3000"_qs, u"\"50\""_qs, u"\"100\""_qs});
        QTest::newRow("pictures")
            << QByteArray("<img src=\"a.png\" width=\"30000\" height=\"30000\" align=left onerror=\"x()\">"
                          "<img src=\"b.png\" width=500><img src=c.png height=40><img>")
            << QStringList({u"<img src=\"a.png\" width=\"2000\" height=\"2000\" align=\"left\">"_qs,
                            u"<img src=\"b.png\" width=\"500\" height=\"500\">"_qs,
                            u"<img src=\"c.png\" width=\"40\" height=\"40\">"_qs})
            << QStringList({u"onerror"_qs, u"<img>"_qs});
        QTest::newRow("addresses")
            << QByteArray("<a href=\"https://example.org/?a=1&amp;b=2\">w</a><a href=\"notes/b.htm\">r</a>"
                          "<a href=\"#top\" name=\"top\">t</a><a href=\" javascript:alert(1)\">j</a>"
                          "<a href=\"java\tscript:alert(1)\">k</a><a href=\"data:text/html,x\">d</a>"
                          "<img src=\"qrc:/icons/x.png\"><img src=\"file:///srv/pic.png\">")
            << QStringList({u"<a href=\"https://example.org/?a=1&amp;b=2\">w</a>"_qs, u"<a href=\"notes/b.htm\">r</a>"_qs,
                            u"<a href=\"#top\" name=\"top\">t</a>"_qs, u"<a>j</a>"_qs, u"<a>k</a>"_qs, u"<a>d</a>"_qs})
            << QStringList({u"javascript"_qs, u"script:"_qs, u"data:"_qs, u"qrc:"_qs, u"srv"_qs});
        QTest::newRow("dropped with what they hold")
            << QByteArray("<head><title>t</title><style>p{margin-top:40000000px}</style><link rel=stylesheet href=s.css>"
                          "<base href=\"http://elsewhere/\"><script>alert(1)</script></head><body>"
                          "<iframe src=x>i</iframe><object data=x>o</object><embed src=x><frameset><frame src=x></frameset>"
                          "<form action=x>表单<input name=q><select><option>s</select><textarea>t</textarea><button>b</button></form>"
                          "<noscript>n</noscript>留下</body>")
            << QStringList({u"表单"_qs, u"留下"_qs})
            << QStringList({u"title"_qs, u"style"_qs, u"margin"_qs, u"link"_qs, u"base"_qs, u"elsewhere"_qs, u"script"_qs,
                            u"alert"_qs, u"iframe"_qs, u"object"_qs, u"embed"_qs, u"frame"_qs, u"form"_qs, u"input"_qs,
                            u"select"_qs, u"textarea"_qs, u"button"_qs, u"noscript"_qs});
        QTest::newRow("styles filtered")
            << QByteArray("<p onclick=\"x()\" style=\"color:RED; background:url(javascript:x); white-space:nowrap;"
                          "font-weight:bold; text-align:center; position:absolute\">x</p><td nowrap>y</td>"
                          "<span style=\"color:expression(alert(1))\">z</span>")
            << QStringList({u"<p style=\"color:red;font-weight:bold;text-align:center;\">x</p>"_qs, u"<div>y</div>"_qs,
                            u"<span>z</span>"_qs})
            << QStringList({u"onclick"_qs, u"url"_qs, u"nowrap"_qs, u"position"_qs, u"expression"_qs});
        QTest::newRow("text and values escaped")
            << QByteArray("&lt;script&gt;x&amp;y&quot;<a name='q\" onclick=\"y' href='a.htm?x=\"1\"'>l</a>")
            << QStringList({u"&lt;script&gt;x&amp;y&quot;"_qs,
                            u"<a href=\"a.htm?x=&quot;1&quot;\" name=\"q&quot; onclick=&quot;y\">l</a>"_qs})
            << QStringList({u"<script"_qs, u"onclick=\""_qs});
        QTest::newRow("fonts past the page's number not named")
            << [] {
                   QByteArray page;
                   for (int i = 0; i < 20; ++i)
                       page += "<font face=\"Font" + QByteArray::number(i) + "\">x</font><span style=\"font-family:font0\">y</span>";
                   return page;
               }()
            << QStringList({u"face=\"Font15\""_qs, u"font-family:font0;"_qs, u"<font>x</font>"_qs})
            << QStringList({u"Font16"_qs});
        QTest::newRow("inline nesting flattened") << repeated("<b>", 10) + "x"
                                                  << QStringList({u"<b><b><b><b>x</b></b></b></b>"_qs})
                                                  << QStringList({u"<b><b><b><b><b>"_qs});
        QTest::newRow("a long word broken") << QByteArray(1000, 'x')
                                            << QStringList({longRun + zeroWidthSpace() + longRun})
                                            << QStringList({longRun + u'x'});
        QTest::newRow("a run across elements broken") << repeated("<b>" + QByteArray(150, 'x') + "</b>", 2)
                                                      << QStringList({zeroWidthSpace()}) << QStringList();
        QTest::newRow("spaces that hold words together are no break")
            << repeated("x\xc2\xa0", 150) << QStringList({zeroWidthSpace()}) << QStringList();
        QTest::newRow("a run past the end of a paragraph broken")
            << "<p>" + QByteArray(150, 'x') + "</p>" + QByteArray(150, 'y') << QStringList({zeroWidthSpace()})
            << QStringList();
        QTest::newRow("a word break kept as a break")
            << QByteArray(150, 'x') + "<wbr>" + QByteArray(150, 'y') + "<wbr>z"
            << QStringList({QString(150, u'x') + zeroWidthSpace() + QString(150, u'y') + zeroWidthSpace() + u'z'})
            << QStringList();
        QTest::newRow("words are runs of their own") << repeated(QByteArray(150, 'x') + " ", 10) << QStringList()
                                                     << QStringList({zeroWidthSpace()});
        // U+20000, two halves each: the break goes between characters
        QTest::newRow("characters past the basic plane kept whole")
            << repeated("\xf0\xa0\x80\x80", 300)
            << QStringList({QString(zeroWidthSpace() + QChar(0xd840))})
            << QStringList({QString(QChar(0xd840) + zeroWidthSpace())});
        QTest::newRow("a few accents on a character")
            << "x" + repeated("\xcc\x81", 100) + "y" + repeated("\xcc\x81", 3)
            << QStringList({u"x"_qs + QString(16, QChar(0x301)) + u"y"_qs + QString(3, QChar(0x301))})
            << QStringList({QString(17, QChar(0x301))});
        QTest::newRow("separators of the view are no text")
            << QByteArray("a\xe2\x80\xa9" "b\xef\xbf\xbc" "c\x01")
            << QStringList({u"a b c"_qs}) << QStringList({QString(QChar(0x2029)), QString(QChar(0xfffc))});
        QTest::newRow("cells outside a row are no table")
            << "<table><dl>" + repeated("<td><dd>", 3) + "x" << QStringList({u"<dl><div><div><div>"_qs})
            << QStringList({u"<table"_qs, u"<td"_qs});
        QTest::newRow("preformatted text kept as it stands")
            << QByteArray("<pre>  a\n   b</pre><blockquote>q</blockquote><center>c</center><hr width=50%>")
            << QStringList({u"<pre>  a\n   b</pre><blockquote>q</blockquote><center>c</center><hr width=\"50%\">"_qs})
            << QStringList();
        QTest::newRow("quotes nested past the indent bound")
            << repeated("<blockquote>", 20) + "x"
            << QStringList({u"<blockquote>"_qs.repeated(12) + u"<div><div>"_qs})
            << QStringList({u"<blockquote>"_qs.repeated(13)});
    }
    void rebuild()
    {
        QFETCH(QByteArray, page);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, gone);
        LogFolder log;
        for (const char *picture : {"a.png", "b.png", "c.png"})
            QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(log.path() + u'/' + QString::fromLatin1(picture)));
        const std::optional<QString> text = rebuilt(log, page);
        QVERIFY(text);
        for (const QString &piece : std::as_const(kept))
            QVERIFY2(text->contains(piece), qPrintable(piece + u"\nnot in\n"_qs + *text));
        for (const QString &piece : std::as_const(gone))
            QVERIFY2(!text->contains(piece, Qt::CaseInsensitive), qPrintable(piece + u"\nin\n"_qs + *text));
    }

    // A picture given one side is scaled by its own size, as the view would scale it; one that the
    // view will not show, missing or outside the page's folder, is left out.
    void scalesAPictureGivenOneSide()
    {
        LogFolder log;
        QImage(40, 10, QImage::Format_RGB32).save(log.path() + u"/wide.png"_qs);
        QImage(10, 40000, QImage::Format_Mono).save(log.path() + u"/tall.png"_qs);
        QImage(4, 4, QImage::Format_RGB32).save(log.path() + u"/../outside.png"_qs);
        const auto removeOutside = qScopeGuard([&log] { QFile::remove(log.path() + u"/../outside.png"_qs); });
        const std::optional<QString> text =
            rebuilt(log, "<img src=\"wide.png\" width=\"200\"><img src=\"wide.png\" height=\"5\"><img src=\"tall.png\">"
                         "<img src=\"tall.png\" width=\"600\"><img src=\"../outside.png\" width=\"30\">"
                         "<img src=\"gone.png\" width=\"30\"><img width=\"30\">");
        QVERIFY(text);
        QVERIFY2(text->contains(u"<img src=\"wide.png\" width=\"200\" height=\"50\"><img src=\"wide.png\" width=\"20\" height=\"5\">"
                                u"<img src=\"tall.png\" width=\"1\" height=\"2000\"><img src=\"tall.png\" width=\"1\" height=\"2000\">"
                                u"</body>"_qs),
                 qPrintable(*text));
        // the picture outside the folder is named, the missing one is not
        QCOMPARE(log.texts().size(), 1);
        QVERIFY2(log.texts().constFirst().contains(u"/../outside.png：不在文件夹"_qs), qPrintable(log.texts().constFirst()));
    }

    // Pages that a news centre shows look as they did when the view was given them as they came.
    void legitimatePagesLookTheSame_data()
    {
        QTest::addColumn<QByteArray>("page");
        QFile demo(qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/InfoCenter/News/N20261210/index.htm"_qs);
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QTest::newRow("the demo item") << demo.readAll();
        QTest::newRow("the test item") << QByteArray("<html><body><p>本周讲座</p><img src=\"pic.png\"></body></html>");
        QTest::newRow("a notice with a table")
            << QByteArray("<html><head><title>开放时间</title></head><body bgcolor=white>"
                          "<center><font size=5 color=#800000><b>寒假开放时间</b></font></center>"
                          "<p>各位读者：<br>　　寒假期间，<i>图书馆</i>开放时间调整如下。</p>"
                          "<table border=1 cellpadding=3 width=90% align=center><tr><th>区域<th>时间"
                          "<tr><td>借阅区<td>8:00-17:00<tr><td colspan=2 align=center><u>周日闭馆</u></table>"
                          "<ol><li>请按时还书<li>详见 <a href=\"http://lib.example.edu/notice\">通知</a></ol>"
                          "<hr><p align=right>图书馆办公室<br>2026年12月</p></body></html>");
    }
    void legitimatePagesLookTheSame()
    {
        QFETCH(QByteArray, page);
        LogFolder log;
        for (const QString &picture : {u"chart.png"_qs, u"pic.png"_qs})
            QVERIFY(QImage(40, 30, QImage::Format_RGB32).save(log.path() + u'/' + picture));
        const std::optional<QString> text = rebuilt(log, page);
        QVERIFY(text);
        QTextDocument before;
        before.setHtml(QString::fromUtf8(page));
        QTextDocument after;
        after.setHtml(*text);
        QCOMPARE(looks(after), looks(before));
    }

    // The pages that froze the view for seconds to minutes, each through the news centre: shown
    // within a second at a height that the view's fixed point holds, or left out with its reason.
    void freezingPagesThroughTheWindow_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("refusal"); // empty: shown
        const QString tooMuchWork = u"排版的工作量超过300000个字符"_qs;
        QTest::newRow("cell padding") << QByteArray("<table cellpadding=40000000><tr><td>x</td></tr></table>") << QString();
        QTest::newRow("cell spacing") << QByteArray("<table cellspacing=100000000><tr><td>x</td></tr></table>") << QString();
        QTest::newRow("a cell's padding") << QByteArray("<table><tr><td style=\"padding:40000000px\">x</td></tr></table>")
                                          << QString();
        QTest::newRow("line height") << QByteArray("<p style=\"line-height:40000000px\">x</p>") << QString();
        QTest::newRow("margins") << repeated("<p style=\"margin-top:30000px\">x</p>", 300) << QString();
        QTest::newRow("pictures beside a small one")
            << repeated("<img src=\"small.png\" width=\"30000\" height=\"30000\">", 300) << QString();
        QTest::newRow("pictures of no file") << repeated("<img width=100000 height=100000>", 300) << QString();
        QTest::newRow("pictures of one side") << repeated("<img src=\"gone.png\" width=100000>", 300) << QString();
        QTest::newRow("wide spans") << "<table><tr>" + repeated("<td colspan=3000>x", 500) + "</table>" << tooMuchWork;
        QTest::newRow("spans of one column")
            << "<table>" + repeated("<tr><td colspan=100000>x</td></tr>", 10) + "</table>" << QString();
        QTest::newRow("bold nested 256 deep") << repeated("<b>", 256) + QByteArray(250000, 'x')
                                              << u"元素嵌套超过256层"_qs;
        QTest::newRow("bold nested 200 deep") << repeated("<b>", 200) + QByteArray(250000, 'x') << QString();
        QTest::newRow("a long word") << QByteArray(299900, 'x') << QString();
        QTest::newRow("pictures after a long word")
            << QByteArray(150000, 'x') + repeated("<img src=small.png width=2000 height=2000>", 250) << tooMuchWork;
        QTest::newRow("cells in definitions") << "<table><dl>" + repeated("<td><dd>", 20) + "x" << QString();
        // as long as the bounds allow, every length as long as it may be
        QTest::newRow("the most lines") << repeated("<p style=\"margin:2000px;padding:2000px\">x<br>", 3300)
                                        << QString();
        QTest::newRow("the largest letters") << "<p style=\"font-size:48px;line-height:100px\">"
                + repeated("W<br>", 9000) + "</p>" << QString();
    }
    void freezingPagesThroughTheWindow()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, refusal);
        ShellFixture fixture;
        LogFolder log;
        const auto pathsBefore = g_arrPaths;
        const auto restorePaths = qScopeGuard([&pathsBefore] { g_arrPaths = pathsBefore; });
        g_arrPaths[0] = log.path() + u'/';
        const QString item = log.path() + u"/InfoCenter/News/p1"_qs;
        writeFile(item + u"/news.xml"_qs,
                  "<News><NewsID>p1</NewsID><Subject>页面</Subject><NewsType>W</NewsType>"
                  "<IssueTime>2026-12-01 09:30</IssueTime><IssueOrgName>馆办公室</IssueOrgName></News>");
        writeFile(item + u"/index.htm"_qs, page);
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(item + u"/small.png"_qs));

        QElapsedTimer timer;
        timer.start();
        frmNewsManager window;
        window.resize(800, 600);
        window.show();
        auto *list = window.findChild<QTreeWidget *>(u"lvTree"_qs);
        if (!refusal.isEmpty()) {
            QVERIFY(nodeTexts(*list).isEmpty());
            QVERIFY2(log.texts().value(0).startsWith(u"未读取文件 "_qs + item + u"/index.htm："_qs + refusal),
                     qPrintable(log.texts().join(u'\n')));
            return;
        }
        QCOMPARE(nodeTexts(*list), QStringList({u"页面"_qs}));
        list->setCurrentItem(list->topLevelItem(0));
        auto *view = window.findChild<QTextBrowser *>(u"wbNews"_qs);
        const qreal height = view->document()->documentLayout()->documentSize().height();
        QCoreApplication::processEvents();
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(height > 0 && height < MaxHeight, qPrintable(QString::number(height)));
        QVERIFY2(elapsed < 1000, qPrintable(u"%1 ms"_qs.arg(elapsed)));
        QVERIFY(log.texts().isEmpty());
    }

    // The page is decoded as the view decoded it; a missing page gives the empty text, unnamed.
    void decodesAsTheViewDoesAndPassesOverAMissingPage()
    {
        LogFolder log;
        const QString path = newsPageFile(log.path());
        QVERIFY(readNewsPage(path) == QString());
        const std::optional<QString> text =
            rebuilt(log, "<html><head><meta charset=\"gbk\"></head><body>\xd6\xd0\xce\xc4</body></html>");
        QVERIFY(text.value_or(QString()).contains(u"中文"_qs));
        QVERIFY(log.texts().isEmpty());
    }

    // A page that is no regular file, or a symlink out of the item's folder, is left out at
    // once and named on standard error and in the log; a symlink to a page in the folder is read.
    void pageFileKinds_data() { addFolderFileKinds(); }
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
        QVERIFY(placeFolderFileKind(kind, path, elsewhere, elsewhere));

        StandardErrorCatcher standardError;
        std::optional<QString> text;
        QVERIFY2(returnsWithin([&] { text = readNewsPage(path); }, {path}), "the read waits");
        QCOMPARE(text.has_value(), refusal.isEmpty());
        if (text) {
            QVERIFY2(text->contains(u"<p>page</p>"_qs), qPrintable(*text));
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
