#pragma once

// Money amounts rounded to cents.

// The amount rounded to two decimals: the decimal value that the double stands for (its
// shortest exact decimal form, as the database or the user wrote it) is rounded exactly,
// a tie to the even cent, and a negative amount as the negative of its magnitude.
double LIB_RoundMoney(double amount);
