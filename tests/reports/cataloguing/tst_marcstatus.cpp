// The MARC record status crosstabs on a small library counted by hand: thirteen records in
// three languages (two codes named 中文, one stored upper-case), three countries (one stored
// lower-case), use flags 0 to 4, 9 and empty, unknown, null and lower-case codes.
//
//   rec lang country doc flag format   rec lang country doc  flag format
//   1   chi  CN      M   1    C        8   -    CN      M    3    C
//   2   CHI  cn      M   3    C        9   jpn  XX      M    3    c
//   3   zho  CN      B   3    C        10  eng  US      -    3    U
//   4   eng  US      M   2    U        11  eng  US      Q    ''   u
//   5   eng  GB      J   4    U        12  xxx  YY      M    9    N
//   6   eng  US      J   0    U        13  chi  CN      m    2    C
//   7   xxx  CN      M   3    C
// Code tables: chi and zho 中文, eng 英文, jpn 日文; CN 中国, US 美国, GB 英国; M and B
// 图书, J 期刊, Z 地图 (no record).

#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "platform/grid/SheetGrid.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "reports/cataloguing/MarcStatusCounting.h"
#include "reports/cataloguing/MarcStatusWindow.h"
#include "support/BoxRecorder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;
using reports::cataloguing::MarcStatusMode;
using reports::cataloguing::MarcStatusTable;

