/*
 * Tests turning the raw bytes of a MARC record into leader, directory and data, along with the
 * byte-based text helper, the type ids and the fixed-width text. A small sample record is put
 * together from constants, and most broken cases overwrite a few bytes of it without moving the
 * others. Further records come from files under tests/marc/data, found through RAVSTAT_SOURCE_DIR.
 * Records that parse are also put through checkSound(), which holds the rules common to them.
 */
#include "marc/BMByteText.h"
#include "marc/BMMarcParse.h"
#include "platform/text/CodePage.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace QTest {
// Lets a failing QCOMPARE print the name of the error. The specialization has to stand in
// namespace QTest, where the template is declared.
template <>
char *toString(const MarcParseError &error)
{
    // Indexed by the value of the enum, so the order must be that of MarcParseError and a new
    // error needs its name here.
    static const char *const names[] = {
        "None", "Truncated", "BadLeader", "TooLong", "BadBaseAddress", "BadDirectory",
        "FieldOutOfRange", "MissingFieldTerminator", "InvalidGbk",
    };
    // Qt Test frees the text with delete[], so it must be a copy made by qstrdup and not the
    // literal.
    return qstrdup(names[int(error)]);
}
} // namespace QTest

namespace {

// A CNMARC record of three fields worked out by hand: base address 24 + 3 * 12 + 1 = 61,
// data 11 + 17 + 7 bytes and the record terminator, 97 bytes in all. Its leader claims a
// record length of 0.
const QByteArray LEADER = "00000nam0 2200061   450 ";
// An entry is a tag of 3 characters, a length of 4 digits and a start of 5: 200, 0017, 00011. The
// length counts the field terminator, and each start is the sum of the lengths before it: 0, 11,
// 11 + 17 = 28.
const QByteArray DIRECTORY = "001001100000"
                             "200001700011"
                             "690000700028"
                             "\x1e";
const QByteArray FIELD_001 = "0000000001\x1e";
// 统计学 and 张三 in code page 936
const QByteArray FIELD_200 = "1 \x1f" "a\xCD\xB3\xBC\xC6\xD1\xA7\x1f" "f\xD5\xC5\xC8\xFD\x1e";
// The literal is split after \x1f because the a and C8 after it are hex digits and would be taken
// into the escape.
const QByteArray FIELD_690 = "  \x1f" "aC8\x1e";

QByteArray sample()
{
    return LEADER + DIRECTORY + FIELD_001 + FIELD_200 + FIELD_690 + "\x1d";
}

// Overwrites as many bytes as it is given, so the total length and the offsets stay right and only
// the named spot is spoiled.
QByteArray withBytes(QByteArray text, qsizetype at, const QByteArray &bytes)
{
    return text.replace(at, bytes.size(), bytes);
}

// A missing file ends the whole test program, so an empty result is not mistaken for test data.
QByteArray readData(const QString &name)
{
    QFile file(QDir(qEnvironmentVariable("RAVSTAT_SOURCE_DIR")).filePath(u"tests/marc/data/"_s + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", qPrintable(file.fileName()));
    return file.readAll();
}

// The records of a file, each with its terminator; the line break after the last is no record.
QList<QByteArray> records(const QString &name)
{
    QList<QByteArray> result;
    const QByteArray all = readData(name);
    qsizetype from = 0;
    // The body moves from past the terminator before the loop searches again, so each search
    // begins at the next record.
    for (qsizetype end = all.indexOf('\x1d'); end >= 0; end = all.indexOf('\x1d', from)) {
        result.append(all.mid(from, end + 1 - from));
        from = end + 1;
    }
    return result;
}

// The bytes are cut out before decoding, because start and length count bytes of code page 936 and
// not characters. One is taken off the length for the terminator.
QString fieldText(const MarcRecord &record, int index)
{
    const MarcDirEntry &entry = record.directory.at(index);
    return platform::text::fromGbk(QByteArrayView(record.data).sliced(entry.start, entry.length - 1));
}

// What every record read must satisfy: whole entries inside the data, each ending with the
// field terminator, and the empty slot after the last.
void checkSound(const MarcRecord &record)
{
    QCOMPARE(record.directory.size(), record.field_count + 1);
    QCOMPARE(record.directory.last(), MarcDirEntry());
    QCOMPARE(record.data.back(), MARC_RECORD_TERMINATOR);
    for (int i = 0; i < record.field_count; ++i) {
        const MarcDirEntry &entry = record.directory.at(i);
        QVERIFY(entry.start >= 0 && entry.length >= 1);
        // Strictly less, because the last byte of the data is the record terminator and belongs to
        // no field. In the sample the last field ends at 28 + 7 = 35 of 36 bytes.
        QVERIFY(entry.start + entry.length < record.data.size());
        QCOMPARE(record.data.at(entry.start + entry.length - 1), MARC_FIELD_TERMINATOR);
    }
}

} // namespace

class TestMarcParse : public QObject
{
    Q_OBJECT

private slots:
    void threeFields()
    {
        MarcRecord record;
        QCOMPARE(BM_ParseMarcText(sample(), record), MarcParseError::None);
        // The length in the leader is worked out anew: the sample says 00000, the record has 97
        // bytes.
        QCOMPARE(record.leader.text(), u"00097nam0 2200061   450 "_s);
        QCOMPARE(record.field_count, qint16(3));
        QCOMPARE(record.directory.size(), 4);
        QCOMPARE(record.directory.at(0).tag.text(), u"001"_s);
        QCOMPARE(record.directory.at(1).tag.text(), u"200"_s);
        QCOMPARE(record.directory.at(1).start, 11);
        QCOMPARE(record.directory.at(1).length, 17);
        QCOMPARE(record.directory.at(2).start, 28);
        QCOMPARE(record.directory.at(3), MarcDirEntry());
        QCOMPARE(record.directory.at(3).tag.text(), u"   "_s);
        QCOMPARE(record.data, FIELD_001 + FIELD_200 + FIELD_690 + "\x1d");
        // the Chinese characters take two bytes each, and the offsets count them so
        QCOMPARE(fieldText(record, 1), u"1 \x1f" "a统计学\x1f" "f张三"_s);
        QCOMPARE(fieldText(record, 2), u"  \x1f" "aC8"_s);
        checkSound(record);
    }

    // The text comes in with 96 bytes. The terminator is added first and then counted, so the
    // leader says 97.
    void missingRecordTerminatorIsAdded()
    {
        QByteArray text = sample();
        text.chop(1);
        MarcRecord record;
        QCOMPARE(BM_ParseMarcText(text, record), MarcParseError::None);
        QCOMPARE(record.leader.text().left(5), u"00097"_s);
        QCOMPARE(record.data.back(), MARC_RECORD_TERMINATOR);
    }

    // Each line break character becomes one blank, so the length does not change. The inner call
    // spoils the data, the outer one bytes 5 and 6 of the leader.
    void lineBreaksBecomeBlanks()
    {
        // CR LF in place of "C8": two blanks, and every offset still points at its field;
        // in the leader too
        const qsizetype at = sample().indexOf("C8");
        MarcRecord record;
        QCOMPARE(BM_ParseMarcText(withBytes(withBytes(sample(), at, "\r\n"), 5, "\n\r"), record),
                 MarcParseError::None);
        QCOMPARE(fieldText(record, 2), u"  \x1f" "a  "_s);
        QCOMPARE(fieldText(record, 1), u"1 \x1f" "a统计学\x1f" "f张三"_s);
        QCOMPARE(record.leader.text(), u"00097  m0 2200061   450 "_s);
    }

    // A directory line break is no blank: it spoils the entry as a blank would.
    void lineBreakInDirectory()
    {
        MarcRecord record;
        // Byte 25 is the second character of the first tag.
        QCOMPARE(BM_ParseMarcText(withBytes(sample(), 24 + 1, "\r"), record), MarcParseError::BadDirectory);
    }

    // A tag may be made of digits and of letters in either case, and is kept as it stands. The
    // test replaces the tag of the second entry, 12 bytes into the directory, and checks that its
    // neighbours are untouched.
    void tags_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addRow("000") << QByteArray("000");
        QTest::addRow("999") << QByteArray("999");
        QTest::addRow("letters") << QByteArray("CAT");
        QTest::addRow("mixed") << QByteArray("a9Z");
    }
    void tags()
    {
        QFETCH(QByteArray, tag);
        MarcRecord record;
        QCOMPARE(BM_ParseMarcText(withBytes(sample(), 24 + 12, tag), record), MarcParseError::None);
        QCOMPARE(record.directory.at(1).tag.text(), QString::fromLatin1(tag));
        QCOMPARE(record.directory.at(0).tag.text(), u"001"_s);
        QCOMPARE(record.directory.at(2).tag.text(), u"690"_s);
    }

    // Offsets into the sample: the base address is at 12 to 16 of the leader, the directory starts
    // at 24 with 12 bytes to an entry, and the data starts at 61. Within an entry the length is at
    // 3 and the start at 7.
    void brokenRecords_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<MarcParseError>("expected");
        const QByteArray good = sample();
        const qsizetype dataAt = 61;
        QTest::newRow("empty") << QByteArray() << MarcParseError::Truncated;
        QTest::newRow("leader alone") << LEADER << MarcParseError::Truncated;
        // 80 bytes leave 19 of data, but field 200 runs up to 28.
        QTest::newRow("cut inside a field") << good.left(80) << MarcParseError::FieldOutOfRange;
        QTest::newRow("cut before the last terminator")
            << good.left(good.size() - 2) << MarcParseError::FieldOutOfRange;
        QTest::newRow("field terminator replaced")
            << withBytes(good, good.size() - 2, "X") << MarcParseError::MissingFieldTerminator;
        QTest::newRow("leader with a Chinese character")
            << withBytes(good, 6, "\xCD\xB3") << MarcParseError::BadLeader;
        QTest::newRow("base address with a letter")
            << withBytes(good, 12, "f0061") << MarcParseError::BadBaseAddress;
        QTest::newRow("base address beyond 16 bits")
            << withBytes(good, 12, "40000") << MarcParseError::BadBaseAddress;
        // The text is 97 bytes long, so this base leaves no data at all.
        QTest::newRow("base address past the text")
            << withBytes(good, 12, "00097") << MarcParseError::BadBaseAddress;
        QTest::newRow("base address inside the leader")
            << withBytes(good, 12, "00019") << MarcParseError::BadBaseAddress;
        // a base of 30, 31 or 43 does not end whole 12-byte entries
        QTest::newRow("base address 30") << withBytes(good, 12, "00030") << MarcParseError::BadDirectory;
        QTest::newRow("base address 31") << withBytes(good, 12, "00031") << MarcParseError::BadDirectory;
        QTest::newRow("base address 43") << withBytes(good, 12, "00043") << MarcParseError::BadDirectory;
        // 73 and 49 do end whole entries, as 73 - 25 = 48 and 49 - 25 = 24 are multiples of 12.
        // They fail because the byte before the base is not the directory terminator: for 49 it is
        // the 6 of tag 690.
        QTest::newRow("base address one entry too far")
            << withBytes(good, 12, "00073") << MarcParseError::BadDirectory;
        QTest::newRow("base address one entry short")
            << withBytes(good, 12, "00049") << MarcParseError::BadDirectory;
        QTest::newRow("directory without its terminator")
            << withBytes(good, dataAt - 1, "X") << MarcParseError::BadDirectory;
        QTest::newRow("length with a letter")
            << withBytes(good, 24 + 12 + 3, "00a7") << MarcParseError::BadDirectory;
        QTest::newRow("tag with a blank") << withBytes(good, 24, "0 1") << MarcParseError::BadDirectory;
        // Even an empty field has its terminator, so the smallest length is 1.
        QTest::newRow("length 0") << withBytes(good, 24 + 3, "0000") << MarcParseError::BadDirectory;
        // every digit of an entry, with the bytes just below and above the digits and one
        // whose low half is a digit
        for (int at = 3; at < 12; ++at) {
            for (const char *bad : {"/", ":", "\xB5"}) {
                // The cast keeps 0xB5 from being printed as a negative number where char is
                // signed.
                QTest::addRow("entry byte %d is 0x%02x", at, uchar(bad[0]))
                    << withBytes(good, 24 + 12 + at, bad) << MarcParseError::BadDirectory;
            }
        }
        // Nine digits are a valid entry, so the error is the range and not the directory: 9999 +
        // 99999 = 109998, a sum that does not fit in 16 bits.
        QTest::newRow("largest length and start")
            << withBytes(good, 24 + 3, "999999999") << MarcParseError::FieldOutOfRange;
        QTest::newRow("start past the data")
            << withBytes(good, 24 + 24 + 7, "00030") << MarcParseError::FieldOutOfRange;
        // 28 + 8 = 36 would take the record terminator into the field.
        QTest::newRow("length over the record terminator")
            << withBytes(good, 24 + 24 + 3, "0008") << MarcParseError::FieldOutOfRange;
        // The field would end at byte 26 of the data, the second half of 三, with its terminator
        // one byte further on.
        QTest::newRow("length one short")
            << withBytes(good, 24 + 12 + 3, "0016") << MarcParseError::MissingFieldTerminator;
        QTest::newRow("data not GBK")
            << withBytes(good, dataAt + 2, "\xFF") << MarcParseError::InvalidGbk;
        // The lead byte replaces the last digit of field 001, so the field terminator stands where
        // its second byte should be. The terminator is still found in its place; it is the
        // decoding that fails.
        QTest::newRow("lead byte before a terminator")
            << withBytes(good, dataAt + 9, "\xCD") << MarcParseError::InvalidGbk;
        // One byte over 99999, the largest length the five digits of the leader can hold.
        QByteArray huge = LEADER + DIRECTORY + FIELD_001 + FIELD_200 + FIELD_690;
        huge += QByteArray(100000 - huge.size(), 'x');
        QTest::newRow("longer than 99999 bytes") << huge << MarcParseError::TooLong;
    }
    void brokenRecords()
    {
        QFETCH(QByteArray, text);
        QFETCH(MarcParseError, expected);
        MarcRecord record;
        // Marks the record, so the comparison with the copy shows that a failed parse leaves the
        // caller's record untouched.
        record.marc_rec_no = u"0000000001"_s;
        const MarcRecord before = record;
        QCOMPARE(BM_ParseMarcText(text, record), expected);
        QCOMPARE(record, before);
    }

