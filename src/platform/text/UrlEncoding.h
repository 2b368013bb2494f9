#pragma once

// Text in the percent form of addresses.

#include <QString>

namespace platform::text {

// Every byte of the text's UTF-8 form as "%" and two upper-case hexadecimal digits.
QString urlEncodeUtf8(QStringView text);

} // namespace platform::text
