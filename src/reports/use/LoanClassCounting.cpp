#include "reports/use/LoanClassCounting.h"

#include "codes/basStatSort.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ReportRun.h"

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace reports::use {

namespace {

constexpr int kBatch = 100;

QString twoDigits(int n)
{
    return n < 10 ? u"0"_s + QString::number(n) : QString::number(n);
}

bool byDateColumn(LoanClassKind kind)
{
    return kind == LoanClassKind::Loans || kind == LoanClassKind::Returns;
}

// The grouped rows of a run (tj_tmp_group under the alias lend_hist), which the statements
// of the collection and of every class read in place of the period.
const QString kGroups = u" FROM tj_tmp_group lend_hist WHERE 1=1 "_s;

// " SELECT sum(decode(lend_hist.value,'01',lend_hist.n,0)) || ',' || ... || ',' ||
// sum(lend_hist.n) " over 01 to n.
QString dateSums(int n)
{
    QString list = u" SELECT sum(decode(lend_hist.value,'01',lend_hist.n,0)) "_s;
    for (int k = 2; k <= n; ++k)
        list += u" || ',' || sum(decode(lend_hist.value,"_s + LIB_Quote(twoDigits(k)) + u" ,lend_hist.n,0))"_s;
    return list + u" || ',' || sum(lend_hist.n) "_s + kGroups;
}

// A year or a month as a range of the date text that the index of the date column serves.
QString periodCondition(const QString &column, const LoanPeriod &period)
{
    switch (period.kind) {
    case PeriodKind::Year:
        return u" AND "_s + leadingRange(column, period.year, period.year);
    case PeriodKind::Month: {
        const QString month = period.year + u'-' + period.month;
        return u" AND "_s + leadingRange(column, month, month);
    }
    case PeriodKind::Span:
        break;
    }
    // "24:00:00" after the end day takes in every time of that day
    return u" AND "_s + column + u" >= "_s + LIB_Quote(period.from) + u" AND "_s + column + u" <= "_s
        + LIB_Quote(QString(period.to + u"24:00:00"_s));
}

QString modeCondition(LoanMode mode)
{
    switch (mode) {
    case LoanMode::Ordinary:
        return u" AND lend_hist.copy_flag = '0' AND lend_hist.rele_flag = '0'  AND lend_hist.preg_flag = '0'"_s;
    case LoanMode::Copy:
        return u" AND lend_hist.copy_flag = '1' "_s;
    case LoanMode::Entrusted:
        return u" AND lend_hist.rele_flag = '1' "_s;
    case LoanMode::Reservation:
        return u" AND lend_hist.preg_flag = '1' "_s;
    case LoanMode::All:
        break;
    }
    return {};
}

bool withDocType(const LoanClassConditions &c)
{
    return c.docTypeName.trimmed() != kAllText;
}

// The rows of the period and every condition but the class, counted once per scheme, leading
// characters of the call number and value (the month or day of kinds 1 and 2, the reader
// column of kinds 3 to 7) into tj_tmp_group.
bool fillGroups(const LoanClassConditions &c, const QString &common)
{
    const QString prefix = classPrefix(u"lend_hist"_s, c.templateSets);
    QString value, from;
    if (byDateColumn(c.kind)) {
        const QString column = c.kind == LoanClassKind::Loans ? u"lend_hist.lend_date"_s : u"lend_hist.ret_date"_s;
        if (c.period.kind != PeriodKind::Span) // a range has no value columns
            value = u"substr("_s + column + (c.period.kind == PeriodKind::Year ? u",6,2)"_s : u",9,2)"_s);
        from = withDocType(c) ? u" FROM marc,item,lend_hist  WHERE lend_hist.prop_no_f = item.prop_no "
                                u" AND item.marc_rec_no = marc.marc_rec_no  AND marc.doc_type_code = "_s
                + LIB_Quote(c.docTypeCode)
                              : u" FROM item,lend_hist  WHERE lend_hist.prop_no_f = item.prop_no "_s;
        from += periodCondition(column, c.period);
        if (c.accession)
            from += u" AND item.in_date >= "_s + LIB_Quote(c.accession->first) + u" AND item.in_date <= "_s
                + LIB_Quote(c.accession->second);
    } else {
        value = u"reader."_s + (c.kind == LoanClassKind::ReaderType ? u"redr_type_code"_s : readerColumn(c.kind));
        from = withDocType(c) ? u" FROM lend_hist,reader,marc  WHERE lend_hist.cert_id_f = reader.cert_id "
                                u" AND lend_hist.marc_rec_no_f = marc.marc_rec_no  AND marc.doc_type_code = "_s
                + LIB_Quote(c.docTypeCode)
                              : u" FROM lend_hist,reader  WHERE lend_hist.cert_id_f = reader.cert_id "_s;
        from += periodCondition(u"lend_hist.lend_date"_s, c.period);
    }
    const QString keys = u"lend_hist.cls_id, "_s + prefix + (value.isEmpty() ? QString() : u", "_s + value);
    return executeReported(u"INSERT INTO tj_tmp_group (cls_id, call_no"_s + (value.isEmpty() ? u""_s : u", value"_s)
                           + u", n) SELECT "_s + keys + u", count(*)"_s + from + common + u" GROUP BY "_s + keys);
}

// The statement of kinds 3 to 7 over the grouped rows for one batch of keys.
QString readerStatement(const QStringList &keys)
{
    // The sums in brackets of ten, so that no joined chain exceeds the engines' limits on the
    // arguments of one function (the joins become function calls); a key "" is quoted as the
    // empty text, that is null, which decode matches.
    QString sql = u" SELECT "_s;
    for (int first = 0; first < keys.size(); first += 10) {
        QStringList sums;
        for (const QString &key : keys.mid(first, 10))
            sums << u"sum(decode(lend_hist.value,"_s + LIB_Quote(key) + u" ,lend_hist.n,0))"_s;
        sql += u"("_s + sums.join(u" || ',' || "_s) + u") || ',' || "_s;
    }
    return sql + u"  sum(lend_hist.n) "_s + kGroups;
}

QList<qint64> numbersOf(const QStringList &texts, int count)
{
    QList<qint64> numbers(count);
    for (int k = 0; k < count; ++k)
        numbers[k] = texts.value(k).trimmed().toLongLong();
    return numbers;
}

// The collection and every class for one statement: count figures each.
int countStatement(const QString &statement, const TemplateSets &sets, int count, QList<QList<qint64>> &classes,
                   QList<qint64> &total)
{
    g_strSQL = statement;
    BulkData bulk;
    if (CallGetBulkData(g_strSQL, bulk) < 0)
        return -1;
    total = numbersOf(bulk.row(1), count);
    classes.clear();
    if (sets.classCount() == 0)
        return 0;
    QList<QStringList> perClass;
    if (CallGetCommonSortData(g_strSQL, u"lend_hist"_s, perClass) < 0)
        return -1;
    for (int k = 0; k < sets.classCount(); ++k)
        classes << numbersOf(perClass.value(k), count);
    return 0;
}

} // namespace

QString readerColumn(LoanClassKind kind)
{
    switch (kind) {
    case LoanClassKind::Department:
        return u"r_dep_id"_s;
    case LoanClassKind::Unit:
        return u"dept"_s;
    case LoanClassKind::Grade:
        return u"code01"_s;
    case LoanClassKind::Occupation:
        return u"occupation"_s;
    default:
        return {};
    }
}

int monthDays(const LoanPeriod &period)
{
    return QDate(period.year.toInt(), period.month.toInt(), 1).daysInMonth();
}

bool periodIsValid(const LoanPeriod &period)
{
    const auto valid = [](const QString &text) { return QDate::fromString(text, u"yyyy-MM-dd"_s).isValid(); };
    switch (period.kind) {
    case PeriodKind::Year:
        return !period.year.trimmed().isEmpty() && valid(period.year + u"-01-01"_s);
    case PeriodKind::Month: {
        bool ok = false;
        const int month = period.month.trimmed().toInt(&ok);
        return ok && valid(period.year + u'-' + twoDigits(month) + u"-01"_s);
    }
    case PeriodKind::Span:
        break;
    }
    return true;
}

int readReaderValues(const QString &column, QStringList &values)
{
    QueryResult rows;
    if (!executeReported(u"update reader set "_s + column + u"=null where "_s + column + u" is not null and trim("_s
                         + column + u") is null"_s)
        || !selectReported(u"select distinct "_s + column + u" from reader order by "_s + column, rows))
        return -1;
    values.clear();
    for (int r = 2; r < rows.recordCount() + 2; ++r)
        values << rows.text(0, r);
    return 0;
}

int countLoanClasses(const LoanClassConditions &c, const QStringList &keys, LoanClassCounts &counts)
{
    const QString common = locationCondition(u"lend_hist.location_f"_s, c.location) + modeCondition(c.mode);
    c.templateSets.install();
    RunTransaction transaction;
    if (!fillGroups(c, common))
        return -1;
    LoanClassCounts counted;
    if (byDateColumn(c.kind)) {
        const int values = c.period.kind == PeriodKind::Year ? 12 : c.period.kind == PeriodKind::Month ? monthDays(c.period) : 0;
        const QString statement = values > 0 ? dateSums(values) : u" SELECT sum(lend_hist.n) "_s + kGroups;
        if (countStatement(statement, c.templateSets, values + 1, counted.classes, counted.total) < 0)
            return -1;
        transaction.commit();
        counts = counted;
        return 0;
    }
    // The value columns in batches, each statement ending with the count of every loan, which
    // the first batch hands over as the subtotal.
    const int n = int(keys.size());
    counted.total = QList<qint64>(n + 1);
    counted.classes = QList<QList<qint64>>(c.templateSets.classCount(), QList<qint64>(n + 1));
    for (int first = 0; first < n; first += kBatch) {
        const QStringList batch = keys.mid(first, kBatch);
        const int size = int(batch.size());
        QList<QList<qint64>> classes;
        QList<qint64> total;
        if (countStatement(readerStatement(batch), c.templateSets, size + 1, classes, total) < 0)
            return -1;
        const auto place = [&](QList<qint64> &row, const QList<qint64> &figures) {
            std::copy(figures.begin(), figures.begin() + size, row.begin() + first);
            if (first == 0)
                row[n] = figures.at(size);
        };
        place(counted.total, total);
        for (int k = 0; k < classes.size(); ++k)
            place(counted.classes[k], classes.at(k));
    }
    transaction.commit();
    counts = counted;
    return 0;
}

} // namespace reports::use
