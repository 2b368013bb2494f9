/*
 * Turns the input of the reader search into one SELECT text, or into a refusal with a message.
 * BuildReaderSearchSql checks the bounds or dates first, then joins the fixed head, the condition
 * of the chosen kind, the condition rows and the fixed ordering. The pieces fit because the head
 * ends inside its WHERE clause and each added condition starts with a blank and AND. Nothing is
 * run here; a file search needs its keys in lt_tmp_table by the time the statement runs.
 */
#include "info/reader/ReaderSearchSql.h"

#include "core/LibQuery.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Each entry opens a parenthesis that gridConditions closes after the value, so whoever uses
// ReaderConditionColumn has to close it as well. The order is that of the condition rows: row 9,
// the department, takes entry 8, READER.r_dep_id.
const std::array<QString, READER_CONDITION_ROWS> Columns = {
    u"(READER.cert_id "_s,    u"(READER_CERT.redr_cert_id "_s, u"(READER.name "_s,       u"(READER.id_card "_s,
    u"(READER.redr_type_code "_s, u"(READER.code01 "_s,        u"(READER.dept "_s,       u"(READER.occupation "_s,
    u"(READER.r_dep_id "_s,   u"(READER.code06 "_s,            u"(READER.duty "_s,       u"(READER.position "_s,
    u"(READER_cert.cert_flag "_s};

const QString Head = u"SELECT READER.redr_flag, "_s
                     u"       READER_CERT.redr_cert_id,"_s
                     u"       READER.cert_id,"_s
                     u"       READER.name,"_s
                     u"       READER.id_card,"_s
                     u"       READER.dept,"_s
                     u"       READER.occupation,"_s
                     u"       READER_type.redr_type_name,"_s
                     u"       READER.code01,"_s
                     u"       READER_CERT.oper_date,"_s
                     u"       READER_CERT.resp_wkr,"_s
                     u"       READER_CERT.cert_flag"_s
                     u"  FROM READER, READER_CERT,READER_TYPE"_s
                     u" WHERE READER.cert_id = READER_CERT.cert_id "_s
                     u"   AND READER_TYPE.redr_type_code=READER.redr_type_code"_s;

const QString Tail = u" ORDER BY reader.cert_id ASC, "_s
                     u"          reader_cert.cert_flag DESC, "_s
                     u"          reader_cert.oper_date DESC "_s;

// As text, "00105" lies between "0010" and "0020"; the length test drops it, since only values as
// long as the bounds pass. The length is taken from the lower bound alone, so both must be equally
// long, which BuildReaderSearchSql checks beforehand.
QString rangeConditions(const QString &column, const QString &lengthColumn, const QString &from, const QString &to)
{
    return u" AND "_s + column + u">="_s + LIB_Quote(from) + u" AND "_s + column + u"<="_s + LIB_Quote(to)
           + u" AND length("_s + lengthColumn + u") = "_s + QString::number(from.size());
}

QString dateConditions(const QString &column, const QString &from, const QString &to)
{
    return u" AND "_s + column + u">="_s + LIB_Quote(from) + u" AND "_s + column + u"<="_s + LIB_Quote(to);
}

QString gridConditions(const ReaderSearchInput &input)
{
    // Counts for the text rows only: "ab" is compared whole, or as the pattern ab%, which ties a
    // partial match to the start of the column. The rows with a chosen item compare with = in both
    // modes.
    const QString op = input.wholeMatch ? u" = "_s : u" LIKE "_s;
    QString sql;
    for (int row = 1; row <= READER_CONDITION_ROWS; ++row) {
        const int i = row - 1;
        const QString column = Columns[i];
        if (row == READER_ROW_TYPE || row == READER_ROW_DEPARTMENT) {
            // no item, or "[不定]" after the codes, adds nothing
            const QStringList &codes = row == READER_ROW_TYPE ? input.typeCodes : input.departmentIds;
            // With three codes, the items 0 to 2 each select one, while -1 and 3 fall outside the
            // list and add no condition.
            if (input.chosen[i] >= 0 && input.chosen[i] < codes.size())
                sql += u" AND "_s + column + u" = "_s + LIB_Quote(codes.at(input.chosen[i])) + u")"_s;
        } else if (row == READER_ROW_STATUS) {
            // The item index itself is the value compared, so the items of this row must stay in
            // the order of the status values 0 to 3.
            if (input.chosen[i] >= 0 && input.chosen[i] <= 3)
                sql += u" AND "_s + column + u" = '%1' )"_s.arg(input.chosen[i]);
        } else if (!input.texts[i].trimmed().isEmpty()) {
            const QString literal = input.wholeMatch ? LIB_Quote(input.texts[i]) : LIB_Quote(QString(input.texts[i] + u'%'));
            sql += u" AND "_s + column + op + literal + u")"_s;
        }
    }
    return sql;
}

} // namespace

QString ReaderConditionColumn(int row)
{
    return row >= 1 && row <= READER_CONDITION_ROWS ? Columns[row - 1] : QString();
}

QString ReaderSearchDate(const QString &typed)
{
    // "2024-3-5" becomes "2024-03-05"; "2024-2-30" has the right form but is no calendar day, so
    // it gives an empty text.
    const QDate date = QDate::fromString(typed.trimmed(), u"yyyy-M-d"_s);
    return date.isValid() ? date.toString(u"yyyy-MM-dd"_s) : QString();
}

ReaderSearchSql BuildReaderSearchSql(const ReaderSearchInput &input)
{
    ReaderSearchSql out;
    QString kindSql;
    switch (input.kind) {
    case ReaderSearchKind::BarcodeRange:
    case ReaderSearchKind::CertRange: {
        const QString from = input.from.trimmed();
        const QString to = input.to.trimmed();
        if (from.isEmpty() || to.isEmpty()) {
            out.message = u"条码号或者证件号区间不许为空!"_s;
            return out;
        }
        if (from.size() != to.size()) {
            out.message = u"条码号或者证件号起止长度不一致!"_s;
            return out;
        }
        kindSql = input.kind == ReaderSearchKind::BarcodeRange
                      ? rangeConditions(u"READER_CERT.redr_cert_id"_s, u"READER_CERT.redr_cert_id"_s, from, to)
                      : rangeConditions(u"READER.cert_id"_s, u"READER_CERT.cert_id"_s, from, to);
        break;
    }
    case ReaderSearchKind::ExpiryDates:
    case ReaderSearchKind::RegistrationDates:
        // Both dates are converted before either is tested, so a refused input may still leave one
        // of them filled. A caller tells a refusal by the empty sql.
        out.from = ReaderSearchDate(input.from);
        out.to = ReaderSearchDate(input.to);
        if (out.from.isEmpty() || out.to.isEmpty()) {
            out.message = u"时间输入错误!"_s;
            return out;
        }
        kindSql = input.kind == ReaderSearchKind::ExpiryDates
                      ? dateConditions(u"READER_cert.end_date"_s, out.from, out.to)
                      : dateConditions(u"reader.redr_reg_day"_s, out.from, out.to);
        break;
    case ReaderSearchKind::File:
        kindSql = u" AND (exists ("_s + u"     select text from lt_tmp_table t where READER.cert_id = t.text) )"_s;
        break;
    case ReaderSearchKind::Combined:
        break;
    }
    // A file search leaves the condition rows out. A combined search with no row filled adds
    // nothing to the head and selects every reader who has a card and a matching reader type.
    out.sql = Head + kindSql + (input.kind == ReaderSearchKind::File ? QString() : gridConditions(input)) + Tail;
    return out;
}
