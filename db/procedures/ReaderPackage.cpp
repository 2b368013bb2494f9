/*
 * Collects the certificate numbers of selected readers in lt_tmp_table. The caller's query and
 * conditions are only compared and parsed, never executed; the keys taken from them are bound to
 * statements built here. The keys are split by column, the table is emptied, and each group is
 * then inserted.
 */
#include "db/procedures/ReaderPackage.h"

#include "db/procedures/ProcedureSupport.h"
#include "platform/db/OraErrors.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using platform::db::Parameter;
using platform::db::ProcedureCall;
namespace ora = platform::db::ora;

namespace db {

namespace {

// The statement without its blanks and line breaks, upper-cased.
QString collapsed(const QString &sql)
{
    // Meant for comparison only, since blanks inside quotes vanish too. "select READER . cert_id"
    // becomes SELECTREADER.CERT_ID.
    QString out;
    for (const QChar c : sql) {
        if (!c.isSpace())
            out += c.toUpper();
    }
    return out;
}

bool isReaderCardJoin(const QString &sql)
{
    static const QString join =
        collapsed(u" SELECT READER.cert_id FROM READER, READER_CERT WHERE READER.cert_id = READER_CERT.cert_id "_s);
    return collapsed(sql) == join;
}

struct KeyCondition
{
    bool byCard = false; // READER_CERT.redr_cert_id, else READER.cert_id
    QString key;
};

// One element " AND ( <column> = '<key>' ) "; nothing for any other text.
std::optional<KeyCondition> parseKeyCondition(const QString &element)
{
    // Group 1 is the column and group 2 the key, in which a quote must be doubled. A single quote
    // inside the key makes the whole element fail to match.
    static const QRegularExpression pattern(
        u"^\\s*AND\\s*\\(\\s*(READER_CERT\\s*\\.\\s*REDR_CERT_ID|READER\\s*\\.\\s*CERT_ID)\\s*=\\s*'((?:[^']|'')*)'\\s*\\)\\s*$"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = pattern.match(element);
    if (!m.hasMatch())
        return std::nullopt;
    // The column is told by its start, as blanks may surround the dot. Doubled quotes are undone
    // here, so 'A''B' gives the key A'B.
    return KeyCondition{m.captured(1).startsWith(u"READER_CERT"_s, Qt::CaseInsensitive),
                        m.captured(2).replace(u"''"_s, u"'"_s)};
}

// Adds the certificate numbers of the readers with these keys, a thousand keys to a
// statement, each key bound.
bool storeReaders(platform::db::Database &db, const QString &keyColumn, const QList<QVariant> &keys)
{
    constexpr qsizetype KeysPerStatement = 1000;
    // 2500 keys make three statements, of 1000, 1000 and 500 keys; no keys make none.
    for (qsizetype start = 0; start < keys.size(); start += KeysPerStatement) {
        // Lives for one round only, so the next batch can bind key0 and onwards again under the
        // same names.
        ScopedParameters p(db, u"lt_common_"_s);
        QStringList markers;
        for (qsizetype i = start; i < std::min(keys.size(), start + KeysPerStatement); ++i)
            markers << p.bind(u"key%1"_s.arg(i - start), keys.at(i));
        const QString sql = u"insert into lt_tmp_table (text) select READER.cert_id from READER, READER_CERT "
                            "where READER.cert_id = READER_CERT.cert_id and %1 in (%2)"_s
                                .arg(keyColumn, markers.join(u", "_s));
        if (!p.ok() || !db.executeSql(sql))
            return false;
    }
    return true;
}

} // namespace

bool LT_COMMON_GetReaderData(ProcedureCall &call)
{
    const auto args = boundArguments(call, {false, false, true});
    if (!args)
        return failWrongArguments(call);
    const Parameter &condition = *args->at(2);
    const int n = args->at(1)->value().toInt();
    // The count may be smaller than the array, and the elements beyond it are ignored. With 0 no
    // condition is read and the table ends up empty.
    if (n > condition.arraySize())
        return failWith(call, ora::IndexOutOfRange);
    if (!isReaderCardJoin(args->at(0)->value().toString()))
        return failWith(call, ora::InvalidSql);

    // One list per column, because a statement compares a single column with its keys.
    QList<QVariant> cardKeys;
    QList<QVariant> certKeys;
    for (int i = 0; i < n; ++i) {
        QString text;
        if (!readElement(call, condition, i, &text))
            return false;
        const std::optional<KeyCondition> c = parseKeyCondition(text);
        // All conditions are parsed before the delete, so a malformed one ends the call with the
        // table unchanged. An empty key is bound as NULL, which matches no reader.
        if (!c)
            return failWith(call, ora::InvalidSql);
        (c->byCard ? cardKeys : certKeys) << textOrNull(c->key);
    }
    platform::db::Database &db = call.database();
    // The table holds the readers of this call only.
    return db.executeSql(u"delete from lt_tmp_table"_s)
        && storeReaders(db, u"READER_CERT.redr_cert_id"_s, cardKeys)
        && storeReaders(db, u"READER.cert_id"_s, certKeys);
}

} // namespace db
