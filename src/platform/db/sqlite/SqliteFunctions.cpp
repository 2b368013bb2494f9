/*
 * Adds server-style SQL functions to an SQLite connection, so that statements using them get the
 * server's treatment of NULL, numbers, dates and text. registerOracleFunctions must have run on a
 * connection before a statement that uses them is prepared there. SQLite then calls each function
 * with its argument values, which shared helpers read as text, number or date parts, and the
 * answer or a server error text goes back through the context. The functions that build text
 * return it through resultText, which makes an empty result NULL. Only wm_concat keeps state
 * between calls, one list of texts for each group.
 */
#include "platform/db/sqlite/SqliteFunctions.h"

#include "platform/db/OraErrors.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

namespace {

std::string_view textOf(sqlite3_value *value)
{
    // The text must be fetched before its size, since fetching may convert the value and the byte
    // count then refers to the converted form. The view points into memory owned by SQLite and
    // must not outlive the function call. NULL gives an empty view.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? std::string_view(text, size_t(sqlite3_value_bytes(value))) : std::string_view();
}

bool isNull(sqlite3_value *value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

bool isNumber(sqlite3_value *value)
{
    // This is the storage type, so the text '12' is not a number here.
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because callers pass views of
// local buffers and of argument memory.
void resultText(sqlite3_context *context, std::string_view text)
{
    // The empty text is NULL on the original server.
    if (text.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultError(sqlite3_context *context, const QString &text)
{
    const QByteArray message = text.toUtf8();
    // SQLite copies the message, so the local byte array may go out of scope.
    sqlite3_result_error(context, message.constData(), int(message.size()));
}

// --- nvl, decode, to_number ---

void nvlFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    // Only NULL is replaced; an empty text in the first argument is returned as it is.
    sqlite3_result_value(context, isNull(argv[0]) ? argv[1] : argv[0]);
}

// A text read as a number as the original server's to_number reads it: blanks around it,
// a sign, digits with at most one decimal point, an exponent. False for anything else.
bool parseNumber(std::string_view text, sqlite3_int64 *integer, double *real, bool *isInteger)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // The unsigned view is for checking the form only; the conversion below works on the text with
    // its sign.
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    size_t i = 0;
    int mantissaDigits = 0;
    bool point = false;
    for (; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c >= '0' && c <= '9')
            ++mantissaDigits;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    bool exponent = false;
    if (mantissaDigits > 0 && i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) {
        size_t j = i + 1;
        if (j < digits.size() && (digits[j] == '+' || digits[j] == '-'))
            ++j;
        const size_t start = j;
        while (j < digits.size() && digits[j] >= '0' && digits[j] <= '9')
            ++j;
        // An exponent mark needs at least one digit after it, so 1e and 1e+ are refused.
        if (j == start)
            return false;
        exponent = true;
        i = j;
    }
    // Refuses texts without a digit, such as an empty one or a lone point, and those with
    // something left over, such as 12a or 1.2.3.
    if (mantissaDigits == 0 || i != digits.size())
        return false;
    // std::from_chars does not accept a leading plus, so it is dropped; a minus stays. The copy
    // also gives strtod the terminating zero it needs. The digit check above guarantees that
    // front() exists.
    const std::string number(text.front() == '+' ? text.substr(1) : text);
    // 42 becomes an integer, while 42.0 and 1e2 become reals. An integer too large for 64 bits
    // fails in from_chars and falls through to the real conversion.
    if (!point && !exponent) {
        const auto r = std::from_chars(number.data(), number.data() + number.size(), *integer);
        if (r.ec == std::errc()) {
            *isInteger = true;
            return true;
        }
    }
    *isInteger = false;
    *real = std::strtod(number.c_str(), nullptr);
    return true;
}

void toNumberFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    // Numbers pass through unchanged, keeping their storage type; NULL stays NULL.
    if (isNull(argv[0]) || isNumber(argv[0])) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    sqlite3_int64 integer = 0;
    double real = 0;
    bool isInteger = false;
    if (!parseNumber(textOf(argv[0]), &integer, &real, &isInteger))
        resultError(context, ora::text(ora::InvalidNumber));
    else if (isInteger)
        sqlite3_result_int64(context, integer);
    else
        sqlite3_result_double(context, real);
}

double numberOf(sqlite3_value *value, bool *ok)
{
    if (isNumber(value)) {
        *ok = true;
        return sqlite3_value_double(value);
    }
    sqlite3_int64 integer = 0;
    double real = 0;
    bool isInteger = false;
    *ok = parseNumber(textOf(value), &integer, &real, &isInteger);
    // Meaningful only when *ok is true; a text that is not a number gives 0 here.
    return isInteger ? double(integer) : real;
}

// Whether expr equals a search value of decode: NULL matches NULL; the values are compared
// as numbers when the first search value is a number, else as texts.
bool decodeMatches(sqlite3_value *expr, sqlite3_value *search, bool numeric)
{
    if (isNull(expr) || isNull(search))
        return isNull(expr) && isNull(search);
    if (numeric) {
        bool exprOk = false, searchOk = false;
        const double a = numberOf(expr, &exprOk);
        const double b = numberOf(search, &searchOk);
        // A text that cannot be read as a number simply does not match. With a numeric first
        // search value '01' matches 1; compared as texts, '01' and '1' differ.
        return exprOk && searchOk && a == b;
    }
    return textOf(expr) == textOf(search);
}

// decode(expr, search1, result1, ..., [default])
void decodeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // The function is registered for any number of arguments, so SQLite does not check the count.
    if (argc < 3) {
        resultError(context, oraErrorText(938, QStringLiteral("not enough arguments for function")));
        return;
    }
    // The first search value decides the comparison for all pairs, even if later ones have another
    // type.
    const bool numeric = isNumber(argv[1]);
    int i = 1;
    // Walks the search and result pairs and stops at the first match. With four arguments i ends
    // at 3, the default; with five it ends at 5, past the last, and the result is NULL.
    for (; i + 1 < argc; i += 2) {
        if (decodeMatches(argv[0], argv[i], numeric)) {
            sqlite3_result_value(context, argv[i + 1]);
            return;
        }
    }
    if (i < argc)
        sqlite3_result_value(context, argv[i]);
    else
        sqlite3_result_null(context);
}

// --- to_char and to_date for date-times ---

struct DateTimeParts
{
    // Zero is the value of a part that is never read: a stored date without a time prints 00 for
    // hh24, and a to_date format without a day leaves day 0, which is no valid date.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// A stored date or date-time text, 'yyyy-mm-dd', 'yyyy-mm-dd hh:mm:ss' or
// 'yyyy-mm-ddhh:mm:ss': its digits in order. False when it holds no whole date.
bool parseStoredDateTime(std::string_view text, DateTimeParts *parts)
{
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    // The digit count alone tells a date (8) from a date-time (14), so the separators do not
    // matter. '2024-3-5' has 6 digits and is refused, because the fixed offsets below need padded
    // parts.
    if (digits.size() != 8 && digits.size() != 14)
        return false;
    auto number = [&digits](size_t at, size_t length) { return std::stoi(digits.substr(at, length)); };
    parts->year = number(0, 4);
    parts->month = number(4, 2);
    parts->day = number(6, 2);
    if (digits.size() == 14) {
        parts->hour = number(8, 2);
        parts->minute = number(10, 2);
        parts->second = number(12, 2);
    }
    return true;
}

// The elements of a date format: yyyy, mm, dd, hh24, mi, ss; any other character stands
// for itself.
enum class Element { Year, Month, Day, Hour, Minute, Second, Literal };

// The caller must pass at < format.size(), or the subtraction below would wrap around. No element
// name is the beginning of another, so the order of the table does not affect the match.
Element elementAt(std::string_view format, size_t at, size_t *length)
{
    static const struct
    {
        std::string_view name;
        Element element;
    } elements[] = {{"yyyy", Element::Year}, {"hh24", Element::Hour}, {"mm", Element::Month},
                    {"mi", Element::Minute}, {"dd", Element::Day},   {"ss", Element::Second}};
    for (const auto &e : elements) {
        if (format.size() - at < e.name.size())
            continue;
        bool same = true;
        // The format is lowered before comparing, so YYYY and yyyy are the same element.
        for (size_t i = 0; i < e.name.size() && same; ++i)
            same = char(std::tolower(static_cast<unsigned char>(format[at + i]))) == e.name[i];
        if (same) {
            *length = e.name.size();
            return e.element;
        }
    }
    *length = 1;
    // A literal is one byte. A multi-byte UTF-8 character is therefore met byte by byte, and
    // to_char puts it together again by copying each byte.
    return Element::Literal;
}

int *partOf(DateTimeParts &parts, Element element)
{
    switch (element) {
    case Element::Year: return &parts.year;
    case Element::Month: return &parts.month;
    case Element::Day: return &parts.day;
    case Element::Hour: return &parts.hour;
    case Element::Minute: return &parts.minute;
    case Element::Second: return &parts.second;
    case Element::Literal: break;
    }
    // Callers handle Literal before they ask for a part, so they dereference the result without a
    // test.
    return nullptr;
}

void toCharFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    DateTimeParts parts;
    // A value that is not a stored date gives NULL rather than an error.
    if (isNull(argv[0]) || isNull(argv[1]) || !parseStoredDateTime(textOf(argv[0]), &parts)) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view format = textOf(argv[1]);
    std::string out;
    for (size_t at = 0; at < format.size();) {
        size_t length = 0;
        const Element element = elementAt(format, at, &length);
        if (element == Element::Literal) {
            out += format[at];
        } else {
            char buffer[8];
            const int width = element == Element::Year ? 4 : 2;
            // Pads with zeros to the element's width: '2024-03-05' with 'dd.mm.yyyy' becomes
            // 05.03.2024.
            std::snprintf(buffer, sizeof buffer, "%0*d", width, *partOf(parts, element));
            out += buffer;
        }
        at += length;
    }
    resultText(context, out);
}

// to_date(text, format): the Julian day number of the date, which only a difference of two
// such values gives meaning to (rule of the day counts: date - date = days).
void toDateFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view text = textOf(argv[0]);
    const std::string_view format = textOf(argv[1]);
    DateTimeParts parts;
    // pos walks the text while at walks the format; both must reach their end for the date to be
    // accepted.
    size_t pos = 0;
    bool ok = true;
    for (size_t at = 0; at < format.size() && ok;) {
        size_t length = 0;
        const Element element = elementAt(format, at, &length);
        at += length;
        if (element == Element::Literal) {
            // A literal in the format accepts any character that is not a letter or digit, so
            // '05/03/2024' fits 'dd.mm.yyyy'.
            ok = pos < text.size() && !std::isalnum(static_cast<unsigned char>(text[pos]));
            ++pos;
            continue;
        }
        const size_t maxDigits = element == Element::Year ? 4 : 2;
        int value = 0;
        size_t digits = 0;
        // Fewer digits than the maximum will do, so '5.3.2024' is read as well. With no digit at
        // all the match fails.
        while (digits < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos++] - '0');
            ++digits;
        }
        ok = digits > 0;
        *partOf(parts, element) = value;
    }
    const QDate date(parts.year, parts.month, parts.day);
    // QDate refuses days the calendar lacks, such as 29 February 2023. The position test refuses
    // text left over after the format is used up.
    if (!ok || pos != text.size() || !date.isValid() || parts.hour > 23 || parts.minute > 59
        || parts.second > 59) {
        resultError(context, ora::text(ora::LiteralNoMatch));
        return;
    }
    // Whole days: the value for 2024-03-01 minus the one for 2024-02-28 is 2, as 2024 is a leap
    // year. The time parts are range-checked but do not enter the number.
    sqlite3_result_int64(context, date.toJulianDay());
}

