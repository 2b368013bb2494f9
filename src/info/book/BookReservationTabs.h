#pragma once

// The reservations and delegations of the book window's record: the readers' requests on
// its call numbers and the arrivals set aside for them on its copies.

class frmBookInfo;

namespace info::book {

// Reservations by date; a pending one past its keep-until date in red.
void subShowPregInfo(frmBookInfo &window);
// Reserved copies that arrived, by arrival; a waiting one past its keep-until date in red.
void subShowPregArri(frmBookInfo &window);
// Delegations by date, numbered; a pending one past its keep-until date in red.
void subShowReleInfo(frmBookInfo &window);
// Delegated copies that arrived, numbered, with their handling step.
void subShowReleArri(frmBookInfo &window);

} // namespace info::book
