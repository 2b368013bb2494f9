#include "core/LibMoney.h"

#include <algorithm>
#include <charconv>
#include <cmath>

double LIB_RoundMoney(double amount)
{
    // Beyond 2^53 cents a double has no cents to round.
    if (!std::isfinite(amount) || std::fabs(amount) >= 9.0e13)
        return amount;
    // Up to half a cent (the tie goes to the even 0): zero, never a negative zero.
    if (std::fabs(amount) <= 0.005)
        return 0.0;
    // The shortest decimal form that reads back as the same double; 64 bytes hold every
    // amount in the range left.
    char buffer[64];
    const char *end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount),
                                    std::chars_format::fixed).ptr;

    // The digits as whole cents plus what follows the second decimal.
    long long cents = 0;
    int decimals = -1; // digits read after the point
    int firstDropped = -1;
    bool droppedRest = false;
    for (const char *p = buffer; p != end; ++p) {
        if (*p == '.') {
            decimals = 0;
            continue;
        }
        const int digit = *p - '0';
        if (decimals < 2) {
            cents = cents * 10 + digit;
            if (decimals >= 0)
                ++decimals;
        } else if (firstDropped < 0) {
            firstDropped = digit;
        } else if (digit != 0) {
            droppedRest = true;
        }
    }
    for (int d = std::max(decimals, 0); d < 2; ++d)
        cents *= 10;

    const bool roundUp = firstDropped > 5 || (firstDropped == 5 && (droppedRest || cents % 2 != 0));
    if (roundUp)
        ++cents;
    const double rounded = double(cents) / 100.0;
    return std::signbit(amount) ? -rounded : rounded;
}
