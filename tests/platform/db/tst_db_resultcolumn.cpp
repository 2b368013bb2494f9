/*
 * Checks that a column filled one value at a time gives back the same values with the same types,
 * and settles on the storage kind its mix of values calls for. Each data row holds a list of
 * values and the expected kind. The test sends the list through append(), which picks the typed
 * entry point for each value, then reads every row back from the column and from a copy of it.
 */
#include "platform/db/ResultColumn.h"
#include "support/TestMain.h"

#include <QTest>

using platform::db::ResultColumn;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ResultColumn::Kind)

namespace {

// Routes by the stored type id, so a value takes the integer, real or text path just as the data
// row spelled it, and an invalid QVariant falls through to the default.
void append(ResultColumn &column, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong: column.appendInteger(value.toLongLong()); break;
    case QMetaType::Double: column.appendReal(value.toDouble()); break;
    case QMetaType::QString: {
        // The named array keeps the bytes alive while appendText reads them through the raw
        // pointer.
        const QByteArray utf8 = value.toString().toUtf8();
        column.appendText(utf8.constData(), utf8.size());
        break;
    }
    default: column.appendVariant(value); break; // NULL and raw data
    }
}

} // namespace

class TestResultColumn : public QObject
{
    Q_OBJECT

private slots:
    // Values read back as they went in, type and all, whatever mix a column holds.
    void values_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<ResultColumn::Kind>("kind");
        // An invalid QVariant stands for NULL. It differs from the empty text in the first row,
        // which is valid and must read back as not null.
        const QVariant null;
        QTest::newRow("texts after NULLs") << QVariantList{null, null, u"a"_s, u""_s, u"中文 "_s, null}
                                           << ResultColumn::Kind::Texts;
        QTest::newRow("integers, reals and NULLs") << QVariantList{qint64(1), 2.5, null, qint64(-3), 0.0}
                                                   << ResultColumn::Kind::Numbers;
        // 9007199254740993 is 2^53 + 1, which a double cannot hold: kept as a real it would come
        // back as 9007199254740992.
        QTest::newRow("reals before integers") << QVariantList{2.5, null, qint64(9007199254740993), 1e300}
                                               << ResultColumn::Kind::Numbers;
        QTest::newRow("a text among numbers") << QVariantList{qint64(1), null, u"a"_s, 2.5}
                                              << ResultColumn::Kind::Variants;
        QTest::newRow("a number among texts") << QVariantList{u"a"_s, qint64(7), null}
                                              << ResultColumn::Kind::Variants;
        // The explicit length 2 keeps the zero byte, where a plain C string would end.
        QTest::newRow("raw data") << QVariantList{null, QVariant(QByteArray("\x01\x00", 2)), u"x"_s}
                                  << ResultColumn::Kind::Variants;
        QTest::newRow("only NULLs") << QVariantList{null, null} << ResultColumn::Kind::Nulls;
    }
    void values()
    {
        QFETCH(QVariantList, values);
        QFETCH(ResultColumn::Kind, kind);
        ResultColumn column;
        for (const QVariant &v : std::as_const(values))
            append(column, v);
        QCOMPARE(column.kind(), kind);
        QCOMPARE(column.size(), int(values.size()));
        const ResultColumn copy = column; // copies share, and read alike
        for (int row = 0; row < values.size(); ++row) {
            const QVariant expected = values.at(row);
            for (const ResultColumn *c : {static_cast<const ResultColumn *>(&column), &copy}) {
                QCOMPARE(c->isNull(row), !expected.isValid());
                const QVariant actual = c->value(row);
                // Types are compared on their own because QVariant calls an integer 1 and a real
                // 1.0 equal.
                QCOMPARE(actual.typeId(), expected.typeId());
                QCOMPARE(actual, expected);
            }
            // A NULL row must read as 0.0 through number(), and as empty bytes through utf8()
            // below.
            if (kind == ResultColumn::Kind::Numbers)
                QCOMPARE(column.number(row), expected.isValid() ? expected.toDouble() : 0.0);
            if (kind == ResultColumn::Kind::Texts)
                QCOMPARE(column.utf8(row).toByteArray(), expected.toString().toUtf8());
        }
    }
};

RAVSTAT_TEST(TestResultColumn);
#include "tst_db_resultcolumn.moc"
