/*
 * Checks the helpers for ISBNs, running numbers, text widths and URL encoding against tables of
 * inputs and expected results. Each data function fills the rows for the test function of the same
 * name, and the tests share no state. A converted ISBN comes back without its check character, so
 * the tests ask the check routine for it and append it. An empty result is how the ISBN and
 * increment helpers refuse a text.
 */
#include "marc/BMByteText.h"
#include "marc/BMIsbn.h"
#include "marc/BMNumberRange.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds the query result that the folding routine reads: one column, one row per number, in the
// order given. An empty list gives a result without rows.
QueryResult numberColumn(const QStringList &numbers)
{
    QueryResult result(int(numbers.size()), 1);
    result.setField(0, u"prop_no"_s, 1);
    result.setTextColumn(0, numbers);
    return result;
}

} // namespace

class TestIsbn : public QObject
{
    Q_OBJECT

private slots:
    // Real pairs; the check digits worked out by hand with the weights 10..2 (mod 11) and
    // 1, 3 (mod 10).
    void isbnPairs_data()
    {
        QTest::addColumn<QString>("isbn10");
        QTest::addColumn<QString>("isbn13");
        // For 030640615 the weighted sum is 130, which leaves 9 by 11, and 11 - 9 = 2. For
        // 978030640615 it is 93, and 10 - 3 = 7.
        QTest::newRow("0-306-40615-2") << u"0306406152"_s << u"9780306406157"_s;
        QTest::newRow("7-302-02368-9") << u"7302023689"_s << u"9787302023685"_s;
        // The sum for 080442957 is 199, which leaves 1 by 11; 11 - 1 = 10 is written as X.
        QTest::newRow("check X") << u"080442957X"_s << u"9780804429573"_s;
        QTest::newRow("check X, 13 with 0") << u"316148410X"_s << u"9783161484100"_s;
        // The sum 187 is a multiple of 11, so 11 - 0 must come out as 0 and not as 11.
        QTest::newRow("check 0") << u"7040038870"_s << u"9787040038873"_s;
        QTest::newRow("123456789X") << u"123456789X"_s << u"9781234567897"_s;
    }
    void isbnPairs()
    {
        QFETCH(QString, isbn10);
        QFETCH(QString, isbn13);
        QCOMPARE(BM_IsbnCheckDigit(isbn10), isbn10.right(1));
        // The result is the same with the check character cut off, so a caller may pass either
        // form.
        QCOMPARE(BM_IsbnCheckDigit(isbn10.left(9)), isbn10.right(1));
        QCOMPARE(BM_IsbnCheckDigit(isbn13), isbn13.right(1));
        QCOMPARE(BM_IsbnCheckDigit(isbn13.left(12)), isbn13.right(1));

        const QString to13 = BM_ConvertIsbn(isbn10);
        QCOMPARE(to13 + BM_IsbnCheckDigit(to13), isbn13);
        const QString to10 = BM_ConvertIsbn(isbn13);
        QCOMPARE(to10 + BM_IsbnCheckDigit(to10), isbn10);
    }

    void hyphenatedForms_data()
    {
        QTest::addColumn<QString>("isbn");
        QTest::addColumn<QString>("converted");
        QTest::addColumn<QString>("check");
        QTest::newRow("10 to 13") << u"0-306-40615-2"_s << u"978-0-306-40615-"_s << u"7"_s;
        QTest::newRow("13 to 10") << u"978-7-302-02368-5"_s << u"7-302-02368-"_s << u"9"_s;
        QTest::newRow("odd hyphens in 10") << u"73-0202-3689"_s << QString() << QString();
        // Unlike the row above, this text has 13 characters, the length of a fully hyphenated
        // ISBN-10. It is accepted, and its hyphens stay where they stood.
        QTest::newRow("odd hyphens, 13 chars") << u"7-3020-2368-9"_s << u"978-7-3020-2368-"_s << u"5"_s;
        QTest::newRow("doubled hyphen") << u"7--302-02368-9"_s << QString() << QString();
        QTest::newRow("prefix hyphen moved") << u"9787-302-02368-5"_s << QString() << QString();
        QTest::newRow("letters") << u"7-30A-02368-9"_s << QString() << QString();
    }
    void hyphenatedForms()
    {
        QFETCH(QString, isbn);
        QFETCH(QString, converted);
        QFETCH(QString, check);
        QCOMPARE(BM_ConvertIsbn(isbn), converted);
        // A refused form has no converted text to take a check character from.
        if (!converted.isEmpty())
            QCOMPARE(BM_IsbnCheckDigit(converted), check);
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("isbn");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("converted");
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("eight digits") << u"73020236"_s << QString() << QString();
        // the check routine reads the first ten characters of a longer text
        QTest::newRow("eleven characters") << u"73020236891"_s << u"9"_s << QString();
        QTest::newRow("letter in the body") << u"73O2023689"_s << QString() << QString();
        // The check routine does not look at the last character and still gives 5, but the
        // conversion refuses a letter there. A wrong digit in that place, as in the rows below,
        // does no harm.
        QTest::newRow("letter in a 13") << u"978730202368A"_s << u"5"_s << QString();
        QTest::newRow("letter in the body of 13") << u"97873020A3685"_s << QString() << QString();
        // the check character is computed again, never read
        QTest::newRow("wrong check digit 10") << u"7302023681"_s << u"9"_s << u"978730202368"_s;
        QTest::newRow("wrong check digit 13") << u"9787302023680"_s << u"5"_s << u"730202368"_s;
        QTest::newRow("X inside") << u"73020X3689"_s << QString() << QString();
        QTest::newRow("979 has no 10-digit form") << u"9791090636071"_s << u"1"_s << QString();
        QTest::newRow("979 hyphenated") << u"979-10-90636-07-1"_s << u"1"_s << QString();
        // The prefix 977 gives the seven digits after it, the ISSN without its check character,
        // and not nine digits.
        QTest::newRow("ISSN in EAN-13") << u"9771234567003"_s << u"3"_s << u"1234567"_s;
        QTest::newRow("other EAN-13") << u"6901234567892"_s << u"2"_s << QString();
    }
    void malformed()
    {
        QFETCH(QString, isbn);
        QFETCH(QString, check);
        QFETCH(QString, converted);
        QCOMPARE(BM_IsbnCheckDigit(isbn), check);
        QCOMPARE(BM_ConvertIsbn(isbn), converted);
    }

