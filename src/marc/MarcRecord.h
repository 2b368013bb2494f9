#pragma once

// The in-memory MARC record that every MARC display of the system works on, read by
// BM_ReadMarc from the tables "marc" and "marc_data".
//
// Every position and length of the leader and the directory counts bytes of code page 936,
// and `data` holds the data part in those bytes, so that data.mid(start, length) is the
// field with its terminator in either storage form.

#include "marc/FixedText.h"
#include "marc/MarcDelimiters.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct MarcDirEntry
{
    FixedText<3> tag;
    qint32 start = 0;  // offset of the field's first byte within data
    qint32 length = 0; // bytes, field terminator included

    friend bool operator==(const MarcDirEntry &, const MarcDirEntry &) = default;
};

// Copied whole on assignment. An empty record has no record number, blank fixed fields,
// field_count 0 and no directory; a record read has field_count + 1 directory slots, the
// last one empty.
struct MarcRecord
{
    QString marc_rec_no;
    FixedText<1> marc_type;
    FixedText<2> doc_type_code;
    FixedText<3> lang_code;
    FixedText<2> country_code;
    FixedText<1> marc_use_flag;
    FixedText<4> cata_oper;
    FixedText<10> cata_date;
    FixedText<24> leader; // record length (characters 1 to 5) as computed by the reader
    qint16 field_count = 0;
    QList<MarcDirEntry> directory;
    QByteArray data; // from the byte after the directory's terminator, record terminator included
    FixedText<4> create_oper;
    FixedText<10> create_date;
    FixedText<1> opac_flag;
    FixedText<1> catalog_level;

    friend bool operator==(const MarcRecord &, const MarcRecord &) = default;
};

// The MARC type id of the record, from marc_type compared case-sensitively: "C" 0
// (CNMARC), "U" 1 (USMARC), "c" 2 and "u" 3 (their authority forms), anything else 0.
qint16 BM_GetMarcTypeId(const MarcRecord &record);
