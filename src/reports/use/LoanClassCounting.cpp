#include "reports/use/LoanClassCounting.h"

#include "core/LibQuery.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ClassTotals.h"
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

// The grouped rows of a run copied into the work table.
const QString kGroups = u" SELECT * FROM tj_tmp_group"_s;

// The loans of each value key (a month or day "01" ..., or a reader column's value, "" being
// null), then of every value. A CASE rather than decode, which PostgreSQL may not run on
// several workers.
QStringList valueSums(const QStringList &keys)
{
    QStringList sums;
    for (const QString &key : keys) {
        const QString test = key.isEmpty() ? u"g.value IS NULL"_s : u"g.value = "_s + LIB_Quote(key);
        sums << u"sum(CASE WHEN "_s + test + u" THEN g.n ELSE 0 END)"_s;
    }
    return sums << u"sum(g.n)"_s;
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
// column of kinds 3 to 7), in the columns of tj_tmp_group.
QString groupSelection(const LoanClassConditions &c, const QString &common)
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
    return u" SELECT lend_hist.cls_id AS cls_id, "_s + prefix + u" AS call_no"_s
        + (value.isEmpty() ? QString() : u", "_s + value + u" AS value"_s) + u", count(*) AS n"_s + from + common
        + u" GROUP BY "_s + keys;
}

QList<qint64> numbersOf(const QList<double> &figures)
{
    QList<qint64> numbers;
    for (double n : figures)
        numbers << qint64(n);
    return numbers;
}

// The collection and every class for the sums of one statement over the groups, a figure per
// sum.
int countStatement(const QString &groups, const QStringList &sums, const TemplateSets &sets,
                   QList<QList<qint64>> &classes, QList<qint64> &total)
{
    ClassSums counted;
    if (!sumByClass(groups, sums, sets, counted))
        return -1;
    total = numbersOf(counted.total);
    classes.clear();
    for (const QList<double> &figures : std::as_const(counted.classes))
        classes << numbersOf(figures);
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
    QStringList values = keys;
    if (byDateColumn(c.kind)) {
        values.clear();
        const int days = c.period.kind == PeriodKind::Year ? 12 : c.period.kind == PeriodKind::Month ? monthDays(c.period) : 0;
        for (int k = 1; k <= days; ++k)
            values << twoDigits(k);
    }
    const QString groups = groupSelection(c, common);
    // One statement reads the groups of the period where its value columns fit, so that the
    // period costs one pass and one round trip; more values take the groups copied once into
    // tj_tmp_group, a batch of values per statement, each ending with the count of every loan,
    // which the first batch hands over as the subtotal.
    const int n = int(values.size());
    const bool copied = n > kBatch;
    RunTransaction transaction;
    if (copied && !executeReported(u"INSERT INTO tj_tmp_group (cls_id, call_no, value, n)"_s + groups))
        return -1;
    LoanClassCounts counted;
    counted.total = QList<qint64>(n + 1);
    counted.classes = QList<QList<qint64>>(c.templateSets.classCount(), QList<qint64>(n + 1));
    for (int first = 0; first == 0 || first < n; first += kBatch) {
        const QStringList batch = values.mid(first, kBatch);
        const int size = int(batch.size());
        QList<QList<qint64>> classes;
        QList<qint64> total;
        if (countStatement(copied ? kGroups : groups, valueSums(batch), c.templateSets, classes, total) < 0)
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
