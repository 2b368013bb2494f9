#include "reports/cataloguing/MarcStatusCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QHash>

#include <map>

using namespace Qt::StringLiterals;

namespace reports::cataloguing {

namespace {

// The columns of marc that a mode counts by.
QStringList codeColumns(MarcStatusMode mode)
{
    switch (mode) {
    case MarcStatusMode::Language:
        return {u"lang_code"_s};
    case MarcStatusMode::Country:
        return {u"country_code"_s};
    case MarcStatusMode::LanguageCountry:
        return {u"lang_code"_s, u"country_code"_s};
    case MarcStatusMode::DocType:
        break;
    }
    return {u"doc_type_code"_s};
}

// A code table: the names of each code. Language and country codes are matched upper-cased
// on both sides, document types as they are written.
struct CodeNames
{
    bool upperCase = true;
    QHash<QString, QStringList> names;

    QStringList of(const QString &code) const { return names.value(upperCase ? code.toUpper() : code); }
};

int select(const QString &sql, QueryResult &result)
{
    g_strSQL = sql;
    g_nRetCode = LIB_DB_Select(g_strSQL, result);
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return -1;
    }
    return 0;
}

} // namespace

MarcStatusBuilder::MarcStatusBuilder(int nameCount, std::optional<QStringList> presetNames)
    : m_nameCount(nameCount), m_preset(presetNames.has_value())
{
    if (!presetNames)
        return;
    for (const QString &name : *presetNames) {
        MarcStatusRow row;
        row.names = {name};
        row.counts.fill(0.0);
        m_rows << row;
    }
}

void MarcStatusBuilder::place(MarcStatusRow &row, const QString &flag, double count)
{
    bool ok = false;
    const int f = flag.trimmed().toInt(&ok);
    if (ok && f >= 1 && f <= 4)
        row.counts[std::size_t(f - 1)] = count;
}

void MarcStatusBuilder::add(const QStringList &names, const QString &flag, double count)
{
    if (m_preset) {
        for (MarcStatusRow &row : m_rows) {
            if (row.names == names) {
                place(row, flag, count);
                return;
            }
        }
        return;
    }
    if (flag.trimmed().isEmpty())
        return;
    if (m_rows.isEmpty() || m_rows.last().names != names) {
        MarcStatusRow row;
        row.names = names;
        m_rows << row;
    }
    place(m_rows.last(), flag, count);
}

void MarcStatusBuilder::addRow(const QStringList &names, const QList<std::pair<QString, double>> &groups)
{
    MarcStatusRow row;
    row.names = names;
    for (const auto &[flag, count] : groups)
        place(row, flag, count);
    m_rows << row;
}

QList<MarcStatusRow> MarcStatusBuilder::finish(const QStringList &totalNames)
{
    MarcStatusRow total;
    total.names = totalNames;
    total.counts.fill(0.0);
    for (const MarcStatusRow &row : std::as_const(m_rows))
        for (std::size_t c = 0; c < 4; ++c)
            *total.counts[c] += row.counts[c].value_or(0);
    m_rows << total;
    for (MarcStatusRow &row : m_rows) {
        row.total = 0;
        for (const std::optional<double> &count : row.counts)
            row.total += count.value_or(0);
    }
    const auto grand = qint64(m_rows.last().total);
    for (MarcStatusRow &row : m_rows)
        row.share = grand != 0 ? std::optional<double>(double(qint64(row.total)) / double(grand)) : std::nullopt;
    QList<MarcStatusRow> rows;
    rows.swap(m_rows);
    return rows;
}

namespace {

int loadNames(const QString &sql, bool upperCase, CodeNames &table)
{
    QueryResult rows;
    if (select(sql, rows) < 0)
        return -1;
    table.upperCase = upperCase;
    for (int r = 2; r <= rows.recordCount() + 1; ++r)
        table.names[upperCase ? rows.text(0, r).toUpper() : rows.text(0, r)] << rows.text(1, r);
    return 0;
}

} // namespace

