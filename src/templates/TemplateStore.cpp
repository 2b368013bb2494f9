/*
 * Builds the SQL for templates, their classes and the ranges of those classes, and runs it through
 * execute and select, which share the globals g_strSQL, g_nRetCode and g_arrResult. A write of
 * several statements checks the right, opens a transaction and ends it either with a commit or
 * through rollBackAndReport. The inner helpers return false without telling the worker, so that
 * the public function can roll back first and report once. AddClass and PasteRows share
 * findOrCreateClass and addRangeOnce, which is why both merge into an existing class in the same
 * way.
 */
#include "templates/TemplateStore.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibBaseData.h"
#include "core/LibError.h"
#include "core/LibLog.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "templates/TmpTemplate.h"

using namespace Qt::StringLiterals;

namespace {

// A negative return code means failure; the statement and its code stay in the globals afterwards.
bool execute(const QString &sql)
{
    g_strSQL = sql;
    g_nRetCode = qint16(LIB_DB_Execute(g_strSQL));
    return g_nRetCode >= 0;
}

// Each call passes the one shared g_arrResult for the rows, so a caller must take what it needs
// from there before the next select.
bool select(const QString &sql)
{
    g_strSQL = sql;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, g_arrResult));
    return g_nRetCode >= 0;
}

int reportFailure()
{
    LIB_ShowError();
    return -1;
}

// The rollback comes first, so the transaction is already over when the failure is shown. The -1
// lets a write return this call directly.
int rollBackAndReport()
{
    LIB_DB_Rollback();
    return reportFailure();
}

bool mayWrite()
{
    return LIB_CheckRight(TemplateRight, true);
}

// The first field of the one row of a max() look-up, +1; 1 when it is empty.
qint64 nextNumber()
{
    // In SQL, max() over no rows still gives one row with a null in it, so the blank field has to
    // be tested as well as the record count.
    if (g_arrResult.recordCount() < 1 || g_arrResult.text(0, 2).trimmed().isEmpty())
        return 1;
    return qint64(g_arrResult.number(0, 2)) + 1;
}

QString classCondition(const QString &templateCode, const QString &classCode)
{
    // The text starts with a blank so that it can follow a table name or a set clause directly,
    // and callers may append further "and" terms.
    return u" where stat_type_code ="_s + LIB_Quote(templateCode) + u" and   sub_stat_code ="_s
        + LIB_Quote(classCode);
}

bool insertRange(const QString &templateCode, const QString &classCode, const QString &clsId,
                 const QString &ranges)
{
    return execute(u"insert into stat_cls_comp ( stat_type_code, sub_stat_code,CLS_ID, COMP_CLS ) values ("_s
                   + LIB_Quote(templateCode) + u","_s + LIB_Quote(classCode) + u","_s + LIB_Quote(clsId)
                   + u","_s + LIB_Quote(ranges) + u")"_s);
}

// The class named name when exactly one class of the template bears it, else a new class.
bool findOrCreateClass(const QString &templateCode, const QString &name, QString &classCode)
{
    // No match and several matches both lead to a new class: with two classes of the same name
    // there is no telling which one is meant. The name is compared exactly as given.
    if (!select(u"select sub_stat_code from stat_type_detl "_s + u" where stat_type_code ="_s
                + LIB_Quote(templateCode) + u" and   sub_stat_name ="_s + LIB_Quote(name)))
        return false;
    if (g_arrResult.recordCount() == 1) {
        classCode = g_arrResult.text(0, 2);
        return true;
    }
    // This runs inside the caller's transaction and relies on the look-up seeing classes inserted
    // earlier in it. Two new names pasted where the highest code is 04 then get 05 and 06.
    if (NewClassCode(templateCode, classCode) < 0)
        return false;
    return execute(u"insert into stat_type_detl (STAT_TYPE_CODE,SUB_STAT_CODE,SUB_STAT_NAME,CODE_USE_FLAG) values("_s
                   + LIB_Quote(templateCode) + u","_s + LIB_Quote(classCode) + u","_s + LIB_Quote(name)
                   + u","_s + u"'1'"_s + u")"_s);
}

// Stores the range unless it is blank or the class already has the same range row.
bool addRangeOnce(const QString &templateCode, const QString &classCode, const QString &clsId,
                  const QString &ranges)
{
    if (!select(u"select COMP_CLS from stat_cls_comp "_s + classCondition(templateCode, classCode)
                + u" and   cls_id ="_s + LIB_Quote(clsId) + u" and   COMP_CLS ="_s + LIB_Quote(ranges)))
        return false;
    // The check compares the whole ranges text, not what it covers: "A~C" is skipped when "A~C" is
    // stored, but "A,B" is still added beside "A". A skipped row counts as success, so the caller
    // goes on with the next one.
    if (g_arrResult.recordCount() > 0 || ranges.trimmed().isEmpty())
        return true;
    return insertRange(templateCode, classCode, clsId, ranges);
}

