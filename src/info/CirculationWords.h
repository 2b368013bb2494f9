#pragma once

// The words and colour rules that the circulation tabs of both information windows share:
// the states of reservations, delegations and their arrivals, the handling steps of a
// delegated copy, the states of violations, fines and compensations, and when a loan or a
// pending request is overdue.

#include "info/InfoTabQuery.h"

namespace info {

// Colour numbers of the circulation tabs.
inline constexpr int kRedColor = 255, kBlackColor = 0, kNavyColor = 8388608;
inline constexpr int kArrivedColor = 15780518, kCancelledColor = 15793151, kPdaColor = 14680063;

// Reservation requests: pending, arrived, and three ways of cancelling, with their back colours.
const QList<StateWord> &reservationStates();
// Reserved copies set aside: waiting, lent, cancelled.
const QList<StateWord> &reservationArrivalStates();
// Where a reserved copy is: "1" on its way, anything else at the library.
WordTable logisticsStates();
// Delegation requests: pending, found, and four ways of cancelling.
const QList<StateWord> &delegationStates();
// The handling steps of a delegated copy; a step outside them as stored. The last step is
// worded for the window (the book window says a copy is returned, the reader window that it
// went back).
WordTable delegationSteps(const QString &returnedElsewhere);
// Violation handling states without colours (the windows colour them differently).
WordTable violationStates();
// The words of a table with one fore colour per word, in table order.
QList<StateWord> withForeColours(const WordTable &words, const QList<int> &fores);
// Compensation types; a pre-processed book compensation in red.
const QList<StateWord> &compensationTypes();
// The state of an overdue fine: "0" is unhandled, anything else handled.
WordTable fineStates();
bool isUnhandledFine(const QString &shown);

// Rows from column 1 on: a pending request (the first state) whose keep-until text is before
// the server's date in red, every other row black, then the back colour of its state. The
// server's date is read once, when the rule is made.
std::function<QList<RowColour>(const QStringList &)> keepUntilColours(int stateField, int keepField,
                                                                       QList<StateWord> states);

// Whether the lending rule of the number counts in days: its own row of the rules, else the
// first; false with no rules at all.
bool ruleInDays(const QString &ruleNo);

// The colours of a loan from column firstCol on: red when overdue, pale yellow behind it when
// it was lent through a PDA.
QList<RowColour> loanColours(bool overdue, const QString &pdaFlag, int foreFirstCol, int backFirstCol);

} // namespace info
