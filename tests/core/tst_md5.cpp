#include "core/clsMD5.h"
#include "core/clsMD5Chi.h"
#include "support/TestMain.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

QString repeated(QStringView piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A standard MD5, as the reference for lengths where the system's finishing step agrees with it.
QString standardMd5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

} // namespace

class TestMd5 : public QObject
{
    Q_OBJECT

private slots:
    // Tails below 56 bytes and from 57 to 63 in the first block give the standard digest
    // (checked with md5sum over `iconv -t GBK`); a tail of exactly 56, and a tail past 56
    // after the first block, give the system's own digest (one block holding the last 56
    // bytes and the length, computed by hand from the finishing steps).
    void stringDigest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        const QString a = QStringLiteral("a");
        QTest::newRow("empty") << QString() << QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");
        QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("900150983CD24FB0D6963F7D28E17F72");
        QTest::newRow("57 bytes, standard") << repeated(a, 57) << QStringLiteral("652B906D60AF96844EBD21B674F35E93");
        QTest::newRow("60 bytes, standard") << repeated(a, 60) << QStringLiteral("CC7ED669CF88F201C3297C6A91E1D18D");
        QTest::newRow("63 bytes, standard") << repeated(a, 63) << QStringLiteral("B06521F39153D618550606BE297466D5");
        QTest::newRow("64 bytes, standard") << repeated(a, 64) << QStringLiteral("014842D480B571495A4A0363793F7367");
        QTest::newRow("128 bytes, standard") << repeated(a, 128) << QStringLiteral("E510683B3F5FFE4093D021808BC6FF70");
        QTest::newRow("56 bytes, no 0x80") << repeated(a, 56) << QStringLiteral("959729528C4D3149AAED8B0ACA8859BB");
        QTest::newRow("120 bytes, no 0x80") << repeated(a, 120) << QStringLiteral("9636CF2D40650B47F6912AAC2B8A9649");
        QTest::newRow("121 bytes, last byte covered") << repeated(a, 121) << QStringLiteral("5F2AA09B083787F31CFC627C7902789C");
        QTest::newRow("120 a + b, same as 121 a") << QString(repeated(a, 120) + u'b') << QStringLiteral("5F2AA09B083787F31CFC627C7902789C");
        QTest::newRow("chinese, 4 bytes") << QStringLiteral("统计") << QStringLiteral("A5DA93DD4CEF935907387D010571E6DD");
        QTest::newRow("chinese, 61 bytes, standard") << QString(repeated(u"统计", 15) + u'x') << QStringLiteral("1F6C35F8F7697463CBD3C07F7E987CC5");
        QTest::newRow("chinese, 62 bytes, standard") << QString(repeated(u"中文图书馆", 6) + u"ab") << QStringLiteral("D6FB69650B86550491419DDB2871A904");
        QTest::newRow("chinese, 56 bytes, no 0x80") << repeated(u"统计", 14) << QStringLiteral("45643BE06A0A72792B021C1BF166C2B3");
    }
    void stringDigest()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(clsMD5Chi().Md5_String_Calc(text), digest);
    }

    // One update takes at most 32,767 bytes, counted after the conversion to GBK. Both
    // lengths below the limit leave a tail of 63 bytes after the first block: the digest is
    // that of the whole blocks and then the first 56 tail bytes followed by the length.
    void byteLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("32767 ascii") << repeated(u"a", 32767) << QStringLiteral("16F014E7BFCEA0DA33301B8C70B1A124");
        QTest::newRow("32768 ascii") << repeated(u"a", 32768) << QString();
        QTest::newRow("16383 chinese + 1 ascii")
            << QString(repeated(u"统", 16383) + u'a') << QStringLiteral("7F37611AA96520381EDC4389240F032C");
        QTest::newRow("16384 chinese") << repeated(u"统", 16384) << QString();
    }
    void byteLimit()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        clsMD5Chi md5;
        if (digest.isEmpty())
            QVERIFY_THROWS_EXCEPTION(std::overflow_error, md5.Md5_String_Calc(text));
        else
            QCOMPARE(md5.Md5_String_Calc(text), digest);
    }

    // The buffer carries over between updates: 40 bytes and then 64 (the second call
    // completes the block with its first 24 bytes and keeps its last 40) equal one call.
    void updatesInPieces_data()
    {
        QTest::addColumn<QList<int>>("pieces");
        QTest::newRow("40 + 64") << QList<int>{40, 64};
        QTest::newRow("1 + 63 + 40") << QList<int>{1, 63, 40};
        QTest::newRow("100 + 0 + 4") << QList<int>{100, 0, 4};
    }
    void updatesInPieces()
    {
        QFETCH(QList<int>, pieces);
        QByteArray message;
        for (int i = 0; i < 104; ++i)
            message += char('A' + i % 26);
        clsMD5Chi md5;
        md5.MD5Init();
        int position = 0;
        for (int length : pieces) {
            md5.MD5Update(length, QByteArrayView(message).sliced(position));
            position += length;
        }
        md5.MD5Final();
        QCOMPARE(md5.GetValues(), standardMd5(message));
    }

    // A negative length only lowers the count: 60 bytes less 4 finish as the 56-byte case,
    // whose length field then covers buffer positions 56 to 59.
    void negativeLengthLowersCount()
    {
        clsMD5Chi md5;
        md5.MD5Init();
        md5.MD5Update(60, QByteArray(60, 'a'));
        md5.MD5Update(-4, QByteArrayView());
        md5.MD5Final();
        QCOMPARE(md5.GetValues(), QStringLiteral("959729528C4D3149AAED8B0ACA8859BB"));
    }

    void registersAfterInit()
    {
        clsMD5Chi md5;
        md5.MD5Init();
        QCOMPARE(md5.RegisterA(), QStringLiteral("1732584193"));
        QCOMPARE(md5.RegisterB(), QStringLiteral("-271733879"));
        QCOMPARE(md5.RegisterC(), QStringLiteral("-1732584194"));
        QCOMPARE(md5.RegisterD(), QStringLiteral("271733878"));
        QCOMPARE(md5.GetValues(), QStringLiteral("0123456789ABCDEFFEDCBA9876543210"));
    }

    void longLeftRotate_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("bits");
        QTest::addColumn<quint32>("rotated");
        QTest::addColumn<int>("bitsAfter");
        QTest::newRow("33 is 1") << 0x80000001u << 33 << 0x00000003u << 1;
        QTest::newRow("4") << 0x12345678u << 4 << 0x23456781u << 4;
        QTest::newRow("0 unchanged") << 0x80000001u << 0 << 0x80000001u << 0;
        QTest::newRow("-1 unchanged") << 0x80000001u << -1 << 0x80000001u << -1;
        QTest::newRow("32 unchanged, bits 0") << 0x80000001u << 32 << 0x80000001u << 0;
        QTest::newRow("-33 keeps its sign") << 0x80000001u << -33 << 0x80000001u << -1;
    }
    void longLeftRotate()
    {
        QFETCH(quint32, value);
        QFETCH(int, bits);
        QFETCH(quint32, rotated);
        QFETCH(int, bitsAfter);
        qint32 word = qint32(value);
        qint32 count = bits;
        QCOMPARE(quint32(Md5Engine::LongLeftRotate(word, count)), rotated);
        QCOMPARE(quint32(word), rotated);
        QCOMPARE(count, bitsAfter);
    }

    void fileDigest()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("a128.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(128, 'a'));
        file.close();
        const QString expected = QStringLiteral("E510683B3F5FFE4093D021808BC6FF70");
        QCOMPARE(clsMD5Chi().Md5_File_Calc(path), expected);
        QCOMPARE(clsMD5().DigestFileToHexStr(path), expected);

        const QString missing = dir.filePath(QStringLiteral("missing.txt"));
        QCOMPARE(clsMD5Chi().Md5_File_Calc(missing), QString());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, clsMD5().DigestFileToHexStr(missing));
    }

    // The single-byte twin digests single-byte texts as the GBK class does and returns any
    // other text, or one it cannot digest, unchanged.
    void singleByteTwin_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("ascii") << QStringLiteral("abc") << QStringLiteral("900150983CD24FB0D6963F7D28E17F72");
        QTest::newRow("56 bytes, no 0x80") << repeated(u"a", 56) << QStringLiteral("959729528C4D3149AAED8B0ACA8859BB");
        QTest::newRow("chinese unchanged") << QStringLiteral("统计") << QStringLiteral("统计");
        QTest::newRow("mixed unchanged") << QStringLiteral("a统") << QStringLiteral("a统");
        QTest::newRow("too long unchanged") << repeated(u"a", 32768) << repeated(u"a", 32768);
    }
    void singleByteTwin()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(clsMD5().DigestStrToHexStr(text), result);
    }
};

RAVSTAT_TEST(TestMd5);
#include "tst_md5.moc"
