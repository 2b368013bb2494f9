#pragma once

// The reader look-ups of the circulation client: the readers whose card barcode, certificate
// number, id card, name or code06 begins with a typed key, handed to the window that shows
// readers. None found: the look-up's message; one: the window shows that reader; several:
// the window lists them all and shows the first.

#include "core/QueryResult.h"
#include "info/AutoSearch.h"

#include <QString>

namespace platform {
class OutlineGrid;
}

// The reader on display: its certificate number ("" for none) and the barcode it was found by.
inline QString g_strRedrCertId;
inline QString g_strRedrBarcode;

// What a look-up needs of the window that shows readers.
class RedrInfoTarget
{
public:
    virtual ~RedrInfoTarget() = default;

    // How frmRedrInfoSet takes what it is given: 0 one reader, 1 a list of readers, 2 a
    // reader already listed.
    qint32 lRedrSearch = 0;
    // The list of found readers; a look-up cuts it to its heading row before handing over.
    virtual platform::OutlineGrid &vsRedrInfo() = 0;
    // varSearch: the look-up's result, the certificate number in its first column.
    virtual void frmRedrInfoSet(const QString &certid, const QString &barcode, const QueryResult &varSearch) = 0;
};

enum class ReaderKey { Barcode, CertId, IdCard, Name, Code06 };

// The statement of a look-up for a key as typed: the readers whose column begins with it
// (upper-cased but for a name), each once, in certificate-number order. "%" and "_" in the
// key are wildcards.
QString readerFinderSql(ReaderKey key, const QString &text);

void FindReaderByBarcode(const QString &text, RedrInfoTarget &target);
void FindReaderByCertId(const QString &text, RedrInfoTarget &target);
void FindReaderByIdCard(const QString &text, RedrInfoTarget &target);
void FindReaderByName(const QString &text, RedrInfoTarget &target);
void FindReaderByCode06(const QString &text, RedrInfoTarget &target);
// The look-up of a key kind, as the window's query types list them.
void FindReader(ReaderKey key, const QString &text, RedrInfoTarget &target);
