#pragma once

// Writing one ISO 2709 record: the leader, the directory and the data part, every length
// and offset counted in code page 936 bytes.

#include <QList>
#include <QString>

struct MarcSubfieldValue
{
    QChar code;
    QString value;
};

// A control field (tag "009" or less) has only text; a data field has two indicators and
// its subfields, the empty ones left out.
struct MarcFieldValue
{
    QString tag;
    QString text;
    QList<MarcSubfieldValue> subfields;
};

MarcFieldValue BM_ControlField(const QString &tag, const QString &text);
MarcFieldValue BM_DataField(const QString &tag, const QString &indicators,
                            const QList<MarcSubfieldValue> &subfields);

// The field's data with its indicators and delimiters, terminator excluded; "" for a data
// field without a non-empty subfield.
QString BM_FieldData(const MarcFieldValue &field);

// The record text: the leader (its record length and base address filled in, the rest
// taken from leader), the directory and the fields, the empty ones left out, ended by the
// record terminator. "" when a field exceeds 9999 bytes or the record 99999.
QString BM_BuildMarcText(const QString &leader, const QList<MarcFieldValue> &fields);
