#include "core/LibMarcSelect.h"

#include "core/LibMarcStorage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/db/Database.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The end of the literal, quoted name or comment that starts at i, or -1 when none does.
// An unterminated one runs to the end of the text.
qsizetype skipQuoted(QStringView sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql.at(i);
    const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
    if (c == u'\'') {
        for (qsizetype j = i + 1; j < n; ++j) {
            if (sql.at(j) != u'\'')
                continue;
            if (j + 1 < n && sql.at(j + 1) == u'\'')
                ++j; // a doubled apostrophe stays inside the literal
            else
                return j + 1;
        }
        return n;
    }
    if (c == u'"') {
        const qsizetype close = sql.indexOf(u'"', i + 1);
        return close < 0 ? n : close + 1;
    }
    if (c == u'-' && next == u'-') {
        const qsizetype eol = sql.indexOf(u'\n', i + 2);
        return eol < 0 ? n : eol + 1;
    }
    if (c == u'/' && next == u'*') {
        const qsizetype close = sql.indexOf(u"*/", i + 2);
        return close < 0 ? n : close + 2;
    }
    return -1;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

struct SelectList
{
    bool distinct = false;
    QList<QStringView> items; // as written, blanks included
    QStringView tail;         // after the FROM keyword
};

// The first select list at the top level of the statement: between SELECT (and a DISTINCT
// right after it) and the first FROM outside parentheses, literals and comments.
std::optional<SelectList> findSelectList(QStringView sql)
{
    SelectList list;
    qsizetype listStart = -1;
    bool firstWord = false;
    int depth = 0;
    QList<qsizetype> commas;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const bool comment = c == u'/' || c == u'-';
        const qsizetype quotedEnd = skipQuoted(sql, i);
        if (quotedEnd >= 0) {
            firstWord = firstWord && comment;
            i = quotedEnd;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            const QStringView word = sql.sliced(i, j - i);
            if (depth == 0) {
                if (listStart < 0) {
                    if (word.compare(u"SELECT", Qt::CaseInsensitive) == 0) {
                        listStart = j;
                        firstWord = true;
                    }
                } else if (firstWord && word.compare(u"DISTINCT", Qt::CaseInsensitive) == 0) {
                    list.distinct = true;
                    listStart = j;
                } else if (word.compare(u"FROM", Qt::CaseInsensitive) == 0) {
                    commas.append(i);
                    qsizetype from = listStart;
                    for (qsizetype end : std::as_const(commas)) {
                        list.items.append(sql.sliced(from, end - from));
                        from = end + 1;
                    }
                    list.tail = sql.sliced(j);
                    return list;
                }
            }
            firstWord = false;
            i = j;
            continue;
        }
        if (!c.isSpace())
            firstWord = false;
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0 && listStart >= 0)
            commas.append(i);
        ++i;
    }
    return std::nullopt;
}

// Upper case outside literals and quoted names, as the server folds unquoted names.
QString upperOutsideQuotes(QStringView item)
{
    QString out;
    out.reserve(item.size());
    qsizetype i = 0;
    while (i < item.size()) {
        const qsizetype end = skipQuoted(item, i);
        if (end >= 0) {
            out.append(item.sliced(i, end - i));
            i = end;
        } else {
            out.append(item.at(i).toUpper());
            ++i;
        }
    }
    return out;
}

bool namesHeadingColumn(const QString &upperItem)
{
    static const QStringView names[] = {
        u"M_CALL_NO", u"M_TITLE", u"M_AUTHOR", u"M_PUBLISHER", u"M_PUB_YEAR", u"M_ISBN",
        u"M_CLASSNO", u"M_HEADING", u"M_SEE", u"M_SEEALSO",
        u"题名", u"责任者", u"出版社", u"出版年", u"标准号",
    };
    for (QStringView name : names) {
        if (upperItem.contains(name))
            return true;
    }
    return false;
}

bool isDumpItem(QStringView item)
{
    return item.trimmed().startsWith(u"dump(", Qt::CaseInsensitive);
}

} // namespace

QString LIB_WrapMarcColumns(const QString &sql)
{
    const std::optional<SelectList> list = findSelectList(sql);
    if (!list)
        return sql;
    QStringList items;
    for (QStringView item : list->items) {
        const QString upper = upperOutsideQuotes(item.trimmed());
        items.append(namesHeadingColumn(upper) ? u" dump("_s + upper + u",16) "_s : upper);
    }
    return u"SELECT "_s + (list->distinct ? u" DISTINCT "_s : QString()) + items.join(u',')
        + u" FROM "_s + list->tail;
}

void LIB_DecodeDumpColumns(const QString &sql, QueryResult &result)
{
    const std::optional<SelectList> list = findSelectList(sql);
    if (!list || list->items.size() != result.fieldCount())
        return;
    for (int f = 0; f < result.fieldCount(); ++f) {
        if (!isDumpItem(list->items.at(f)) || result.fieldType(f) != platform::db::TypeText)
            continue;
        QList<QString> values;
        values.reserve(result.recordCount());
        for (int row = 2; row < result.recordCount() + 2; ++row)
            values.append(BM_DumpToBytes(result.text(f, row)));
        result.setTextColumn(f, std::move(values));
    }
}

int LIB_DB_SelectDump(const QString &sql, QueryResult &result)
{
    QueryResult read;
    if (LIB_DB_Select(sql, read) != 0)
        return -1;
    if (g_bWideMarc)
        LIB_DecodeDumpColumns(sql, read);
    result = std::move(read);
    return 0;
}

int LIB_DB_SelectMarc(QString &sql, QueryResult &result)
{
    if (g_bWideMarc)
        sql = LIB_WrapMarcColumns(sql);
    return LIB_DB_SelectDump(sql, result);
}
