/*
 * Moves the rows of a finished list out of the work table, either into the global print arrays or
 * into an Access file. Both paths take their columns from finishedColumns, whose order must match
 * what select * returns. Printing loads the whole result at once; exporting first measures the
 * texts to settle the field types, then streams the rows in pages ordered by one key column. The
 * work table is dropped only after the rows are out, so a failed attempt leaves it in place for
 * another.
 */
#include "reports/holdingslists/HoldingsListOutput.h"

#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/QueryResult.h"
#include "platform/db/Database.h"
#include "platform/ui/WaitCursor.h"
#include "print/PrintTable.h"
#include "print/basExportAccess.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace reports::holdingslists {

using namespace Qt::StringLiterals;
using platform::access::JetField;

namespace {

// Rows read from the work table at a time while they are exported.
constexpr int ExportPageRows = 2000;

// The list's order and the key of its pages: each copy once per copy, each record per title.
QString keyColumn(ListMode mode)
{
    // The paging in writeAccessFile goes on after the last key of a page, so no two rows may share
    // a value in this column: equal keys on both sides of a page end would lose rows.
    return mode == ListMode::PerCopy ? u"财产号"_s : u"MARC号"_s;
}

void dropWorkTable(const QString &table)
{
    // The result is not looked at: the rows are out by now, and the next run drops a table of this
    // name before it creates its own.
    LIB_DB_Execute(dropWorkTableStatement(g_oraDatabase->engine(), table));
}

// Bytes a row takes on its page besides its texts: counts, offsets, null mask, numbers and
// the references of memo values, with the long values' own row offsets.
qint64 rowOverhead(const std::vector<JetField> &fields)
{
    // The null mask takes one bit per field, rounded up to bytes: the 34 fields per copy need (34
    // + 7) / 8 = 5, the 15 per title need 2.
    qint64 bytes = 2 + 2 + 2 + 2 + qint64(fields.size() + 7) / 8;
    for (const JetField &field : fields) {
        // A text counts 2 bytes here for its offset, a memo 14 more. A list per copy with 发票号码 as
        // its sole memo comes to 13 + 2 * 8 + 32 * 2 + 14 = 107 bytes.
        bytes += field.kind == JetField::Double ? 8 : field.kind == JetField::Long ? 4 : 2;
        if (field.kind == JetField::Memo)
            bytes += 12 + 2;
    }
    return bytes;
}

} // namespace

QString reportKey(ListMode mode)
{
    return mode == ListMode::PerCopy ? u"馆藏清单(按册统计)"_s : u"馆藏清单(按种统计)"_s;
}

QString exportTableName()
{
    return u"馆藏清单"_s + QDate::currentDate().toString(u"yyyyMMdd"_s);
}

bool PrintHoldingsList(const HoldingsListRun &run, const StatusLine &status)
{
    status(run.info + u" 正在输出数据到打印界面..."_s);
    // Held in an optional so that the wait cursor can end before the preview opens, while the
    // early return still ends it too.
    std::optional<platform::ui::WaitCursor> wait(std::in_place);
    QueryResult rows;
    if (!selectReported(u"select * from "_s + run.tmpTable + u" order by "_s + keyColumn(run.mode), rows))
        return false;
    const QList<ListColumn> columns = finishedColumns(run.mode);
    const int cols = int(columns.size());
    const int records = rows.recordCount();
    g_lPrintRows = records;
    g_lPrintCols = cols;
    g_vPrintData.resize(cols, records);
    for (int c = 1; c <= cols; ++c)
        g_vPrintData(c, 0) = columns.at(c - 1).name;
    for (int r = 1; r <= records; ++r) {
        for (int c = 1; c <= cols; ++c) {
            // Result columns count from 0 and record r stands in result row r + 1; the print table
            // counts both from 1 and keeps index 0 for the headings and the MARC号.
            QString text = rows.text(c - 1, r + 1);
            // As the result layout gives them: an empty number reads 0.
            if (text.isEmpty() && columns.at(c - 1).kind != ListColumn::Text)
                text = u"0"_s;
            while (text.endsWith(u' '))
                text.chop(1);
            g_vPrintData(c, r) = text;
        }
        // MARC号 is the first column in both modes, so index 0 fits either list.
        g_vPrintData(0, r) = rows.text(0, r + 1);
    }
    // The print arrays hold the texts by now, so the preview does not need the table.
    dropWorkTable(run.tmpTable);

    GridPrint print;
    print.app = reportKey(run.mode);
    print.simplePrint = 0;
    print.headings = {print.app, run.condText.trimmed(), run.info, tableDateLine(), tableWorkerLine(), {}, {}};
    wait.reset();
    showPrintTable(print);
    status(run.info);
    return true;
}

