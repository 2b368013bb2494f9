#pragma once

// Money amounts rounded to cents.

// The amount rounded to two decimals as the stored files and the peers round it: the decimal
// value that the double stands for (its shortest exact decimal form, as the database or the
// user wrote it) is written with four decimals, and its third decimal alone decides (a 5 to
// the even cent; the fourth decimal does not count). A negative amount is rounded as the
// negative of its magnitude.
double LIB_RoundMoney(double amount);
