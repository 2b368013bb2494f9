#pragma once

// The conditions of the periodical order lists as a run takes them from the panel, and the
// SQL fragments they add to a statement. Every fragment begins with a blank and an "AND" and
// ends with its quoted literal.

#include <QString>

namespace reports::periodicals {

// The document-type and language choices by list position: 0 none, 1 the fixed group
// (Chinese periodicals '11', language chi), 2 every other value, 3 and on one code.
struct PanelChoice
{
    QString year;       // the text of the year list; empty: every year
    QString publCode;   // empty: every distributor
    QString publText;   // as the list shows it, "<不定>" included
    int docType = 0;
    QString docTypeCode; // position 3 and on
    QString docTypeText;
    int language = 0;
    QString languageCode; // position 3 and on, as the language table stores it
    QString languageText;
};

// " AND column=" / " AND column<>" with the chosen document type.
QString docTypeCondition(const PanelChoice &choice, const QString &column);
// " AND upper(column)=" / " AND upper(column)<>" with the chosen language; the code of a
// further language is compared in upper case too, so that one stored in lower case matches.
QString languageCondition(const PanelChoice &choice, const QString &column);
// " AND column=" with the distributor's code; empty when every distributor counts.
QString distributorCondition(const PanelChoice &choice, const QString &column);
// " AND column LIKE 'yyyy%'" (spelled as given by prefix), every batch of the year.
QString yearPattern(const QString &prefix, const QString &year);

// "制表日期：" with the server date, three blanks, "制表人员：" and the worker number.
QString tableLine();

inline constexpr char16_t kAny[] = u"<不定>";

} // namespace reports::periodicals
