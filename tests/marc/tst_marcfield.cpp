/*
 * Checks how values are read out of a MARC record: single subfields, specification lists, numbered
 * items, title statements and labelled info lines. The functions under test share global state,
 * namely a walking cursor (g_nMarcFieldPos, g_nSubfieldPos) and configuration tables. init()
 * therefore puts both back before each test function and each data row, and a test that needs
 * other settings overwrites the globals after that.
 */
#include "MarcFixture.h"
#include "marc/BMMarcField.h"
#include "marc/BMMarcIdxPara.h"
#include "marc/BMMarcItem.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

const MarcRecord &cnRecord()
{
    // Two indicator characters come before the subfields, and $ opens a subfield; 001 has neither.
    // In 461, $1 opens an embedded field: $12001 $a总题名 is tag 200, indicators "1 " and subfield a.
    static const MarcRecord record = marcRecord(u"C"_s, {
        {u"001"_s, u"0000000001"_s},
        {u"010"_s, u"  $a978-7-302-02368-5$dCNY35.00"_s},
        {u"200"_s, u"1 $a统计学$e原理与方法$f张三$i习题"_s},
        {u"200"_s, u"1 $a第二题名"_s},
        {u"225"_s, u"2 $a统计丛书"_s},
        {u"225"_s, u"2 $a教材$a第二辑"_s},
        {u"461"_s, u" 0$10010000000009"_s}, // no embedded 200
        {u"461"_s, u" 0$10010000000007$12001 $a总题名$f李四$1210  $a北京"_s},
        {u"606"_s, u"0 $a统计学$x教材"_s},
        {u"606"_s, u"0 $a概率论"_s},
        {u"606"_s, u"0 $a数理统计"_s},
        {u"701"_s, u" 0$a张三$4著"_s},
    });
    return record;
}

void resetConfiguration()
{
    g_arrTitleFieldsCN = {u"200a"_s, u"200e"_s, u"200i"_s, u"225a"_s, QString()};
    g_arrTitleFieldsUS = {u"245a"_s, u"245b"_s, QString()};
    const QStringList items = {u"001"_s, u"200a"_s, u"200f,701a"_s, u"205a"_s, u"606a"_s,
                               u"010a"_s, u"225a"_s, u"690a"_s, u"210c"_s, u"210a"_s, u"210d"_s};
    // All types get the same rows, numbered from the position in the list: 001 is row 01 at index
    // 0, 210d is row 11 at index 10.
    for (auto &rows : g_arrMarcItemPara) {
        rows.clear();
        for (int i = 0; i < items.size(); ++i)
            rows.append({QString::number(i + 1).rightJustified(2, u'0'), items.at(i), QString(), 0});
    }
    g_arrMarcInfoSpecs = {};
    g_nMarcInfoCount = {0, 0};
}

} // namespace

