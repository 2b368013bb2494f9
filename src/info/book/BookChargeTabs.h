#pragma once

// The charges on the copies of the book window's record: compensations for lost copies,
// violations recorded against readers, and overdue fines, each with its reader.

class frmBookInfo;

namespace info::book {

// Compensations, the oldest first; a pre-processed book compensation in red.
void subShowLostInfo(frmBookInfo &window);
// Violations by call number and location code, coloured by their handling state.
void subShowVoltInfo(frmBookInfo &window);
// Overdue fines, the latest return first, with the overdue time of the returned loan;
// an unhandled debt in red, a negative paid amount on pink.
void subShowExceedInfo(frmBookInfo &window);

} // namespace info::book
