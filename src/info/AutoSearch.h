#pragma once

#include <QtGlobal>

// 1 once a reader look-up has found several readers. The next book search dialog that loads
// with its Search button enabled searches at once and clears it; the reader search clears it
// when it loads ready to query.
inline qint16 g_nAutoSearch = 0;
