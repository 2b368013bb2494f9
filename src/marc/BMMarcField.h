#pragma once
// Fields and subfields of a MarcRecord, named by specs: a tag (3 characters), a tag and a
// subfield code (4), or a CNMARC linking field 401-499 with "1", the embedded tag and the
// subfield code (8). Lists of specs are separated by ",". Every walk moves one
// process-wide cursor; a caller that starts a new look-up calls BM_ResetFieldPos first.
#include "marc/MarcRecord.h"

#include <QString>

// The subfield delimiter as a character of field texts.
inline constexpr QChar MARC_DELIMITER_CHAR = QChar(char16_t(MARC_SUBFIELD_DELIMITER));

// The directory index from which the next field search starts.
inline qint16 g_nMarcFieldPos = 0;
// The character position (from 1) in the current field text of the next subfield search.
inline qint16 g_nSubfieldPos = 1;

void BM_ResetFieldPos();

// The text of the next occurrence of the tag at or after the cursor (indicators included,
// terminator excluded); "" when none, the cursor then at field_count. BM_GetNextField moves
// the cursor past the field found, BM_GetField leaves it on the field.
QString BM_GetNextField(const MarcRecord &record, const QString &tag);
QString BM_GetField(const MarcRecord &record, const QString &tag);

// The next value of the code in the field text at or after the subfield position.
QString BM_GetNextSubfield(const QString &fieldText, const QString &code);
// The first value of the code in the field text.
QString BM_GetSubfieldInField(const QString &fieldText, const QString &code);

// The next non-empty value of a 4-character spec; a control field (tag "009" or less)
// gives its whole text. "" when none is left (the cursor then reset) or the spec is not of
// 4 characters.
QString BM_GetSubfield(const MarcRecord &record, const QString &spec);
// The next value of an 8-character spec: a subfield of a field embedded in a linking field
// (the embedded field whole for the tag "001").
QString BM_GetEmbeddedSubfield(const MarcRecord &record, const QString &spec);

// A data field as display text: indicators dropped, each delimiter and code a blank.
QString BM_FieldToText(const QString &fieldText);

// The first non-empty value of the spec list; a tag alone gives the first occurrence as
// text (a control field whole), an 8-character 4XX spec is read on CNMARC records only.
QString BM_GetMarcValue(const MarcRecord &record, const QString &specList);
// As BM_GetMarcValue, but a subfield spec gives all its values joined by ", ".
QString BM_GetMarcValues(const MarcRecord &record, const QString &specList);
// Every value of the spec in record order, joined by ", ".
QString BM_GetAllSubfields(const MarcRecord &record, const QString &spec);
