/*
 * Runs bound-parameter selects and statements against the open database once, when the window is
 * first shown. exerciseSelects() reads the same names twice, first with a new select per value,
 * then by refreshing one dynaset; exerciseStatements() creates, fills and drops part_nos. Library
 * return codes go through reported(), whose false ends the exercise. Statement text travels in the
 * shared g_strSQL, and parameters are bound by name before the statement that uses them.
 */
#include "core/frmtest.h"

#include "core/LibError.h"
#include "core/LibOraParams.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

namespace {

const QString selectName = QStringLiteral("select name from reader where cert_id = :cert_id ");

// Every failure ends the exercise after it has been reported.
bool reported(int rc)
{
    if (rc == 0)
        return true;
    LIB_ShowError();
    return false;
}

} // namespace

frmtest::frmtest(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("数据测试"));
}

QStringList frmtest::certificateNumbers()
{
    return {QStringLiteral("T000000001"), QStringLiteral("T000000002"), QStringLiteral("T000000003"),
            QStringLiteral("T000000004"), QStringLiteral("T000000005")};
}

void frmtest::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    // Set before the exercises start: their message boxes run an event loop, and a further show
    // event arriving meanwhile must not start them again.
    m_loaded = true;
    exerciseSelects();
    exerciseStatements();
}

void frmtest::showName(const QString &name)
{
    platform::ui::MessageBoxStyle style;
    style.icon = platform::ui::MessageIcon::Information;
    platform::ui::showMessageBox(QCoreApplication::applicationName(), name, style);
}

bool frmtest::exerciseSelects()
{
    const QStringList certs = certificateNumbers();
    QueryResult result;

    // the same select run again after each change of the bound value
    if (!reported(LIB_ORA_BindParam(QStringLiteral("cert_id"), certs.first(), platform::db::ParamInput)))
        return false;
    for (qsizetype i = 0; i < certs.size(); ++i) {
        // The first value is already bound, so the parameter is altered only from the second pass
        // on: five values take one bind and four alterations.
        if (i > 0 && !reported(LIB_ORA_AlterParamValue(QStringLiteral("cert_id"), certs.at(i))))
            return false;
        g_strSQL = selectName;
        if (!reported(LIB_DB_Select(g_strSQL, result)))
            return false;
        // Row 2 is the first record, after the rows of names and types.
        if (result.recordCount() > 0)
            showName(result.text(0, 2));
    }
    // Removing the parameter frees the name cert_id for the bind that follows.
    if (!reported(LIB_ORA_ParamRemove(QStringLiteral("cert_id"))))
        return false;

    // one dynaset refreshed after each change
    if (!reported(LIB_ORA_BindParam(QStringLiteral("cert_id"), certs.first(), platform::db::ParamInput)))
        return false;
    OraDynaset dynaset;
    g_strSQL = selectName;
    if (!reported(LIB_ORA_BeginSelect(g_strSQL, dynaset)))
        return false;
    bool ok = true;
    // Failures inside the loop are kept in ok instead of returning, so that the dynaset is ended
    // and the parameter removed below.
    for (qsizetype i = 0; ok && i < certs.size(); ++i) {
        if (i > 0) {
            ok = reported(LIB_ORA_AlterParamValue(QStringLiteral("cert_id"), certs.at(i)))
                 && reported(LIB_ORA_DynasetRefresh(dynaset.get()));
        }
        ok = ok && reported(LIB_ORA_StepSelect(dynaset.get(), result));
        if (ok && result.recordCount() > 0)
            showName(result.text(0, 2));
    }
    LIB_ORA_EndSelect(dynaset);
    // The removal stands left of && so that it runs even when ok is false.
    return reported(LIB_ORA_ParamRemove(QStringLiteral("cert_id"))) && ok;
}

bool frmtest::createPartNos()
{
    g_strSQL = QStringLiteral("create table part_nos(partno INTEGER, description TEXT, primary key(partno))");
    return reported(LIB_DB_Execute(g_strSQL));
}

bool frmtest::fillPartNos()
{
    platform::db::Parameter *partNo = nullptr;
    platform::db::Parameter *description = nullptr;
    if (!reported(LIB_ORA_BindParamArray(partNo, QStringLiteral("PARTNO"), platform::db::ParamInput,
                                         platform::db::ServerNumber, 10, 22))
        || !reported(LIB_ORA_BindParamArray(description, QStringLiteral("DESCRIPTION"),
                                            platform::db::ParamInput, platform::db::ServerChar, 10, 50)))
        return false;
    for (int i = 0; i < 10; ++i) {
        // Element i of both arrays makes one row: i = 3 gives 1003 with "Description 3".
        partNo->setElement(i, 1000 + i);
        description->setElement(i, QStringLiteral("Description %1").arg(i));
    }
    g_strSQL = QStringLiteral("insert into part_nos(partno, description) values(:PARTNO,:DESCRIPTION)");
    if (!reported(LIB_DB_Execute(g_strSQL)))
        return false;

    // Only the descriptions change; PARTNO still holds 1000 to 1009, so the update meets the ten
    // rows just inserted.
    for (int i = 0; i < 10; ++i)
        description->setElement(i, QStringLiteral("Updated description %1").arg(i));
    int options = 2;
    OraSqlStmt statement;
    g_strSQL = QStringLiteral("update part_nos set DESCRIPTION =:DESCRIPTION where PARTNO = :PARTNO");
    if (!reported(LIB_ORA_CreateSql(g_strSQL, options, 1, statement)))
        return false;
    // The statement is released before the parameters it refers to are removed.
    statement.reset();
    if (!reported(LIB_ORA_ParamRemove(QStringLiteral("PARTNO"), partNo))
        || !reported(LIB_ORA_ParamRemove(QStringLiteral("DESCRIPTION"), description)))
        return false;

    if (!reported(LIB_ORA_BindParam(QStringLiteral("int1"), 2001, platform::db::ParamInput))
        || !reported(LIB_ORA_BindParam(QStringLiteral("str2"), QStringLiteral("test1"), platform::db::ParamInput)))
        return false;
    g_strSQL = QStringLiteral("insert into part_nos(partno, description) values(:int1,:str2)");
    // The statement is created with 2001 and "test1" bound; once both values have changed, the
    // refresh runs the same statement with 2002 and "test2".
    if (!reported(LIB_ORA_CreateSql(g_strSQL, options, 1, statement))
        || !reported(LIB_ORA_AlterParamValue(QStringLiteral("int1"), 2002))
        || !reported(LIB_ORA_AlterParamValue(QStringLiteral("str2"), QStringLiteral("test2")))
        || !reported(LIB_ORA_SqlStmtRefresh(statement.get())))
        return false;
    statement.reset();
    return reported(LIB_ORA_ParamRemove(QStringLiteral("int1")))
           && reported(LIB_ORA_ParamRemove(QStringLiteral("str2")));
}

bool frmtest::dropPartNos()
{
    g_strSQL = QStringLiteral("drop table part_nos");
    return reported(LIB_DB_Execute(g_strSQL));
}

bool frmtest::exerciseStatements()
{
    // The && stops at the first step that fails, so the table is dropped only after a complete
    // fill.
    return createPartNos() && fillPartNos() && dropPartNos();
}
