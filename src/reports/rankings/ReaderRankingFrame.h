#pragma once

// The reader rankings over a period: the condition box "条件" with the period panel across its
// first row and the reader type, department and grade group lists for the window to place, and
// the condition strip whose period follows the panel.

#include "reports/rankings/RankingFrame.h"

class QGridLayout;

namespace reports {
class PeriodPanel;
}

namespace reports::rankings {

class ReaderRankingFrame : public RankingFrame
{
    Q_OBJECT

public:
    // Fills the grade groups (and the window's own lists); false when a list cannot be read
    // (reported).
    virtual bool loadLists();

    PeriodPanel *panel = nullptr;
    QComboBox *cobRedrType = nullptr;
    QComboBox *cobDept = nullptr;
    QComboBox *cobClass = nullptr;

protected:
    ReaderRankingFrame(const QString &caption, const QStringList &rankHeadings, const QStringList &detailHeadings,
                       QWidget *parent);

    QWidget *conditionBox() const { return m_box; }
    QGridLayout *conditionGrid() const { return m_grid; }
    // A caption and its control in a row of the condition box, in its first or second pair of
    // columns.
    void place(int row, int pair, const QString &caption, QWidget *control);
    // Once the window has placed its conditions: the box, the help text and the strip.
    void showConditions(const QString &help);
    // The detail of the reader of the ranking's row: the reader's name, certificate number and
    // type in columns 1 to 3 of every line, the window's columns from fill.
    void showReaderDetail(int row, const QueryResult &rows, const std::function<void(int line, int record)> &fill);

private:
    QWidget *m_box;
    QGridLayout *m_grid;
};

} // namespace reports::rankings
