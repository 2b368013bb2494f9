#include "ListTable.h"
#include "support/TestMain.h"
#include "support/XlsReader.h"

#include "platform/excel/Biff8Workbook.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;
using ravstat::test::ListTable;
using ravstat::test::readXls;
using ravstat::test::xlsTexts;

namespace {

ListTable smallTable()
{
    ListTable t;
    t.cells = {
        {u"题名"_s, u"册数"_s, u"备注"_s, u"价格(元)"_s},
        {u"红楼梦"_s, u"12"_s, QString(), u"35.50"_s},
        {u"A|B <c> & \"d\""_s, u"0"_s, u"隐藏"_s, u"-2.25"_s},
        {QString(), QString(), QString(), QString()},
        {u"𠀀 outside the BMP"_s, u"7"_s, u"x"_s, u"1e3"_s},
    };
    t.hiddenCols = {2};
    t.numberCols = {1, 3};
    return t;
}

// Runs LibreOffice headless on the workbook; the converted file, or "" when it failed.
QString convertWithOffice(const QString &xls, const QString &filter, const QString &ext, const QTemporaryDir &dir)
{
    const QString office = QStandardPaths::findExecutable(u"soffice"_s);
    if (office.isEmpty())
        return {};
    QProcess p;
    p.start(office, {u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s), u"--headless"_s,
                     u"--convert-to"_s, filter, u"--outdir"_s, dir.filePath(ext), xls});
    if (!p.waitForFinished(180000) || p.exitCode() != 0)
        return {};
    const QString out = dir.filePath(ext + u"/book."_s + ext);
    return QFile::exists(out) ? out : QString();
}

// Whether each of the first `count` columns or rows of a flat document is hidden.
QList<bool> collapsed(const QString &xml, const QString &element, int count)
{
    QList<bool> hidden;
    const QRegularExpression tag(u"<table:"_s + element + u"( [^>]*)?>"_s);
    const QRegularExpression repeat(u"number-(columns|rows)-repeated=\"(\\d+)\""_s);
    for (auto it = tag.globalMatch(xml); it.hasNext() && hidden.size() < count;) {
        const QString attributes = it.next().captured(1);
        const auto r = repeat.match(attributes);
        const int times = r.hasMatch() ? r.captured(2).toInt() : 1;
        for (int i = 0; i < times && hidden.size() < count; ++i)
            hidden.append(attributes.contains(u"table:visibility=\"collapse\""_s));
    }
    return hidden;
}

} // namespace

