#pragma once

// The reader look-ups of the circulation client: the readers whose card barcode, certificate
// number, id card, name or code06 begins with a typed key. None found: the look-up's message.

#include "core/QueryResult.h"
#include "info/AutoSearch.h"

#include <QString>

#include <optional>

// The reader on display: its certificate number ("" for none) and the barcode it was found by.
inline QString g_strRedrCertId;
inline QString g_strRedrBarcode;

enum class ReaderKey { Barcode, CertId, IdCard, Name, Code06 };

// The statement of a look-up for a key as typed: the readers whose column begins with it
// (upper-cased but for a name), each once, in certificate-number order. "%" and "_" in the
// key are wildcards.
QString readerFinderSql(ReaderKey key, const QString &text);

// The certificate numbers of the readers found, in the first column; nothing when the look-up
// failed or found no reader, which it has reported. Several found set g_nAutoSearch.
std::optional<QueryResult> LookUpReaders(ReaderKey key, const QString &text);
