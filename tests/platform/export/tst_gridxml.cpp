#include "support/TestMain.h"

#include "platform/export/GridFileWriters.h"
#include "platform/grid/SheetGrid.h"

#include <QFile>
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
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(bytes.contains("&lt;b&gt;&amp;&lt;/b&gt;"));
        QXmlStreamReader xml(bytes);
        QStringList names, texts;
        QVERIFY(xml.readNextStartElement()); // aa
        QVERIFY(xml.readNextStartElement()); // bb
        while (xml.readNextStartElement()) {
            names.append(xml.name().toString());
            texts.append(xml.readElementText());
        }
        QVERIFY(!xml.hasError());
        QCOMPARE(names, (QStringList{u"价格_元_"_s, u"Col2"_s, u"Col3"_s, u"a_b"_s, u"书名"_s}));
        QCOMPARE(texts, cells);
    }

    void unwritableFileFails()
    {
        platform::SheetGrid grid;
        grid.setMaxCols(1);
        QTemporaryDir dir;
        QVERIFY(!grid.exportToXml(dir.filePath(u"missing/t.xml"_s), u"aa"_s, u"bb"_s, 0, QString()));
    }
};

RAVSTAT_TEST(tst_GridXml);
#include "tst_gridxml.moc"