// --- the targets of the rewrite pass ---

enum class TrimSide { Both, Left, Right };

// The side is a template parameter because SQLite's callback signature has no place for it; each
// side becomes a function of its own to register.
template <TrimSide side> void trimFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) {
        sqlite3_result_null(context);
        return;
    }
    if (argc == 1) {
        // A space is a single byte in UTF-8, so this common case can work on the bytes without
        // decoding.
        std::string_view text = textOf(argv[0]);
        if (side != TrimSide::Right) {
            while (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
        }
        if (side != TrimSide::Left) {
            while (!text.empty() && text.back() == ' ')
                text.remove_suffix(1);
        }
        resultText(context, text);
        return;
    }
    // A set of characters to remove, any of them (ltrim(x, '0')).
    const std::string_view textBytes = textOf(argv[0]);
    const std::string_view setBytes = textOf(argv[1]);
    // Decoded so that a character such as é is compared whole and not as separate bytes.
    const QString text = QString::fromUtf8(textBytes.data(), qsizetype(textBytes.size()));
    const QString set = QString::fromUtf8(setBytes.data(), qsizetype(setBytes.size()));
    qsizetype begin = 0, end = text.size();
    if (side != TrimSide::Right) {
        // ltrim('0070', '0') gives 70. When all characters are in the set the loop stops at end,
        // and the empty rest becomes NULL in resultText.
        while (begin < end && set.contains(text.at(begin)))
            ++begin;
    }
    if (side != TrimSide::Left) {
        while (end > begin && set.contains(text.at(end - 1)))
            --end;
    }
    const QByteArray out = text.mid(begin, end - begin).toUtf8();
    resultText(context, std::string_view(out.constData(), size_t(out.size())));
}

