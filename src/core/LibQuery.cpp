/*
 * Runs queries, statements and procedure calls on the session's database and turns failures into
 * the shared error state. LIB_DB_Select opens a dynaset, copies it into the result layout with
 * LIB_ResultFromDynaset and closes it; LIB_DB_Execute and LIB_DB_CallProc run text without a
 * result. Failures of the database go through fail(), which takes both number and text from the
 * last server error. LIB_Quote prepares values for the statements that callers build as text.
 */
#include "core/LibQuery.h"

#include "core/LibError.h"
#include "core/LibSession.h"
#include "core/LibText.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>

using platform::db::Dynaset;

namespace {

// Cuts blanks only, not tabs or line breaks; a text without trailing blanks is returned as it is.
QString rightTrimmed(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return end == text.size() ? text : text.left(end);
}

double toNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return double(value.toLongLong());
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value.isNull() ? 0.0 : value.toString().trimmed().toDouble();
    }
}

// The description of a failure: the server's text, or why no call was possible.
QString failureText()
{
    // Without a database object there is no server text to ask for, so the matching Oracle error
    // is built here.
    if (!g_oraDatabase)
        return platform::db::oraErrorText(3114, QStringLiteral("not connected to ORACLE"));
    return g_oraDatabase->lastServerErrText();
}

int fail(qint32 errClass, const char *proc)
{
    // Number and text are both read from the last server error, so no other database call may come
    // between the failure and this line.
    LIB_SetError(errClass, LIB_GetOraErrNo(), failureText(), QString::fromLatin1(proc));
    return -1;
}

} // namespace

QueryResult LIB_ResultFromDynaset(const Dynaset &dynaset)
{
    const int records = dynaset.recordCount();
    const int fields = dynaset.fieldCount();
    QueryResult result(records, fields);
    using Kind = platform::db::ResultColumn::Kind;
    for (int f = 0; f < fields; ++f) {
        const platform::db::Field &field = dynaset.field(f);
        result.setField(f, field.name, field.type);
        // Columns of one kind are shared with the dynaset; the cells are made when read.
        const platform::db::ResultColumn &values = dynaset.resultColumn(f);
        switch (field.type) {
        case platform::db::TypeText: {
            // A column of another kind is converted cell by cell below: NULL becomes the empty
            // text and trailing blanks are cut.
            if (values.kind() == Kind::Texts || values.kind() == Kind::Nulls) {
                result.setTextColumn(f, values);
                break;
            }
            QList<QString> texts;
            texts.reserve(records);
            for (int r = 0; r < records; ++r) {
                const QVariant v = values.value(r);
                texts.append(v.isNull() ? QString() : rightTrimmed(v.toString()));
            }
            result.setTextColumn(f, std::move(texts));
            break;
        }
        case platform::db::TypeInteger:
        case platform::db::TypeLong:
        case platform::db::TypeDouble: {
            // Shared without conversion, as for texts; mixed columns go through toNumber(), which
            // needs a number for every record, NULL included.
            if (values.kind() == Kind::Numbers || values.kind() == Kind::Nulls) {
                result.setNumberColumn(f, values);
                break;
            }
            std::vector<double> numbers;
            numbers.reserve(size_t(records));
            for (int r = 0; r < records; ++r)
                numbers.push_back(toNumber(values.value(r)));
            result.setNumberColumn(f, std::move(numbers));
            break;
        }
        default:
            break; // dates, long and raw columns stay empty
        }
    }
    return result;
}

int LIB_DB_Select(const QString &sql, QueryResult &result)
{
    if (!g_oraDatabase)
        return fail(ERR_CLASS_SELECT, "LIB_DB_Select");
    std::unique_ptr<Dynaset> dynaset = g_oraDatabase->createDynaset(sql, 0);
    if (!dynaset)
        return fail(ERR_CLASS_SELECT, "LIB_DB_Select");
    // The rows must be taken over before the dynaset is closed. A failed query has returned by
    // now, so result still has its old value.
    result = LIB_ResultFromDynaset(*dynaset);
    dynaset->close();
    return 0;
}

int LIB_DB_Execute(const QString &sql)
{
    if (!g_oraDatabase || !g_oraDatabase->executeSql(sql.trimmed()))
        return fail(ERR_CLASS_EXECUTE, "LIB_DB_Execute");
    return 0;
}

int LIB_DB_CallProc(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The first blank separates the name from the arguments; later blanks belong to the arguments.
    const qsizetype blank = trimmed.indexOf(u' ');
    if (blank < 0) {
        // No call reached the server, so the error is set directly: fail() would report an
        // unrelated earlier server text. A name without arguments ends here too.
        LIB_SetError(ERR_CLASS_EXECUTE, -1,
                     QStringLiteral("Invalid procedure call or argument"),
                     QStringLiteral("LIB_DB_CallProc"));
        return -1;
    }
    const QString block = QStringLiteral("Begin ") + trimmed.left(blank) + u'('
        + trimmed.mid(blank + 1) + QStringLiteral("); end;");
    if (!g_oraDatabase || !g_oraDatabase->executeSql(block))
        return fail(ERR_CLASS_EXECUTE, "LIB_DB_CallProc");
    return 0;
}

qint32 LIB_GetOraErrNo()
{
    // Worked out from the current error text at each call, not stored; without a database it comes
    // from the "not connected" text.
    return LIB_OraErrNoOf(failureText());
}

qint32 LIB_OraErrNoOf(const QString &text)
{
    // The first number counts: in "ORA-06550: ... ORA-00942: ..." it is 6550.
    const qsizetype at = text.indexOf(QStringLiteral("ORA-"));
    if (at < 0)
        return -1;
    bool ok = false;
    // Takes exactly five characters, so "00942" gives 942, while a shorter number followed by a
    // colon does not convert and gives -1.
    const qint32 number = text.mid(at + 4, 5).toInt(&ok);
    return ok ? number : -1;
}

QString LIB_Quote(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("''");
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: the double sum of 0.1 and 0.2 is
        // written as 0.3.
        text = QString::number(value.toDouble(), 'g', 15);
        break;
    case QMetaType::QDate:
        // A fixed pattern, so the literal does not depend on the locale of the workstation.
        text = value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        break;
    default:
        text = value.toString();
        break;
    }
    int start = 0;
    // The text it's becomes 'it''s'; a single apostrophe inside would end the literal early.
    return u'\'' + LIB_Replace(text, QStringLiteral("'"), QStringLiteral("''"), start) + u'\'';
}
