/*
 * Fills the global cataloguing tables from the database and from "MarcInfo.ini". The steps run in
 * sequence: index groups, display items, title fields, stop words, then the labelled field list.
 * The first failing step ends the load with -1, and tables filled before it keep their new
 * content. The two paragraph tables share one row maximum, so their sizes are settled only after
 * all eight selects.
 */
#include "marc/BMMarcIdxPara.h"

#include "core/LibConfig.h"
#include "core/LibLog.h"
#include "core/LibQuery.h"
#include "platform/ProfileFile.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MAX_MARC_INFO_ENTRIES = 151;

const QString BROKEN_CONFIGURATION =
    u"初始化MARC索引参数出错，请代码管理员检查marc_idx_para数据是否正确。"_s;

// Turns a zero-based index into a three-digit key: 0 gives "001", 150 gives "151".
QString key(int index)
{
    return QString::number(index + 1).rightJustified(3, u'0');
}

bool loadParaRows(std::array<QList<MarcIdxPara>, 4> &table, int useType, int typeId)
{
    g_strSQL = u" SELECT marc_idx_grp,marc_idx_grp_name,stopword_flag,marc_field"_s
        + u"   FROM marc_idx_para "_s + u"  WHERE marc_type_id="_s + LIB_Quote(QString::number(typeId))
        + u"    AND use_type="_s + LIB_Quote(QString::number(useType)) + u"  ORDER BY marc_idx_grp"_s;
    QueryResult result;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, result));
    if (g_nRetCode == -1)
        return false;
    // The maximum only grows. With 10 records as the largest result the lists get 11 slots, 0 to
    // 10, so the last one stays empty.
    if (result.recordCount() > g_nMarcIdxParaMax)
        g_nMarcIdxParaMax = qint16(qMin(result.recordCount(), int(std::numeric_limits<qint16>::max())));
    // All four types grow together, so one index range fits each of them.
    for (auto &rows : table) {
        if (rows.size() < g_nMarcIdxParaMax + 1)
            rows.resize(g_nMarcIdxParaMax + 1);
    }
    QList<MarcIdxPara> &rows = table[typeId];
    // The first record of a QueryResult is at row 2, hence r + 2.
    for (int r = 0; r < result.recordCount() && r < rows.size(); ++r) {
        rows[r].marc_idx_grp = result.text(0, r + 2);
        rows[r].marc_idx_grp_name = result.text(1, r + 2);
        rows[r].stopword_flag = qint16(result.number(2, r + 2));
        rows[r].marc_field = result.text(3, r + 2);
    }
    return true;
}

bool loadTitleFields(QStringList &fields, int typeId)
{
    g_strSQL = u" SELECT marc_field"_s + u"   FROM title_field "_s + u"  WHERE marc_type_id="_s
        + LIB_Quote(QString::number(typeId)) + u"  ORDER BY serial"_s;
    // The result goes into the shared g_arrResult, so the texts are copied out before another
    // select reuses it.
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, g_arrResult));
    if (g_nRetCode == -1)
        return false;
    fields.clear();
    for (int r = 1; r <= g_arrResult.recordCount(); ++r)
        fields.append(g_arrResult.text(0, r + 1));
    fields.append(QString());
    return true;
}

enum class Load { Done, SelectFailed, Broken };

Load loadStopwords()
{
    g_strSQL = u" SELECT stopword_cont,stopword_type "_s + u"   FROM stopword"_s
        + u"  ORDER BY stopword_type"_s;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, g_arrResult));
    if (g_nRetCode == -1)
        return Load::SelectFailed;
    if (g_arrResult.recordCount() < 3)
        return Load::Broken;
    // Slots are filled by position in stopword_type order, not by the type's value. A missing
    // fourth row leaves its slot empty.
    for (int i = 0; i < 4; ++i)
        g_arrStopwords[i] = i < g_arrResult.recordCount() ? g_arrResult.text(0, i + 2) : QString();
    return Load::Done;
}

bool loadMarcInfo()
{
    const platform::ProfileFile file(LIB_GetSysVar(17).toString() + u"MarcInfo.ini"_s);
    const std::array<QString, 2> sections = {u"CN"_s, u"US"_s};
    for (int f = 0; f < 2; ++f) {
        QList<MarcInfoSpec> entries;
        for (int i = 0;; ++i) {
            // The first missing or empty key ends the section, so entries after a gap in the
            // numbering are not read.
            const QString value = file.value(sections[f], key(i));
            if (value.isEmpty())
                break;
            // "Title|200ae/." gives the label "Title" and the spec "200ae/.". Blanks after the
            // spec are trimmed because its last character is cut off later as the closing one.
            const qsizetype bar = value.indexOf(u'|');
            if (i >= MAX_MARC_INFO_ENTRIES || bar < 0)
                return false;
            entries.append({value.left(bar), value.mid(bar + 1).trimmed()});
        }
        g_nMarcInfoCount[f] = qint16(entries.size());
        g_arrMarcInfoSpecs[f] = std::move(entries);
    }
    return true;
}

} // namespace

qint16 BM_InitMarcIdxPara()
{
    for (int useType = 0; useType <= 1; ++useType) {
        auto &table = useType == 0 ? g_arrMarcIdxPara : g_arrMarcItemPara;
        for (int typeId = 0; typeId <= 3; ++typeId) {
            if (!loadParaRows(table, useType, typeId))
                return -1;
        }
    }
    // the table loaded first is grown again once the other has raised the maximum
    for (auto *table : {&g_arrMarcIdxPara, &g_arrMarcItemPara}) {
        for (auto &rows : *table) {
            if (rows.size() < g_nMarcIdxParaMax + 1)
                rows.resize(g_nMarcIdxParaMax + 1);
        }
    }
    if (!loadTitleFields(g_arrTitleFieldsCN, 0) || !loadTitleFields(g_arrTitleFieldsUS, 1))
        return -1;
    const Load stopwords = loadStopwords();
    // A failed select has already set the error state, so only a broken configuration is logged.
    if (stopwords == Load::SelectFailed)
        return -1;
    if (stopwords == Load::Broken || !loadMarcInfo()) {
        LIB_WriteLogFile(u"BM_InitMarcIdxPara"_s, BROKEN_CONFIGURATION);
        return -1;
    }
    return 0;
}
