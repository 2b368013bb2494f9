#pragma once

// The cells of a fetched field as the grids show them, made from the values that a query
// fetched when the grid reads them, so that a large result is held only once: a text
// without its trailing blanks (a wide MARC dump turned back into its text), a number (NULL
// as 0) as the grid writes a value.

#include "platform/db/ResultColumn.h"
#include "platform/grid/SheetGridModel.h"

#include <QString>
#include <QVariant>

#include <limits>

// A text field's value in `text`, reusing its buffer; of a long one the first `most`
// characters only, decoded without the rest.
void LIB_FieldText(const platform::db::ResultColumn &values, int row, bool wideMarc, QString &text,
                   qsizetype most = std::numeric_limits<qsizetype>::max());
// A number field's value, NULL and non-numbers as 0.
double LIB_FieldNumber(const platform::db::ResultColumn &values, int row);

// A grid column made from one fetched field. Whether texts are wide MARC dumps is taken when
// the column is made.
class FieldCells final : public platform::SheetColumnSource
{
public:
    FieldCells(const platform::db::ResultColumn &values, bool number);
    int size() const override { return m_values.size(); }
    void text(int index, QString &text) const override;
    void textHead(int index, QString &text, qsizetype most) const override;

private:
    platform::db::ResultColumn m_values; // shares the fetched storage
    bool m_number;
    bool m_wideMarc;
};