// A failure is only returned, since one caller reports it at once and the other leaves that to the
// write around it.
bool lookUpMax(const QString &sql, qint64 &next)
{
    if (!select(sql))
        return false;
    next = nextNumber();
    return true;
}

} // namespace

int NewTemplateCode(QString &code)
{
    qint64 next = 0;
    // The substr drops the "U" and to_number makes the comparison numeric. As text, U999 would
    // rank above U1000, and the code after it would be given out twice.
    if (!lookUpMax(u"select max(to_number(substr(stat_type_code,2))) from stat_type_code "_s
                       + u"where  stat_type_code like 'U%'"_s,
                   next))
        return reportFailure();
    // Three is the minimum width: 7 gives U007, 1000 gives U1000.
    code = u"U%1"_s.arg(next, 3, 10, QLatin1Char('0'));
    return 0;
}

int NewClassCode(const QString &templateCode, QString &code)
{
    qint64 next = 0;
    if (!lookUpMax(u"select max(to_number( sub_stat_code ))  from stat_type_detl "_s
                       + u" where stat_type_code ="_s + LIB_Quote(templateCode),
                   next))
        return -1; // reported by the write that asked
    // Reporting a failed look-up here as well would show it twice, because findOrCreateClass
    // passes the failure up to rollBackAndReport.
    code = ClassCodeText(next);
    return 0;
}

int CreateTemplate(const QString &name, const std::optional<QString> &sourceName)
{
    if (!mayWrite())
        return -1;
    QString code;
    // The code is fetched before the transaction opens, so a failure here has nothing to roll back
    // and has already been reported.
    if (NewTemplateCode(code) < 0)
        return -1;
    const QString newCode = LIB_Quote(code);
    LIB_DB_BeginTrans();
    if (!execute(u"insert into stat_type_code (stat_type_code,stat_type_name) values ("_s + newCode + u","_s
                 + LIB_Quote(name) + u")"_s))
        return rollBackAndReport();
    LIB_WriteSysLog(u"70001"_s, QString(), QString(), QString(), code, name, u"0"_s);
    // Without a source name, or with one that no template bears, the code is empty and the copy is
    // skipped; the new template is then created without classes.
    const QString source = sourceName ? GetTemplateCode(*sourceName) : QString();
    if (!source.isEmpty()) {
        const QString from = u" where stat_type_code ="_s + LIB_Quote(source);
        // The copy is done by the database in two statements. Only the template code is replaced,
        // so the classes keep their codes and the copied ranges still match them.
        if (!execute(u"insert into stat_type_detl ( stat_type_code, sub_stat_code,sub_stat_name,code_use_flag )"_s
                     + u" select "_s + newCode + u","_s + u"sub_stat_code,sub_stat_name,code_use_flag"_s
                     + u" from stat_type_detl"_s + from)
            || !execute(u"insert into stat_cls_comp ( stat_type_code, sub_stat_code,CLS_ID, COMP_CLS )"_s
                        + u" select "_s + newCode + u","_s + u"sub_stat_code,CLS_ID,COMP_CLS"_s
                        + u" from stat_cls_comp"_s + from))
            return rollBackAndReport();
    }
    LIB_DB_CommitTrans();
    // Set only after the commit, so a failed call leaves the code of the template made before.
    g_strNewTemplateNo = code;
    return 0;
}

int RenameTemplate(const QString &templateCode, const QString &name)
{
    if (!mayWrite())
        return -1;
    // A single statement, run without LIB_DB_BeginTrans; a failure therefore goes to reportFailure
    // and not to rollBackAndReport.
    if (!execute(u"update stat_type_code set stat_type_name ="_s + LIB_Quote(name)
                 + u" where stat_type_code ="_s + LIB_Quote(templateCode)))
        return reportFailure();
    return 0;
}

int DeleteTemplate(const QString &templateCode, const QString &name)
{
    if (!mayWrite())
        return -1;
    const QString code = LIB_Quote(templateCode);
    LIB_DB_BeginTrans();
    // Ranges go first, then classes, then the template, so no step leaves rows behind that belong
    // to something already deleted.
    if (!execute(u"delete from stat_cls_comp where stat_type_code ="_s + code)
        || !execute(u"delete from STAT_TYPE_DETL where stat_type_code ="_s + code)
        || !execute(u"delete from STAT_TYPE_CODE where stat_type_code ="_s + code))
        return rollBackAndReport();
    LIB_WriteSysLog(u"70003"_s, QString(), QString(), QString(), templateCode, name, u"0"_s);
    LIB_DB_CommitTrans();
    return 0;
}

