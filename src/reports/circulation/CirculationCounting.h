#pragma once

// The counting of the circulation statistics per class of a classification template:
// conditions in, rows out, no widgets. Each function counts with the template of its
// conditions; a failure has been reported (through LIB_ShowError or the counting package's
// own report) when it returns -1, and the result is then left as it was.

#include "reports/common/ReportConditions.h"

#include <QHash>
#include <QList>

namespace reports::circulation {

// The ranked titles of every class as the ranking windows hold them: twelve fields,
// marc_rec_no, m_title, m_author, m_publisher, m_pub_year, m_isbn, call_no, itemcount,
// lendcount, lendrate, sub_stat_code, row_num, ordered by class code, then rank.
using Ranking = QueryResult;

// The book lending ranking.
struct LendingConditions
{
    CommonConditions common;
    bool byRatio = false;   // "借阅比率": loans per copy; else "借阅次数"
    int lendMode = 0;       // 0 all, 1 ordinary loans (copy_flag '0'), 2 loans for copying ('1')
    bool renewals = false;  // the renewals of the business log count as loans
    QString readerType;     // redr_type_code, empty: any
    QString department;     // r_dep_id, empty: any
    QString grade;          // code01, empty or "[全部]": any
};
int countLendingRanking(const LendingConditions &conditions, Ranking &ranking);

// The reservation (kind 0) or entrust (kind 1) ranking: requests per title.
int countRequestRanking(int kind, const CommonConditions &conditions, Ranking &ranking);

// The reading-room ranking: uses per title.
int countReadingRanking(const CommonConditions &conditions, bool byRatio, Ranking &ranking);

// The reservation or entrust statistics of one class, or of all requests (the total).
struct RequestCounts
{
    double requests = 0;
    double arrivals = 0;
    double lent = 0;
};
struct RequestStatistics
{
    QList<RequestCounts> classes; // in the template's order
    RequestCounts total;          // every request of the conditions, in a class or not
};
int countRequestStatistics(int kind, const CommonConditions &conditions, RequestStatistics &statistics);

// The lending rate per class.
struct LendRateConditions
{
    CommonConditions common;  // location, document type, language, template
    QDate inFrom, inTo;       // accession period
    QDate lendFrom, lendTo;   // lending period
    bool zeroLoans = false;   // "统计借阅率为零的书刊"
    QString oper = QStringLiteral(">"); // ">", "<", "=", ">=", "<=", or "区间"
    double value = 0;         // the ratio, or the lower bound of the interval
    double value2 = 0;        // the upper bound of the interval
};
struct LendRateResult
{
    // marc_rec_no, m_title, m_author, m_publisher, m_pub_year, m_isbn, call_no, itemcount,
    // lendcount, lendrate, sub_stat_code, row_num, the copies of the period; by class code,
    // then ratio, highest first.
    QueryResult rows;
    // The lendable copies of each title accessioned within the period (at the location).
    QHash<QString, double> periodCopies;
    std::optional<double> periodCopiesOf(const QString &marcRecNo, const QString &callNo) const;
};
// The corrective update of item.in_date from the copy account runs first, committed by itself.
int countLendRate(const LendRateConditions &conditions, LendRateResult &result);
// The same counting over the in-dates as they stand.
int countLendRateAsDated(const LendRateConditions &conditions, LendRateResult &result);

} // namespace reports::circulation
