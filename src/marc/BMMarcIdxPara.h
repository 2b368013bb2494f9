#pragma once
// The cataloguing configuration loaded once after the first login: index groups and
// display items per MARC type id, title fields, stop-word lists and the labelled field list
// of "MarcInfo.ini".
#include "marc/FixedText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct MarcIdxPara
{
    FixedText<2> marc_idx_grp;
    QString marc_field; // a spec list
    QString marc_idx_grp_name;
    qint16 stopword_flag = 0; // 1: terms of the group are cleaned by BM_NormalizeIdxTerm
};

struct MarcInfoSpec
{
    QString label;
    QString spec; // tag, subfield list, one closing character
};

// Per type id 0 to 3, rows 0 to g_nMarcIdxParaMax in ascending group code; the rows past a
// type's own rows are empty. Index groups (use type 0) and display items (use type 1).
inline std::array<QList<MarcIdxPara>, 4> g_arrMarcIdxPara;
inline std::array<QList<MarcIdxPara>, 4> g_arrMarcItemPara;
inline qint16 g_nMarcIdxParaMax = 0;

// 4-character specs of "title_field" for type id 0 and 1 in serial order, one empty slot after.
inline QStringList g_arrTitleFieldsCN;
inline QStringList g_arrTitleFieldsUS;

// 0 stop words ("," separated), 1 strings to remove ("," separated), 2 and 3 characters
// to remove.
inline std::array<QString, 4> g_arrStopwords;

// Per format (0 section "CN", 1 "US") the entries of "MarcInfo.ini", at most 151 each.
inline std::array<QList<MarcInfoSpec>, 2> g_arrMarcInfoSpecs;
inline std::array<qint16, 2> g_nMarcInfoCount = {0, 0};

// Loads everything above. 0, or -1: a failing select leaves the error state set; a broken
// configuration (fewer than three stop-word rows, more than 151 MarcInfo entries in a
// section, a MarcInfo value without "|") writes a line to the log file.
qint16 BM_InitMarcIdxPara();
