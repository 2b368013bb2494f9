/*
 * Counts valid readers, loans and renewals per group of readers through SQL statements that share
 * one grouping list. lendGroupingList builds that list from the ticked attributes, and
 * countReaderLending places it behind the figures of each statement, so a group ends in the same
 * values in all the results. Those values, joined by groupKey, are the hash keys that match loans
 * and renewals to the groups of valid readers. The valid readers are read first, and an empty
 * result there ends the count early.
 */
#include "reports/readers/ReaderLendCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ReportRun.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace reports::readers {

namespace {

// Every fragment starts with a comma, so the list grows by plain appending; a number outside the
// enumeration gives an empty string.
QString attributeFragment(int attribute, const LendCountConditions &c)
{
    switch (attribute) {
    case ReaderType: return u",reader.redr_type_code"_s;
    case Unit: return u",trim(reader.dept)"_s;
    case Grade: return u",trim(reader.code01)"_s;
    case Department: return u",reader.R_DEP_ID"_s;
    case Sex: return u",reader.sex"_s;
    case Occupation: return u",reader.occupation"_s;
    case CertSegment:
        // substr takes a start and a length, and both ends belong to the segment: 3 to 7 gives
        // substr(reader.cert_id,3,5).
        return u",substr(reader.cert_id,"_s + QString::number(c.segmentStart) + u','
               + QString::number(c.segmentEnd - c.segmentStart + 1) + u')';
    case RegistrationYear: return u",substr(reader.redr_reg_day,1,4)"_s;
    }
    return {};
}

// The group values of a record, fields first to first + count - 1, joined as the key of the group.
QString groupKey(const QueryResult &rows, int record, int first, int count)
{
    QStringList values;
    for (int f = first; f < first + count; ++f)
        values << rows.text(f, record + 1);
    // The separator keeps neighbouring values apart: without it "1","23" and "12","3" would give
    // the same key.
    return values.join(QChar(0x1f));
}

} // namespace

QString lendGroupingList(const LendCountConditions &conditions)
{
    QString list;
    for (int a = 0; a < kLendAttributes; ++a) {
        if (conditions.groups[size_t(a)])
            list += attributeFragment(a, conditions);
    }
    // Drops the leading comma. With nothing ticked the list is empty and GROUP BY would have no
    // fields, so the caller of countReaderLending must ensure at least one attribute.
    return list.mid(1);
}