class TestMarcField : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetConfiguration();
        BM_ResetFieldPos();
    }

    void allSubfieldsInRecordOrder()
    {
        g_nMarcFieldPos = 5; // a cursor left by an earlier walk
        BM_ResetFieldPos();
        QCOMPARE(BM_GetAllSubfields(cnRecord(), u"606a"_s), u"统计学, 概率论, 数理统计"_s);
        // Collecting all values runs the walk to its end, which puts the cursor back to field 0,
        // subfield 1. The next call relies on that, as nothing resets it in between.
        QCOMPARE(g_nMarcFieldPos, qint16(0));
        QCOMPARE(g_nSubfieldPos, qint16(1));
        // two values in one field, then the next field
        QCOMPARE(BM_GetAllSubfields(cnRecord(), u"225a"_s), u"统计丛书, 教材, 第二辑"_s);
    }

    // The same call hands out the next value each time, because the position stays in the globals.
    // The third finds no further 200a, returns an empty string and rewinds the cursor for the next
    // walk.
    void subfieldWalk()
    {
        QCOMPARE(BM_GetSubfield(cnRecord(), u"200a"_s), u"统计学"_s);
        QCOMPARE(BM_GetSubfield(cnRecord(), u"200a"_s), u"第二题名"_s);
        QCOMPARE(BM_GetSubfield(cnRecord(), u"200a"_s), QString());
        QCOMPARE(g_nMarcFieldPos, qint16(0));
        // the control field whole, however many characters follow the tag
        QCOMPARE(BM_GetSubfield(cnRecord(), u"001a"_s), u"0000000001"_s);
    }

    void emptyValueCountsAsAbsent()
    {
        const MarcRecord record = marcRecord(u"C"_s, {{u"200"_s, u"1 $a$bX"_s}, {u"200"_s, u"1 $a真题名"_s}});
        QCOMPARE(BM_GetSubfield(record, u"200a"_s), u"真题名"_s);
    }

    // A specification is a tag (3 characters), a tag with a subfield code (4), or for 4XX fields
    // the tag, 1, the embedded tag and the code (8): 4611200a is 461, 1, 200, a. Lengths such as 2
    // and 5 yield nothing. A list is tried from left to right until one yields.
    void valuesOfSpecLists_data()
    {
        QTest::addColumn<QString>("specs");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("values");
        QTest::newRow("first spec") << u"200a"_s << u"统计学"_s << u"统计学, 第二题名"_s;
        QTest::newRow("first that yields") << u"205a, 701a"_s << u"张三"_s << u"张三"_s;
        QTest::newRow("whole field as text") << u"010"_s << u"978-7-302-02368-5 CNY35.00"_s
                                             << u"978-7-302-02368-5 CNY35.00"_s;
        QTest::newRow("control field whole") << u"001"_s << u"0000000001"_s << u"0000000001"_s;
        QTest::newRow("embedded subfield") << u"4611200a"_s << u"总题名"_s << u"总题名"_s;
        QTest::newRow("embedded second subfield") << u"4611200f"_s << u"李四"_s << u"李四"_s;
        // The record holds two embedded 001 values, 0000000009 and 0000000007; both functions give
        // just the first.
        QTest::newRow("embedded 001") << u"4611001a"_s << u"0000000009"_s << u"0000000009"_s;
        QTest::newRow("embedded 210") << u"4611210a"_s << u"北京"_s << u"北京"_s;
        QTest::newRow("absent tag") << u"300a"_s << QString() << QString();
        QTest::newRow("empty list") << u"  "_s << QString() << QString();
        QTest::newRow("spec of 2") << u"20"_s << QString() << QString();
        QTest::newRow("spec of 5") << u"200ab"_s << QString() << QString();
        QTest::newRow("spec of 8 outside 4XX") << u"2001200a"_s << QString() << QString();
        QTest::newRow("spec of 8, no such embedded field") << u"4611215a"_s << QString() << QString();
        QTest::newRow("blanks around") << u" 200f "_s << u"张三"_s << u"张三"_s;
    }
    void valuesOfSpecLists()
    {
        QFETCH(QString, specs);
        QFETCH(QString, value);
        QFETCH(QString, values);
        // No reset stands between the two calls: the second must still begin with the first value,
        // although the first call has just returned it.
        QCOMPARE(BM_GetMarcValue(cnRecord(), specs), value);
        QCOMPARE(BM_GetMarcValues(cnRecord(), specs), values);
    }

    void embeddedOnlyForCnmarc()
    {
        MarcRecord record = cnRecord();
        record.marc_type = u"U"_s;
        QCOMPARE(BM_GetMarcValue(record, u"4611200a"_s), QString());
        QCOMPARE(BM_GetEmbeddedSubfield(cnRecord(), u"4611200a"_s), u"总题名"_s);
    }

    void fieldToText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // The literals are split after \x1f because a hex escape takes in every hex digit that
        // follows: unsplit, \x1fa would be one character.
        QTest::newRow("two subfields") << u"  \x1f" "aTitle\x1f" "bSub"_s << u"Title Sub"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("indicators only") << u"1 "_s << QString();
        QTest::newRow("delimiter at the end") << u"  \x1f" "aA\x1f"_s << u"A"_s;
    }
    void fieldToText()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QCOMPARE(BM_FieldToText(field), text);
    }

    // Item 0 is the title statement, built in the order of the subfields within the field. Each
    // value brings its own mark: a colon for e, a comma for i, a full stop for 225a. f is not in
    // the title list and is left out.
    void titleStatements_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("field200");
        QTest::addColumn<QString>("title");
        QTest::newRow("a e f i, then 225a")
            << u"C"_s << u"1 $a统计学$e原理与方法$f张三$i习题"_s << u"统计学:原理与方法,习题.统计丛书.教材"_s;
        // The first value gets no mark, so e comes without its colon, and the a after it is set
        // off by a blank.
        QTest::newRow("e first") << u"C"_s << u"1 $e副题名$a正题名"_s << u"副题名 正题名.统计丛书.教材"_s;
        QTest::newRow("no 200") << u"C"_s << QString() << u"统计丛书.教材"_s;
        // Type c does not use the title list. It takes the item row at index 1, 200a, so e and the
        // series are missing.
        QTest::newRow("authority format reads row 1") << u"c"_s << u"1 $a统计学$e原理"_s << u"统计学"_s;
    }
    void titleStatements()
    {
        QFETCH(QString, type);
        QFETCH(QString, field200);
        QFETCH(QString, title);
        QList<QPair<QString, QString>> fields;
        if (!field200.isEmpty())
            fields.append({u"200"_s, field200});
        fields.append({u"225"_s, u"2 $a统计丛书"_s});
        fields.append({u"225"_s, u"2 $a教材"_s});
        QCOMPARE(BM_GetMarcItem(marcRecord(type, fields), 0), title);
    }

    // Here the title list leads and the record follows: 245a is taken from both fields, then 245b,
    // joined by blanks. The punctuation in the result is the record's own.
    void usTitleStatement()
    {
        const MarcRecord record = marcRecord(u"U"_s, {{u"245"_s, u"10$aStatistics :$bmethods /$cJ. Smith"_s},
                                                     {u"245"_s, u"10$aSecond"_s}});
        QCOMPARE(BM_GetMarcItem(record, 0), u"Statistics : Second methods /"_s);
    }

    // The item code is not a row index: code 1 gives 张三, which the row 200f,701a at index 2
    // yields. Codes 2 and 13 both read 606a, 2 all values and 13 the first. The record has no 690,
    // 205 or 210 of its own, so 4, 5 and 3 are empty.
    void items_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("value");
        QTest::newRow("1 responsibility") << 1 << u"张三"_s;
        QTest::newRow("2 all subjects") << 2 << u"统计学, 概率论, 数理统计"_s;
        QTest::newRow("4 classes absent") << 4 << QString();
        QTest::newRow("5 edition absent") << 5 << QString();
        QTest::newRow("7 series") << 7 << u"统计丛书"_s;
        QTest::newRow("3 publisher absent") << 3 << QString();
        QTest::newRow("10 title") << 10 << u"统计学"_s;
        QTest::newRow("13 subject") << 13 << u"统计学"_s;
        QTest::newRow("9") << 9 << QString();
        QTest::newRow("99") << 99 << QString();
        QTest::newRow("-1") << -1 << QString();
    }
    void items()
    {
        QFETCH(int, code);
        QFETCH(QString, value);
        QCOMPARE(BM_GetMarcItem(cnRecord(), qint16(code)), value);
    }

    // With no rows, and without even the closing empty title entry, each code must give an empty
    // string and not index into an empty list.
    void itemsWithoutConfiguration()
    {
        for (auto &rows : g_arrMarcItemPara)
            rows.clear();
        g_arrTitleFieldsCN.clear();
        for (qint16 code = 0; code <= 13; ++code)
            QCOMPARE(BM_GetMarcItem(cnRecord(), code), QString());
    }

    // In braces, a mark goes before the value of the code after it: {a:e/f} gives A, then :E, then
    // /F. An opening bracket is closed after its value. Without braces the character after the
    // codes separates the values, as in ab-;.
    void marcInfoLines_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line");
        QTest::newRow("{a:e/f") << u"200{a:e/f}"_s << u"1 $aA$eE$fF"_s << u"A:E/F"_s;
        QTest::newRow("ab-") << u"200ab-;"_s << u"1 $aA$bB"_s << u"A-B"_s;
        QTest::newRow("{a(b") << u"200{a(b}"_s << u"1 $aA$bB"_s << u"A(B)"_s;
        QTest::newRow("{a[b") << u"200{a[b}"_s << u"1 $a A $b B "_s << u"A[B]"_s;
        QTest::newRow("unlisted skipped") << u"200{a:e}"_s << u"1 $aA$fF$eE"_s << u"A:E"_s;
    }
    void marcInfoLines()
    {
        QFETCH(QString, spec);
        QFETCH(QString, field);
        QFETCH(QString, line);
        g_arrMarcInfoSpecs[0] = {{u"题名"_s, spec}};
        g_nMarcInfoCount[0] = 1;
        BM_BuildMarcInfoList(marcRecord(u"C"_s, {{u"200"_s, field}}));
        QCOMPARE(g_arrMarcInfoList, QList<MarcInfoLine>({{u"题名"_s, line}}));
    }

    // Lines follow the order of the entries, not of the record, so 606 comes before 200. An entry
    // yields one line per matching field, three for 606 and none for the absent 205. Only the
    // first 606 has an x, so the others come without the dash.
    void marcInfoList()
    {
        g_arrMarcInfoSpecs[0] = {{u"主题"_s, u"606{a-x}"_s}, {u"版本"_s, u"205a;"_s}, {u"题名"_s, u"200{a:e}"_s}};
        g_nMarcInfoCount[0] = 3;
        BM_BuildMarcInfoList(cnRecord());
        const QList<MarcInfoLine> expected = {{u"主题"_s, u"统计学-教材"_s}, {u"主题"_s, u"概率论"_s},
                                              {u"主题"_s, u"数理统计"_s}, {u"题名"_s, u"统计学:原理与方法"_s},
                                              {u"题名"_s, u"第二题名"_s}};
        QCOMPARE(g_arrMarcInfoList, expected);

        // nothing to list, and formats without a section
        g_arrMarcInfoSpecs[0] = {{u"版本"_s, u"205a;"_s}};
        g_nMarcInfoCount[0] = 1;
        BM_BuildMarcInfoList(cnRecord());
        QCOMPARE(g_arrMarcInfoList, QList<MarcInfoLine>({MarcInfoLine()}));
        // Type C would list three lines for this entry. Type c has no section, and the result is
        // one blank line, not an empty list.
        g_arrMarcInfoSpecs[0] = {{u"主题"_s, u"606{a-x}"_s}};
        MarcRecord authority = cnRecord();
        authority.marc_type = u"c"_s;
        BM_BuildMarcInfoList(authority);
        QCOMPARE(g_arrMarcInfoList, QList<MarcInfoLine>({MarcInfoLine()}));
    }

    void recordWithoutFields()
    {
        const MarcRecord empty;
        QCOMPARE(BM_GetNextField(empty, u"200"_s), QString());
        QCOMPARE(BM_GetSubfield(empty, u"200a"_s), QString());
        QCOMPARE(BM_GetEmbeddedSubfield(empty, u"4611200a"_s), QString());
        QCOMPARE(BM_GetAllSubfields(empty, u"001a"_s), QString());
        QCOMPARE(BM_GetMarcItem(empty, 0), QString());
        g_arrMarcInfoSpecs[0] = {{u"题名"_s, u"200{a:e}"_s}};
        g_nMarcInfoCount[0] = 1;
        BM_BuildMarcInfoList(empty);
        QCOMPARE(g_arrMarcInfoList, QList<MarcInfoLine>({MarcInfoLine()}));
    }
};

RAVSTAT_TEST(TestMarcField);
#include "tst_marcfield.moc"