// One pass over marc, grouped by the codes of the mode as they are written, the use flag and
// the format, counts every figure of the crosstab: the groups are then matched with the code
// tables here. A named cell counts the records with a document type of the codes of that name
// (a code that several rows of a code table carry counts under each, as a join would); the
// undefined row counts every record whose code is written and not in its code table (by
// language and country: either of them); a record without the code counts nowhere. Names
// come in the order of their text, as the server orders them.
int countMarcStatus(MarcStatusMode mode, MarcStatusTable &table)
{
    const bool byDocType = mode == MarcStatusMode::DocType;
    const QStringList columns = codeColumns(mode);
    const int nameCount = int(columns.size());
    std::array<CodeNames, 2> codes;
    if (byDocType) {
        if (loadNames(u"select doc_type_code, doc_type_name from doc_type_code"_s, false, codes[0]) < 0)
            return -1;
    } else {
        for (int k = 0; k < nameCount; ++k) {
            const bool language = columns.at(k) == u"lang_code"_s;
            if (loadNames(language ? u"select lang_code, lang_name from language_code"_s
                                   : u"select country_code, country_name from country_code"_s,
                          true, codes[std::size_t(k)])
                < 0)
                return -1;
        }
    }
    QueryResult groups;
    const QString keys = columns.join(u',');
    if (select(u"select "_s + keys + u", marc_use_flag, marc_type, count(*), count(doc_type_code) from marc group by "_s
                   + keys + u", marc_use_flag, marc_type"_s,
               groups)
        < 0)
        return -1;

    std::map<QStringList, std::map<QString, double>> named; // names, then flag: the count
    std::map<QString, double> undefined;                     // flag: the count
    MarcStatusTable counted;
    for (int r = 2; r <= groups.recordCount() + 1; ++r) {
        const QString flag = groups.text(nameCount, r);
        const QString format = groups.text(nameCount + 1, r);
        const double records = groups.number(nameCount + 2, r);
        const double typed = groups.number(nameCount + 3, r);
        if (format == u"C"_s)
            counted.cnMarc += records;
        else if (format == u"U"_s)
            counted.usMarc += records;
        std::array<QStringList, 2> names;
        bool unknown = false;
        for (int k = 0; k < nameCount; ++k) {
            const QString code = groups.text(k, r);
            if (code.isEmpty())
                continue;
            names[std::size_t(k)] = codes[std::size_t(k)].of(code);
            unknown = unknown || names[std::size_t(k)].isEmpty();
        }
        if (unknown && !byDocType)
            undefined[flag] += records;
        for (const QString &first : std::as_const(names[0])) {
            if (nameCount == 1) {
                // By document type the counted column is the type's name, so a type without
                // one counts nothing.
                named[{first}][flag] += byDocType ? (first.isEmpty() ? 0 : records) : typed;
                continue;
            }
            for (const QString &second : std::as_const(names[1]))
                named[{first, second}][flag] += typed;
        }
    }

    std::optional<QStringList> preset;
    if (byDocType) {
        preset = QStringList();
        for (const auto &[names, flags] : named)
            *preset << names.first();
    } else if (named.empty()) {
        return 0;
    }
    MarcStatusBuilder builder(nameCount, preset);
    for (const auto &[names, flags] : named)
        for (const auto &[flag, count] : flags)
            builder.add(names, flag, count);
    QStringList totalNames{byDocType ? u"总计"_s : u"合计"_s};
    if (!byDocType) {
        QList<std::pair<QString, double>> counts(undefined.begin(), undefined.end());
        builder.addRow(QStringList(nameCount, u"未定义"_s), counts);
        if (nameCount == 2)
            totalNames << QString();
    }
    counted.rows = builder.finish(totalNames);
    table = counted;
    return 1;
}

} // namespace reports::cataloguing
