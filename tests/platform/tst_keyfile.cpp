// Key files read piece by piece: the pieces of lines and of separators, the code pages a
// byte-order mark names, characters and line ends cut by the reader's chunks, and the limits.

#include "platform/text/KeyFile.h"
#include "support/SpecialFiles.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace platform::text;
using namespace Qt::StringLiterals;

namespace {

// Builds the bytes by hand, so the result doesn't depend on the byte order of the machine: first
// the mark, then each UTF-16 unit as two bytes. 中 is U+4E2D and gives 2D 4E when little-endian, 4E
// 2D when big-endian; a character beyond U+FFFF is two units and so four bytes.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        // The length of 1 is given because the byte may be zero, as the high byte of ASCII text
        // is, and because a lone char has no terminator to stop at.
        bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1} : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return bytes;
}

struct Read
{
    QStringList pieces;
    QString error;
};

// Puts the bytes in a temporary file and takes pieces until next() returns false. That happens
// both at the end and at a failure, so error() is asked after the loop to tell the two apart. The
// limits are the characters in a piece, then the number of pieces.
Read readAll(const QByteArray &bytes, FileCodePage codePage, const QString &separator,
             KeyFileReader::Limits limits = {100, 100'000})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"keys.txt"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {{}, u"<not written>"_s};
    // Closing flushes QFile's buffer; the reader goes by the path and could otherwise find bytes
    // lacking.
    file.close();
    KeyFileReader reader(path, codePage, separator, limits);
    Read read;
    QString piece;
    while (reader.next(piece))
        read.pieces << piece;
    read.error = reader.error();
    return read;
}

} // namespace