    void realRecords_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("fieldCount");
        const QList<QByteArray> usmarc = records(u"pymarc/marc.dat"_s);
        QCOMPARE(usmarc.size(), 20);
        for (qsizetype i = 0; i < usmarc.size(); ++i) {
            const QByteArray &text = usmarc.at(i);
            // The expected count comes from the base address and not from the parser: less 24 for
            // the leader and 1 for the directory terminator, then 12 bytes to an entry. A base of
            // 289 gives 264 / 12 = 22.
            QTest::addRow("marc.dat %d", int(i + 1)) << text << (text.mid(12, 5).toInt() - 25) / 12;
        }
        QTest::newRow("testunimarc.dat") << records(u"pymarc/testunimarc.dat"_s).value(0) << 58;
        QTest::newRow("multi_isbn.dat") << records(u"pymarc/multi_isbn.dat"_s).value(0) << 18;
        QTest::newRow("utf8_with_leader_flag.dat")
            << records(u"pymarc/utf8_with_leader_flag.dat"_s).value(0) << 27;
    }
    void realRecords()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, fieldCount);
        MarcRecord record;
        QCOMPARE(BM_ParseMarcText(text, record), MarcParseError::None);
        QCOMPARE(int(record.field_count), fieldCount);
        // the files' own record lengths are right, so the recomputed leader is the stored one
        QCOMPARE(record.leader.text(), QString::fromLatin1(text.left(24)));
        checkSound(record);
    }

    // Fields read off the files by hand.
    void realFields()
    {
        MarcRecord usmarc;
        QCOMPARE(BM_ParseMarcText(records(u"pymarc/marc.dat"_s).value(0), usmarc), MarcParseError::None);
        QCOMPARE(usmarc.field_count, qint16(22));
        QCOMPARE(usmarc.directory.at(2).tag.text(), u"008"_s);
        QCOMPARE(usmarc.directory.at(2).start, 26);
        QCOMPARE(usmarc.directory.at(2).length, 41);
        QCOMPARE(fieldText(usmarc, 0), u"11778504"_s);
        QCOMPARE(usmarc.directory.at(15).tag.text(), u"245"_s);
        QCOMPARE(fieldText(usmarc, 15),
                 u"14\x1f" "aThe pragmatic programmer :\x1f" "bfrom journeyman to master /\x1f"
                 "cAndrew Hunt, David Thomas."_s);
        QCOMPARE(usmarc.directory.at(21).tag.text(), u"985"_s);
        QCOMPARE(fieldText(usmarc, 21), u"  \x1f" "eGAP"_s);

        MarcRecord unimarc;
        QCOMPARE(BM_ParseMarcText(records(u"pymarc/testunimarc.dat"_s).value(0), unimarc),
                 MarcParseError::None);
        QCOMPARE(fieldText(unimarc, 0), u"IT\\ICCU\\ANA\\0019370"_s);
        QCOMPARE(unimarc.directory.at(2).tag.text(), u"010"_s);
        QCOMPARE(fieldText(unimarc, 2), u"  \x1f" "a88-04-40682-8"_s);
        QCOMPARE(unimarc.directory.at(57).tag.text(), u"899"_s);
        QCOMPARE(unimarc.directory.at(57).start, 1749);
        QCOMPARE(unimarc.directory.at(57).length, 27);
        // Record length less base address. It agrees with the last field above: 1749 + 27 = 1776,
        // and the record terminator makes 1777.
        QCOMPARE(unimarc.data.size(), 2498 - 721);
    }

    void pymarcBadRecords_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<MarcParseError>("expected");
        QTest::newRow("1 sound") << 0 << MarcParseError::None;
        QTest::newRow("2 base address 99937") << 1 << MarcParseError::BadBaseAddress;
        QTest::newRow("3 base address 0") << 2 << MarcParseError::BadBaseAddress;
        QTest::newRow("4 directory of 13 bytes") << 3 << MarcParseError::BadDirectory;
        QTest::newRow("5 directory of 13 bytes, not all ASCII") << 4 << MarcParseError::BadDirectory;
        QTest::newRow("6 base address f0037") << 5 << MarcParseError::BadBaseAddress;
        // An empty directory is not an error; recordWithoutFields() looks at the same record more
        // closely.
        QTest::newRow("7 no field") << 6 << MarcParseError::None;
        QTest::newRow("8 sound") << 7 << MarcParseError::None;
    }
    void pymarcBadRecords()
    {
        QFETCH(int, index);
        QFETCH(MarcParseError, expected);
        const QList<QByteArray> bad = records(u"pymarc/bad_records.mrc"_s);
        QCOMPARE(bad.size(), 8);
        MarcRecord record;
        QCOMPARE(BM_ParseMarcText(bad.at(index), record), expected);
        // After an error the record is still as constructed, without the directory and data that
        // checkSound() looks into.
        if (expected == MarcParseError::None)
            checkSound(record);
    }
    void recordWithoutFields()
    {
        MarcRecord record;
        QCOMPARE(BM_ParseMarcText(records(u"pymarc/bad_records.mrc"_s).value(6), record),
                 MarcParseError::None);
        QCOMPARE(record.field_count, qint16(0));
        QCOMPARE(record.directory.size(), 1);
        QCOMPARE(record.data, QByteArray("\x1d"));
    }

    // start counts from 1 and, like length, counts bytes in code page 936; a length of -1 means to
    // the end. 中A has 3 bytes, with A at 3. A start in the middle of a character loses that
    // character: 2 for 2 bytes covers half of 中 and A, and gives A.
    void midB_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("after a Chinese character") << u"中A"_s << 3 << 1 << u"A"_s;
        QTest::newRow("to the end") << u"中A"_s << 1 << -1 << u"中A"_s;
        QTest::newRow("one whole character") << u"中A"_s << 1 << 2 << u"中"_s;
        QTest::newRow("from the second byte of a character") << u"中A"_s << 2 << 2 << u"A"_s;
        QTest::newRow("length 0") << u"中A"_s << 1 << 0 << QString();
        QTest::newRow("past the end") << u"中A"_s << 4 << 5 << QString();
        QTest::newRow("empty text") << QString() << 1 << -1 << QString();
        QTest::newRow("ascii") << u"abcdef"_s << 2 << 3 << u"bcd"_s;
    }
    void midB()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QCOMPARE(BM_MidB(text, start, qint16(length)), expected);
    }

    // The data as text: byte start + 1 for length - 1 bytes is still exactly the field.
    void midBOverRecordData()
    {
        MarcRecord record;
        QCOMPARE(BM_ParseMarcText(sample(), record), MarcParseError::None);
        // Decoded as a whole, the text has fewer characters than the data has bytes, so the
        // offsets fit only because BM_MidB counts bytes. Field 200 is read from byte 12 for 16
        // bytes.
        const QString data = platform::text::fromGbk(record.data);
        for (int i = 0; i < record.field_count; ++i) {
            const MarcDirEntry &entry = record.directory.at(i);
            QCOMPARE(BM_MidB(data, entry.start + 1, qint16(entry.length - 1)), fieldText(record, i));
        }
    }

    // Upper and lower case are different types: C is 0 and c is 2. N and a blank type both count
    // as 0, the CNMARC id.
    void marcTypeId_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("id");
        QTest::newRow("CNMARC") << u"C"_s << 0;
        QTest::newRow("USMARC") << u"U"_s << 1;
        QTest::newRow("CNMARC authority") << u"c"_s << 2;
        QTest::newRow("USMARC authority") << u"u"_s << 3;
        QTest::newRow("N") << u"N"_s << 0;
        QTest::newRow("blank") << QString() << 0;
    }
    void marcTypeId()
    {
        QFETCH(QString, type);
        QFETCH(int, id);
        MarcRecord record;
        record.marc_type = type;
        QCOMPARE(int(BM_GetMarcTypeId(record)), id);
    }

    // Short text is filled up with blanks and long text is cut, so the result has the full width,
    // even for a default value. The width counts characters, not bytes: three Chinese characters
    // fit into 3.
    void fixedText()
    {
        QCOMPARE(FixedText<4>(u"ab"_s).text(), u"ab  "_s);
        QCOMPARE(FixedText<4>(u"abcdef"_s).text(), u"abcd"_s);
        QCOMPARE(FixedText<2>().text(), u"  "_s);
        QCOMPARE(FixedText<3>(u"中文字符"_s).text(), u"中文字"_s);
    }
};

RAVSTAT_TEST(TestMarcParse);
#include "tst_marcparse.moc"
