#pragma once

// The shape in which every query result reaches the system's code. The grid is indexed
// (field, row): fields 0 to fieldCount (the last one a spare, always empty), rows 0 to
// recordCount + 2 (the last one a spare). Row 0 holds the field names, row 1 the field type
// numbers, record r (from 1) lies in row r + 1. Text cells are right-trimmed with NULL as "",
// number cells (types 3, 4, 7) doubles with NULL as 0; cells of any other type stay empty.
//
// A default-constructed QueryResult holds no grid (hasGrid() is false), as a variable that no
// successful select has filled yet.

#include "platform/db/ResultColumn.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

class QueryResult
{
public:
    QueryResult() = default;
    QueryResult(int recordCount, int fieldCount);

    bool hasGrid() const { return m_hasGrid; }
    int recordCount() const { return m_recordCount; }
    int fieldCount() const { return m_fieldCount; }
    // Number of grid rows: recordCount + 3 (names, types, records, spare).
    int rowCount() const { return m_recordCount + 3; }

    // A cell; an empty (invalid) QVariant for an empty cell or one outside the grid.
    QVariant cell(int field, int row) const;
    // The cell as text (numbers in their usual decimal form, empty cells as "").
    QString text(int field, int row) const;
    // The cell as a number (texts read as numbers, empty cells as 0).
    double number(int field, int row) const;
    // Writes a cell inside the grid; writes outside it are ignored and return false.
    bool setCell(int field, int row, const QVariant &value);

    QString fieldName(int field) const { return text(field, 0); }
    int fieldType(int field) const { return int(number(field, 1)); }

    // Used by the select routines while they fill a result.
    void setField(int field, const QString &name, int type);
    void setTextColumn(int field, QList<QString> values);
    void setNumberColumn(int field, std::vector<double> values);
    // A column of texts (or of numbers) as the engine gave it, kept without a copy: its
    // cells are made when they are read, by the rule above.
    void setTextColumn(int field, const platform::db::ResultColumn &values);
    void setNumberColumn(int field, const platform::db::ResultColumn &values);

private:
    struct Column
    {
        enum Kind { Empty, Texts, Numbers, Variants, EngineTexts, EngineNumbers } kind = Empty;
        QList<QString> texts;                // records, when kind == Texts
        std::vector<double> numbers;         // records, when kind == Numbers
        QList<QVariant> variants;            // records, when kind == Variants
        platform::db::ResultColumn engine;   // records, when kind == EngineTexts or EngineNumbers
    };
    QVariant recordValue(const Column &column, int record) const;
    void makeVariant(Column &column) const;
    void makeEditable(Column &column) const;

    bool m_hasGrid = false;
    int m_recordCount = 0;
    int m_fieldCount = 0;
    QList<QVariant> m_names; // per field including the spare: row 0
    QList<QVariant> m_types; // row 1
    QList<Column> m_columns; // per field including the spare: rows 2..recordCount+1
    QList<QVariant> m_spareRow; // per field: row recordCount + 2
};
