#pragma once

// "到书明细统计": the copies taken into the collection in a range of intake dates, one row per
// copy, under the conditions and with the optional columns chosen in "选择检索条件"; totalled,
// printed or, above 50,000 rows, saved to a file. It writes its state into panel 1 of the
// main window's status bar.

#include "core/QueryResult.h"
#include "platform/ui/SaveFileDialog.h"
#include "reports/acceptance/ArrivalDetail.h"
#include "reports/common/ReportFrame.h"

#include <QPointer>

class frmInTakeTerm;

class frmInTakeDetail final : public reports::ReportFrame
{
    Q_OBJECT

public:
    // More rows than this go to a file instead of the preview.
    static constexpr int kMaxPrintRows = 50000;

    explicit frmInTakeDetail(QWidget *parent = nullptr);
    ~frmInTakeDetail() override;

    // Panel 1 of the main window's status bar; the window writes its state there from now on,
    // while it is the client area's current window, and gives the panel its own text back
    // when another window comes in front of it or it closes.
    void setStatusPanel(QLabel *panel);
    const QString &statusText() const { return m_status; }

    // "条件": shows the condition dialog and lays the grid and the strip out for its setting.
    void setConditionsFromDialog();
    void QueryArrivalDetail();
    void FillArrivalDetail();
    void PrintArrivalDetail();

    frmInTakeTerm *conditionDialog();
    QPushButton *setButton() const { return m_set; }

    QLabel *lblFund_SrcName = nullptr;
    QLabel *lblPubName = nullptr;
    QLabel *lblPropName = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblSum = nullptr;
    platform::SheetGrid *spdInTake = nullptr;
    platform::ui::CommonDialog dlgSave;

    // The fund and supplier codes of their list items, by table position.
    static QString strGetFundSrcCode(int record);
    static QString strGetPublCode(int record);

protected:
    bool event(QEvent *event) override;
    void subRunStat() override;
    void subPrintStat() override;

private:
    void setStatus(const QString &text);
    void showStatusIfInFront();
    reports::acceptance::ArrivalDetailConditions conditionsOfDialog() const;
    void clearResult();

    QPushButton *m_set = nullptr;
    frmInTakeTerm *m_term = nullptr;
    QPointer<QLabel> m_statusPanel;
    QString m_status;
    QString m_panelText; // the panel's text without this window
    bool m_inFront = true; // the active window of its client area, or in none
    QueryResult m_rows;                  // the last run's rows, until the grid holds them
    QString m_runFrom;                   // the dates of the run the grid shows
    QString m_runTo;
};
