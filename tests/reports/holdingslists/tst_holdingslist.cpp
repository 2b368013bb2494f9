// The holdings list's conditions and its work table, on the hand-counted collection of
// HoldingsListFixture.h.

#include "HoldingsListFixture.h"

#include "codes/basStatItems.h"
#include "core/LibSession.h"
#include "marc/BMMarcIdxPara.h"
#include "platform/settings/UserSettings.h"
#include "reports/holdingslists/HoldingsListRun.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace reports::holdingslists;
using ravstat::test::Engine;

namespace {

struct Case
{
    const char *name;
    std::function<void(HoldingsListPanel &)> set;
    QString copies;   // prop_no of the listed copies, or the refusal
    QString condText; // the readable conditions
};

// A stored price's text ("12", "12.3", "12.35") in cents.
qint64 textCents(const QString &text)
{
    const QStringList parts = text.split(u'.');
    const QString cents = parts.value(1).leftJustified(2, u'0');
    return parts.value(0).toLongLong() * 100 + cents.toLongLong();
}

QString centsText(qint64 cents)
{
    return u"%1.%2"_s.arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
}

QDate d(int month, int day)
{
    return QDate(2025, month, day);
}

const QList<Case> &cases()
{
    static const QList<Case> list{
        {"everything", [](HoldingsListPanel &) {}, u"A0001 A0002 A0003 A0004 A05"_s, u""_s},
        {"CN MARC", [](HoldingsListPanel &p) { p.marcType = MarcType::Cn; }, u"A0001 A0002 A0004 A05"_s,
         u" MARC类型：CN MARC"_s},
        {"scheme", [](HoldingsListPanel &p) { p.clsId = u"01"_s, p.clsName = u"中图法"_s; }, u"A0001 A0002"_s,
         u" 分类法：中图法"_s},
        {"one location",
         [](HoldingsListPanel &p) { p.location = CodeChoice::one(u"XW01"_s, u"外文库"_s); }, u"A0002"_s,
         u" 馆藏地：外文库"_s},
        {"picked current locations",
         [](HoldingsListPanel &p) { p.curLoca = CodeChoice::many(u"'XW01','ZZ'"_s, u"外文库,总库"_s); },
         u"A0003"_s, u" 当前馆藏地：外文库,总库"_s},
        {"nothing picked", [](HoldingsListPanel &p) { p.curLoca = CodeChoice::many({}, {}); },
         u"I请选择当前馆藏地"_s, u""_s},
        {"use flag equal to ordered", [](HoldingsListPanel &p) { p.useFlagOp = 1; }, u"A0003"_s,
         u" MARC状态：=订购"_s},
        {"use flag from catalogued on", [](HoldingsListPanel &p) { p.useFlag = 2; },
         u"A0001 A0002 A0004 A05"_s, u" MARC状态：>=已编"_s},
        {"picked document types",
         [](HoldingsListPanel &p) { p.docType = CodeChoice::many(u"'02','03','04'"_s, u"西文图书,期刊,报纸"_s); },
         u"A0003"_s, u" 文献类型：西文图书,期刊,报纸"_s},
        {"language against the upper-cased column",
         [](HoldingsListPanel &p) { p.language = CodeChoice::one(u"ENG"_s, u"英语"_s); }, u"A0003"_s,
         u" 语种：英语"_s},
        {"publication years",
         [](HoldingsListPanel &p) { p.yearBgn = u" 2000 "_s, p.yearEnd = u"2006"_s; }, u"A0003"_s,
         u" 出版年>=2000 出版年<=2006"_s},
        {"in the library", [](HoldingsListPanel &p) { p.bookState = BookState::InLibrary; },
         u"A0001 A0003 A05"_s, u" 书刊状态：在馆书目"_s},
        {"one item status",
         [](HoldingsListPanel &p) {
             p.bookState = BookState::One, p.bookStateCode = u"38"_s, p.bookStateName = u"丢失"_s;
         },
         u"A0002"_s, u" 书刊状态：丢失"_s},
        {"shelf prefix", [](HoldingsListPanel &p) { p.shelf = u" S1"_s; }, u"A0001 A0002"_s, u" 排架号：S1"_s},
        {"remark with an apostrophe", [](HoldingsListPanel &p) { p.remark = u"O'Neil"_s; }, u"A0001"_s,
         u" 说明：O'Neil"_s},
        {"in-date range",
         [](HoldingsListPanel &p) { p.inDate = {true, d(3, 2), d(3, 5)}; }, u"A0002 A0003"_s,
         u" 入藏日期：2025-03-02到2025-03-05"_s},
        {"copy worker", [](HoldingsListPanel &p) { p.indiWorker = CodeChoice::one(u"0002"_s, u"0002 李"_s); },
         u"A0002 A0004 A05"_s, u" 复本修改工号：0002 李"_s},
        {"catalogue dates and worker",
         [](HoldingsListPanel &p) {
             p.cataDate = {true, d(2, 1), d(3, 31)};
             p.cataWorker = CodeChoice::many(u"'0001'"_s, u"0001 王"_s);
         },
         u"A0004 A05"_s, u" 编目日期：2025-02-01到2025-03-31 MARC编目工号：0001 王"_s},
        {"title prefix", [](HoldingsListPanel &p) { p.indexValue = u"红楼"_s; }, u"A0001 A0002"_s,
         u"题名前方匹配红楼"_s},
        {"title of stop words only", [](HoldingsListPanel &p) { p.indexValue = u"the a"_s; },
         u"A0001 A0002 A0003 A0004 A05"_s, u"题名前方匹配the a"_s},
        {"ten-digit ISBN finds the thirteen-digit entry",
         [](HoldingsListPanel &p) { p.index = IndexKind::StandardNo, p.indexValue = u"702000220X"_s; },
         u"A0001 A0002"_s, u"标准号前方匹配702000220X"_s},
        {"ten-digit ISBN matched exactly",
         [](HoldingsListPanel &p) {
             p.index = IndexKind::StandardNo, p.match = MatchKind::Exact, p.indexValue = u"0131103628"_s;
         },
         u"A0003"_s, u"标准号完全匹配0131103628"_s},
        {"979 ISBN has no ten-digit form",
         [](HoldingsListPanel &p) {
             p.index = IndexKind::StandardNo, p.match = MatchKind::Anywhere, p.indexValue = u"9791012345678"_s;
         },
         u"A0004 A05"_s, u"标准号任意匹配9791012345678"_s},
        {"call-number list whatever the match",
         [](HoldingsListPanel &p) {
             p.index = IndexKind::CallNo, p.match = MatchKind::Exact, p.indexValue = u"TP31~TP39,TP4"_s;
         },
         u"A0003 A0004 A05"_s, u"索书号完全匹配TP31~TP39,TP4"_s},
        {"call-number prefix",
         [](HoldingsListPanel &p) { p.index = IndexKind::CallNo, p.indexValue = u"tp3"_s; }, u"A0003 A0004"_s,
         u"索书号前方匹配tp3"_s},
        {"MARC numbers padded",
         [](HoldingsListPanel &p) { p.rangeBegin = u"1"_s, p.rangeEnd = u" 2"_s; }, u"A0001 A0002 A0003"_s,
         u" MARC号区间：0000000001-0000000002"_s},
        {"property numbers of the first one's length",
         [](HoldingsListPanel &p) { p.range = RangeKind::PropNo, p.rangeBegin = u"a0002"_s; },
         u"A0002 A0003 A0004"_s, u" 财产号区间：A0002-"_s},
        {"range bounds of unequal length",
         [](HoldingsListPanel &p) { p.range = RangeKind::PropNo, p.rangeBegin = u"A001"_s, p.rangeEnd = u"A0100"_s; },
         u"E号码的起、止长度需要保持一致！"_s, u""_s},
        {"workspace", [](HoldingsListPanel &p) { p.batch = u"W1 "_s; }, u"A0004 A05"_s, u" 工作区：W1"_s},
        {"acceptance batch", [](HoldingsListPanel &p) { p.batchKind = BatchKind::Acceptance, p.batch = u"K1"_s; },
         u"A0001 A0002"_s, u" 验收批次：K1"_s},
        {"cataloguing batch", [](HoldingsListPanel &p) { p.batchKind = BatchKind::Cataloguing, p.batch = u"M2"_s; },
         u"A0003"_s, u" 送编批次：M2"_s},
        {"order catalogue",
         [](HoldingsListPanel &p) { p.batchKind = BatchKind::OrderCatalogue, p.batch = u"C1"_s; }, u"A0003"_s,
         u" 订购批次：C1"_s},
        {"vendor", [](HoldingsListPanel &p) { p.publCode = u"p1"_s, p.publName = u"新华书店"_s; },
         u"A0001 A0002"_s, u" 书商：新华书店"_s},
        {"invoice code only", [](HoldingsListPanel &p) { p.invoCode = u"IC2"_s; }, u"A0003"_s,
         u" 发票号码： 发票代码：IC2"_s},
        {"invoice number and code", [](HoldingsListPanel &p) { p.invoNo = u"N1"_s, p.invoCode = u"IC2"_s; },
         u""_s, u" 发票号码：N1 发票代码：IC2"_s},
        {"acceptance dates", [](HoldingsListPanel &p) { p.checkDate = {true, d(3, 2), d(3, 31)}; }, u"A0003"_s,
         u" 验收日期：2025-03-02到2025-03-31"_s},
        {"additional clause",
         [](HoldingsListPanel &p) { p.extraSql = u"AND marc_rec_no IN (select marc_rec_no from marc where marc_type='U')"_s; },
         u"A0003"_s, u" SQL语句"_s},
        {"additional clause with a second statement",
         [](HoldingsListPanel &p) { p.extraSql = u"AND 1=1; delete from marc"_s; },
         u"E附加SQL语句只能是一个条件"_s, u""_s},
        {"conditions of both kinds",
         [](HoldingsListPanel &p) {
             p.marcType = MarcType::Cn;
             p.location = CodeChoice::one(u"ZW01"_s, u"中文库"_s);
         },
         u"A0001 A0004 A05"_s, u" MARC类型：CN MARC 馆藏地：中文库"_s},
    };
    return list;
}

QString listedCopies(const HoldingsListConditions &conditions)
{
    QueryResult rows;
    const QString sql = u"select prop_no from indi_acct"_s + conditions.selection() + u" order by prop_no"_s;
    if (LIB_DB_Select(sql, rows) != 0)
        return u"failed: "_s + sql;
    QStringList props;
    for (int r = 0; r < rows.recordCount(); ++r)
        props << rows.text(0, r + 2);
    return props.join(u' ');
}

QStringList tableRows(const QString &sql)
{
    QueryResult rows;
    if (LIB_DB_Select(sql, rows) != 0)
        return {u"failed"_s};
    QStringList lines;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < rows.fieldCount(); ++f)
            cells << rows.text(f, r + 2);
        lines << cells.join(u'|');
    }
    return lines;
}

