#pragma once

// The periodical code tables: the periodical publishers and the publication frequencies.

#include "core/QueryResult.h"

#include <QString>
#include <QVariant>

// publish_busi rows of the periodical publishers, in publish_sort.sequence order: publ_code,
// publ_name, publ_flag, publ_address, publ_postcode, publ_tele, publ_fax, publ_ftp, publ_email,
// publ_acct_bank, contact, publ_acct_no, url.
inline QueryResult g_arrQKPublTbl;
// publ_freq, publ_freq_name, in code order.
inline QueryResult g_arrPublFreqTbl;

// With the mode "-1" (re)loads the periodical publishers: 0, or -1 with the error state of the
// failed select set. Any other mode loads nothing and gives 0.
qint16 InitQKPubl(const QString &mode);
// Loads the frequencies: 0, or -1 with the error state set.
int InitQKFreq();

// The code of the first periodical publisher of that name; the name when there is none.
QString strGetQKPublCode(const QString &publName);
// The name of the frequency whose code equals the value written as text; that text when
// there is none.
QString strGetFreqName(const QVariant &freqCode);
