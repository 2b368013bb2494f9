#pragma once

// The separators of an ISO 2709 record, for its readers and its writer alike.

inline constexpr char MARC_SUBFIELD_DELIMITER = 31;
inline constexpr char MARC_FIELD_TERMINATOR = 30;
inline constexpr char MARC_RECORD_TERMINATOR = 29;
