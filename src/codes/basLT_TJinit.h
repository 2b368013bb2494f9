#pragma once

// The circulation settings loaded at the first login: the captions of the reader fields from
// the circulation client's "LT_reader.ini", the five choice lists of the reader search; and
// the reader credit types and limit names that the reader windows look up.

#include "core/QueryResult.h"

#include <QString>

#include <array>

// Caption of reader field n (section "读者", keys "000R" to "033R"); entries 34 to 39 stay empty.
inline std::array<QString, 40> g_arrReaderCaptions;
// Caption of reader-card field n (section "读者证件", keys "000R" to "007R"); 8 to 31 stay empty.
inline std::array<QString, 32> g_arrReaderCertCaptions;

// itemcontent of tmp_itemlist for the item types "11" to "15", in itemcontent order.
inline QueryResult g_arrItemList11;
inline QueryResult g_arrItemList12;
inline QueryResult g_arrItemList13;
inline QueryResult g_arrItemList14;
inline QueryResult g_arrItemList15;

// The reader credit types in use: credit_code, credit_name, credit_type, credit_num,
// credit_flag, in code order.
inline QueryResult g_arrCreditTypes;

// Reads the captions from "LT/LT_reader.ini" in the configuration folder. A missing file,
// section or key, or an empty value, leaves its caption as it was. 0.
qint16 LoadReaderFieldCaptions();

// Loads the five choice lists; a failed select is reported at once and gives -1 (the later
// lists keep what they held). 0 when all are loaded.
int LoadItemLists();

// Loads the credit types; a failed select is reported and gives -1 (the table keeps its
// previous rows). 0 otherwise.
int LoadCreditTypes();

// The name of a limit type; the code itself when the table lacks it.
QString GetLimitTypeName(const QString &code);