// One query measures the texts, each column then gets its type, the widest texts turn into memos
// until a row fits, and the page estimate decides last. A list without rows still gets its fields,
// so an empty result means failure.
std::vector<JetField> exportFields(const HoldingsListRun &run, QString *error, qint64 maxPages)
{
    const QList<ListColumn> columns = finishedColumns(run.mode);
    QStringList measures{u"count(*)"_s};
    for (const ListColumn &c : columns) {
        if (c.kind == ListColumn::Text)
            measures << u"max(length("_s + c.name + u")),sum(length("_s + c.name + u"))"_s;
    }
    const auto set = g_oraDatabase->createDynaset(u"select "_s + measures.join(u',') + u" from "_s + run.tmpTable);
    if (!set || set->isEof()) {
        *error = g_oraDatabase->lastServerErrText();
        return {};
    }
    const qint64 rows = set->value(0).toLongLong();
    std::vector<JetField> fields;
    std::vector<int> longest;
    qint64 textChars = 0;
    qint64 memoChars = 0;
    // Value 0 is the row count. Each text column adds two values, its longest and its total
    // length, so this index moves by two for a text and stays for a number.
    int at = 1;
    for (const ListColumn &c : columns) {
        JetField field{c.name};
        int max = 0;
        if (c.kind == ListColumn::Count) {
            field.kind = JetField::Long;
        } else if (c.kind == ListColumn::Number) {
            field.kind = JetField::Double;
        } else {
            max = set->value(at).toInt();
            const qint64 chars = set->value(at + 1).toLongLong();
            at += 2;
            // A declared size decides by itself: VARCHAR(1000) becomes a memo even when its values
            // are short. A TEXT column has size 0 and goes by its longest value.
            const bool memo = c.size > platform::access::JetTextSize ||
                              (c.size == 0 && max > platform::access::JetTextSize);
            field.kind = memo ? JetField::Memo : JetField::Text;
            field.size = c.size > 0 && !memo ? c.size : platform::access::JetTextSize;
            (memo ? memoChars : textChars) += chars;
        }
        fields.push_back(field);
        // Numbers and memos enter as 0, so the loop below cannot pick them as the widest.
        longest.push_back(field.kind == JetField::Text ? max : 0);
    }
    // The longest texts leave the row until the longest of all could stand together in one.
    while (true) {
        // Worked out anew in each turn, because a text turned memo adds 14 bytes. If its longest
        // value has 200 characters, the move frees 400 bytes and the row shrinks by 386.
        qint64 bytes = rowOverhead(fields);
        std::size_t widest = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            bytes += 2 * qint64(longest[i]);
            if (longest[i] > longest[widest])
                widest = i;
        }
        // Each further turn sets one length to 0, so the loop ends at the latest when no text is
        // left to move.
        if (bytes <= platform::access::JetMaxRowBytes || longest[widest] == 0)
            break;
        fields[widest].kind = JetField::Memo;
        longest[widest] = 0;
    }
    // Columns that the loop turned into memos still have their characters in textChars; the sum is
    // unaffected, as both kinds count two bytes a character.
    const qint64 bytes = rows * rowOverhead(fields) + 2 * (textChars + memoChars);
    // Whole-number arithmetic from left to right: a quotient of 1000 pages becomes 1100 with the
    // tenth added, then 1116. A list without rows counts 16.
    const qint64 pages = bytes / (platform::access::JetPageSize - 14) * 11 / 10 + 16;
    if (pages > maxPages) {
        *error = u"清单共%1行，超出了Access文件的容量（2GB），不能导出成Access文件。"_s.arg(rows);
        return {};
    }
    return fields;
}

