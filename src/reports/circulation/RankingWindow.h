#pragma once

// The ranking display shared by the book lending, reservation or entrust and reading-room
// rankings: the condition strip above the grid, the first N titles of every class from the
// held ranking, another N without a new count, and the print of the rows shown.

#include "reports/circulation/CirculationCounting.h"
#include "reports/common/ReportFrame.h"

namespace reports {
class ConditionPanel;
}

namespace reports::circulation {

struct RankingLayout
{
    QString caption;
    int columns = 12;           // the grid's columns; the last holds the record number
    QList<int> numberFields;    // fields of the held ranking shown as whole numbers
    QList<int> ratioFields;     // fields shown with two decimals
    QStringList headings;       // of columns 1 and 3 up to the one before the last
    QString inputTitle;         // of the input box for N before any result
    QString printApp;           // report key of the user print layouts
    bool conditionLines = true; // print the document type, language and template lines
};

// The twelve columns of the rankings by copies, uses and uses per copy.
RankingLayout copiesRankingLayout(const QString &caption, const QString &printApp, bool conditionLines);

class RankingWindow : public ReportFrame
{
    Q_OBJECT

public:
    explicit RankingWindow(const RankingLayout &layout, QWidget *parent = nullptr);

    ConditionPanel *panel() const { return m_panel; }
    QComboBox *Cmbcount = nullptr;
    platform::SheetGrid *spdBook = nullptr;
    QLabel *LblCount = nullptr;
    QLabel *LblLocation = nullptr;
    QLabel *LblTime = nullptr;

    const Ranking &heldRanking() const { return m_varTopResult; }
    bool statDone() const { return m_blnStatDone; }
    qint32 topCount() const { return m_lngTopCount; }

    // The Click of Cmbcount: N from the list or the input box; the held ranking shown again.
    void chooseCount(int index);

protected:
    // Fills the lists; false when the template list cannot be read.
    bool loadPanel();
    // The window's own counting.
    virtual int countRanking(const CommonConditions &conditions, Ranking &ranking) = 0;
    void subRunStat() override;
    void subPrintStat() override;
    void markStale() { m_blnStatDone = false; }

private:
    void subShowTopRows();
    void showTemplateClasses();

    RankingLayout m_layout;
    ConditionPanel *m_panel = nullptr;
    Ranking m_varTopResult;
    bool m_blnStatDone = false;
    qint32 m_lngTopCount = 0;
    CommonConditions m_run; // the conditions of the held ranking
};

} // namespace reports::circulation