int RewriteClass(const QString &templateCode, const QString &classCode, const QString &name,
                 const QList<ClassRangeRow> &rows)
{
    if (!mayWrite())
        return -1;
    LIB_DB_BeginTrans();
    // The class keeps its code. Its ranges are all deleted and written again from the rows, so a
    // row taken out in the dialog disappears without having to be tracked.
    if (!execute(u"update stat_type_detl "_s + u"set sub_stat_name ="_s + LIB_Quote(name) + u" "_s
                 + classCondition(templateCode, classCode))
        || !execute(u"delete from stat_cls_comp "_s + classCondition(templateCode, classCode)))
        return rollBackAndReport();
    for (const ClassRangeRow &row : rows) {
        const QString clsId = strGetClsId(row.schemeName);
        const QString ranges = row.ranges.toUpper();
        // A row whose scheme name yields no code, or whose ranges are blank, is passed over
        // without a message, and the other rows are still stored.
        if (clsId.trimmed().isEmpty() || ranges.trimmed().isEmpty())
            continue;
        if (!insertRange(templateCode, classCode, clsId, ranges))
            return rollBackAndReport();
    }
    LIB_DB_CommitTrans();
    return 0;
}

int AddClass(const QString &templateCode, const QString &name, const QList<ClassRangeRow> &rows)
{
    if (!mayWrite())
        return -1;
    LIB_DB_BeginTrans();
    QString classCode;
    if (!findOrCreateClass(templateCode, name, classCode))
        return rollBackAndReport();
    for (const ClassRangeRow &row : rows) {
        // The capitals are made before the look-up, so that "a~c" typed here is recognised as the
        // stored "A~C".
        if (!addRangeOnce(templateCode, classCode, strGetClsId(row.schemeName), row.ranges.toUpper()))
            return rollBackAndReport();
    }
    LIB_DB_CommitTrans();
    return 0;
}

int DeleteClasses(const QString &templateCode, const QStringList &classCodes)
{
    if (!mayWrite())
        return -1;
    LIB_DB_BeginTrans();
    // One transaction spans the whole list: if the third class fails, the first two are restored
    // too.
    for (const QString &classCode : classCodes) {
        const QString condition = u" where stat_type_code ="_s + LIB_Quote(templateCode)
            + u" and  sub_stat_code ="_s + LIB_Quote(classCode);
        if (!execute(u"delete from stat_cls_comp "_s + condition)
            || !execute(u"delete from STAT_TYPE_DETL "_s + condition))
            return rollBackAndReport();
    }
    LIB_DB_CommitTrans();
    return 0;
}

int PasteRows(const QString &templateCode, const QList<ClipRow> &rows, const QString &cutFrom)
{
    if (!mayWrite())
        return -1;
    // rows cut from the target itself would be found there and then deleted: they stay
    const bool removeFromSource = !cutFrom.isEmpty() && cutFrom != templateCode;
    LIB_DB_BeginTrans();
    for (const ClipRow &row : rows) {
        QString classCode;
        // Rows are merged by name, so the pasted class may have another code in the target than in
        // its source.
        if (!findOrCreateClass(templateCode, row.name, classCode))
            return rollBackAndReport();
        const QString sourceClass = u" where stat_type_code ="_s + LIB_Quote(cutFrom)
            + u" and   sub_stat_code  ="_s + LIB_Quote(row.sourceClassCode);
        for (const ClipCell &cell : row.cells) {
            if (!addRangeOnce(templateCode, classCode, cell.clsId, cell.ranges))
                return rollBackAndReport();
            // The source range is deleted only after the target has it, and by its exact text, so
            // other ranges of the source class are not touched by this statement.
            if (removeFromSource
                && !execute(u"delete from stat_cls_comp "_s + sourceClass + u" and   cls_id  ="_s
                            + LIB_Quote(cell.clsId) + u" and comp_cls ="_s + LIB_Quote(cell.ranges)))
                return rollBackAndReport();
        }
        // The class itself goes last, once all its cells have been moved. For a plain copy cutFrom
        // is empty and nothing is deleted.
        if (removeFromSource && !execute(u"delete from stat_type_detl "_s + sourceClass))
            return rollBackAndReport();
    }
    LIB_DB_CommitTrans();
    return 0;
}
