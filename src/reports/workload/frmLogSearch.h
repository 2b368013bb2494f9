#pragma once

// "日志查询": the business-log entries of a date range under further conditions, with the
// book and the reader of the chosen entry below them.

#include "reports/common/ReportFrame.h"
#include "reports/workload/LogCounting.h"

#include <array>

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
    // The entries a search shows before it reads the rest.
    static constexpr int kFirstPage = 500;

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
    void fillLog(const QueryResult &entries, int rows);
    // The entries after the first page of the last search, when they are still to be read;
    // false when reading them failed (reported, the grid emptied).
    bool readRest();

    reports::workload::LogPanel *m_panel = nullptr;
    QStringList m_runHeadings;
    reports::workload::LogSearchConditions m_search;
    bool m_restPending = false;
    int m_run = 0; // the search a deferred read of the rest belongs to
};
