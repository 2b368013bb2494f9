#pragma once

// The parse step of the MARC reader: one ISO 2709 record text in code page 936 bytes into
// the leader, directory and data of a MarcRecord. Pure; it never reads outside the text.

#include "marc/MarcRecord.h"

#include <QByteArrayView>

enum class MarcParseError {
    None,
    // shorter than a leader, the directory's terminator and the record terminator
    Truncated,
    // leader bytes that are not printable ASCII
    BadLeader,
    // more bytes than the five digits of the record length hold
    TooLong,
    // not five digits, beyond 16 bits, inside the leader or past the text
    BadBaseAddress,
    // not whole 12-byte entries (alphanumeric tag, four digits length, five digits start)
    // ended by a field terminator right before the base address
    BadDirectory,
    // a field reaching past the data
    FieldOutOfRange,
    // a field whose last byte is not a field terminator
    MissingFieldTerminator,
    // data bytes that are not valid code page 936 text
    InvalidGbk,
};

// Appends the record terminator when the text lacks it and turns every CR and LF into a
// blank (no position moves); then reads the leader, the base address (leader characters
// 13 to 17), the directory entries (tag, four digits length, five digits start) and the
// data part, and rewrites the leader's record length. On success record's leader,
// field_count, directory (field_count + 1 slots, the last empty) and data are set; on
// failure record is left as it was.
MarcParseError BM_ParseMarcText(QByteArrayView text, MarcRecord &record);
