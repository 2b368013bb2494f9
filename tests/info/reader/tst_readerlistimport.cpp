// Reader lists from files: the keys a file's text gives, and the server routine that stores
// the readers of the keys, which runs only the reader-and-card join with bound keys.

#include "ReaderSearchFixture.h"

#include "core/LibOraParams.h"
#include "info/reader/ReaderListImport.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// The bind names here must match those callRoutine binds and removes. Running the block directly
// lets a test pass arguments that CallGetReaderData would not build itself.
const QString Block = u"Begin LT_COMMON.GetReaderData( :STRSQL, :ARRAYSIZE, :CONDITION); End;"_s;

// Sorted by text, so expectations don't depend on the order of insertion. Duplicates stay in the
// list, and a failed select gives "<failed>" so that it cannot pass for an empty table.
QStringList storedReaders()
{
    QueryResult r;
    if (LIB_DB_Select(u"select text from lt_tmp_table order by text"_s, r) != 0)
        return {u"<failed>"_s};
    QStringList values;
    // The records start at row 2 of the result: with three records the loop reads rows 2, 3 and 4.
    for (int i = 1; i <= r.recordCount(); ++i)
        values << r.text(0, i + 1);
    return values;
}

// Runs the routine with these arguments inside the open transaction; the ORA number of a
// failure, 0 on success.
int callRoutine(const QString &statement, const QStringList &elements, int elementSize = 1800)
{
    platform::db::Parameter *condition = nullptr;
    LIB_ORA_BindParam(u"STRSQL"_s, statement, platform::db::ParamInput);
    LIB_ORA_BindParam(u"ARRAYSIZE"_s, int(elements.size()), platform::db::ParamInput);
    // The array gets one slot per element, each elementSize characters wide. The default of 1800
    // is the size the key limits in keys_data are worked out from; a smaller value provokes the
    // server's length error.
    LIB_ORA_BindParamArray(condition, u"CONDITION"_s, platform::db::ParamInput, platform::db::ServerVarchar2,
                           int(elements.size()), elementSize);
    for (qsizetype i = 0; i < elements.size(); ++i)
        condition->setElement(int(i), elements.at(i));
    const int rc = LIB_DB_Execute(Block);
    // The binds are removed after a failure as well, so the next call can bind the same three
    // names afresh.
    for (const QString &name : {u"STRSQL"_s, u"ARRAYSIZE"_s, u"CONDITION"_s})
        LIB_ORA_ParamRemove(name);
    return rc == 0 ? 0 : LIB_GetOraErrNo();
}

} // namespace

