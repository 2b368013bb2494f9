/*
 * Builds the list in the worker's temporary table: creates it, turns the panel into conditions,
 * stores the numbers of a number file in cont_tmp, fills the table with one insert from a select
 * and has the remaining values completed. The two column arrays drive the create statement, the
 * insert and, through finishedColumns, the output. The numbers must be stored before the fill,
 * whose condition looks them up in cont_tmp, and both run in one transaction.
 */
#include "reports/holdingslists/HoldingsListRun.h"

#include "reports/holdingslists/HoldingsListCompletion.h"

#include "core/LibBaseData.h"
#include "core/LibLog.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "core/LibSession.h"
#include "marc/BMIsbn.h"
#include "marc/BMSearchTerm.h"
#include "platform/db/WorkTables.h"
#include "platform/text/KeyFile.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportRun.h"

#include <QRegularExpression>

#include <optional>

namespace reports::holdingslists {

using namespace Qt::StringLiterals;

namespace {

struct Column
{
    const char16_t *name;
    // Used twice: word for word in the create statement, and parsed by finished() for the kind and
    // size. A new type spelling must therefore suit both.
    const char *type;
};

// The finished list per copy and per title, in the order that printing and the export take.
const Column copyColumns[] = {
    {u"MARC号", "TEXT"},         {u"索书号", "TEXT"},          {u"财产号", "TEXT"},
    {u"条码号", "TEXT"},         {u"题名", "TEXT"},            {u"责任者", "TEXT"},
    {u"出版社", "TEXT"},         {u"出版年", "TEXT"},          {u"标准号", "TEXT"},
    {u"年代", "TEXT"},           {u"卷期", "TEXT"},            {u"价格", "NUMERIC(12,2)"},
    {u"实洋", "NUMERIC(12,2)"},  {u"复本修改工号", "TEXT"},    {u"入藏日期", "TEXT"},
    {u"验收批次", "TEXT"},       {u"编目批次", "TEXT"},        {u"附件", "TEXT"},
    {u"说明", "TEXT"},           {u"排架号", "TEXT"},          {u"订购号", "TEXT"},
    {u"馆藏地", "VARCHAR(100)"}, {u"当前馆藏地", "VARCHAR(100)"}, {u"书刊状态", "VARCHAR(10)"},
    {u"载体类型", "VARCHAR(30)"}, {u"获得方式", "VARCHAR(50)"}, {u"经费", "VARCHAR(50)"},
    {u"文献类型", "VARCHAR(100)"}, {u"MARC状态", "VARCHAR(10)"}, {u"借阅状态", "VARCHAR(10)"},
    {u"发票号码", "VARCHAR(1000)"}, {u"验收日期", "VARCHAR(10)"}, {u"订购批次", "VARCHAR(100)"},
    {u"订购日期", "VARCHAR(10)"},
};

// The order counts: the insert pairs these names by position with the columns of finishedSelect.
const Column titleColumns[] = {
    {u"MARC号", "TEXT"},        {u"索书号", "TEXT"},         {u"复本数", "INTEGER"},
    {u"题名", "TEXT"},          {u"责任者", "TEXT"},         {u"出版社", "TEXT"},
    {u"出版年", "TEXT"},        {u"标准号", "TEXT"},         {u"价格", "NUMERIC(12,2)"},
    {u"实洋", "NUMERIC(12,2)"}, {u"MARC编目工号", "TEXT"},   {u"文献类型", "VARCHAR(100)"},
    {u"MARC状态", "VARCHAR(10)"}, {u"可借复本数", "INTEGER"}, {u"借出复本数", "INTEGER"},
};

// Gives the body of the create statement, such as "MARC号 TEXT, 索书号 TEXT, 复本数 INTEGER" for the
// start of the list per title.
template <std::size_t N>
QString columnList(const Column (&columns)[N])
{
    QStringList list;
    for (const Column &c : columns)
        list << QString::fromUtf16(c.name) + u' ' + QLatin1StringView(c.type);
    return list.join(u", "_s);
}

// Derives the output's view of a column from its SQL type. "VARCHAR(100)" loses its first 8
// characters and the closing bracket, which leaves size 100; TEXT matches no branch and keeps the
// defaults of ListColumn.
template <std::size_t N>
QList<ListColumn> finished(const Column (&columns)[N])
{
    QList<ListColumn> list;
    for (const Column &c : columns) {
        const QString name = QString::fromUtf16(c.name);
        const QLatin1StringView type(c.type);
        ListColumn column{name};
        if (type == "INTEGER"_L1)
            column.kind = ListColumn::Count;
        else if (type.startsWith("NUMERIC"_L1))
            column.kind = ListColumn::Number;
        else if (type.startsWith("VARCHAR("_L1))
            column.size = type.sliced(8).chopped(1).toInt();
        list << column;
    }
    return list;
}


// One statement with a value group per number. The list must not be empty, since "values" with
// nothing behind it is no valid SQL; the callers here pass at least one number.
QString insertNumbers(const QStringList &numbers)
{
    QStringList values;
    values.reserve(numbers.size());
    for (const QString &n : numbers)
        values << u'(' + LIB_Quote(n) + u')';
    return u"insert into cont_tmp(text) values "_s + values.join(u',');
}

} // namespace

QList<ListColumn> finishedColumns(ListMode mode)
{
    return mode == ListMode::PerCopy ? finished(copyColumns) : finished(titleColumns);
}

QString workTableName(const QString &workerNo)
{
    // The worker number becomes part of a table name and stands unquoted in the statements, so it
    // has to match this pattern. W01 gives TMP_ITEM_LST_W01; W-01 or an empty number gives an
    // empty name, on which BuildHoldingsList stops.
    static const QRegularExpression safe(u"^[A-Za-z0-9_]+$"_s);
    return safe.match(workerNo).hasMatch() ? u"TMP_ITEM_LST_"_s + workerNo : QString();
}

QString dropWorkTableStatement(platform::db::Engine engine, const QString &table)
{
    return u"DROP TABLE IF EXISTS "_s + platform::db::sessionSchema(engine) + table;
}

// The drop must stay first: BuildHoldingsList runs the first statement without looking at its
// result and reports failures of the later ones.
QStringList workTableStatements(platform::db::Engine engine, const QString &table, ListMode mode)
{
    const QString columns = mode == ListMode::PerCopy ? columnList(copyColumns) : columnList(titleColumns);
    return {dropWorkTableStatement(engine, table), u"CREATE TEMP TABLE "_s + table + u" ("_s + columns + u')'};
}

QString fillStatement(const QString &table, ListMode mode, const HoldingsListConditions &conditions,
                      const QString &invoiceSource)
{
    QStringList names;
    for (const ListColumn &column : finishedColumns(mode))
        names << column.name;
    return u"insert into "_s + table + u'(' + names.join(u',') + u") "_s +
           finishedSelect(mode, conditions.selection(), invoiceSource);
}

// Passes the numbers on in batches through store, so the whole file is never held in one
// statement. Duplicates are kept as they come.
NumberFile readNumberFile(const QString &path, FileKind kind, const QString &encoding,
                          const std::function<void(const QStringList &)> &store)
{
    using platform::text::FileCodePage;
    NumberFile out;
    // Any setting other than UTF-8, in whatever case, reads the file as GBK.
    const bool utf8 = encoding.compare(u"UTF-8"_s, Qt::CaseInsensitive) == 0;
    platform::text::KeyFileReader file(path, utf8 ? FileCodePage::Utf8 : FileCodePage::Gbk, QString(),
                                       {NumberFileLineChars, NumberFileLines});
    const bool isbn = kind == FileKind::Isbn;
    const bool cleanIsbn = isbn && BM_IdxGrpUsesStopword(u"05"_s);
    QStringList batch;
    // Counts each number and hands over a batch as soon as it holds NumbersPerStatement; the rest
    // waits for the end of the file.
    const auto keep = [&](const QString &number) {
        batch << number;
        ++out.numbers;
        if (batch.size() < NumbersPerStatement)
            return;
        store(batch);
        batch.clear();
    };
    QString raw;
    while (file.next(raw)) {
        // The replacement character marks bytes that could not be decoded. Such a line could match
        // no stored number, so it is counted for the message and left out.
        if (raw.contains(QChar::ReplacementCharacter)) {
            ++out.rejectedLines;
            continue;
        }
        QString line = raw.toUpper().trimmed();
        if (cleanIsbn)
            line = BM_NormalizeIdxTerm(line);
        // Blank lines, and ISBN lines that normalizing leaves empty, are passed over without
        // counting as rejected.
        if (line.isEmpty())
            continue;
        keep(line);
        // An ISBN is stored as given and, where it converts, in its other form with a newly
        // computed check digit, so one line can count as two numbers.
        if (isbn) {
            const QString other = BM_ConvertIsbn(line);
            if (!other.isEmpty())
                keep(other + BM_IsbnCheckDigit(other));
        }
    }
    // Earlier full batches have already gone to store when an error shows up here; the caller then
    // returns without its commit.
    out.error = file.error();
    if (!out.error.isEmpty())
        return out;
    if (!batch.isEmpty())
        store(batch);
    out.readable = true;
    return out;
}

// Returns how many numbers were refused. The usual case is one statement; if it fails, each number
// is tried alone, so three numbers with one refused take four statements and return 1.
int storeNumbers(const QStringList &numbers)
{
    int failed = 0;
    if (LIB_DB_Execute(insertNumbers(numbers)) == 0)
        return failed;
    // One number the server refuses must not cost the others their place.
    for (const QString &n : numbers)
        failed += LIB_DB_Execute(insertNumbers({n})) == 0 ? 0 : 1;
    return failed;
}

bool BuildHoldingsList(const HoldingsListPanel &panel, HoldingsListRun &run,
                       const std::function<void(const QString &)> &status)
{
    // Clears what an earlier run left, so that an early return cannot show old counts or texts.
    run = {};
    // The callback may be empty, and calling an empty std::function throws.
    const auto show = [&status](const QString &text) {
        if (status)
            status(text);
    };
    show(u"正在创建临时表..."_s);
    std::optional<platform::ui::WaitCursor> wait(std::in_place);
    // Ends the wait cursor before the message box opens, and returns false so that a caller can
    // leave in one statement.
    const auto stop = [&wait](const QString &message) {
        wait.reset();
        LIB_MsgBox(message);
        return false;
    };

    run.mode = panel.mode;
    run.tmpTable = workTableName(g_strWorkerNo);
    if (run.tmpTable.isEmpty())
        return stop(u"E工号中有字母、数字和下划线以外的字符，不能建立临时表"_s);
    // The right is checked before any table is touched. A clause of blanks alone counts as none
    // and needs no right.
    if (!panel.extraSql.trimmed().isEmpty() && !LIB_CheckRight(u"7001"_s, true))
        return false;

    const QStringList ddl = workTableStatements(g_oraDatabase->engine(), run.tmpTable, panel.mode);
    LIB_DB_Execute(ddl.first());
    for (qsizetype i = 1; i < ddl.size(); ++i) {
        if (!executeReported(ddl.at(i)))
            return false;
    }

    // The work table already exists here, so a refused condition leaves it behind empty.
    const HoldingsListConditions conditions = holdingsListConditions(panel);
    if (conditions.refused())
        return stop(conditions.refusal);

    // Covers the stored numbers and the fill together; the commit is reached only when both have
    // gone through.
    RunTransaction transaction;
    if (!panel.file.trimmed().isEmpty()) {
        int refused = 0;
        const NumberFile numbers =
            readNumberFile(panel.file.trimmed(), panel.fileKind, platform::settings::getSetting(NumberFileEncoding).toString(),
                           [&refused](const QStringList &part) { refused += storeNumbers(part); });
        if (!numbers.readable)
            return stop(u"E无法读取号码文件 "_s + panel.file.trimmed() + u"："_s + numbers.error);
        // Adds lines to numbers: two undecodable lines and one number refused by the server make
        // 3.
        run.rejectedNumbers = numbers.rejectedLines + refused;
    }
    // Logged ahead of the fill, so the clause is on record even when the statement fails.
    if (!panel.extraSql.trimmed().isEmpty())
        LIB_WriteLogFile(u"BuildHoldingsList"_s, u"附加SQL语句："_s + panel.extraSql);

    show(u"正在查询数据..."_s);
    if (!executeReported(fillStatement(run.tmpTable, panel.mode, conditions, invoiceSource())))
        return false;
    transaction.commit();
    run.condText = conditions.condText;
    run.conditions = conditions;
    // The wait cursor pauses for the message and is set again for the completion that follows.
    if (run.rejectedNumbers > 0) {
        wait.reset();
        LIB_MsgBox(u"I号码文件中有%1个号码未能列入条件"_s.arg(run.rejectedNumbers));
        wait.emplace();
    }

    show(CompletingText);
    // Must precede the lines below, which show run.info and test run.records.
    if (!completeHoldingsList(run, panel.mode))
        return false;
    wait.reset();
    show(run.info);
    // A list without records is still a successful run: the message is shown and the result stays
    // true, so callers have to look at run.records themselves.
    if (run.records == 0)
        LIB_MsgBox(u'I' + NoDataText);
    return true;
}

} // namespace reports::holdingslists