namespace {

QString nullable(const QString &value)
{
    return value == u"-"_s ? u"null"_s : u'\'' + value + u'\'';
}

bool connectLibrary(Engine engine)
{
    if (!ravstat::test::connectFreshLibrary(engine))
        return false;
    QStringList sql;
    const QStringList records{u"1|chi|CN|M|1|C"_s, u"2|CHI|cn|M|3|C"_s,  u"3|zho|CN|B|3|C"_s, u"4|eng|US|M|2|U"_s,
                              u"5|eng|GB|J|4|U"_s, u"6|eng|US|J|0|U"_s,  u"7|xxx|CN|M|3|C"_s, u"8|-|CN|M|3|C"_s,
                              u"9|jpn|XX|M|3|c"_s, u"10|eng|US|-|3|U"_s, u"11|eng|US|Q||u"_s,  u"12|xxx|YY|M|9|N"_s,
                              u"13|chi|CN|m|2|C"_s};
    for (const QString &line : records) {
        const QStringList f = line.split(u'|');
        sql << u"insert into marc (marc_rec_no, lang_code, country_code, doc_type_code, marc_use_flag, marc_type) "
               u"values ('R%1', %2, '%3', %4, '%5', '%6')"_s.arg(f[0], nullable(f[1]), f[2], nullable(f[3]), f[4], f[5]);
    }
    for (const QString &line : {u"chi|中文"_s, u"zho|中文"_s, u"eng|英文"_s, u"jpn|日文"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into language_code (lang_code, lang_name) values ('%1', '%2')"_s.arg(f[0], f[1]);
    }
    for (const QString &line : {u"CN|中国"_s, u"US|美国"_s, u"GB|英国"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into country_code (country_code, country_name) values ('%1', '%2')"_s.arg(f[0], f[1]);
    }
    for (const QString &line : {u"M|图书"_s, u"B|图书"_s, u"J|期刊"_s, u"Z|地图"_s}) {
        const QStringList f = line.split(u'|');
        sql << u"insert into doc_type_code (doc_type_code, doc_type_name) values ('%1', '%2')"_s.arg(f[0], f[1]);
    }
    g_strWorkerNo = u"0001"_s;
    return ravstat::test::executeAll(sql);
}

// A row as text: its names, the four counts (empty when nothing was counted), the total and
// the share in percent with two decimals ("-" without a grand total).
QString rowText(const reports::cataloguing::MarcStatusRow &row)
{
    QStringList cells = row.names;
    for (const std::optional<double> &count : row.counts)
        cells << (count ? QString::number(*count) : QString());
    cells << QString::number(row.total)
          << (row.share ? QString::number(*row.share * 100, 'f', 2) : u"-"_s);
    return cells.join(u'|');
}

QStringList gridRows(const platform::SheetGrid &grid)
{
    QStringList rows;
    for (int r = 0; r <= grid.maxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= grid.maxCols(); ++c)
            cells << grid.getText(c, r);
        rows << cells.join(u'|');
    }
    return rows;
}

// The print hand-over of the window's print button and the preview's seven heading lines,
// the preview closed at once.
QStringList printedRows(MarcStatusWindow &window, QStringList *headings = nullptr)
{
    QTimer::singleShot(0, [headings] {
        frmFlexPrint &preview = frmFlexPrint::instance();
        for (int line = 0; headings && line < 7; ++line)
            *headings << preview.lblInfo(line).toPlainText();
        preview.close();
    });
    window.printButton()->click();
    QStringList rows;
    for (int r = 0; r <= g_lPrintRows; ++r) {
        QStringList cells;
        for (int c = 0; c <= g_lPrintCols; ++c)
            cells << g_vPrintData(c, r).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

class tst_MarcStatus final : public QObject
{
    Q_OBJECT

private slots:
    // Every mode's crosstab: codes matched in any letter case (the document type exactly),
    // names shared by two codes, flags outside 1 to 4 and empty flags left out, records
    // without a document type out of the data rows, null codes in no row.
    void counting_data() { ravstat::test::addEngineRows(); }
    void counting()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        const QList<std::pair<MarcStatusMode, QStringList>> cases{
            {MarcStatusMode::Language,
             {u"中文|1|1|2||4|50.00"_s, u"日文|||1||1|12.50"_s, u"英文||1|0|1|2|25.00"_s, u"未定义|||1||1|12.50"_s,
              u"合计|1|2|4|1|8|100.00"_s}},
            {MarcStatusMode::Country,
             {u"中国|1|1|4||6|66.67"_s, u"美国||1|0||1|11.11"_s, u"英国||||1|1|11.11"_s, u"未定义|||1||1|11.11"_s,
              u"合计|1|2|5|1|9|100.00"_s}},
            {MarcStatusMode::LanguageCountry,
             {u"中文|中国|1|1|2||4|50.00"_s, u"英文|美国||1|0||1|12.50"_s, u"英文|英国||||1|1|12.50"_s,
              u"未定义|未定义|||2||2|25.00"_s, u"合计||1|2|4|1|8|100.00"_s}},
            {MarcStatusMode::DocType, {u"图书|1|1|5|0|7|87.50"_s, u"期刊|0|0|0|1|1|12.50"_s, u"总计|1|1|5|1|8|100.00"_s}},
        };
        for (const auto &[mode, expected] : cases) {
            MarcStatusTable table;
            QCOMPARE(reports::cataloguing::countMarcStatus(mode, table), 1);
            QStringList rows;
            for (const auto &row : std::as_const(table.rows))
                rows << rowText(row);
            QCOMPARE(rows, expected);
            QCOMPARE(table.cnMarc, 6.0);
            QCOMPARE(table.usMarc, 4.0);
        }
    }

    // An empty marc table: the language modes count nothing and keep what was there; the
    // document types give the total row alone, with zeros and no shares.
    void emptyLibrary_data() { ravstat::test::addEngineRows(); }
    void emptyLibrary()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFreshLibrary(engine));
        MarcStatusTable table;
        table.cnMarc = 5;
        QCOMPARE(reports::cataloguing::countMarcStatus(MarcStatusMode::Language, table), 0);
        QCOMPARE(table.cnMarc, 5.0);
        QCOMPARE(reports::cataloguing::countMarcStatus(MarcStatusMode::DocType, table), 1);
        QCOMPARE(table.rows.size(), 1);
        QCOMPARE(rowText(table.rows.at(0)), u"总计|0|0|0|0|0|-"_s);
        QCOMPARE(table.cnMarc, 0.0);
    }

    // The language window as a user drives it: the country mode, the grid and the format
    // counts, a mode change that empties the grid, and the print hand-over without the
    // hidden column.
    void languageWindow_data() { ravstat::test::addEngineRows(); }
    void languageWindow()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmMarcLang window;
        window.show();
        QVERIFY(!window.printButton()->isEnabled());
        QVERIFY(window.lblMarc[0]->text().isEmpty());
        window.cobStatType->setCurrentIndex(1);
        QVERIFY(window.spdMarcSum->colHidden(1));
        QVERIFY(!window.spdMarcSum->colHidden(2));
        window.goButton()->click();
        QCOMPARE(gridRows(*window.spdMarcSum),
                 (QStringList{u"语种|国家及地区|订购|待编|已编|审校|总计|所占比例"_s, u"|中国|1|1|4||6|66.67%"_s,
                              u"|美国||1|0||1|11.11%"_s, u"|英国||||1|1|11.11%"_s, u"|未定义|||1||1|11.11%"_s,
                              u"|合计|1|2|5|1|9|100.00%"_s}));
        QCOMPARE(window.lblMarc[0]->text(), u"6"_s);
        QCOMPARE(window.lblMarc[1]->text(), u"4"_s);
        QVERIFY(window.printButton()->isEnabled());

        QStringList headings;
        const QStringList printed = printedRows(window, &headings);
        QCOMPARE(printed.size(), 6);
        QCOMPARE(printed.at(0), u"|国家及地区|订购|待编|已编|审校|总计|所占比例"_s);
        QCOMPARE(printed.at(5), u"|合计|1|2|5|1|9|100.00%"_s);
        QCOMPARE(headings.size(), 7);
        QCOMPARE(headings.at(0), u"MARC记录状态统计 - 按语种国别统计"_s);
        QCOMPARE(headings.at(1), u"截止日期: "_s + window.lblEndYear->text());
        QVERIFY(headings.at(3).startsWith(u"制表人："_s));
        QCOMPARE(headings.at(5), u"CN Marc:6"_s);
        QCOMPARE(headings.at(6), u"US Marc:4"_s);

        // Another mode empties the grid; print then hands nothing over.
        window.cobStatType->setCurrentIndex(2);
        QCOMPARE(window.spdMarcSum->maxRows(), 0);
        g_lPrintRows = -1;
        window.printButton()->click();
        QCOMPARE(g_lPrintRows, -1);
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The document-type window, and a failed statement that reports and closes the window.
    void docTypeWindow_data() { ravstat::test::addEngineRows(); }
    void docTypeWindow()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        QPointer<frmMarcSum> window = new frmMarcSum;
        window->show();
        window->goButton()->click();
        QCOMPARE(gridRows(*window->spdMarcSum),
                 (QStringList{u"文献类型|订购|待编|已编|审校|总计|所占比例"_s, u"图书|1|1|5|0|7|87.50%"_s,
                              u"期刊|0|0|0|1|1|12.50%"_s, u"总计|1|1|5|1|8|100.00%"_s}));
        const QStringList printed = printedRows(*window);
        QCOMPARE(printed.size(), 4);
        QCOMPARE(printed.at(1), u"|图书|1|1|5|0|7|87.50%"_s);

        QVERIFY(ravstat::test::executeAll({u"drop table doc_type_code"_s}));
        window->goButton()->click();
        QCOMPARE(boxes.boxes().size(), 1);
        QTRY_VERIFY(window.isNull());
    }
};

RAVSTAT_TEST(tst_MarcStatus);
#include "tst_marcstatus.moc"
