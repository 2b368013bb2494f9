/*
 * Runs an add-in's SQL on the session's shared database and copies all the rows out before the
 * dynaset is destroyed.
 */
#include "addins/AddinDatabase.h"

#include "core/LibSession.h"

QVariantList AddinDatabase::Select(const QString &sql)
{
    m_lastError.clear();
    if (!g_oraDatabase) {
        m_lastError = QStringLiteral("数据库未连接");
        return {};
    }
    const std::unique_ptr<platform::db::Dynaset> rows = g_oraDatabase->createDynaset(sql);
    if (!rows) {
        m_lastError = g_oraDatabase->lastServerErrText();
        return {};
    }
    QVariantList result;
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext()) {
        QVariantList row;
        for (int field = 0; field < rows->fieldCount(); ++field)
            row.append(rows->value(field));
        // Wrapped in a QVariant, the row stays one element; appending the bare list would splice
        // its values in.
        result.append(QVariant(row));
    }
    return result;
}
