#pragma once

// What the holdings-list window holds at the moment of a run: every condition as the
// panel shows it, with the codes of the chosen code-table entries already looked up.

#include <QDate>
#include <QString>

namespace reports::holdingslists {

enum class ListMode { PerCopy, PerTitle };

// A code box: everything, one entry of its code table, or the picked entries.
struct CodeChoice
{
    enum Kind { All, One, Many };
    Kind kind = All;
    QString codes; // One: the code as stored; Many: the picked codes, quoted and joined by ","
    QString names; // One: the entry's text; Many: the picked names joined by ","

    static CodeChoice one(const QString &code, const QString &name) { return {One, code, name}; }
    static CodeChoice many(const QString &quotedCodes, const QString &names) { return {Many, quotedCodes, names}; }
};

struct DateRange
{
    bool on = false;
    QDate from;
    QDate to;
};

enum class MarcType { Any, Cn, Us };
enum class BookState { Any, InLibrary, One };
enum class IndexKind { Title, Author, Subject, Series, StandardNo, ClassNo, Publisher, PubYear, CallNo };
enum class MatchKind { Prefix, Anywhere, Exact };
enum class RangeKind { MarcNo, PropNo, BarCode };
enum class BatchKind { Workspace, Acceptance, Cataloguing, OrderCatalogue };
enum class FileKind { MarcNo, PropNo, BarCode, Isbn };

struct HoldingsListPanel
{
    ListMode mode = ListMode::PerCopy;
    MarcType marcType = MarcType::Any;
    QString clsId, clsName; // empty: every scheme

    CodeChoice location, curLoca, docType, language, carrier, getMode, indiWorker, cataWorker;

    int useFlagOp = 0; // 0 ">=", 1 "=", 2 "<="
    int useFlag = 0;   // 0 订购, 1 待编, 2 已编, 3 审校

    QString yearBgn, yearEnd;
    BookState bookState = BookState::Any;
    QString bookStateCode, bookStateName; // BookState::One

    QString shelf, year, vol, attachment, remark;
    DateRange inDate, cataDate, checkDate;

    IndexKind index = IndexKind::Title;
    MatchKind match = MatchKind::Prefix;
    QString indexValue;

    RangeKind range = RangeKind::MarcNo;
    QString rangeBegin, rangeEnd;

    BatchKind batchKind = BatchKind::Workspace;
    QString batch;

    FileKind fileKind = FileKind::MarcNo;
    QString file;

    QString publCode, publName; // empty: every vendor
    QString invoNo, invoCode;
    QString extraSql;
};

} // namespace reports::holdingslists
