/*
 * Exports small grids to XML in a temporary directory and checks the files from outside the
 * exporter. Texts go in through setText, exportToXml writes them, and QXmlStreamReader reads them
 * back for comparison with the expected lists; one test also runs xmllint over the file. QtTest
 * calls initTestCase before the tests, so the file writers are installed by the time a grid
 * exports.
 */
#include "support/TestMain.h"

#include "platform/export/GridFileWriters.h"
#include "platform/grid/SheetGrid.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

class tst_GridXml final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::installGridFileWriters(); }

    // The spread's XML export behind the seam: elements named by the headings where a name
    // can be made of them, texts escaped, hidden columns included.
    void elementsNamedByHeadings()
    {
        platform::SheetGrid grid;
        grid.setMaxCols(5);
        grid.setMaxRows(1);
        // Each heading tests one naming case: brackets and spaces turn into underscores, while a
        // leading digit (column 2) or an empty heading (column 3) gives Col and the column number.
        const QStringList headings{u"价格(元)"_s, u"2024年"_s, QString(), u"a b"_s, u"书名"_s};
        const QStringList cells{u"12.50"_s, u"<b>&</b>"_s, u"x"_s, QString(), u"红楼梦"_s};
        for (int c = 1; c <= 5; ++c) {
            grid.setText(c, 0, headings[c - 1]);
            grid.setText(c, 1, cells[c - 1]);
        }
        grid.setColHidden(4, true);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"t.xml"_s);
        QVERIFY(grid.exportToXml(file, u"aa"_s, u"bb"_s, 0, QString()));
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // The declaration and the escapes are checked in the raw bytes, because the reader returns
        // decoded text.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(bytes.contains("&lt;b&gt;&amp;&lt;/b&gt;"));
        QXmlStreamReader xml(bytes);
        QStringList names, texts;
        QVERIFY(xml.readNextStartElement()); // aa
        QVERIFY(xml.readNextStartElement()); // bb
        // readElementText consumes the end tag too, so the next call moves to the following
        // sibling; the loop stops at the end of bb.
        while (xml.readNextStartElement()) {
            names.append(xml.name().toString());
            texts.append(xml.readElementText());
        }
        QVERIFY(!xml.hasError());
        QCOMPARE(names, (QStringList{u"价格_元_"_s, u"Col2"_s, u"Col3"_s, u"a_b"_s, u"书名"_s}));
        QCOMPARE(texts, cells);
    }

    // Characters that XML cannot hold (a MARC subfield delimiter, other control characters,
    // U+FFFE, a lone half of a surrogate pair) become U+FFFD; the rest of the grid is written
    // and is well-formed to a strict reader.
    void unwritableCharactersReplaced()
    {
        // U+D840 is also the first half of 𠀀 (U+D840 U+DC00) in the last cell: alone before "b" it
        // is replaced, in its pair it stays.
        const QChar high(char16_t(0xD840));
        const QStringList cells{u"200\u001Fa红楼梦\u001Fb曹雪芹"_s, u"a\u0001b\u0000c"_s, u"x\uFFFEy\uFFFF"_s,
                                u"a"_s + high + u"b"_s, u"tab\tline\n𠀀"_s};
        const QStringList expected{u"200\uFFFDa红楼梦\uFFFDb曹雪芹"_s, u"a\uFFFDb\uFFFDc"_s, u"x\uFFFDy\uFFFD"_s,
                                   u"a\uFFFDb"_s, u"tab\tline\n𠀀"_s};
        platform::SheetGrid grid;
        grid.setMaxCols(int(cells.size()));
        grid.setMaxRows(2);
        for (int c = 1; c <= grid.maxCols(); ++c) {
            grid.setText(c, 1, cells[c - 1]);
            // A plain second row shows that writing goes on after the replaced characters.
            grid.setText(c, 2, u"行2"_s);
        }
        QTemporaryDir dir;
        const QString file = dir.filePath(u"t.xml"_s);
        QVERIFY(grid.exportToXml(file, u"aa"_s, u"bb"_s, 0, QString()));

        const QString xmllint = QStandardPaths::findExecutable(u"xmllint"_s);
        // A missing xmllint fails the test instead of skipping it.
        QVERIFY2(!xmllint.isEmpty(), "xmllint (scripts/install-deps) is missing");
        QProcess lint;
        lint.start(xmllint, {u"--noout"_s, file});
        QVERIFY(lint.waitForFinished());
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());

        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&in);
        QList<QStringList> rows;
        QVERIFY(xml.readNextStartElement()); // aa
        while (xml.readNextStartElement()) { // bb
            // The reference stays valid because rows grows only on the next pass.
            QStringList &texts = rows.emplace_back();
            while (xml.readNextStartElement())
                texts.append(xml.readElementText());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(rows, (QList<QStringList>{expected, QStringList(cells.size(), u"行2"_s)}));
    }

    void unwritableFileFails()
    {
        platform::SheetGrid grid;
        grid.setMaxCols(1);
        QTemporaryDir dir;
        // Nothing creates the folder "missing" in the new temporary directory, so the export must
        // return false.
        QVERIFY(!grid.exportToXml(dir.filePath(u"missing/t.xml"_s), u"aa"_s, u"bb"_s, 0, QString()));
    }
};

RAVSTAT_TEST(tst_GridXml);
#include "tst_gridxml.moc"
