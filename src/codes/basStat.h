#pragma once

// The classification template of a run, held in memory, and the SQL conditions built from
// its classes and from call-number lists that the user types.
//
// A class's range list (comp_cls) holds items separated by ","; an item with "~" is a range
// (lower bound before the first "~", upper bound after it), any other item a prefix.

#include "core/QueryResult.h"

#include <QString>

// The loaded template, filled by LoadStatTemplate or by a report's conversion of the ad-hoc
// template, read by field position:
// the classes in use: sub_stat_code, sub_stat_name, by code length, then code;
inline QueryResult g_arrSubStatTbl;
// the distinct schemes of the template's ranges: cls_id (LoadStatTemplate only);
inline QueryResult g_arrTplClsIds;
// the range rows, one per class and scheme: sub_stat_code, cls_id, comp_cls, by code length,
// then code (classes not in use included).
inline QueryResult g_arrTplClsComp;

// Loads the template; a failed select is reported at once and gives -1 (the later sets are
// not loaded). 0 otherwise.
int LoadStatTemplate(const QString &templateCode);

// The SQL condition of a class of the loaded template over alias.cls_id and alias.call_no:
// its range rows OR-ed, each within its scheme. A class without range rows gives " (1=0) ",
// which matches nothing.
QString strGetClsCond(const QString &alias, const QString &subStatCode);

// The 1-based position in g_arrSubStatTbl of the class whose ranges of scheme clsId cover the
// call number first; -1 when none does or that class is not in use.
int GetSubStatIndex(const QString &clsId, const QString &callNo);

// The condition over alias.call_no of a list the user typed. strGetCallNoCond bounds a range
// by the length of its upper bound; strGetCallNoCond2 includes every call number that begins
// with the upper bound.
QString strGetCallNoCond(const QString &alias, const QString &list);
QString strGetCallNoCond2(const QString &alias, const QString &list);

// Template name to code (""), template code to name (the code), class code to the class name
// of the loaded template (the code).
QString GetTemplateCode(const QString &templateName);
QString strGetTemplateName(const QString &templateCode);
QString strGetSubStatName(const QString &subStatCode);