// QtTest runs each slot once per row of its _data partner. keys and conditionElement need no
// connection; the other tests connect to the library anew for each engine row and work inside a
// transaction, because the stored readers last only until it ends.
class TestReaderListImport : public QObject
{
    Q_OBJECT

private slots:
    // A null separator splits by lines. Rows with an error expect no keys at all: one bad key
    // refuses the whole file, even when earlier keys were good.
    void keys_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("error");
        const QString none;
        const QString card = READER_KEY_CARD;
        // CR LF, LF and a lone CR each end a line. Keys are trimmed and upper-cased, blank lines
        // dropped and duplicates kept, so b2 comes back twice.
        QTest::newRow("lines") << QByteArray("  a1 \r\n\r\nb2\nb2\rc3") << QString() << card
                               << QStringList{u"A1"_s, u"B2"_s, u"B2"_s, u"C3"_s} << none;
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // 001 would become part of \xc5.
        QTest::newRow("GBK") << QByteArray("\xd5\xc5" "001\n") << QString() << card << QStringList{u"张001"_s} << none;
        QTest::newRow("separator, no final one") << QByteArray("a1;b2;c3") << u";"_s << card
                                                 << QStringList{u"A1"_s, u"B2"_s, u"C3"_s} << none;
        // Only the separator cuts here, so the second piece is "\r\nb2" and the last is a bare
        // line break, which trims to nothing and is dropped.
        QTest::newRow("line breaks inside pieces are trimmed") << QByteArray("a1;\r\nb2;\r\n") << u";"_s << card
                                                               << QStringList{u"A1"_s, u"B2"_s} << none;
        // The separator matches as a whole, so the single | stays inside the second key.
        QTest::newRow("a longer separator") << QByteArray("a1||b2|c3") << u"||"_s << card
                                            << QStringList{u"A1"_s, u"B2|C3"_s} << none;
        QTest::newRow("nothing but blanks") << QByteArray(" \r\n ; ") << u";"_s << card << QStringList{} << none;
        // The _ba suffix keeps the embedded NULs, where a plain char pointer would end at the
        // first. The splits stop \xfe from taking the b and \0 from reading the next digit as
        // octal.
        QTest::newRow("UTF-16, not GBK with NULs") << "\xff\xfe" "b\0" "1\0\r\0\n\0" "c\0" "2\0"_ba << QString() << card
                                                   << QStringList{u"B1"_s, u"C2"_s} << none;
        // the element " AND ( " + prefix + quoted key + " ) " holds 1,800 characters: 40 of them
        // are its frame with a barcode, 30 with a certificate number
        const QByteArray longest(1760, 'X');
        // 1,759 characters, but the apostrophe is doubled inside the element: 1,760 plus the frame
        // of 40 fills the 1,800 exactly. One more X passes the limit although the raw key is then
        // only 1,760 long.
        const QString quoted = u"O'"_s + QString(1757, u'X');
        QTest::newRow("a barcode as long as its element allows")
            << longest << QString() << card << QStringList{QString::fromLatin1(longest)} << none;
        // The message counts from 1 and names the offending line, here the second; with a
        // separator it speaks of pieces (段) instead of lines (行).
        QTest::newRow("a barcode one longer")
            << QByteArray("b1\n") + longest + 'X' << QString() << card << QStringList{} << u"第2行长于1760个字符"_s;
        QTest::newRow("a line longer than an element")
            << QByteArray(1801, 'x') << QString() << card << QStringList{} << u"第1行长于1760个字符"_s;
        QTest::newRow("a quote within the element")
            << quoted.toLatin1() << u";"_s << card << QStringList{quoted} << none;
        QTest::newRow("a quote doubled past it")
            << quoted.toLatin1() + 'X' << u";"_s << card << QStringList{} << u"第1段长于1760个字符"_s;
        QTest::newRow("a certificate number as long as its element allows")
            << QByteArray(1770, 'R') << QString() << READER_KEY_CERT << QStringList{QString(1770, u'R')} << none;
        QTest::newRow("a certificate number one longer")
            << QByteArray(1771, 'R') << QString() << READER_KEY_CERT << QStringList{} << u"第1行长于1770个字符"_s;
        QTest::newRow("more keys than a search lists")
            << QByteArray("b;").repeated(32768) << u";"_s << card << QStringList{} << u"文件中多于32767段"_s;
        // Blank lines count towards the bound: 16,384 keys, each followed by an empty line, make
        // 32,768 lines, one too many.
        QTest::newRow("fewer keys, with blank lines past the bound")
            << QByteArray("b\n\n").repeated(16384) << QString() << card << QStringList{} << u"文件中多于32767行"_s;
    }
    void keys()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, separator);
        QFETCH(QString, prefix);
        QFETCH(QStringList, keys);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QFile file(dir.filePath(u"readers.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closing flushes the buffered bytes, so the reader sees the complete file.
        file.close();
        QString why;
        QCOMPARE(ReadReaderKeys(file.fileName(), separator, prefix, &why), keys);
        QCOMPARE(why, error);
    }

    void conditionElement()
    {
        QCOMPARE(ReaderKeyCondition(READER_KEY_CARD, u"O'K"_s), u" AND (  READER_CERT.redr_cert_id = 'O''K' ) "_s);
    }

    // The readers of the keys by card or by certificate number, each key bound (an apostrophe
    // is a key, not SQL); the table holds the last call's readers only.
    void storesReaders_data() { addEngineRows(); }
    void storesReaders()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectReaderLibrary(engine));
        QVERIFY(executeAll({u"insert into reader (cert_id, name) values ('O''K', 'quote')"_s,
                            u"insert into reader_cert (redr_cert_id, cert_id, cert_flag) values ('Q1', 'O''K', '1')"_s}));
        LIB_DB_BeginTrans();
        // B001 and B002 are cards of one reader, who is stored once per card; NONE matches no card
        // and adds nothing without failing the call.
        QCOMPARE(CallGetReaderData(ReaderListBaseSql(), {u"B001"_s, u"B002"_s, u"B003"_s, u"NONE"_s}, READER_KEY_CARD), 0);
        QCOMPARE(storedReaders(), (QStringList{u"R001"_s, u"R001"_s, u"R002"_s}));
        QCOMPARE(CallGetReaderData(ReaderListBaseSql(), {u"O'K"_s, u"R003"_s}, READER_KEY_CERT), 0);
        QCOMPARE(storedReaders(), (QStringList{u"O'K"_s, u"R003"_s}));
        // The call must leave no bind behind on the shared connection.
        QVERIFY(!g_oraDatabase->parameter(u"CONDITION"_s));
        LIB_DB_CommitTrans();
        // Committing empties the table, so callers have to read the readers before they end the
        // transaction.
        QCOMPARE(storedReaders(), QStringList{});
    }

    // The longest keys the file reader passes, with and without a quote, fit the elements of
    // the server call by card and by certificate number.
    void longestKeysReachTheServer_data() { addEngineRows(); }
    void longestKeysReachTheServer()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectReaderLibrary(engine));
        BoxRecorder boxes;
        QTemporaryDir dir;
        LIB_DB_BeginTrans();
        for (const auto &[prefix, keyChars] : {std::pair{READER_KEY_CARD, 1760}, std::pair{READER_KEY_CERT, 1770}}) {
            // Opening for writing truncates, so the second pass does not see the first pass's
            // keys.
            QFile file(dir.filePath(u"longest.txt"_s));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The second key is one character shorter than the first, which its doubled apostrophe
            // makes up: 2 + 1757 = 1759 characters, 1760 once quoted.
            file.write(QByteArray(keyChars, 'X') + "\nO'" + QByteArray(keyChars - 3, 'X'));
            file.close();
            QString why;
            const QStringList keys = ReadReaderKeys(file.fileName(), QString(), prefix, &why);
            QCOMPARE(why, QString());
            QCOMPARE(keys.size(), 2);
            QCOMPARE(CallGetReaderData(ReaderListBaseSql(), keys, prefix), 0);
        }
        LIB_DB_Rollback();
        QCOMPARE(boxes.texts(), QStringList());
    }

    // Any other statement or condition is refused and runs nothing; so is an element longer
    // than its size. An empty key list never reaches the server.
    void refusesOtherSql_data() { addEngineRows(); }
    void refusesOtherSql()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectReaderLibrary(engine));
        const QString card = ReaderKeyCondition(READER_KEY_CARD, u"B001"_s);
        LIB_DB_BeginTrans();
        // A valid call first, so that R001 is in the table and the check after the refusals can
        // show that none of them touched it.
        QCOMPARE(callRoutine(ReaderListBaseSql(), {card}), 0);
        QCOMPARE(storedReaders(), QStringList{u"R001"_s});
        // ORA-00900 is the refusal, given alike for a changed join, text added after it, and a
        // condition that is not a single comparison with an allowed column.
        QCOMPARE(callRoutine(u" select READER.cert_id from READER, READER_CERT where 1 = 1 "_s, {card}), 900);
        QCOMPARE(callRoutine(ReaderListBaseSql() + u" or 1 = 1"_s, {card}), 900);
        QCOMPARE(callRoutine(ReaderListBaseSql(), {u" AND ( READER.cert_id = 'R001' or 1 = 1 ) "_s}), 900);
        QCOMPARE(callRoutine(ReaderListBaseSql(), {u" AND ( 1 = 1 ) "_s}), 900);
        QCOMPARE(callRoutine(ReaderListBaseSql(), {u" AND ( READER.name = 'x' ) "_s}), 900);
        // The element has 44 characters, 40 of frame and 4 of key, against a size of 10:
        // ORA-06502, a value error rather than a refusal.
        QCOMPARE(callRoutine(ReaderListBaseSql(), {card}, 10), 6502);
        QCOMPARE(storedReaders(), QStringList{u"R001"_s});
        // spacing and case of the join are free
        QCOMPARE(callRoutine(u"select reader.CERT_ID\nfrom reader,reader_cert where reader.cert_id=reader_cert.cert_id"_s,
                             {u"and(reader.cert_id='R002')"_s}),
                 0);
        QCOMPARE(storedReaders(), QStringList{u"R002"_s});
        LIB_DB_Rollback();

        BoxRecorder boxes;
        // The transaction is already rolled back here. An empty list gives -1 without a message
        // box, so the caller has to tell it from success by the return value.
        QCOMPARE(CallGetReaderData(ReaderListBaseSql(), {}, READER_KEY_CARD), -1);
        QVERIFY(boxes.texts().isEmpty());
    }
};

RAVSTAT_TEST(TestReaderListImport);
#include "tst_readerlistimport.moc"
