#pragma once

// The shape shared by the work-group and the department workload sheets: a range of days, a
// choice of group or department, two pick lists that narrow the sheet, and one column per
// worker with the unit rows of each chosen job type.

#include "reports/common/ReportFrame.h"
#include "reports/workload/CrewCounting.h"

#include <array>

class QFrame;
class QListWidget;

namespace reports::workload {

class CrewWindow : public reports::ReportFrame
{
    Q_OBJECT

public:
    // choiceLabel: the label of cobJobType; checkTexts: the captions of the two pick boxes.
    CrewWindow(const QString &caption, int heightTwips, int widthTwips, const QString &choiceLabel,
               const std::array<QString, 2> &checkTexts, const QString &toLabel, QWidget *parent);

    std::array<QDateEdit *, 2> DTPicker1{};
    QComboBox *cobJobType = nullptr;
    std::array<QCheckBox *, 2> Check1{};
    std::array<QFrame *, 2> PicSel{};
    std::array<QListWidget *, 2> lstSel{};
    std::array<QPushButton *, 2> cmdSelAll{};
    std::array<QPushButton *, 2> cmdSelNotAll{};
    std::array<QPushButton *, 2> cmdEnd{};
    platform::SheetGrid *sheet = nullptr;

protected:
    // The choice of cobJobType was made; the text is not blank.
    virtual void choose(const QString &text) = 0;
    // 确定 of a pick list with a selection; false keeps the list open.
    virtual bool confirm(int) { return true; }
    // The workers, departments and job types of a run, and its title.
    virtual CrewConditions runConditions() = 0;

    // Refills a pick list: text and data per entry, none selected.
    void fillList(int index, const QList<std::pair<QString, QString>> &entries);
    // The data of the selected entries of a list, in list order.
    QStringList selectedData(int index) const;
    // The chosen job types: code and name of the selected entries of the job-type list.
    QList<JobGroup> selectedJobTypes() const;
    // Unticks both boxes, which closes an open list.
    void untickBoth();
    void setChoiceEnabled(bool enabled);

    void subRunStat() override;
    void subPrintStat() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void tick(int index);
    void updateGo();
    void layColumns(const QList<WorkerEntry> &workers);

    CrewConditions m_run;
};

} // namespace reports::workload
