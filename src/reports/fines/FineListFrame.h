#pragma once

// The frame of the two money lists of the circulation desk: the period, one list of the
// list's own entries (compensation type or payment state) and the location with its several-
// locations pick; under the grid the count line. A run takes its conditions once; the print
// headings come from that snapshot.

#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"
#include "reports/common/ReportPrint.h"

#include <optional>
#include <type_traits>

namespace reports {
class PeriodPanel;
}

namespace reports::fines {

struct FineListLayout
{
    QString caption;       // also the report key of the print
    QString itemCaption;   // "赔偿类型", "交款状态"
    QStringList items;     // its entries, the first one "全部"
    QString itemHeading;   // the print heading line of the entry: "赔偿类型：", "罚款状态："
    QString help;
    QStringList headings;  // the grid columns 1, 2, ...
};

class FineListFrame : public ReportFrame
{
    Q_OBJECT

public:
    explicit FineListFrame(const FineListLayout &layout, QWidget *parent = nullptr);

    void chooseLocation(int index);

    PeriodPanel *panel = nullptr;
    QComboBox *cobStatItem = nullptr;
    QComboBox *cobLoca = nullptr;
    platform::SheetGrid *grid = nullptr;
    QLabel *lblSpe = nullptr;

protected:
    struct RunConditions
    {
        Period period;
        LocationChoice location;
        int item = 0; // the entry of cobStatItem
        QString locationText; // as cobLoca shows it
    };

    // The run's conditions, nullopt when the run must not start (an unconfirmed span; no
    // location picked, said). The count line is reset, print off and the grid kept.
    std::optional<RunConditions> beginRun();
    // Readies the grid for a counted list of `records` rows and the total row, painting off,
    // with the count line: the number of grid rows. 0 when there is nothing to show: a failed
    // count (nullopt) leaves no figures that look counted; none found also says "ITJ006".
    int prepareGrid(std::optional<int> records);
    // A list counted for a run and the grid readied for it (rows as prepareGrid gives them).
    template <class List>
    struct CountedRun
    {
        RunConditions conditions;
        List list;
        int rows = 0;
    };
    // The first steps of a run: its conditions, the list that count(conditions) gives (an
    // optional, nullopt after a failure) under the busy pointer, and the grid readied for its
    // rows. nullopt when there is nothing to show.
    template <class Count>
    auto countRun(Count count)
        -> std::optional<CountedRun<typename std::invoke_result_t<Count, const RunConditions &>::value_type>>
    {
        const std::optional<RunConditions> run = beginRun();
        if (!run)
            return std::nullopt;
        std::invoke_result_t<Count, const RunConditions &> list;
        {
            platform::ui::WaitCursor busy;
            list = count(*run);
        }
        const int rows = prepareGrid(list ? std::optional<int>(int(list->rows.size())) : std::nullopt);
        if (rows == 0)
            return std::nullopt;
        return CountedRun<typename decltype(list)::value_type>{*run, std::move(*list), rows};
    }
    // The run filled the grid: its conditions become the print headings and print is on.
    void finishRun(const RunConditions &conditions);
    void subPrintStat() override;
    // The printed columns and the row key of the list.
    virtual GridPrint listPrint() const = 0;

private:
    LocationChoice location() const;

    FineListLayout m_layout;
    QStringList m_headings; // lblInfo(1), (4) and (5) of the run that filled the grid
};

} // namespace reports::fines
