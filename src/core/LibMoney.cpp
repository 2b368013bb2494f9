#include "core/LibMoney.h"

#include <charconv>
#include <cmath>

double LIB_RoundMoney(double amount)
{
    // Beyond 2^53 cents a double has no cents to round.
    if (!std::isfinite(amount) || std::fabs(amount) >= 9.0e13)
        return amount;
    // The shortest decimal form that reads back as the same double; 64 bytes hold every
    // amount in the range left.
    char buffer[64];
    const char *end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount),
                                    std::chars_format::fixed).ptr;

    // The amount written with four decimals, in units of 0.0001: the fifth decimal rounds
    // the fourth, half away from zero.
    long long units = 0;
    int decimals = -1; // digits read after the point
    int fifth = 0;
    for (const char *p = buffer; p != end; ++p) {
        if (*p == '.') {
            decimals = 0;
            continue;
        }
        const int digit = *p - '0';
        if (decimals < 4) {
            units = units * 10 + digit;
            if (decimals >= 0)
                ++decimals;
        } else if (decimals == 4) {
            fifth = digit;
            ++decimals;
        }
    }
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d)
        units *= 10;
    if (fifth >= 5)
        ++units;

    // The third decimal alone decides; a 5 goes to the even cent.
    long long cents = units / 100;
    const int third = int(units / 10 % 10);
    if (third > 5 || (third == 5 && cents % 2 != 0))
        ++cents;
    if (cents == 0)
        return 0.0; // never a negative zero
    const double rounded = double(cents) / 100.0;
    return std::signbit(amount) ? -rounded : rounded;
}
