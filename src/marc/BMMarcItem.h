#pragma once
// The bibliographic items of a record as the listings show them, and the labelled field
// list of the book information window, from the configuration of BM_InitMarcIdxPara.
#include "marc/MarcRecord.h"

#include <QList>
#include <QString>

struct MarcInfoLine
{
    QString label;
    QString text;
    friend bool operator==(const MarcInfoLine &, const MarcInfoLine &) = default;
};

// Always at least one element; a single empty one when no line was built.
inline QList<MarcInfoLine> g_arrMarcInfoList = {MarcInfoLine()};

// One item by code: 0 the title statement, 1 the responsibility, 3 the publisher, 8 the
// year, and the other codes of the display-item rows; "" for 9 and unknown codes.
QString BM_GetMarcItem(const MarcRecord &record, qint16 itemCode);

// Fills g_arrMarcInfoList from the [CN] entries for marc_type "C" and the [US] entries for
// "U": one line per occurrence of an entry's tag that holds a listed subfield.
void BM_BuildMarcInfoList(const MarcRecord &record);
