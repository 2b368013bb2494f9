/*
 * Reads the reader captions from an ini file and fills the item lists and credit types from the
 * database. The two database loaders show their own error before returning -1, so a caller need
 * not show it again. A missing caption is not an error, and LoadReaderFieldCaptions returns 0 in
 * every case.
 */
#include "codes/basLT_TJinit.h"

#include "codes/CodeTables.h"
#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "platform/ProfileFile.h"

using namespace Qt::StringLiterals;

namespace {

// The captions of fields 0 to fields - 1 of a section, under the keys "000R", "001R", ...
template <size_t N>
void readCaptions(const platform::ProfileFile &file, QStringView section, qsizetype fields,
                  std::array<QString, N> &captions)
{
    for (qsizetype n = 0; n < fields; ++n) {
        // The number is padded to three digits: field 7 is read under 007R, field 33 under 033R.
        // The count passed as fields must not exceed N, the size of captions.
        const QString value = file.value(section, u"%1R"_s.arg(n, 3, 10, QLatin1Char('0')));
        // An empty value leaves the caption already in the array, so the earlier text serves as
        // the default.
        if (!value.isEmpty())
            captions[size_t(n)] = value;
    }
}

int reportFailure()
{
    LIB_ShowError();
    return -1;
}

} // namespace

qint16 LoadReaderFieldCaptions()
{
    // LT is appended directly, so the path in system variable 14 must end with a separator.
    const platform::ProfileFile file(LIB_GetSysVar(14).toString() + u"LT/LT_reader.ini"_s);
    readCaptions(file, u"读者", 34, g_arrReaderCaptions);
    readCaptions(file, u"读者证件", 8, g_arrReaderCertCaptions);
    return 0;
}

int LoadItemLists()
{
    const QList<QPair<QString, QueryResult *>> lists = {
        {u"11"_s, &g_arrItemList11}, {u"12"_s, &g_arrItemList12}, {u"13"_s, &g_arrItemList13},
        {u"14"_s, &g_arrItemList14}, {u"15"_s, &g_arrItemList15}};
    QList<CodeTableSelect> selects;
    for (const auto &list : lists) {
        selects.append({list.second, u"select itemcontent from tmp_itemlist where itemtype = "_s
                                         + LIB_Quote(list.first) + u" order by itemcontent"_s});
    }
    return LoadCodeTables(selects) < 0 ? reportFailure() : 0;
}

int LoadCreditTypes()
{
    const CodeTableSelect select{&g_arrCreditTypes,
                                 u" select credit_code,credit_name,credit_type,credit_num,credit_flag "
                                 " from reader_credit_type where credit_flag = '1' order by credit_code "_s};
    return LoadCodeTables({select}) < 0 ? reportFailure() : 0;
}

QString GetLimitTypeName(const QString &code)
{
    // InitBaseCode fills this table; until then the code itself is returned.
    return LookUpCode(g_arrLimitTypeTbl, 0, 1, code, code);
}
