#pragma once

// The template tables of a small library, and reads of what the store wrote.

#include "../codes/CodesTestSupport.h"

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"

#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

// The rows of a query, each row's fields joined by "|".
inline QStringList rowsOf(const QString &sql)
{
    QueryResult result;
    if (LIB_DB_Select(sql, result) < 0) {
        qWarning("%s failed", qPrintable(sql));
        return {u"<failed>"_s};
    }
    QStringList rows;
    for (int r = 1; r <= result.recordCount(); ++r) {
        QStringList fields;
        for (int f = 0; f < result.fieldCount(); ++f)
            fields << result.text(f, r + 1);
        rows << fields.join(u'|');
    }
    return rows;
}

inline QStringList templatesOf(const QString &code = {})
{
    const QString where = code.isEmpty() ? QString() : u" where stat_type_code = '%1'"_s.arg(code);
    return rowsOf(u"select stat_type_code, stat_type_name from stat_type_code"_s + where
                  + u" order by stat_type_code"_s);
}

inline QStringList classesOf(const QString &code)
{
    return rowsOf(u"select sub_stat_code, sub_stat_name, code_use_flag from stat_type_detl where stat_type_code = '%1'"
                  " order by sub_stat_code"_s.arg(code));
}

// cls_id NULL shows as "-".
inline QStringList rangesOf(const QString &code)
{
    return rowsOf(u"select sub_stat_code, coalesce(cls_id, '-'), comp_cls from stat_cls_comp where stat_type_code = '%1'"
                  " order by 1, 2, 3"_s.arg(code));
}

inline QStringList logs()
{
    return rowsOf(u"select log_type, data1, data2, data3 from log_detl where log_type like '7000%'"
                  " order by log_date, log_time, log_type"_s);
}

// Everything the store writes.
inline QStringList snapshot()
{
    return rowsOf(u"select stat_type_code, stat_type_name from stat_type_code order by 1"_s)
        + rowsOf(u"select stat_type_code, sub_stat_code, sub_stat_name, code_use_flag from stat_type_detl order by 1, 2"_s)
        + rowsOf(u"select stat_type_code, sub_stat_code, cls_id, comp_cls from stat_cls_comp order by 1, 2, 3, 4"_s)
        + logs();
}

inline void loadTemplateList()
{
    LIB_DB_Select(u"SELECT stat_type_name,stat_type_code FROM stat_type_code order by stat_type_code"_s,
                  g_arrStatTypeTbl);
}

// Schemes 01 中图法 and 02 科图法; the system template S01 "系统" with 01 文学 (I), 02 历史
// (K in 01, 42 in 02) and 03 停用 not in use; the user template U001 "我的" with 01 文学 (I
// and lower-case i5) and 02 文学 (J) of the same name.
inline bool connectFixture(Engine engine)
{
    if (!connectSession(emptyLibrary(engine)))
        return false;
    const bool ok = execute({
        u"insert into classifica_code (cls_id, cls_name, marc_field) values ('01', '中图法', '690')"_s,
        u"insert into classifica_code (cls_id, cls_name, marc_field) values ('02', '科图法', '692')"_s,
        u"insert into stat_type_code values ('S01', '系统')"_s,
        u"insert into stat_type_detl values ('S01', '01', '文学', '1')"_s,
        u"insert into stat_type_detl values ('S01', '02', '历史', '1')"_s,
        u"insert into stat_type_detl values ('S01', '03', '停用', '0')"_s,
        u"insert into stat_cls_comp values ('S01', '01', '01', 'I')"_s,
        u"insert into stat_cls_comp values ('S01', '02', '01', 'K')"_s,
        u"insert into stat_cls_comp values ('S01', '02', '02', '42')"_s,
        u"insert into stat_type_code values ('U001', '我的')"_s,
        u"insert into stat_type_detl values ('U001', '01', '文学', '1')"_s,
        u"insert into stat_type_detl values ('U001', '02', '文学', '1')"_s,
        u"insert into stat_cls_comp values ('U001', '01', '01', 'I')"_s,
        u"insert into stat_cls_comp values ('U001', '01', '01', 'i5')"_s,
        u"insert into stat_cls_comp values ('U001', '02', '01', 'J')"_s,
    });
    LIB_DB_Select(u"SELECT cls_id, cls_name, marc_field FROM classifica_code order by cls_id"_s, g_arrClsSchemeTbl);
    loadTemplateList();
    return ok;
}

} // namespace ravstat::test
