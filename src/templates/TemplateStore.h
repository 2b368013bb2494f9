#pragma once

// Every write of the classification template tables stat_type_code, stat_type_detl and
// stat_cls_comp. User templates ("U" codes) are written here; system templates ("S") are only
// read, as the source of a copy or a paste.
//
// Each write first checks the worker's right "7001" (telling the worker when it is missing)
// and runs as one transaction: when a look-up or a statement fails, the transaction is rolled
// back, the failure is reported through LIB_ShowError and -1 is returned, and the template is
// as it was before. 0 on success.

#include <QList>
#include <QString>

#include <optional>

// The right that every write needs.
inline const QString TemplateRight = QStringLiteral("7001");

// The code of the template that CreateTemplate made last.
inline QString g_strNewTemplateNo;

// A row of the sub-class dialog: the scheme's name and the ranges text as typed.
struct ClassRangeRow
{
    QString schemeName;
    QString ranges;
};

// A range cell of a copied grid row: the scheme code and the ranges text.
struct ClipCell
{
    QString clsId;
    QString ranges;
};

// A row of the template manager's clipboard.
struct ClipRow
{
    QString name;
    QList<ClipCell> cells;
    QString sourceClassCode;
};

// The next user template code: "U" and the highest number of the "U" codes plus one, with
// three digits at least (U001 for the first). 0 or -1 (reported).
int NewTemplateCode(QString &code);
// The next class code of the template: the highest code plus one, two digits at least (01
// for the first). 0 or -1 (reported).
int NewClassCode(const QString &templateCode, QString &code);

// A new user template, empty or, with a source name, with the classes and ranges of the
// first template of that name in g_arrStatTypeTbl (none when no template bears it). Writes
// the business log "70001". The new code is left in g_strNewTemplateNo.
int CreateTemplate(const QString &name, const std::optional<QString> &sourceName);
int RenameTemplate(const QString &templateCode, const QString &name);
// Removes the ranges, the classes and the template; writes the business log "70003".
int DeleteTemplate(const QString &templateCode, const QString &name);

// Renames the class and replaces its ranges by the rows that have a scheme and a ranges text
// (stored in capitals).
int RewriteClass(const QString &templateCode, const QString &classCode, const QString &name,
                 const QList<ClassRangeRow> &rows);
// Adds the rows (in capitals) to the class of that name when exactly one class bears it,
// otherwise to a new class; a row equal to a range of the class is not stored twice, nor is a
// row without ranges text.
int AddClass(const QString &templateCode, const QString &name, const QList<ClassRangeRow> &rows);
int DeleteClasses(const QString &templateCode, const QStringList &classCodes);
// Adds each clipboard row as AddClass does, its texts as they are. With cutFrom (the template
// the rows were cut from) the pasted ranges and classes are removed from there; rows cut from
// the target itself are left where they are.
int PasteRows(const QString &templateCode, const QList<ClipRow> &rows, const QString &cutFrom = {});