QStringList columnNames(const QString &table)
{
    QueryResult rows;
    if (LIB_DB_Select(u"select * from "_s + table + u" where 1=2"_s, rows) != 0)
        return {u"failed"_s};
    QStringList names;
    for (int f = 0; f < rows.fieldCount(); ++f)
        names << rows.fieldName(f).toUpper();
    return names;
}

// The columns of the finished lists, in the order in which they are printed and exported.
QStringList finishedNames(ListMode mode)
{
    const QString names = mode == ListMode::PerCopy
        ? u"MARC号 索书号 财产号 条码号 题名 责任者 出版社 出版年 标准号 年代 卷期 价格 实洋 复本修改工号 入藏日期 验收批次 "
          u"编目批次 附件 说明 排架号 订购号 馆藏地 当前馆藏地 书刊状态 载体类型 获得方式 经费 文献类型 MARC状态 借阅状态 "
          u"发票号码 验收日期 订购批次 订购日期"_s
        : u"MARC号 索书号 复本数 题名 责任者 出版社 出版年 标准号 价格 实洋 MARC编目工号 文献类型 MARC状态 可借复本数 "
          u"借出复本数"_s;
    return names.split(u' ');
}

void useStopWords()
{
    MarcIdxPara title;
    title.marc_idx_grp = u"02"_s;
    title.stopword_flag = 1;
    g_arrMarcIdxPara[0] = {title};
    g_nMarcIdxParaMax = 1;
    g_arrStopwords = {u"THE,A"_s, QString(), QString(), QString()};
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(u"numbers.txt"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

} // namespace

class tst_HoldingsList final : public QObject
{
    Q_OBJECT

private slots:
    void init() { useStopWords(); }

    // Each condition's fragment lists exactly the hand-counted copies, with its text.
    void conditions_data() { ravstat::test::addEngineRows(); }
    void conditions()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        for (const Case &c : cases()) {
            HoldingsListPanel panel;
            c.set(panel);
            const HoldingsListConditions conditions = holdingsListConditions(panel);
            const QString listed = conditions.refused() ? conditions.refusal : listedCopies(conditions);
            QVERIFY2(listed == c.copies, qPrintable(u"%1: %2"_s.arg(QLatin1StringView(c.name), listed)));
            QVERIFY2(conditions.condText == c.condText,
                     qPrintable(u"%1: %2"_s.arg(QLatin1StringView(c.name), conditions.condText)));
        }
    }

    // The statement forms that callers and the print heading rely on.
    void fragments()
    {
        HoldingsListPanel p;
        p.range = RangeKind::PropNo;
        p.rangeEnd = u"A0100"_s;
        QCOMPARE(holdingsListConditions(p).copyCond, u" prop_no<='A0100' AND length(prop_no)=5"_s);

        HoldingsListPanel m;
        m.rangeBegin = u"123"_s;
        m.rangeEnd = u"4567"_s;
        const HoldingsListConditions padded = holdingsListConditions(m);
        QCOMPARE(padded.rangeBegin, u"0000000123"_s);
        QCOMPARE(padded.rangeEnd, u"0000004567"_s);

        HoldingsListPanel f;
        f.useFlagOp = 1;
        f.file = u"x.txt"_s;
        const HoldingsListConditions both = holdingsListConditions(f);
        QCOMPARE(both.marcCond, u" marc_rec_no in (select marc_rec_no from marc where  marc_use_flag='1')"_s);
        QCOMPARE(both.selection(), u" where  marc_rec_no in (select text from cont_tmp)  AND "_s + both.marcCond);

        QVERIFY(isSingleClause(u"AND remark = 'a;b'"_s));
        QVERIFY(!isSingleClause(u"AND (1=1"_s));
        QVERIFY(!isSingleClause(u"AND 1=1) or (1=1"_s));
        QVERIFY(!isSingleClause(u"AND 1=1 --"_s));
    }

    // Lines upper-cased and trimmed, blank lines skipped, ISBNs with their other form, handed
    // on in batches; undecodable lines counted; a UTF-16 file read as such; the limits.
    void numberFile()
    {
        QTemporaryDir dir;
        QList<QStringList> batches;
        const auto store = [&batches](const QStringList &batch) { batches << batch; };
        const QString path =
            writeFile(dir, "702000220x\r\n\r\n  9787111123456 \n9771234567003\n9791012345678\n\xff\xfe\n");
        const NumberFile isbns = readNumberFile(path, FileKind::Isbn, u"UTF-8"_s, store);
        QVERIFY(isbns.readable);
        QCOMPARE(batches, (QList<QStringList>{{u"702000220X"_s, u"9787020002207"_s, u"9787111123456"_s, u"711112345X"_s,
                                               u"9771234567003"_s, u"1234567"_s, u"9791012345678"_s}}));
        QCOMPARE(isbns.rejectedLines, 1);

        batches.clear();
        const QString gbk = writeFile(dir, "b001\n\xd6\xd0\n");
        const NumberFile codes = readNumberFile(gbk, FileKind::BarCode, u"GBK"_s, store);
        QCOMPARE(batches, QList<QStringList>{(QStringList{u"B001"_s, u"中"_s})});
        QCOMPARE(codes.rejectedLines, 0);

        // Notepad's "Unicode": UTF-16 with its mark, whatever the setting says
        batches.clear();
        QByteArray utf16("\xff\xfe");
        for (const char c : QByteArray("b001\r\nb002\r\n"))
            utf16 += QByteArray(1, c) + '\0';
        QVERIFY(readNumberFile(writeFile(dir, utf16), FileKind::BarCode, u"GBK"_s, store).readable);
        QCOMPARE(batches, QList<QStringList>{(QStringList{u"B001"_s, u"B002"_s})});

        batches.clear();
        QByteArray many;
        for (int i = 0; i < 1234; ++i)
            many += "C" + QByteArray::number(i) + "\n";
        QCOMPARE(readNumberFile(writeFile(dir, many), FileKind::BarCode, u"GBK"_s, store).numbers, 1234);
        QCOMPARE(batches.size(), 3);
        QCOMPARE(batches.at(0).size(), NumbersPerStatement);
        QCOMPARE(batches.at(2).last(), u"C1233"_s);

        const NumberFile longLine = readNumberFile(writeFile(dir, "b001\n" + QByteArray(300, '9')), FileKind::BarCode,
                                                   u"GBK"_s, store);
        QVERIFY(!longLine.readable);
        QCOMPARE(longLine.error, u"第2行长于255个字符"_s);
        // blank lines count against the bound, so that a file of line ends is not read to its end
        const NumberFile blank = readNumberFile(writeFile(dir, "b001" + QByteArray(NumberFileLines, '\n') + "b002"),
                                                FileKind::BarCode, u"GBK"_s, store);
        QVERIFY(!blank.readable);
        QCOMPARE(blank.error, u"文件中多于1000000行"_s);
        QVERIFY(!readNumberFile(dir.filePath(u"missing.txt"_s), FileKind::MarcNo, u"GBK"_s, store).readable);
    }

    // The finished list per copy: names of records and codes, states, invoices cut to the
    // column, dates of batch and order, the code columns gone and the totals.
    void finishedPerCopy_data() { ravstat::test::addEngineRows(); }
    void finishedPerCopy()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        QVERIFY(ravstat::test::executeAll(ravstat::test::holdingsListNames()));
        InitItemStatus();
        HoldingsListRun run;
        QVERIFY(BuildHoldingsList(HoldingsListPanel{}, run));
        QCOMPARE(run.records, 5);
        QCOMPARE(run.info, u"合计：3种,5册,总价格75.00,总实洋23.00"_s);
        QCOMPARE(columnNames(run.tmpTable), finishedNames(ListMode::PerCopy));
        QCOMPARE(tableRows(u"select 财产号, 题名, 责任者, 馆藏地, 当前馆藏地, 书刊状态, 载体类型, 借阅状态, 验收日期, 订购批次, "
                           u"订购日期, 文献类型, MARC状态 from TMP_ITEM_LST_0001 order by 财产号"_s),
                 (QStringList{u"A0001|红楼梦|曹雪芹|中文书库|中文书库|可借|印刷型|借出|2025-03-01|||中文图书|已编"_s,
                              u"A0002|红楼梦|曹雪芹|外文书库|中文书库|丢失||在馆|2025-03-01|||中文图书|已编"_s,
                              u"A0003|The Art||中文书库|外文书库|停借||预约回馆|2025-03-05|C1|2025-01-02|西文图书|"_s,
                              u"A0004|||中文书库|中文书库|书刊修补||馆际还回||||中文图书|审校"_s,
                              u"A05|||中文书库|中文书库|||在馆||||中文图书|审校"_s}));
        QStringList invoices{u"N2"_s};
        for (int i = 0; i < 200; ++i)
            invoices << u"V%1"_s.arg(i, 3, 10, QChar(u'0'));
        QCOMPARE(tableRows(u"select 发票号码 from TMP_ITEM_LST_0001 order by 财产号"_s),
                 (QStringList{u"N1"_s, u"N1"_s, invoices.join(u',').left(1000), u""_s, u""_s}));
    }

    // Many copies at prices of a few cents (0.10 added 1,200 times is no whole number of cents
    // in doubles): the totals are the prices added up in cents, read here from their texts,
    // with two decimals.
    void totalsInCents_data() { ravstat::test::addEngineRows(); }
    void totalsInCents()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        QStringList sql;
        for (int k = 0; k < 1200; ++k)
            sql << u"insert into indi_acct (prop_no, marc_rec_no, price, real_price, dis_location, cur_loca, "
                   u"book_stat_code) values ('C%1', '0000000003', %2, 0.1, 'ZW01', 'ZW01', '41')"_s.arg(k).arg(
                       k % 3 == 0 ? u"0.07"_s : u"0.3"_s);
        QVERIFY(ravstat::test::executeAll(sql));
        InitItemStatus();
        QueryResult copies;
        QVERIFY(LIB_DB_Select(u"select price, real_price, marc_rec_no from indi_acct"_s, copies) >= 0);
        qint64 listCents = 0, netCents = 0;
        QSet<QString> titles;
        for (int r = 2; r < copies.recordCount() + 2; ++r) {
            listCents += textCents(copies.text(0, r));
            netCents += textCents(copies.text(1, r));
            titles.insert(copies.text(2, r));
        }
        HoldingsListRun run;
        QVERIFY(BuildHoldingsList(HoldingsListPanel{}, run));
        QCOMPARE(run.info, u"合计：%1种,%2册,总价格%3,总实洋%4"_s.arg(titles.size())
                               .arg(copies.recordCount())
                               .arg(centsText(listCents), centsText(netCents)));
        QCOMPARE(centsText(netCents), u"143.00"_s); // 23 of the fixture and 1,200 times 0.10
    }

    // Per title: call numbers taken from a copy, the lendable and lent copies among those the
    // copy condition takes in (a number file's too), and the totals.
    void finishedPerTitle_data() { ravstat::test::addEngineRows(); }
    void finishedPerTitle()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        QVERIFY(ravstat::test::executeAll(ravstat::test::holdingsListNames()));
        InitItemStatus();
        HoldingsListPanel panel;
        panel.mode = ListMode::PerTitle;
        HoldingsListRun run;
        QVERIFY(BuildHoldingsList(panel, run));
        QCOMPARE(run.records, 3);
        QCOMPARE(run.info, u"合计：3种,5册,总价格75.00,总实洋23.00"_s);
        QCOMPARE(columnNames(run.tmpTable), finishedNames(ListMode::PerTitle));
        const QString select = u"select MARC号, 索书号, 复本数, 可借复本数, 借出复本数, MARC编目工号, 题名, 文献类型, MARC状态 "
                               u"from TMP_ITEM_LST_0001 order by MARC号"_s;
        QCOMPARE(tableRows(select), (QStringList{u"0000000001|I242/1|2|1|1|0001|红楼梦|中文图书|已编"_s,
                                                 u"0000000002|TP31/5|1|0|0|0002|The Art|西文图书|"_s,
                                                 u"0000000003|TP39|2|0|0|0001||中文图书|审校"_s}));

        panel.location = CodeChoice::one(u"XW01"_s, u"外文书库"_s);
        QVERIFY(BuildHoldingsList(panel, run));
        QCOMPARE(tableRows(select), QStringList{u"0000000001|I242/1|1|0|0|0001|红楼梦|中文图书|已编"_s});

        QTemporaryDir dir;
        platform::settings::setStoreFile(dir.filePath(u"settings.ini"_s));
        panel.location = {};
        panel.fileKind = FileKind::PropNo;
        panel.file = writeFile(dir, "A0001\n");
        QVERIFY(BuildHoldingsList(panel, run));
        QCOMPARE(tableRows(select), QStringList{u"0000000001|I242/1|1|1|1|0001|红楼梦|中文图书|已编"_s});
        platform::settings::setStoreFile({});
    }

    // A list without rows: the run completes with one message and nothing to take out.
    void noMatch_data() { ravstat::test::addEngineRows(); }
    void noMatch()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        HoldingsListPanel panel;
        panel.shelf = u"none"_s;
        HoldingsListRun run;
        run.info = u"old"_s;
        QVERIFY(BuildHoldingsList(panel, run));
        QCOMPARE(run.records, 0);
        QCOMPARE(run.info, u"查询完成，没有符合条件的数据。"_s);
        QCOMPARE(boxes.texts(), QStringList{u"查询完成，没有符合条件的数据。"_s});
    }

    // A number file's numbers take part in the run's condition and are gone after it.
    void numberFileRun_data() { ravstat::test::addEngineRows(); }
    void numberFileRun()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        QTemporaryDir dir;
        platform::settings::setStoreFile(dir.filePath(u"settings.ini"_s));
        HoldingsListPanel panel;
        panel.fileKind = FileKind::BarCode;
        panel.file = writeFile(dir, "b001\n\n  b003 \n");
        HoldingsListRun run;
        QVERIFY(BuildHoldingsList(panel, run));
        QCOMPARE(tableRows(u"select 财产号 from TMP_ITEM_LST_0001 order by 财产号"_s),
                 (QStringList{u"A0001"_s, u"A0003"_s}));
        QCOMPARE(tableRows(u"select count(*) from cont_tmp"_s), QStringList{u"0"_s});

        panel.mode = ListMode::PerTitle;
        panel.fileKind = FileKind::Isbn;
        panel.file = writeFile(dir, "702000220X\n9791012345678\n");
        QVERIFY(BuildHoldingsList(panel, run));
        QCOMPARE(tableRows(u"select MARC号 from TMP_ITEM_LST_0001 order by MARC号"_s),
                 (QStringList{u"0000000001"_s, u"0000000003"_s}));
        QCOMPARE(run.condText, u" ISBN号文件："_s + panel.file);
        platform::settings::setStoreFile({});
    }

    // A run that stops or fails leaves an empty table and no open transaction.
    void stoppedRun_data() { ravstat::test::addEngineRows(); }
    void stoppedRun()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        HoldingsListRun run;
        QVERIFY(BuildHoldingsList(HoldingsListPanel{}, run));

        HoldingsListPanel missingFile;
        missingFile.file = u"/nonexistent/numbers.txt"_s;
        QVERIFY(!BuildHoldingsList(missingFile, run));
        QVERIFY(!g_oraDatabase->inTransaction());
        QCOMPARE(tableRows(u"select count(*) from TMP_ITEM_LST_0001"_s), QStringList{u"0"_s});

        // a file refused after its first numbers were stored keeps none of them
        QTemporaryDir dir;
        HoldingsListPanel longLine;
        longLine.file = writeFile(dir, QByteArray("b001\n").repeated(600) + QByteArray(300, '9'));
        QVERIFY(!BuildHoldingsList(longLine, run));
        QCOMPARE(boxes.texts().constLast(), u"无法读取号码文件 "_s + longLine.file + u"：第601行长于255个字符"_s);
        QVERIFY(!g_oraDatabase->inTransaction());
        QCOMPARE(tableRows(u"select count(*) from cont_tmp"_s), QStringList{u"0"_s});

        g_strWorkerNo = u"ROOT"_s; // holds every right
        HoldingsListPanel badClause;
        badClause.extraSql = u"marc_rec_no = 'x'"_s; // without its AND
        QVERIFY(!BuildHoldingsList(badClause, run));
        QVERIFY(!g_oraDatabase->inTransaction());
        QCOMPARE(run.records, 0);

        g_strWorkerNo = u"0001"_s;
        g_arrUserRights = QueryResult(1, 1);
        g_arrUserRights.setCell(0, 2, u"7000"_s);
        HoldingsListPanel noRight;
        noRight.extraSql = u"AND 1=1"_s;
        QVERIFY(!BuildHoldingsList(noRight, run));
        QVERIFY(boxes.texts().last().contains(u"7001"_s));
        g_arrUserRights = QueryResult();

        g_strWorkerNo = u"0001; drop table marc"_s;
        QVERIFY(!BuildHoldingsList(HoldingsListPanel{}, run));
        QVERIFY(run.tmpTable.isEmpty());
        g_strWorkerNo = u"0001"_s;
    }

    // Two sessions of one worker build their lists apart.
    void sessionsApart_data() { ravstat::test::addEngineRows(); }
    void sessionsApart()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsListLibrary(engine));
        HoldingsListRun run;
        QVERIFY(BuildHoldingsList(HoldingsListPanel{}, run));

        std::unique_ptr<platform::db::Database> first = std::move(g_oraDatabase);
        g_oraDatabase = ravstat::test::openDatabase(g_strDbName);
        QVERIFY(g_oraDatabase);
        HoldingsListPanel one;
        one.batchKind = BatchKind::Acceptance;
        one.batch = u"K2"_s;
        QVERIFY(BuildHoldingsList(one, run));
        QCOMPARE(tableRows(u"select 财产号 from TMP_ITEM_LST_0001"_s), QStringList{u"A0003"_s});

        g_oraDatabase = std::move(first);
        QCOMPARE(tableRows(u"select count(*) from TMP_ITEM_LST_0001"_s), QStringList{u"5"_s});
    }
};

RAVSTAT_TEST(tst_HoldingsList);
#include "tst_holdingslist.moc"
