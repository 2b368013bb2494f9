#pragma once

// Reading one MARC record from the tables "marc" (header columns) and "marc_data" (the
// ISO 2709 text in pieces marc01 to marc03, rows in data_serial order).

#include "marc/MarcRecord.h"

#include <QHash>
#include <QStringList>

// Reads and parses the record. Sets g_strSQL and g_nRetCode and never shows anything.
// - The header select fails: an empty record, g_nRetCode -1 and the error state set.
// - No text in narrow storage: an empty record.
// - The text select fails (g_nRetCode -1, error state set) or the text is not a sound
//   ISO 2709 record: a record that holds only marc_rec_no.
MarcRecord BM_ReadMarc(const QString &marcRecNo);

// The records of the numbers given, read together in a few statements, each as BM_ReadMarc
// would give it; by number.
QHash<QString, MarcRecord> BM_ReadMarcs(const QStringList &marcRecNos);
