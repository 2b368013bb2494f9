#pragma once

// A property-account list as the print preview receives it: the column headings, the rows
// (with the hidden key of each), the report key of the user's layouts and the seven heading
// lines; and how a list reports that it has nothing to print.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace reports::accounts {

struct AccountSheet
{
    QStringList headings;     // print columns 1, 2, ...
    QList<QStringList> rows;  // one text per print column
    QStringList keys;         // print column 0 of each row; empty: no key
    QString app;              // the report key of the user print layouts
    qint16 simplePrint = 0;   // 1: no MARC columns may be added
    std::array<QString, 7> info;
};

// Fills the print hand-over and the preview's settings and heading lines, then shows the
// preview modally.
void showSheet(const AccountSheet &sheet);

// "I打印无数据！"; gives nullopt for the builder to return.
std::optional<AccountSheet> reportNothingToPrint();

// The library's name followed by the list's title.
QString sheetTitle(const QString &title);

} // namespace reports::accounts
