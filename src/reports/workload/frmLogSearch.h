#pragma once

// "日志查询": the business-log entries of a date range under further conditions, with the
// book and the reader of the chosen entry below them.

#include "reports/common/ReportFrame.h"

#include <array>

class QLabel;
class QLineEdit;

namespace platform {
class SheetGrid;
}

namespace reports::workload {
class LogPanel;
}

class frmLogSearch final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmLogSearch(QWidget *parent = nullptr);

    reports::workload::LogPanel *panel() const { return m_panel; }
    // The book and reader of a row of the log grid.
    void showDetails(int row);

    QString m_strLogHead;
    QLineEdit *txtMarc = nullptr;
    QLineEdit *txtPropNo = nullptr;
    QLineEdit *txtCertId = nullptr;
    std::array<QLabel *, 3> lblData{};
    std::array<QLineEdit *, 3> txtData{};
    platform::SheetGrid *spdLog = nullptr;
    platform::SheetGrid *spdInfo = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void InitGrid();
    void LoadDataNames();
    void ShowBookInfo(const QString &propNo, const QString &marcNo);
    void ShowReaderInfo(const QString &certId);

    reports::workload::LogPanel *m_panel = nullptr;
    QStringList m_runHeadings;
};
