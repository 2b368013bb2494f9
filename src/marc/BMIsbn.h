#pragma once
// The check character and the other form of an ISBN, so that a search or a list of numbers
// can match both the 10-digit and the 13-digit form.
#include <QString>

// The check character ("0" to "9" or "X") of an ISBN or of its body without the check
// character, hyphens allowed: 9 or 10 characters get the ISBN-10 rule, 12 or 13 characters
// beginning with "97" the ISBN-13 rule (a 13-digit ISBN's own last digit is not read).
// Empty when the body is not all digits or has another length.
QString BM_IsbnCheckDigit(const QString &isbn);

// The other form of an ISBN without its check character: "978" + the body of an ISBN-10,
// the body of an ISBN-13 beginning with 978, and the ISSN body of an EAN-13 beginning
// with 977. Hyphenated forms stay hyphenated ("7-111-12345-6" gives "978-7-111-12345-").
// Empty for any other text; an ISBN beginning with 979 has no 10-digit form.
QString BM_ConvertIsbn(const QString &isbn);
