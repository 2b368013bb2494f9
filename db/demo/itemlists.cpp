// The reader search's choice lists, kept by the server side in tmp_itemlist: the distinct
// non-blank values of five reader columns, derived from the readers once they are written.

#include "db/demo/DemoContext.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace db::demo {

bool writeItemLists(DemoContext &context)
{
    static const QList<QPair<QString, QString>> lists = {
        {u"11"_s, u"code01"_s}, {u"12"_s, u"occupation"_s}, {u"13"_s, u"duty"_s},
        {u"14"_s, u"position"_s}, {u"15"_s, u"dept"_s}};
    for (const auto &list : lists) {
        // length(trim(x)) > 0 keeps its meaning whether or not trim gives NULL for blanks.
        const QString sql = u"insert into tmp_itemlist (itemtype, itemcontent) "
                            "select distinct '%1', %2 from reader where length(trim(%2)) > 0"_s
                                .arg(list.first, list.second);
        if (!context.db.executeSql(sql)) {
            context.error = u"tmp_itemlist: "_s + context.db.lastServerErrText();
            return false;
        }
    }
    return true;
}

} // namespace db::demo