bool writeAccessFile(const HoldingsListRun &run, const QString &path, QString *error, qint64 maxPages)
{
    // Comes first, so that a list too large for the format is turned down before any file is
    // opened.
    const std::vector<JetField> fields = exportFields(run, error, maxPages);
    if (fields.empty())
        return false;
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable()) {
        *error = u"文件“%1”是只读的，不能覆盖。"_s.arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target on commit; a return before that
    // discards the new data and keeps the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = u"无法写入文件“%1”：%2"_s.arg(path, file.errorString());
        return false;
    }
    platform::access::JetStream stream;
    if (!stream.begin(file, exportTableName(), fields, maxPages)) {
        *error = stream.errorText();
        return false;
    }
    // The pages are read from one key on: the export indexes the key for them. A print, of at
    // most PrintRowLimit rows, sorts them without.
    const QString key = keyColumn(run.mode);
    // A failed export leaves the table and its index behind, so "if not exists" lets the next
    // attempt pass.
    if (LIB_DB_Execute(u"create index if not exists idx_"_s + run.tmpTable + u"_key on "_s + run.tmpTable + u'(' +
                       key + u')') != 0) {
        *error = g_oraDatabase->lastServerErrText();
        return false;
    }
    const QList<ListColumn> columns = finishedColumns(run.mode);
    // The key's place in a row of select *: 2 for 财产号 per copy, 0 for MARC号 per title.
    const int keyField = int(std::find_if(columns.begin(), columns.end(), [&key](const ListColumn &c) {
                                 return c.name == key;
                             }) - columns.begin());
    const QString select = u"select * from "_s + run.tmpTable;
    const QString page = u" order by "_s + key + u" limit "_s + QString::number(ExportPageRows);
    QString last;
    for (bool first = true;; first = false) {
        // Each page starts behind the last key of the one before, so the server need not count
        // through the rows already read.
        const QString where = first ? QString() : u" where "_s + key + u'>' + LIB_Quote(last);
        const auto set = g_oraDatabase->createDynaset(select + where + page);
        if (!set) {
            *error = g_oraDatabase->lastServerErrText();
            return false;
        }
        for (set->moveFirst(); !set->isEof(); set->moveNext()) {
            QList<QVariant> row;
            for (int f = 0; f < set->fieldCount(); ++f) {
                const QVariant value = set->value(f);
                // An empty text is no value, as on the library's server.
                row << (value.typeId() == QMetaType::QString && value.toString().isEmpty() ? QVariant() : value);
            }
            if (!stream.append(row)) {
                *error = stream.errorText();
                return false;
            }
        }
        // A short page is the last. When the rows divide evenly, one empty page ends the loop:
        // 4000 rows are read as 2000, 2000 and 0.
        if (set->recordCount() < ExportPageRows)
            break;
        last = set->at(keyField, set->recordCount() - 1).toString();
    }
    // The stream must be finished before the commit, and a failed finish skips the commit. An
    // empty stream error therefore points to the file as the cause.
    if (!stream.finish() || !file.commit()) {
        *error = stream.errorText().isEmpty() ? file.errorString() : stream.errorText();
        return false;
    }
    return true;
}

bool ExportHoldingsList(const HoldingsListRun &run, QWidget *owner, const StatusLine &status)
{
    const QString file = AskExportFile(owner, u"保存到Access文件"_s, QString(), u"Microsoft Access文件(*.mdb)|*.mdb"_s,
                                       u"mdb"_s)
                             .trimmed();
    if (file.isEmpty())
        return false;
    // Answer 2 keeps the existing file and ends the export before the status line changes.
    if (QFileInfo::exists(file) && LIB_MsgBox(u"S文件已存在，是否覆盖"_s) == 2)
        return false;
    status(run.info + u" 正在导出数据到Access文件..."_s);
    QString error;
    bool written = false;
    {
        // The block ends the wait cursor before a message is shown.
        platform::ui::WaitCursor wait;
        written = writeAccessFile(run, file, &error);
    }
    if (!written) {
        status(u"发生错误,导出未完成"_s);
        ShowExportError(u"导出未完成：%1"_s.arg(error));
        return false;
    }
    dropWorkTable(run.tmpTable);
    status(run.info);
    LIB_MsgBox(u"I导出完成"_s);
    return true;
}

} // namespace reports::holdingslists