class TestKeyFile : public QObject
{
    Q_OBJECT

private slots:
    void pieces_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("pieces");
        const int gbk = int(FileCodePage::Gbk);
        const int utf8 = int(FileCodePage::Utf8);
        // Spaces at the ends of a line are kept, the blank line between two CR LF is a piece of
        // its own, and a CR alone ends c3: five pieces in all.
        QTest::newRow("CR LF, LF and CR end lines") << QByteArray(" a1 \r\n\r\nb2\nc3\rd4") << gbk << QString()
                                                    << QStringList{u" a1 "_s, QString(), u"b2"_s, u"c3"_s, u"d4"_s};
        QTest::newRow("a final line end adds no line") << QByteArray("a\r\n") << gbk << QString() << QStringList{u"a"_s};
        QTest::newRow("empty file") << QByteArray() << gbk << QString() << QStringList{};
        QTest::newRow("GBK") << QByteArray("\xD6\xD0\n\xCE\xC4") << gbk << QString() << QStringList{u"中"_s, u"文"_s};
        // FF begins no GBK character: it becomes U+FFFD, the z after it survives, and the reading
        // goes on without an error.
        QTest::newRow("undecodable bytes") << QByteArray("a\xFFz\n") << gbk << QString() << QStringList{u"a\uFFFDz"_s};
        QTest::newRow("UTF-8 without a mark") << QByteArray("\xE4\xB8\xAD\n") << utf8 << QString() << QStringList{u"中"_s};
        // A mark outranks the code page asked for, and isn't handed out as part of the first
        // piece.
        QTest::newRow("UTF-8 mark over GBK") << QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD") << gbk << QString()
                                             << QStringList{u"中"_s};
        QTest::newRow("UTF-16 LE mark") << utf16(u"b001\r\n中\r\n"_s, true) << gbk << QString()
                                        << QStringList{u"b001"_s, u"中"_s};
        QTest::newRow("UTF-16 BE mark") << utf16(u"b001\n中"_s, false) << utf8 << QString()
                                        << QStringList{u"b001"_s, u"中"_s};
        QTest::newRow("separator keeps line breaks") << QByteArray("a1;\r\nb2;c3") << gbk << u";"_s
                                                     << QStringList{u"a1"_s, u"\r\nb2"_s, u"c3"_s};
        // The single | stays inside b2|c3, and the separator at the very end adds no empty piece,
        // just as a last line end adds none.
        QTest::newRow("longer separator") << QByteArray("a1||b2|c3||") << gbk << u"||"_s
                                          << QStringList{u"a1"_s, u"b2|c3"_s};
    }
    void pieces()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, codePage);
        QFETCH(QString, separator);
        QFETCH(QStringList, pieces);
        const Read read = readAll(bytes, FileCodePage(codePage), separator);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.pieces, pieces);
    }

    // What the reader's chunks of 64 KiB cut: a GBK character, a CR LF, a UTF-16 unit and a
    // separator, each across the boundary.
    void chunkBoundaries()
    {
        const qsizetype chunk = 64 * 1024;
        const QByteArray fill(chunk - 1, '\n');
        // After the 65,535 line ends D6 is the last byte of the first chunk and D0 the first of
        // the second.
        QCOMPARE(readAll(fill + "\xD6\xD0\n", FileCodePage::Gbk, QString()).pieces.last(), u"中"_s);
        // The a and the CR are bytes 65,534 and 65,535, counted from 0, and the LF opens the next
        // chunk. If it were taken for a line end of its own, a blank piece would stand between a
        // and b.
        QCOMPARE(readAll(fill.left(chunk - 2) + "a\r\nb", FileCodePage::Gbk, QString()).pieces.mid(chunk - 2),
                 (QStringList{u"a"_s, u"b"_s}));
        // the mark and 32,766 units, then a surrogate pair across the boundary
        QCOMPARE(readAll(utf16(QString(chunk / 2 - 2, u'\n') + u"\U0001F600文"_s, true), FileCodePage::Gbk, QString())
                     .pieces.last(),
                 u"\U0001F600文"_s);
        // the two characters of the separator on both sides of the boundary
        const QByteArray pieces = QByteArray("x||").repeated(chunk / 3) + "last";
        // The two y shift the text so that the last of the 21,845 separators falls on bytes 65,535
        // and 65,536; without them it would end at 65,534, inside the first chunk.
        const Read split = readAll(QByteArray(2, 'y') + pieces, FileCodePage::Gbk, u"||"_s, {100, chunk});
        QCOMPARE(split.error, QString());
        QCOMPARE(split.pieces.size(), chunk / 3 + 1);
        QCOMPARE(split.pieces.last(), u"last"_s);
        QVERIFY(!split.pieces.contains(u"|"_s) && !split.pieces.contains(u"x|"_s));
    }

    // A long piece is refused once it passes the limit, without reading on to its end; every
    // piece counts against the number of pieces, a blank one too.
    void limits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("error");
        QTest::newRow("a line at the limit") << QByteArray(100, 'a') + "\nb" << QString() << QString();
        QTest::newRow("a line beyond it") << QByteArray("a\n") + QByteArray(101, 'a') << QString()
                                          << u"第2行长于100个字符"_s;
        QTest::newRow("a 50 MB line") << QByteArray(50 << 20, 'a') << QString() << u"第1行长于100个字符"_s;
        // With a separator the message counts in 段 (pieces), where it counts in 行 (lines) without
        // one.
        QTest::newRow("a piece beyond it") << QByteArray(101, 'a') + ";b" << u";"_s << u"第1段长于100个字符"_s;
        QTest::newRow("three lines, one blank") << QByteArray("a\n \nc\n") << QString() << QString();
        QTest::newRow("four lines, two blank") << QByteArray("a\n\n \nd") << QString() << u"文件中多于3行"_s;
        QTest::newRow("10 MB of line ends") << QByteArray(10 << 20, '\n') << QString() << u"文件中多于3行"_s;
        QTest::newRow("four pieces, one empty") << QByteArray("a;;c;d") << u";"_s << u"文件中多于3段"_s;
    }
    void limits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, separator);
        QFETCH(QString, error);
        const Read read = readAll(bytes, FileCodePage::Gbk, separator, {100, 3});
        QCOMPARE(read.error, error);
    }

    void missingFile()
    {
        // A file that can't be opened shows as a false next() with an error; without the error it
        // would look like an empty file, which also ends at once.
        KeyFileReader reader(u"/nonexistent/keys.txt"_s, FileCodePage::Gbk, QString(), {10, 10});
        QString piece;
        QVERIFY(!reader.next(piece));
        QVERIFY(!reader.error().isEmpty());
    }

    // A list that is no regular file ends at once with what it is, never waiting on a FIFO.
    void noRegularFile_data() { ravstat::test::addNoRegularFileKinds(false); }
    void noRegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"keys.txt"_s);
        QVERIFY(ravstat::test::placeNoRegularFile(kind, path));
        KeyFileReader reader(path, FileCodePage::Gbk, QString(), {10, 10});
        QString piece;
        // Starts as true, so that only a false returned by next() itself passes the check below.
        bool read = true;
        QVERIFY2(ravstat::test::returnsWithin([&] { read = reader.next(piece); }, {path}), "the list waits");
        QVERIFY(!read);
        QCOMPARE(reader.error(), reason);
    }
};

RAVSTAT_TEST(TestKeyFile);
#include "tst_keyfile.moc"
