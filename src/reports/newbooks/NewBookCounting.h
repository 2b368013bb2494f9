#pragma once

// The counting of the new books handed over to the locations: the condition of a run (period
// or handover batches, document type, language, locations), the figures per class of a
// template, and the title lists behind a row of a location or class statistic.

#include "reports/common/ReportConditions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace reports::newbooks {

struct NewBookFigures
{
    qint64 titles = 0;
    qint64 copies = 0;
    double price = 0;
};

// What a run counts. Chosen batches replace the period and the acceptance-batch test: every
// copy of those batches counts, whenever it came in and however it was entered.
struct NewBookConditions
{
    CommonConditions common;  // period, document type, language and (class window) locations
    QStringList batches;      // the chosen handover batch numbers, in list order
};

// The batches each quoted and joined by "," with no blank: 'B1','B''2'.
QString quotedBatchList(const QStringList &batches);

// " AND indi_acct.move_batch IN (...)" for chosen batches, else the period on the accession date
// and " AND indi_acct.chk_batch_no is not null".
QString periodBatchCondition(const Period &period, const QStringList &batches);

// The run's condition over indi_acct and marc, each clause " AND ...", every value quoted:
// document type, language, period or batches, locations.
QString newBookCondition(const NewBookConditions &conditions);

// " select distinct move_batch from transfer_doc" of the handover dates in the period, by
// batch number.
QString batchListSql(const Period &period);

struct LocationRow
{
    QString code; // empty for the copies without a location
    NewBookFigures figures;
};

struct NewBookLocationCount
{
    QList<LocationRow> rows; // by code, the copies without a location last
    NewBookFigures total;    // titles counted once over all locations
};

// The figures of every location of the condition's copies, and of all of them. False after a
// failure, which has been reported.
bool countNewBooksByLocation(const QString &condition, NewBookLocationCount &count);

struct NewBookClassCount
{
    QList<NewBookFigures> classes; // one per class of the template, in its order
    NewBookFigures noCallNo;       // copies without a call number
    NewBookFigures total;          // every copy of the condition, titles counted once
};

// The figures of every class of the sets, of the copies without a call number and of all.
// A copy counts once in each class its call number lies in, however many rows of call_no_lst
// list that call number. False after a failure, which has been reported (a template without
// classes too).
bool countNewBooksByClass(const QString &condition, const TemplateSets &sets, NewBookClassCount &count);

// "call_no_lst rows of this copy's call number meet the class": the class test of a copy.
QString classMembership(const QString &classCondition);

// One row of a title list: a title and the call numbers of its copies under the condition.
struct TitleLine
{
    QString marcRecNo;
    QString callNos;  // the non-empty ones joined by " ," in the order of the statement
    qint64 copies = 0;
    double price = 0;
};

struct TitleList
{
    std::vector<TitleLine> lines;
    NewBookFigures summary; // distinct titles, distinct copies, the price sum
};

class TitleCache;

// The titles of the copies that meet condition (clauses over indi_acct and marc, and over
// call_no_lst through a subquery): one line per title, its call numbers merged in ascending
// order. With `titles`, the same statement adds the titles' headings to it, after those it
// holds. False after a failure, which has been reported; `titles` is then left as it was.
bool listTitles(const QString &condition, TitleList &list, TitleCache *titles = nullptr);

// A long list is read in two steps, so that its first lines show at once: the condition
// narrowed to the first `count` titles of the list, and then to the titles after the last
// of them. The two lists together hold the lines of the whole one, in its order.
QString firstTitles(const QString &condition, int count);
QString titlesAfter(const QString &marcRecNo);
// The lines of `rest` after those of `list`, the summary of both.
void appendTitles(TitleList &list, TitleList &&rest);

// The title, author, publisher and ISBN of the records of a list, found by record number:
// position() keeps the first match, 0 for none. The texts stay in the rows of the statement that
// read them until a cell asks for one.
class TitleCache
{
public:
    enum Field { MarcRecNo, Title, Author, Publisher, Isbn };

    // Holds rows of a list statement: the record number in field 0, the title, author,
    // publisher and ISBN in fields 4 to 7. Gives the number of the part for add().
    int addPart(QueryResult rows);
    // Adds the record of grid row `row` of a part; a number already held keeps its first
    // position.
    void add(int part, int row, const QString &marcRecNo);
    void reserve(int size);
    // The 1-based position of the first record of that number, 0 when there is none.
    int position(const QString &marcRecNo) const;
    int size() const { return int(m_records.size()); }
    QString text(int position, Field field) const;

private:
    struct Record
    {
        int part = 0;
        int row = 0;
    };
    std::vector<std::shared_ptr<const QueryResult>> m_parts;
    std::vector<Record> m_records;
    QHash<QString, int> m_positions;
};

// The row condition of an entry of a drill-down: the code equal, or IS NULL for the entry of
// the copies without one.
QString codeCondition(const QString &column, const QString &code, bool noCode);

// The shortest decimal text of a figure: 1234.5, 12, 0.
QString plainNumber(double value);

} // namespace reports::newbooks
