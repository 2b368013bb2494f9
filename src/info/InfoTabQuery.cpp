/*
 * Turns the result of one statement into grid rows. fillInfoGrid() converts each field of a
 * record, appends unit words, lets the query rewrite the texts, writes them to the grid and then
 * paints the row from those final texts. The word tables and state colours used on the way are
 * plain lists searched from the front. Rows are added below those already present, so a second
 * query can extend a list.
 */
#include "info/InfoTabQuery.h"

#include "info/InfoGrid.h"
#include "reports/common/ReportRun.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbColor.h"
#include "platform/grid/VbFormat.h"

namespace info {

// The first matching code wins. Without a match the result is the common other word if one is set,
// else the code itself.
QString WordTable::word(const QString &code) const
{
    for (const auto &[from, to] : words) {
        if (from == code)
            return to;
    }
    return otherwise.value_or(code);
}

WordTable stateWords(const QList<StateWord> &states)
{
    WordTable table;
    for (const StateWord &state : states)
        table.words.append({state.code, state.word});
    return table;
}

// Matches by word and not by code, because colour rules receive texts that are already converted.
// The first state with the word settles it, so a state without colours ends the search with none.
std::optional<RowColour> stateColour(const QList<StateWord> &states, const QString &shown, int firstCol)
{
    for (const StateWord &state : states) {
        if (state.word != shown)
            continue;
        if (!state.fore && !state.back)
            return std::nullopt;
        RowColour colour{firstCol, -1, std::nullopt, std::nullopt};
        if (state.fore)
            colour.fore = platform::colorFromVb(*state.fore);
        if (state.back)
            colour.back = platform::colorFromVb(*state.back);
        return colour;
    }
    return std::nullopt;
}

QString infoDateTime(const QString &stored)
{
    if (stored.size() <= 10)
        return stored;
    return stored.left(10) + u' ' + stored.mid(10);
}

QString infoDateBlank(const QString &stored)
{
    // Unlike infoDateTime() this has no length test, so an empty text becomes a single blank.
    return stored.left(10) + u' ' + stored.mid(10);
}

void paintRow(platform::OutlineGrid &grid, int row, const QList<RowColour> &colours)
{
    for (const RowColour &colour : colours) {
        const int last = colour.lastCol < 0 ? grid.cols() - 1 : colour.lastCol;
        const platform::GridRange range(row, colour.firstCol, row, last);
        if (colour.fore)
            grid.setCellForeColor(range, *colour.fore);
        if (colour.back)
            grid.setCellBackColor(range, *colour.back);
    }
}

bool selectInfoRows(const QString &sql, QueryResult &result, bool marc)
{
    return marc ? reports::selectMarcReported(sql, result) : reports::selectReported(sql, result);
}

qint64 fillInfoGrid(InfoGrid &infoGrid, const InfoTabQuery &query)
{
    QueryResult result;
    // The statement runs before the grid is touched, so a failure leaves the existing rows alone.
    if (!selectInfoRows(query.sql, result, query.marcColumns))
        return -1;
    platform::OutlineGrid &grid = infoGrid.grid();
    // The earlier mode is put back at the end, so a caller that had already turned repainting off
    // keeps it off.
    const platform::RedrawMode redraw = grid.redraw();
    grid.setRedraw(platform::RedrawMode::Off);
    const int first = grid.rows();
    const int records = result.recordCount();
    const int fields = result.fieldCount();
    // With 8 fields and 6 grid columns, 5 fields are shown; the other 3 still reach the rewrite
    // and colour rules through texts.
    const int shown = std::min(fields, grid.cols() - 1);
    grid.setRows(first + records);
    QStringList texts;
    for (int r = 0; r < records; ++r) {
        texts.clear();
        for (int f = 0; f < fields; ++f) {
            // Records count from 0 here while text() takes the first one as 2.
            QString text = result.text(f, r + 2);
            // A field gets at most one conversion, the first that applies in this order. An amount
            // such as "3.5" becomes "3.50", and one that is not numeric stays as stored.
            if (const auto it = query.words.constFind(f); it != query.words.constEnd())
                text = it->word(text);
            else if (const auto name = query.names.constFind(f); name != query.names.constEnd())
                text = (*name)(text);
            else if (query.dateTimes.contains(f))
                text = infoDateTime(text);
            else if (query.blankDates.contains(f))
                text = infoDateBlank(text);
            else if (double value = 0; query.amounts.contains(f) && platform::isNumericText(text, &value))
                text = platform::vbFormatNumber(value, u"0.00");
            texts.append(text);
        }
        // The unit is looked up by its stored code, not by texts, where that field may already be
        // a word. word() falls back to the code itself, so a unit table needs an empty otherwise
        // to append nothing for an unknown code.
        for (const UnitWord &unit : query.units) {
            if (unit.field < fields && unit.unitField < fields)
                texts[unit.field] += unit.words.word(result.text(unit.unitField, r + 2));
        }
        if (query.rewrite)
            query.rewrite(texts);
        // Numbers follow the grid row: under a lone heading row they start at 1, and after five
        // existing data rows the next record gets 6.
        if (query.numbered)
            grid.setTextMatrix(first + r, 0, QString::number(first + r));
        for (int f = 0; f < shown; ++f)
            grid.setTextMatrix(first + r, f + 1, texts.at(f));
        if (query.colour)
            paintRow(grid, first + r, query.colour(texts));
    }
    grid.setRedraw(redraw);
    return records;
}

} // namespace info
