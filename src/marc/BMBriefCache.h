#pragma once
// The process-wide brief-record cache: the catalogue columns of the records a window is
// about to list, loaded with one query and then found by record number.
#include <QList>
#include <QString>
#include <array>

// Twelve texts: 0 record number, 1 document type, 2 record state, 3 MARC format letter,
// 4 language, 5 country, 6 call number, 7 title, 8 author, 9 publisher, 10 year, 11 ISBN.
using BriefRecord = std::array<QString, 12>;

// One entry per record of the last successful load, in the order of the query, and one
// empty entry after the last.
inline QList<BriefRecord> g_arrBriefCache;

// Loads the records whose numbers the list names: what goes between the parentheses of an
// SQL IN condition (quoted numbers separated by ",", or a subquery selecting marc_rec_no).
// The caller builds it from quoted values. Sets g_strSQL and g_nRetCode; a failing query is
// reported through LIB_ShowError and leaves the cache as it was.
void BM_LoadBriefRecords(const QString &recordList);

// The index of the first loaded entry whose record number equals the text exactly; -1 when
// no entry holds it.
qint32 BM_FindBriefRecord(const QString &marcRecNo);

// One text of an entry; the empty text for an index outside the cache (such as the -1 of a
// record not found) or a field outside 0 to 11.
QString BM_BriefRecordText(qint32 index, int field);
