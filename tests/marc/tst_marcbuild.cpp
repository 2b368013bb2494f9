#include "marc/BMMarcBuild.h"
#include "marc/BMMarcParse.h"
#include "platform/text/CodePage.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The CNMARC record of three fields worked out by hand for the parse test: base address
// 24 + 3 * 12 + 1 = 61, data 11 + 17 + 7 bytes and the record terminator, 97 bytes in all.
const QString EXPECTED = u"00097nam0 2200061   450 "
                         u"001001100000200001700011690000700028\x1e"
                         u"0000000001\x1e"
                         u"1 \x1f" u"a统计学\x1f" u"f张三\x1e"
                         u"  \x1f" u"aC8\x1e\x1d"_s;

QList<MarcFieldValue> sampleFields()
{
    return {BM_ControlField(u"001"_s, u"0000000001"_s),
            BM_DataField(u"200"_s, u"1 "_s, {{u'a', u"统计学"_s}, {u'e', QString()}, {u'f', u"张三"_s}}),
            // a field without any value is left out of the directory
            BM_DataField(u"225"_s, u"2 "_s, {{u'a', QString()}}),
            BM_DataField(u"690"_s, QString(), {{u'a', u"C8"_s}})};
}

} // namespace

class TestMarcBuild : public QObject
{
    Q_OBJECT

private slots:
    void handWorkedRecord()
    {
        // the leader's length and base address are rewritten whatever they held
        QCOMPARE(BM_BuildMarcText(u"99999nam0 2299999   450 "_s, sampleFields()), EXPECTED);
    }

    void parsesBack()
    {
        const QString text = BM_BuildMarcText(u"     nam0 22        450 "_s, sampleFields());
        MarcRecord record;
        QCOMPARE(BM_ParseMarcText(platform::text::toGbk(text), record), MarcParseError::None);
        QCOMPARE(record.field_count, qint16(3));
        QCOMPARE(record.directory.at(1), (MarcDirEntry{u"200"_s, 11, 17}));
        QCOMPARE(record.directory.at(2), (MarcDirEntry{u"690"_s, 28, 7}));
        QCOMPARE(record.leader.text(), u"00097nam0 2200061   450 "_s);
    }

    void limits_data()
    {
        QTest::addColumn<int>("fieldChars");
        QTest::addColumn<int>("fieldCount");
        QTest::addColumn<bool>("built");
        // a field of n Chinese characters takes 5 + 2n bytes: indicators, delimiter, code, terminator
        QTest::newRow("field of 9999 bytes") << 4997 << 1 << true;
        QTest::newRow("field of 10001 bytes") << 4998 << 1 << false;
        QTest::newRow("record over 99999 bytes") << 4900 << 11 << false;
    }
    void limits()
    {
        QFETCH(int, fieldChars);
        QFETCH(int, fieldCount);
        QFETCH(bool, built);
        QList<MarcFieldValue> fields;
        for (int i = 0; i < fieldCount; ++i)
            fields << BM_DataField(u"606"_s, u"0 "_s, {{u'a', QString(fieldChars, u'学')}});
        const QString text = BM_BuildMarcText(u"     nam0 22        450 "_s, fields);
        QCOMPARE(!text.isEmpty(), built);
        if (built) {
            MarcRecord record;
            QCOMPARE(BM_ParseMarcText(platform::text::toGbk(text), record), MarcParseError::None);
        }
    }
};

RAVSTAT_TEST(TestMarcBuild);
#include "tst_marcbuild.moc"
