#pragma once

// A small catalogue for the book information window, its hits worked out by hand.
//
//   records 0000000001-0000000025  title index "ABC书名01".."ABC书名25", call no "TP3/n"
//   records 0000000026-0000000030  title index "其他26".."其他30", call no "TP3/n"
//   0000000026  ISBN index 9787040406641 (13 digits)
//   0000000027  ISBN index 7111123456 (10 digits)
//   0000000028  a second call number I247'5
//   0000000029  copies P0029 (bar code S00291) and P0030 (S00292)
//   0000000030  copy P0031 with a lower-case bar code s00301
//
// Title terms drop the stop words THE and AN; the routes are the demo program's.

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "marc/BMMarcIdxPara.h"
#include "marc/BMSearchRoutes.h"
#include "support/LogFolder.h"
#include "support/SessionFixture.h"
#include "support/TextTable.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline QString bookNo(int n)
{
    return u"%1"_s.arg(n, 10, 10, QLatin1Char('0'));
}

inline QString bookTitle(int n)
{
    return n <= 25 ? u"ABC书名%1"_s.arg(n, 2, 10, QLatin1Char('0')) : u"其他%1"_s.arg(n);
}

inline QStringList bookInfoRows()
{
    QStringList sql;
    for (int n = 1; n <= 30; ++n) {
        sql << u"insert into marc (marc_rec_no, marc_type, doc_type_code, lang_code, country_code, marc_use_flag, "
               u"m_call_no, m_title, m_author, m_publisher, m_pub_year, m_isbn) values ('%1', 'C', '01', 'chi', 'CN', "
               u"'3', 'TP3/%2', '%3', '作者%2', '出版社%2', '2020', 'ISBN%2')"_s.arg(bookNo(n)).arg(n).arg(bookTitle(n))
            << u"insert into marc_idx (marc_rec_no, marc_idx_grp, marc_idx_cont) values ('%1', '02', '%2')"_s.arg(
                   bookNo(n), bookTitle(n))
            << u"insert into call_no_lst (marc_rec_no, call_no, circ_type_code) values ('%1', 'TP3/%2', '01')"_s.arg(
                   bookNo(n)).arg(n);
    }
    sql << u"insert into marc_idx (marc_rec_no, marc_idx_grp, marc_idx_cont) values ('0000000026', '05', '9787040406641')"_s
        << u"insert into marc_idx (marc_rec_no, marc_idx_grp, marc_idx_cont) values ('0000000027', '05', '7111123456')"_s
        << u"insert into call_no_lst (marc_rec_no, call_no, circ_type_code) values ('0000000028', 'I247''5', '02')"_s
        << u"insert into indi_acct (prop_no, marc_rec_no, bar_code) values ('P0029', '0000000029', 'S00291')"_s
        << u"insert into indi_acct (prop_no, marc_rec_no, bar_code) values ('P0030', '0000000029', 'S00292')"_s
        << u"insert into indi_acct (prop_no, marc_rec_no, bar_code) values ('P0031', '0000000030', 's00301')"_s
        << u"insert into marc_idx_para values ('02', '题名', 1, '200a', '0', '0')"_s
        << u"insert into stopword values (':-', 4)"_s
        << u"insert into stopword values ('THE,AN', 1)"_s
        << u"insert into stopword values (',.', 3)"_s
        << u"insert into stopword values ('(,)', 2)"_s;
    return sql;
}

// The routes file of the demo program in the configuration folder of the log folder's program.
inline bool installSearchRoutes()
{
    const QString folder = LIB_GetSysVar(17).toString();
    const QString source = qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/BM_MarcIDX.ini"_s;
    QFile::remove(folder + u"BM_MarcIDX.ini"_s);
    return QDir().mkpath(folder) && QFile::copy(source, folder + u"BM_MarcIDX.ini"_s);
}

inline bool connectBookInfoLibrary(Engine engine)
{
    if (!connectFreshLibrary(engine) || !executeAll(bookInfoRows()) || BM_InitMarcIdxPara() != 0)
        return false;
    g_arrDocTypeTbl = textTable({u"doc_type_code"_s, u"doc_type_name"_s}, {{u"01"_s, u"中文图书"_s}});
    g_arrLanguageTbl = textTable({u"lang_code"_s, u"lang_name"_s}, {{u"CHI"_s, u"中文"_s}});
    g_arrMsgTable = textTable({u"msg_id"_s, u"msg_content"_s},
                              {{u"EBM003"_s, u"请输入检索条件！"_s}, {u"IBM001"_s, u"没有找到符合条件的记录。"_s}});
    return installSearchRoutes();
}

} // namespace ravstat::test