    // The digits at the end count up and keep their leading zeros, 009 to 010; a carry out of the
    // front adds a digit, 999 to 1000. Without digits at the end there is no next number.
    void incNumberString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("next");
        QTest::newRow("A009") << u"A009"_s << u"A010"_s;
        QTest::newRow("A9") << u"A9"_s << u"A10"_s;
        QTest::newRow("12A") << u"12A"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("0099") << u"0099"_s << u"0100"_s;
        QTest::newRow("999") << u"999"_s << u"1000"_s;
        QTest::newRow("letter only") << u"B"_s << QString();
        QTest::newRow("Chinese prefix") << u"中文09"_s << u"中文10"_s;
        QTest::newRow("18 digits") << u"123456789012345678"_s << u"123456789012345679"_s;
        // Twenty nines are more than a 64-bit integer can hold, so the carry has to work on the
        // text.
        QTest::newRow("20 nines") << u"P99999999999999999999"_s << u"P100000000000000000000"_s;
    }
    void incNumberString()
    {
        QFETCH(QString, text);
        QFETCH(QString, next);
        QCOMPARE(BM_IncNumberString(text), next);
    }

    // Neighbours join a run when the second is the next number, and two are enough for a range.
    // The order of the rows is kept, and a repeated number is listed again.
    void foldNumberRanges_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("folded");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("one") << QStringList{u"A001"_s} << u"A001"_s;
        QTest::newRow("runs") << QStringList{u"A001"_s, u"A002"_s, u"A003"_s, u"A005"_s, u"B001"_s}
                              << u"A001 ～ A003 , A005 , B001"_s;
        QTest::newRow("carry into a run") << QStringList{u"A099"_s, u"A100"_s} << u"A099 ～ A100"_s;
        // A1000 is the next number after A999, but a run holds only numbers of equal length.
        QTest::newRow("wider number ends a run") << QStringList{u"A998"_s, u"A999"_s, u"A1000"_s}
                                                 << u"A998 ～ A999 , A1000"_s;
        QTest::newRow("same number twice") << QStringList{u"A001"_s, u"A001"_s} << u"A001 , A001"_s;
        // Numbers of this size exceed 2^53, where a double no longer tells each from the next.
        QTest::newRow("17 digits")
            << QStringList{u"20240000000000001"_s, u"20240000000000002"_s, u"20240000000000004"_s}
            << u"20240000000000001 ～ 20240000000000002 , 20240000000000004"_s;
    }
    void foldNumberRanges()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QString, folded);
        QCOMPARE(BM_FoldNumberRanges(numberColumn(numbers)), folded);
    }

    void charsInWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("chars");
        QTest::newRow("ten Chinese, width 9") << u"中文图书借阅室览外期"_s << 9 << 4;
        QTest::newRow("ten Chinese, width 10") << u"中文图书借阅室览外期"_s << 10 << 5;
        // The blank would fill the third byte, but it is not counted where the text is cut.
        QTest::newRow("AB C, width 3") << u"AB C"_s << 3 << 2;
        // A text that fits whole gives its length plus one, so 2 becomes 3 and an empty text gives
        // 1.
        QTest::newRow("AB, width 60") << u"AB"_s << 60 << 3;
        QTest::newRow("fits with trailing blank") << u"AB "_s << 60 << 4;
        QTest::newRow("empty") << QString() << 60 << 1;
        // The text takes 61 bytes. A and 29 Chinese characters take 59, and the next would need
        // two more, which leaves 30 characters.
        QTest::newRow("mixed at 60") << u"A"_s + QString(30, u'中') << 60 << 30;
        // outside GBK: one byte as the conversion writes "?"; a surrogate pair stays whole
        QTest::newRow("outside GBK") << u"AB\u0E01C"_s << 3 << 3;
        QTest::newRow("pair not split") << u"AB\U0001F600"_s << 3 << 2;
    }
    void charsInWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, chars);
        QCOMPARE(int(BM_CharsInWidth(text, qint16(width))), chars);
    }

    // Every byte of the UTF-8 form is escaped, plain letters too, and a blank becomes %20, not a
    // plus sign.
    void urlEncode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("abc") << u"abc"_s << u"%61%62%63"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("Chinese") << u"中 图"_s << u"%E4%B8%AD%20%E5%9B%BE"_s;
    }
    void urlEncode()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(BM_UrlEncodeUtf8(text), encoded);
    }
};

RAVSTAT_TEST(TestIsbn);
#include "tst_isbn.moc"
