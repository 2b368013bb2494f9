/*
 * Builds and runs the SQL for two rankings and for the detail list behind each. The four queries
 * start from periodRows, which writes one column list and condition twice, for suggest and for
 * recm_doc, and joins the halves. The functions share no state: each takes its period as an
 * argument, fills the caller's rows and returns whether the select succeeded.
 */
#include "reports/suggestions/SuggestionRanking.h"

#include "core/LibError.h"
#include "core/LibOraParams.h"
#include "core/LibQuery.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::suggestions {

namespace {

// The suggestion and recommendation rows of the period, with the columns given for each
// (the date column of the row is written as {date}), each row once.
QString periodRows(const Period &period, const QString &columns, const QString &extra = QString())
{
    // The caller's text is a pattern: "{t}.cert_id, {date} sug_date" becomes "suggest.cert_id,
    // suggest.sug_date sug_date" in one half and "recm_doc.cert_id, recm_doc.recm_date sug_date"
    // in the other. Both halves therefore keep the same number and order of columns, as a union
    // requires.
    QString suggestCols = columns;
    QString recmCols = columns;
    suggestCols.replace(u"{t}"_s, u"suggest"_s).replace(u"{date}"_s, u"suggest.sug_date"_s);
    recmCols.replace(u"{t}"_s, u"recm_doc"_s).replace(u"{date}"_s, u"recm_doc.recm_date"_s);
    // Just {t} is replaced in the extra text; a {date} written there would reach the database as
    // it stands.
    QString suggestExtra = extra;
    QString recmExtra = extra;
    suggestExtra.replace(u"{t}"_s, u"suggest"_s);
    recmExtra.replace(u"{t}"_s, u"recm_doc"_s);
    // The condition 1 = 1 lets what follows start with AND. The extra text comes last in each
    // half, so it can also be a GROUP BY. UNION ALL keeps equal rows, which a plain UNION would
    // merge and so lower the counts.
    return u"SELECT "_s + suggestCols + u" FROM suggest WHERE 1 = 1"_s + periodRange(u"suggest.sug_date"_s, period)
        + suggestExtra + u" UNION ALL SELECT "_s + recmCols + u" FROM recm_doc WHERE 1 = 1"_s
        + periodRange(u"recm_doc.recm_date"_s, period) + recmExtra;
}

// The split in rankSuggestedTitles relies on the exact separator, a comma and one space. The same
// list serves as its GROUP BY and as the order of ties.
const QString kTitleColumns = u"m_title, m_author, m_publisher, m_pub_year, m_isbn, asord_no"_s;

} // namespace

bool rankSuggestingReaders(const ReaderSuggestionConditions &c, QueryResult &rows)
{
    // Each source counted per certificate first: far fewer rows reach the union.
    const QString counted = u"SELECT s.cert_id, SUM(s.n) sug_count FROM ("_s
        + periodRows(c.period, u"{t}.cert_id, COUNT(*) n"_s, u" GROUP BY {t}.cert_id"_s) + u") s GROUP BY s.cert_id"_s;
    const QString ranked = u"SELECT reader.name, reader.cert_id, reader.redr_type_code, reader.dept, reader.code01,"
                           u" g.sug_count, RANK() OVER (ORDER BY g.sug_count DESC) rnk, reader.code08 FROM ("_s
        + counted + u") g, reader WHERE reader.cert_id = g.cert_id"_s + rankings::readerConditions(c.readers);
    // The rank is tested one level further out because a window function cannot stand in the WHERE
    // of its own select. With counts 9, 7, 7, 5 the ranks are 1, 2, 2, 4, so a top count of 2
    // returns three readers.
    return selectReported(u"SELECT t.name, t.cert_id, t.redr_type_code, t.dept, t.code01, t.sug_count, t.rnk, t.code08"
                          u" FROM ("_s
                              + ranked + u") t WHERE t.rnk <= "_s + QString::number(c.topCount)
                              + u" ORDER BY t.rnk, t.cert_id"_s,
                          rows);
}

bool readerSuggestions(const Period &period, const QString &certId, QueryResult &rows)
{
    static const QString name = u"SUG_CERT_ID"_s;
    // One bound value serves both halves of the union, since each contains the same placeholder.
    if (LIB_ORA_BindParam(name, certId, platform::db::ParamInput) < 0) {
        LIB_ShowError();
        return false;
    }
    const bool done = selectReported(
        periodRows(period, u"{t}.cert_id, {date} sug_date, {t}.asord_no, {t}.m_title, {t}.m_author, {t}.m_publisher,"
                           u" {t}.m_pub_year, {t}.m_isbn"_s,
                   u" AND {t}.cert_id = :"_s + name)
            + u" ORDER BY 2"_s,
        rows);
    // The parameter is removed whether or not the select succeeded, so it does not outlast the
    // call; the result is held in done until then.
    LIB_ORA_ParamRemove(name);
    return done;
}

bool rankSuggestedTitles(const Period &period, qint32 topCount, QueryResult &rows)
{
    // NULL and '' are one value of a title, as they are on the system's first engine.
    QStringList same;
    // Without this, GROUP BY would put a NULL author and an empty one into two groups and split
    // the count. Each expression keeps its column's name, so the outer select can go on using
    // kTitleColumns.
    for (const QString &column : kTitleColumns.split(u", "_s))
        same << u"COALESCE("_s + column + u", '') "_s + column;
    const QString grouped = u"SELECT "_s + same.join(u", "_s) + u" FROM ("_s
        + periodRows(period, u"{t}.m_title, {t}.m_author, {t}.m_publisher, {t}.m_pub_year, {t}.m_isbn, {t}.asord_no"_s)
        + u") s"_s;
    // Column 7 is the rank. LIMIT cuts by rows and not by rank: with counts 5, 3, 3 and a top
    // count of 2, one of the two titles ranked 2 is left out.
    return selectReported(u"SELECT m_title, m_author, m_publisher, m_pub_year, m_isbn, COUNT(*) sugcount,"
                          u" RANK() OVER (ORDER BY COUNT(*) DESC) rnk, asord_no FROM ("_s
                              + grouped + u") g GROUP BY "_s + kTitleColumns + u" ORDER BY 7, "_s + kTitleColumns
                              + u" LIMIT "_s + QString::number(topCount),
                          rows);
}

bool titleSuggesters(const Period &period, const QString &asordNo, QueryResult &rows)
{
    // The rows are not grouped, so a reader who suggested the title twice in the period is listed
    // twice.
    return selectReported(u"SELECT s.cert_id, reader.name, reader.redr_type_code, reader.dept, reader.r_dep_id,"
                          u" reader.code01, s.sug_date FROM ("_s
                              + periodRows(period, u"{t}.cert_id, {date} sug_date"_s,
                                           u" AND {t}.asord_no = "_s + LIB_Quote(asordNo))
                              + u") s, reader WHERE reader.cert_id = s.cert_id ORDER BY s.sug_date, s.cert_id"_s,
                          rows);
}

} // namespace reports::suggestions
