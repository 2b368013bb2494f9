#pragma once

// The storage form of the MARC text: the probe that the connect routine runs, and the
// decoder of the server's DUMP texts through which wide storage is read.

#include <QString>

#include <optional>

// True when the MARC text columns are wider than 2000 (wide storage). Opens
// "select marc03 from marc_data where rownum=1" through g_strSQL; nullopt when that query
// fails, and the database's last server error text tells why.
std::optional<bool> BM_IsWideMarcColumn();
// The byte width of an index term: 60.
qint16 BM_GetIdxContMaxLen();

// The value whose DUMP (format 16) is given: the hexadecimal bytes after the first ":",
// separated by ",", taken in pairs high byte first as UTF-16 code units. "NULL" and the
// empty text give the empty text; pieces that are not a hexadecimal byte are skipped.
QString BM_DumpToBytes(const QString &dump);