void sysdateFunction(sqlite3_context *context, int, sqlite3_value **)
{
    // The form of the one real date-time column: 'yyyy-mm-dd hh:mm:ss', local time.
    const QByteArray now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    sqlite3_result_text(context, now.constData(), int(now.size()), SQLITE_TRANSIENT);
}

// a || b || ...: the texts of the operands that are not NULL; NULL when that is empty.
void concatFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    std::string out;
    for (int i = 0; i < argc; ++i) {
        // SQLite's own || gives NULL as soon as one operand is NULL; here 'a', NULL, 'b' gives ab.
        if (!isNull(argv[i]))
            out += textOf(argv[i]);
    }
    resultText(context, out);
}

// --- wm_concat: the group's texts, sorted ascending, joined with ',' ---

using Texts = std::vector<std::string>;

Texts *groupTexts(sqlite3_context *context, bool create)
{
    // SQLite hands out one zeroed block for each group and returns the same block on later calls.
    // It frees that block without running destructors, so it holds just a pointer to the vector.
    // Size 0 asks for an existing block without creating one.
    auto **slot = static_cast<Texts **>(sqlite3_aggregate_context(context, create ? sizeof(Texts *) : 0));
    if (!slot)
        return nullptr;
    if (!*slot && create)
        *slot = new Texts;
    return *slot;
}

