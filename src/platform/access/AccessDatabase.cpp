/*
 * Keeps an export database as a JetContent in memory between open() and close(). Creating tables
 * and inserting rows change only that content and set m_changed; close() hands it to
 * writeJetFile() and replaces the file as a whole. createDatabase() writes an empty file but does
 * not open it, so a new database takes createDatabase(), open(), the changes and then close().
 * Checks come before changes, so a refused call leaves the content as it was.
 */
#include "platform/access/AccessDatabase.h"

#include "platform/OutsideFile.h"
#include "platform/access/JetStream.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace platform::access {

namespace {

const QString CatalogName = QStringLiteral("MSysObjects");

QString tr(const char *text)
{
    return QCoreApplication::translate("AccessDatabase", text);
}

// Now as the catalog dates objects: days since 30 December 1899, local time.
double catalogNow()
{
    // Read once, so that the day and the time of day belong to the same moment; noon on 1 January
    // 1900 gives 2.5.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return double(epoch.date().daysTo(now.date())) + double(now.time().msecsSinceStartOfDay()) / 86400000.0;
}

// Names come mostly as they were created: the exact comparison first is far quicker.
bool sameName(const QString &a, const QString &b)
{
    return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool isRefusedNameCharacter(QChar c)
{
    return c.unicode() < 0x20 || c == u'.' || c == u'!' || c == u'`' || c == u'[' || c == u']';
}

bool isValidObjectName(const QString &name)
{
    // The test for empty stands first because front() needs a character. Blanks are refused only
    // at the front.
    return !name.isEmpty() && name.size() <= MaxObjectNameLength && name.front() != u' ' &&
           std::none_of(name.begin(), name.end(), isRefusedNameCharacter);
}

bool AccessDatabase::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool AccessDatabase::save(const JetContent &content, const QString &path)
{
    QString reason;
    const QByteArray bytes = writeJetFile(content, &reason);
    // An empty array means failure; even a database without tables has pages.
    if (bytes.isEmpty())
        return fail(reason);
    // Nothing replaces the old file until commit(), so a failed write leaves it as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(tr("无法写入文件“%1”：%2").arg(path, file.errorString()));
    return true;
}

bool AccessDatabase::createDatabase(const QString &path)
{
    if (QFileInfo::exists(path))
        return fail(tr("数据库“%1”已经存在。").arg(path));
    JetContent content;
    content.created = catalogNow();
    return save(content, path);
}

bool AccessDatabase::open(const QString &path)
{
    // Cleared first, so a failed open leaves the database closed. Call close() before this to keep
    // changes still pending.
    m_open = false;
    m_changed = false;
    // a file the user names: only a regular one, and no larger than this program writes one
    QString refusal;
    const std::optional<QByteArray> bytes = readOutsideFile(path, {JetMaxPages * JetPageSize, {}}, refusal);
    if (!bytes) {
        if (!refusal.isEmpty())
            reportRefusedFile(path, refusal);
        return fail(tr("无法打开文件“%1”：%2").arg(path, refusal.isEmpty() ? tr("文件不存在") : refusal));
    }
    auto content = readJetFile(*bytes);
    if (!content)
        return fail(tr("文件“%1”不是本程序建立的Access数据库，不能向其中导出；请选择一个新文件。").arg(path));
    m_path = path;
    m_content = std::move(*content);
    m_open = true;
    return true;
}

std::vector<TableDef> AccessDatabase::tableDefs() const
{
    std::vector<TableDef> defs;
    if (!m_open)
        return defs;
    defs.push_back({CatalogName, TableAttributeSystem});
    for (const JetTable &table : m_content.tables)
        defs.push_back({table.name, 0});
    return defs;
}

JetTable *AccessDatabase::findTable(const QString &name)
{
    for (JetTable &table : m_content.tables) {
        if (sameName(table.name, name))
            return &table;
    }
    return nullptr;
}

bool AccessDatabase::createTable(const QString &name, const QStringList &fields)
{
    if (!m_open)
        return fail(tr("数据库没有打开。"));
    if (!isValidObjectName(name))
        return fail(tr("“%1”不是有效的表名。").arg(name));
    // The catalog is not among m_content.tables, so findTable() alone would let its name through.
    if (sameName(name, CatalogName) || findTable(name))
        return fail(tr("表“%1”已经存在。").arg(name));
    if (fields.isEmpty())
        return fail(tr("表“%1”没有字段。").arg(name));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (!isValidObjectName(fields[i]))
            return fail(tr("“%1”不是有效的字段名。").arg(fields[i]));
        // Compares with the earlier names without regard to case: "Id" and "ID" clash.
        for (qsizetype j = 0; j < i; ++j) {
            if (sameName(fields[i], fields[j]))
                return fail(tr("字段名“%1”重复。").arg(fields[i]));
        }
    }
    JetTable table;
    table.name = name;
    table.created = catalogNow();
    table.fields = fields;
    m_content.tables.push_back(std::move(table));
    m_changed = true;
    return true;
}

bool AccessDatabase::insertRow(const QString &tableName, const QStringList &fields, const QStringList &values)
{
    if (!m_open)
        return fail(tr("数据库没有打开。"));
    JetTable *table = findTable(tableName);
    if (!table)
        return fail(tr("找不到表“%1”。").arg(tableName));
    // Each column starts as NULL; one that is not named, or whose field has no value, stays so.
    std::vector<std::optional<QString>> row(std::size_t(table->fields.size()));
    for (qsizetype i = 0; i < fields.size() && i < values.size(); ++i) {
        // The fields mostly come in the table's order.
        qsizetype column = i < table->fields.size() && sameName(table->fields[i], fields[i]) ? i : -1;
        // Runs only when the guess by position failed; the first match ends it.
        for (qsizetype c = 0; column < 0 && c < table->fields.size(); ++c) {
            if (sameName(table->fields[c], fields[i]))
                column = c;
        }
        if (column < 0)
            return fail(tr("表“%1”中没有字段“%2”。").arg(table->name, fields[i]));
        if (values[i].size() > JetTextSize)
            return fail(tr("字段“%1”的值超过了%2个字符：%3").arg(fields[i]).arg(JetTextSize).arg(values[i]));
        row[std::size_t(column)] = values[i];
    }
    // Encoded at once, since the limit counts the bytes of the whole row, its offsets and null
    // mask included.
    QByteArray encoded = jetTextRow(row);
    if (encoded.size() > JetMaxRowBytes)
        return fail(tr("记录太大，表“%1”的一行放不下这些文字。").arg(table->name));
    table->rows.push_back(std::move(encoded));
    m_changed = true;
    return true;
}

bool AccessDatabase::close()
{
    // Remembered before the flags are cleared. If saving fails, the changes are gone with the
    // local content, so a second close() does not try again.
    const bool write = m_open && m_changed;
    m_open = false;
    m_changed = false;
    const JetContent content = std::move(m_content);
    m_content = {};
    return !write || save(content, m_path);
}

} // namespace platform::access