class tst_Biff8Workbook final : public QObject
{
    Q_OBJECT

private slots:
    void cellsReadBackByFreexl()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"book.xls"_s);
        const ListTable t = smallTable();
        QString error;
        QVERIFY2(platform::excel::writeWorkbook(file, {&t}, &error), qPrintable(error));
        const auto book = readXls(file);
        QCOMPARE(book.error, FREEXL_OK);
        QCOMPARE(book.sheets.size(), 1);
        QCOMPARE(book.sheets[0].name, u"ExpA"_s);
        const auto &rows = book.sheets[0].rows;
        QCOMPARE(rows.size(), 5);
        // Headings and texts are strings; the number columns hold numbers; empty stays empty.
        QCOMPARE(rows[0][3], QVariant(u"价格(元)"_s));
        QCOMPARE(rows[1][0], QVariant(u"红楼梦"_s));
        QCOMPARE(rows[1][1].typeId(), QMetaType::Double);
        QCOMPARE(rows[1][1].toDouble(), 12.0);
        QCOMPARE(rows[1][2], QVariant());
        QCOMPARE(rows[1][3].toDouble(), 35.5);
        QCOMPARE(rows[2][0], QVariant(u"A|B <c> & \"d\""_s));
        QCOMPARE(rows[2][2], QVariant(u"隐藏"_s)); // a hidden column keeps its cells
        QCOMPARE(rows[2][3].toDouble(), -2.25);
        QCOMPARE(xlsTexts(book.sheets[0])[3], QStringList(4, QString()));
        QCOMPARE(rows[4][0], QVariant(u"𠀀 outside the BMP"_s));
        QCOMPARE(rows[4][3].toDouble(), 1000.0);
    }

    // A half of a surrogate pair that stands alone, as a pasted or cut text may hold, becomes
    // U+FFFD; pairs and the characters around them stay.
    void loneSurrogatesReadBack()
    {
        const QChar high(char16_t(0xD840));
        const QChar low(char16_t(0xDC00));
        ListTable t;
        t.headings = 0;
        t.cells = {
            {u"a"_s + high + u"b"_s, u"a"_s + low, QString(high), QString(low) + high, u"𠀀\u001F$a"_s},
        };
        QTemporaryDir dir;
        const QString file = dir.filePath(u"book.xls"_s);
        QVERIFY(platform::excel::writeWorkbook(file, {&t}));
        const auto book = readXls(file);
        QCOMPARE(book.error, FREEXL_OK);
        QCOMPARE(xlsTexts(book.sheets[0])[0],
                 (QStringList{u"a\uFFFDb"_s, u"a\uFFFD"_s, u"\uFFFD"_s, u"\uFFFD\uFFFD"_s, u"𠀀\u001F$a"_s}));
    }

    // A cell longer than a cell holds is cut to 32,767 units, one fewer where the cut would
    // fall inside a pair: the string table's entry counts the units kept.
    void longCellsCutOnACharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        QTest::newRow("plain text") << QString(32767, u'x') + u"yz"_s << 32767;
        QTest::newRow("a pair across the limit") << QString(32766, u'x') + u"𠀀z"_s << 32766;
        QTest::newRow("a pair before the limit") << QString(32765, u'x') + u"𠀀z"_s << 32767;
    }
    void longCellsCutOnACharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, kept);
        ListTable t;
        t.headings = 0;
        t.cells = {{text}};
        const QByteArray stream = platform::excel::workbookStream({&t});
        QByteArray entry(2, '\0');
        qToLittleEndian(quint16(kept), entry.data());
        entry += QByteArray("\x01x\0", 3); // UTF-16 characters, then the first of them
        QVERIFY(stream.contains(entry));
    }

    // Strings that fill the shared string table past one record go on in continuation
    // records, split between characters; a text of a few thousand characters spans several.
    void longStringTableReadsBack()
    {
        ListTable t;
        t.headings = 0;
        // libfreexl reads a text over at most two records; longer ones are read by LibreOffice below.
        const QString longText = QString(u"图书馆藏书统计"_s).repeated(700) + u"末"_s;
        t.cells.append({longText, u"first"_s});
        for (int i = 0; i < 3000; ++i)
            t.cells.append({u"馆藏地点%1号书库"_s.arg(i), u"第%1行"_s.arg(i % 7)});
        QTemporaryDir dir;
        const QString file = dir.filePath(u"book.xls"_s);
        QVERIFY(platform::excel::writeWorkbook(file, {&t}));
        const auto book = readXls(file);
        QCOMPARE(book.error, FREEXL_OK);
        const auto texts = xlsTexts(book.sheets[0]);
        QCOMPARE(texts.size(), t.cells.size());
        for (qsizetype r = 0; r < texts.size(); ++r)
            QCOMPARE(texts[r], t.cells[r]);
    }

    // Past 65,536 rows the table goes on on a second worksheet that repeats the heading row;
    // the stream is large enough to need the extended allocation table of the container.
    void secondSheetPastTheRowLimit()
    {
        ListTable t;
        t.sheetName = u"ExpA"_s;
        t.numberCols = {0, 1, 2, 3, 4, 5};
        t.cells.append({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s});
        const int dataRows = 70000;
        for (int r = 1; r <= dataRows; ++r) {
            QStringList row;
            for (int c = 0; c < 6; ++c)
                row.append(QString::number(r * 10 + c));
            t.cells.append(row);
        }
        QTemporaryDir dir;
        const QString file = dir.filePath(u"book.xls"_s);
        QVERIFY(platform::excel::writeWorkbook(file, {&t}));
        QVERIFY(QFileInfo(file).size() > 109 * 128 * 512); // beyond what the header's table maps
        const auto book = readXls(file);
        QCOMPARE(book.error, FREEXL_OK);
        QCOMPARE(book.sheets.size(), 2);
        QCOMPARE(book.sheets[0].name, u"ExpA"_s);
        QCOMPARE(book.sheets[1].name, u"ExpA (2)"_s);
        const auto &first = book.sheets[0].rows;
        const auto &second = book.sheets[1].rows;
        QCOMPARE(first.size(), 65536);
        QCOMPARE(second.size(), 1 + dataRows - 65535);
        QCOMPARE(xlsTexts(book.sheets[1])[0], t.cells[0]);
        QCOMPARE(first[65535][5].toDouble(), 655355.0);  // data row 65,535 closes the first sheet
        QCOMPARE(second[1][0].toDouble(), 655360.0);     // data row 65,536 opens the second
        QCOMPARE(second.last()[5].toDouble(), double(dataRows * 10 + 5));
    }

    void refusedTablesLeaveTheOldFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"book.xls"_s);
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();
        ListTable wide;
        wide.cells = {QStringList(257, u"x"_s)};
        QString error;
        QVERIFY(!platform::excel::writeWorkbook(file, {&wide}, &error));
        QVERIFY(error.contains(u"257"_s));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old content"));

        const ListTable t = smallTable();
        QVERIFY(!platform::excel::writeWorkbook(dir.filePath(u"missing/book.xls"_s), {&t}, &error));
        QVERIFY(!error.isEmpty());
    }

    // LibreOffice reads the same cells, and sees the hidden column and row as hidden.
    void libreOfficeReadsTheWorkbook()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"book.xls"_s);
        ListTable t = smallTable();
        t.hiddenRows = {3};
        const QString longText = QString(u"藏书"_s).repeated(10000);
        t.cells.append({longText, QString(), QString(), QString()});
        // the longest text a cell holds, cut before a pair that would end past it
        const QString longest = QString(32766, u'x');
        t.cells.append({longest + u"𠀀"_s, QString(), QString(), u"y"_s});
        QVERIFY(platform::excel::writeWorkbook(file, {&t}));
        const QString csv = convertWithOffice(file, u"csv:Text - txt - csv (StarCalc):44,34,76"_s, u"csv"_s, dir);
        QVERIFY2(!csv.isEmpty(), "LibreOffice (scripts/install-deps) could not convert the workbook");
        QFile in(csv);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(in.readAll()).split(QRegularExpression(u"\r?\n"_s), Qt::SkipEmptyParts);
        const QStringList expected{
            u"题名,册数,备注,价格(元)"_s,
            u"红楼梦,12,,35.5"_s,
            u"\"A|B <c> & \"\"d\"\"\",0,隐藏,-2.25"_s,
            u",,,"_s,
            u"𠀀 outside the BMP,7,x,1000"_s,
            longText + u",,,"_s,
            longest + u",,,y"_s,
        };
        QCOMPARE(lines, expected);

        const QString fods = convertWithOffice(file, u"fods"_s, u"fods"_s, dir);
        QVERIFY(!fods.isEmpty());
        QFile flat(fods);
        QVERIFY(flat.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(flat.readAll());
        QVERIFY(xml.contains(u"<table:table table:name=\"ExpA\""_s));
        QCOMPARE(collapsed(xml, u"table-column"_s, 4), (QList<bool>{false, false, true, false}));
        QCOMPARE(collapsed(xml, u"table-row"_s, 5), (QList<bool>{false, false, false, true, false}));
    }
};

RAVSTAT_TEST(tst_Biff8Workbook);
#include "tst_biff8workbook.moc"