void wmConcatStep(sqlite3_context *context, int, sqlite3_value **argv)
{
    // A group holding nothing but NULLs never gets a list, and wmConcatFinal then returns NULL.
    if (isNull(argv[0]))
        return;
    if (Texts *texts = groupTexts(context, true))
        texts->emplace_back(textOf(argv[0]));
    else
        sqlite3_result_error_nomem(context);
}

void wmConcatFinal(sqlite3_context *context)
{
    Texts *texts = groupTexts(context, false);
    if (!texts) {
        sqlite3_result_null(context);
        return;
    }
    // Sorting makes the result independent of row order. It compares bytes, so ASCII capitals come
    // before small letters.
    std::sort(texts->begin(), texts->end());
    std::string out;
    for (const std::string &text : *texts) {
        // An empty text sorts first and adds no comma: '', 'a', 'b' gives a,b.
        if (!out.empty())
            out += ',';
        out += text;
    }
    // The vector was created in groupTexts and this is where it is released; out holds its own
    // copy of the texts.
    delete texts;
    resultText(context, out);
}

} // namespace

bool registerOracleFunctions(sqlite3 *db)
{
    // The deterministic flag lets SQLite reuse a result for equal arguments. ora_sysdate is
    // registered without it, because its result changes with the clock.
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    using Scalar = void (*)(sqlite3_context *, int, sqlite3_value **);
    const struct
    {
        const char *name;
        int argc;
        Scalar function;
        int flags;
    } scalars[] = {
        {"nvl", 2, nvlFunction, pure},
        {"decode", -1, decodeFunction, pure},
        {"to_number", 1, toNumberFunction, pure},
        {"to_char", 2, toCharFunction, pure},
        {"to_date", 2, toDateFunction, pure},
        {"ora_trim", 1, trimFunction<TrimSide::Both>, pure},
        {"ora_ltrim", 1, trimFunction<TrimSide::Left>, pure},
        {"ora_ltrim", 2, trimFunction<TrimSide::Left>, pure},
        {"ora_rtrim", 1, trimFunction<TrimSide::Right>, pure},
        {"ora_rtrim", 2, trimFunction<TrimSide::Right>, pure},
        {"ora_sysdate", 0, sysdateFunction, SQLITE_UTF8},
        {"ora_concat", -1, concatFunction, pure},
    };
    // An argument count of -1 accepts any number. Entries with the same name and different counts
    // are separate functions, which is how ora_ltrim and ora_rtrim get their optional set. The
    // first failure ends the work and leaves the earlier functions registered.
    for (const auto &f : scalars) {
        if (sqlite3_create_function_v2(db, f.name, f.argc, f.flags, nullptr, f.function, nullptr,
                                       nullptr, nullptr)
            != SQLITE_OK)
            return false;
    }
    // An aggregate passes no scalar function, only its step and final callbacks.
    return sqlite3_create_function_v2(db, "wm_concat", 1, pure, nullptr, nullptr, wmConcatStep,
                                      wmConcatFinal, nullptr)
           == SQLITE_OK;
}

} // namespace platform::db
