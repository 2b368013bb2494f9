#pragma once

// The MARC record status crosstab: the records of the whole marc table counted per name
// (language, country, both, or document type) and per use flag 1 to 4, with the totals, the
// shares and the CNMARC and USMARC counts. No widgets; a failure has been reported through
// LIB_ShowError when a function returns -1.

#include <QList>
#include <QStringList>

#include <array>
#include <optional>

namespace reports::cataloguing {

enum class MarcStatusMode { Language = 0, Country = 1, LanguageCountry = 2, DocType = 3 };

struct MarcStatusRow
{
    QStringList names;                             // one name, or language and country
    std::array<std::optional<double>, 4> counts{}; // use flags 1 to 4; empty: nothing counted
    double total = 0;                              // the sum of the four counts
    std::optional<double> share;                   // total / grand total; none when that is 0
};

struct MarcStatusTable
{
    // The data rows in name order, then (language and country modes) "未定义", then the total
    // row ("合计", or "总计" by document type).
    QList<MarcStatusRow> rows;
    double cnMarc = 0; // records of format "C"
    double usMarc = 0; // records of format "U"
};

// The crosstab builder, shared by every mode: grouped records (the names, the use flag and
// the count, in name order) placed into one row per name. Groups whose flag is not 1 to 4
// have no column and are left out. With presetNames the rows are those names in their order,
// every count starting at 0, and a group whose name is not among them is left out.
class MarcStatusBuilder
{
public:
    MarcStatusBuilder(int nameCount, std::optional<QStringList> presetNames);
    void add(const QStringList &names, const QString &flag, double count);
    // Appends a row of its own (the undefined codes) with these groups of flag and count.
    void addRow(const QStringList &names, const QList<std::pair<QString, double>> &groups);
    // The total row with its label, then the row totals and shares.
    QList<MarcStatusRow> finish(const QStringList &totalNames);

private:
    static void place(MarcStatusRow &row, const QString &flag, double count);

    int m_nameCount;
    bool m_preset;
    QList<MarcStatusRow> m_rows;
};

// Returns 1 when the run counted, 0 when the main query found no records (the table is left
// as it was, language and country modes only), -1 on a failure.
int countMarcStatus(MarcStatusMode mode, MarcStatusTable &table);

} // namespace reports::cataloguing