LendCountOutcome countReaderLending(const LendCountConditions &c, LendCount &count)
{
    const QString g = lendGroupingList(c);
    const int k = int(std::count(c.groups.cbegin(), c.groups.cend(), true));
    QString loanCondition = locationCondition(u"lend_hist.location_f"_s, c.location);
    QString logCondition = locationCondition(u"indi_acct.dis_location"_s, c.location);
    // An overlap test: for 2024-01-01 to 2024-12-31, a reader registered in 2023 and deleted on
    // 2024-03-01 counts as valid, one deleted on 2023-12-31 does not.
    const QString readerCondition = c.validInRange ? u" AND  reader.redr_reg_day<="_s + LIB_Quote(c.validTo)
                                                         + u" AND  (reader.redr_del_day>="_s + LIB_Quote(c.validFrom)
                                                         + u" OR   reader.redr_del_day is null)"_s
                                                   : QString();
    // the loans' period as a range of the loan date; every time of the end day belongs to it
    loanCondition += periodRange(u"lend_hist.lend_date"_s, c.period);
    switch (c.period.kind) {
    case PeriodKind::Year:
        logCondition += u" AND log_detl.log_date like "_s + LIB_Quote(QString(c.period.year + u'%'));
        break;
    case PeriodKind::Month:
        logCondition += u" AND log_detl.log_date like "_s
            + LIB_Quote(QString(c.period.year + u'-' + c.period.month + u'%'));
        break;
    case PeriodKind::Span:
        logCondition += u" AND log_detl.log_date>= "_s + LIB_Quote(c.period.from.toString(u"yyyy-MM-dd"_s))
            + u" AND log_detl.log_date <= "_s + LIB_Quote(c.period.to.toString(u"yyyy-MM-dd"_s));
        break;
    }
    if (c.lendMode == LendMode::Normal)
        loanCondition += u" AND lend_hist.copy_flag = '0' "_s;
    if (c.lendMode == LendMode::Copy) {
        loanCondition += u" AND lend_hist.copy_flag = '1' "_s;
        // This false condition empties the renewal statement, so renewals stay 0 in copy mode.
        logCondition += u" AND 1=2 "_s;
    }
    // Starts with AND because it extends existing conditions: the ON clause of the loan statement,
    // where an inner join filters as WHERE would, and the WHERE clause of the renewals.
    const QString validOnly = !c.loansOfValidOnly ? QString()
                              : c.validInRange    ? readerCondition
                                                  : u" AND reader.redr_flag="_s + LIB_Quote(u"1"_s);
    const QString grouped = u" GROUP BY "_s + g + u" ORDER BY "_s + g;

    QueryResult valid;
    if (!selectReported(u" SELECT COUNT(cert_id),"_s + g + u" FROM reader "_s
                    // the reader condition without its leading " AND"
                    + (c.validInRange ? u" WHERE "_s + readerCondition.mid(4)
                                      : u" WHERE redr_flag="_s + LIB_Quote(u"1"_s))
                    + grouped,
                valid))
        return LendCountOutcome::Failed;
    if (valid.recordCount() == 0)
        return LendCountOutcome::NoReaders;
    QueryResult loans;
    // The loans counted per reader, with their distinct days, before each reader meets its
    // group: a group's borrowers are its readers with a loan.
    if (!selectReported(u" SELECT COUNT(*),SUM(x.n),SUM(x.d),"_s + g
                    + u" FROM (SELECT lend_hist.cert_id_f AS cert,COUNT(*) AS n,"
                      u"COUNT(distinct substr(lend_hist.lend_date,1,10)) AS d"
                      u" FROM lend_hist WHERE lend_hist.cert_id_f is not null"_s
                    + loanCondition + u" GROUP BY lend_hist.cert_id_f) x JOIN reader ON reader.cert_id=x.cert"_s
                    + validOnly + grouped,
                loans))
        return LendCountOutcome::Failed;
    // The location condition on the log names indi_acct.dis_location, so that table is joined when
    // a location was chosen.
    const bool oneOrSeveral = c.location.kind != LocationChoice::All;
    QueryResult renewals;
    if (!selectReported(u" SELECT COUNT(log_detl.cert_id),"_s + g + u" FROM log_detl,reader"_s
                    + (oneOrSeveral ? u",indi_acct "_s : QString())
                    + u" WHERE    reader.cert_id=log_detl.cert_id and log_detl.log_type='41003' "_s
                    + (oneOrSeveral ? u" and indi_acct.prop_no=log_detl.prop_no "_s : QString()) + validOnly
                    + logCondition + grouped,
                renewals))
        return LendCountOutcome::Failed;

    QHash<QString, int> loanRow, renewalRow;
    // Walking from the last record to the first lets the earliest record win if two records give
    // the same key, since insert replaces.
    for (int r = renewals.recordCount(); r >= 1; --r)
        renewalRow.insert(groupKey(renewals, r, 1, k), r);
    for (int r = loans.recordCount(); r >= 1; --r)
        loanRow.insert(groupKey(loans, r, 3, k), r);
    // Cleared after the last statement has succeeded, so Failed and NoReaders leave the caller's
    // count as it was.
    count = {};
    for (int r = 1; r <= valid.recordCount(); ++r) {
        LendGroup group;
        for (int f = 1; f <= k; ++f)
            group.values << valid.text(f, r + 1);
        group.validReaders = valid.number(0, r + 1);
        const QString key = groupKey(valid, r, 1, k);
        // Records are numbered from 1, so the 0 that the hash returns for a missing key means no
        // loans, and the group's figures stay 0.
        if (const int l = loanRow.value(key); l > 0) {
            group.borrowers = loans.number(0, l + 1);
            group.loans = loans.number(1, l + 1);
            group.readerDays = loans.number(2, l + 1);
        }
        if (const int n = renewalRow.value(key); n > 0)
            group.renewals = renewals.number(0, n + 1);
        count.total.validReaders += group.validReaders;
        count.total.borrowers += group.borrowers;
        count.total.loans += group.loans;
        count.total.renewals += group.renewals;
        count.total.readerDays += group.readerDays;
        count.groups.push_back(std::move(group));
    }
    return LendCountOutcome::Counted;
}

} // namespace reports::readers
