#include "reports/cataloguing/MarcStatusCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

namespace reports::cataloguing {

namespace {

QString mainQuery(MarcStatusMode mode)
{
    switch (mode) {
    case MarcStatusMode::Language:
        return u"select a.lang_name,       c.marc_use_flag,        Count (c.doc_type_code) "
               u"from language_code a,     marc c "
               u"where upper(c.lang_code )= upper(a.lang_code) "
               u"group by a.lang_name,c.marc_use_flag order by a.lang_name,c.marc_use_flag "_s;
    case MarcStatusMode::Country:
        return u"select b.country_name,       c.marc_use_flag,        Count (c.doc_type_code) "
               u"from country_code b,      marc c "
               u"where upper(c.country_code) = upper(b.country_code) "
               u"group by b.country_name,c.marc_use_flag order by b.country_name,c.marc_use_flag "_s;
    case MarcStatusMode::LanguageCountry:
        return u"select a.lang_name,       b.country_name,       c.marc_use_flag,        Count (c.doc_type_code) "
               u"from language_code a,     country_code b,      marc c "
               u"where upper(c.lang_code )= upper(a.lang_code) "
               u"and   upper(c.country_code) = upper(b.country_code) "
               u"group by a.lang_name,b.country_name,c.marc_use_flag "
               u"order by a.lang_name,b.country_name,c.marc_use_flag "_s;
    case MarcStatusMode::DocType:
        break;
    }
    return u"select a.doc_type_name,       b.marc_use_flag,       Count (a.doc_type_name) "
           u"from doc_type_code a,marc b where a.doc_type_code = b.doc_type_code "
           u"group by a.doc_type_name,b.marc_use_flag order by a.doc_type_name,b.marc_use_flag "_s;
}

QString undefinedQuery(MarcStatusMode mode)
{
    const QString language = u"upper(lang_code) not in (select upper(lang_code) from language_code) "_s;
    const QString country = u"upper(country_code) not in (select upper(country_code) from country_code) "_s;
    QString where;
    if (mode == MarcStatusMode::Language)
        where = u" where "_s + language;
    else if (mode == MarcStatusMode::Country)
        where = u" where "_s + country;
    else
        where = u" where ("_s + language + u" or "_s + country + u")"_s;
    return u"select marc_use_flag,Count (*) from marc "_s + where + u" group by marc_use_flag"_s;
}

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

int countMarcStatus(MarcStatusMode mode, MarcStatusTable &table)
{
    const bool byDocType = mode == MarcStatusMode::DocType;
    std::optional<QStringList> preset;
    if (byDocType) {
        QueryResult names;
        if (select(u"select distinct a.doc_type_name from doc_type_code a, marc b "
                   u"where a.doc_type_code = b.doc_type_code order by a.doc_type_name "_s,
                   names) < 0)
            return -1;
        preset = QStringList();
        for (int r = 2; r <= names.recordCount() + 1; ++r)
            *preset << names.text(0, r);
    }
    QueryResult groups;
    if (select(mainQuery(mode), groups) < 0)
        return -1;
    if (!byDocType && groups.recordCount() == 0)
        return 0;
    const int nameCount = mode == MarcStatusMode::LanguageCountry ? 2 : 1;
    MarcStatusBuilder builder(nameCount, preset);
    for (int r = 2; r <= groups.recordCount() + 1; ++r) {
        QStringList names;
        for (int f = 0; f < nameCount; ++f)
            names << groups.text(f, r);
        builder.add(names, groups.text(nameCount, r), groups.number(nameCount + 1, r));
    }
    QStringList totalNames{byDocType ? u"总计"_s : u"合计"_s};
    if (!byDocType) {
        QueryResult undefined;
        if (select(undefinedQuery(mode), undefined) < 0)
            return -1;
        QList<std::pair<QString, double>> counts;
        for (int r = 2; r <= undefined.recordCount() + 1; ++r)
            counts.append({undefined.text(0, r), undefined.number(1, r)});
        builder.addRow(QStringList(nameCount, u"未定义"_s), counts);
        if (nameCount == 2)
            totalNames << QString();
    }
    QueryResult formats;
    if (select(u" select marc_type,count(marc_type)  from marc  group by marc_type "_s, formats) < 0)
        return -1;
    MarcStatusTable counted;
    counted.rows = builder.finish(totalNames);
    for (int r = 2; r <= formats.recordCount() + 1; ++r) {
        if (formats.text(0, r) == u"C"_s)
            counted.cnMarc = formats.number(1, r);
        else if (formats.text(0, r) == u"U"_s)
            counted.usMarc = formats.number(1, r);
    }
    table = counted;
    return 1;
}

} // namespace reports::cataloguing
