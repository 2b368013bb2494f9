#pragma once

// Four readers with their cards, two reader types and two departments, in a fresh library
// on the session; the code tables and choice lists loaded as at login.
//
//   reader  name      type dep unit            reg. day    cancelled  cards (status, issued, expires)
//   R001    张三      T1   D1  Physics Lab     2019-03-01  no         B001 (1, 2019-03-01, 2023-03-01)
//                                                                     B002 (2, 2020-01-01, 2024-01-01)
//                                                                     B005 (2, 2021-05-05, 2025-05-05)
//   R002    O'Brien   T2   D2  physics lab     2021-06-15  no         B003 (1, 2021-06-15, 2025-06-15)
//   R003    张小明    T1   D2  文学院办公室    2023-09-01  yes        B004 (0, 2023-09-01, 2027-09-01)
//   R0010   李四      T2   D1  Physics Lab     2024-01-10  no         B0100 (3, 2024-01-10, 2028-01-10)

#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "support/SessionFixture.h"

namespace ravstat::test {

inline bool connectReaderLibrary(Engine engine)
{
    using namespace Qt::StringLiterals;
    if (!connectFreshLibrary(engine))
        return false;
    const QString reader = u"insert into reader (cert_id, name, id_card, redr_type_code, r_dep_id, dept, occupation, "
                           "code01, code06, redr_reg_day, redr_flag) values "_s;
    const QString card = u"insert into reader_cert (redr_cert_id, cert_id, cert_flag, oper_date, end_date, resp_wkr) values "_s;
    const bool ok = executeAll({
        u"insert into reader_type (redr_type_code, redr_type_name, code_use_flag) values ('T1', '学生', '1')"_s,
        u"insert into reader_type (redr_type_code, redr_type_name, code_use_flag) values ('T2', '教师', '1')"_s,
        u"insert into department (dep_id, dep_name, use_flag) values ('D1', '文学院', '1')"_s,
        u"insert into department (dep_id, dep_name, use_flag) values ('D2', '理学院', '1')"_s,
        reader + u"('R001', '张三', '110101199001011234', 'T1', 'D1', 'Physics Lab', '学生', 'G2020', 'S1', '2019-03-01', '1')"_s,
        reader + u"('R002', 'O''Brien', null, 'T2', 'D2', 'physics lab', '教师', 'g2020', null, '2021-06-15', '1')"_s,
        reader + u"('R003', '张小明', '12345', 'T1', 'D2', '文学院办公室', '学生', 'G2021', null, '2023-09-01', '0')"_s,
        reader + u"('R0010', '李四', null, 'T2', 'D1', 'Physics Lab', '教师', 'G2021', null, '2024-01-10', '1')"_s,
        card + u"('B001', 'R001', '1', '2019-03-01', '2023-03-01', 'W1')"_s,
        card + u"('B002', 'R001', '2', '2020-01-01', '2024-01-01', 'W1')"_s,
        card + u"('B005', 'R001', '2', '2021-05-05', '2025-05-05', 'W2')"_s,
        card + u"('B003', 'R002', '1', '2021-06-15', '2025-06-15', 'W1')"_s,
        card + u"('B004', 'R003', '0', '2023-09-01', '2027-09-01', 'W2')"_s,
        card + u"('B0100', 'R0010', '3', '2024-01-10', '2028-01-10', 'W2')"_s,
        u"insert into tmp_itemlist (itemtype, itemcontent) values ('11', 'G2021')"_s,
        u"insert into tmp_itemlist (itemtype, itemcontent) values ('11', 'G2020')"_s,
        u"insert into tmp_itemlist (itemtype, itemcontent) values ('15', 'Physics Lab')"_s,
    });
    return ok
        && LIB_DB_Select(u"select redr_type_code, redr_type_name from reader_type order by redr_type_code"_s,
                         g_arrReaderTypeTbl) == 0
        && LIB_DB_Select(u"select dep_id, dep_name from department order by dep_id"_s, g_arrDepartmentTbl) == 0
        && LoadItemLists() == 0;
}

} // namespace ravstat::test
