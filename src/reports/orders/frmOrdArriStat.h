#pragma once

// "订购到书率统计": how fast the lines of one order catalogue of a vendor arrived, against an
// assessment date: one rate row (lines, arrived lines, their rate, and per day period the
// lines that arrived within that many days and their rate) and one detail row per line,
// the lines not yet (fully) arrived in red. Both grids print.

#include "reports/orders/OrderDetailCounting.h"

#include "platform/settings/UserSettings.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace platform {
class OutlineGrid;
}

class frmOrdArriStat final : public QWidget
{
    Q_OBJECT

public:
    explicit frmOrdArriStat(QWidget *parent = nullptr);

    // The day periods, kept per user.
    static const platform::settings::SettingKey kDaysSetting;

    QComboBox &cboPubl() const { return *m_vendor; }
    QComboBox &cboCata() const { return *m_catalogue; }
    QDateEdit &dtpTime(int index) const { return *m_dates[index]; }
    QDateEdit &dtpSendDate() const { return *m_assessment; }
    QLineEdit &txtDays() const { return *m_days; }
    platform::OutlineGrid &vsfOrderDate() const { return *m_orderDates; }
    platform::OutlineGrid &vsfStat() const { return *m_rate; }
    platform::OutlineGrid &vsfList() const { return *m_list; }
    QPushButton &cmdStat() const { return *m_stat; }
    QPushButton &cmdPrint() const { return *m_print; }
    QPushButton &cmdPrintDetl() const { return *m_printDetail; }

    void ComputeArrivalRates();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadCatalogueList();
    void catalogueChosen();
    bool InitRateGrid();
    void clearResult();
    void printRates();
    void printDetail();
    QStringList headingLines(const QString &title) const;

    QComboBox *m_vendor = nullptr;
    QComboBox *m_catalogue = nullptr;
    QDateEdit *m_dates[2] = {};
    QDateEdit *m_assessment = nullptr;
    QLineEdit *m_days = nullptr;
    platform::OutlineGrid *m_orderDates = nullptr;
    platform::OutlineGrid *m_rate = nullptr;
    platform::OutlineGrid *m_list = nullptr;
    QPushButton *m_stat = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_printDetail = nullptr;
    reports::orders::ArrivalPeriods m_periods;
    QString m_runHeading; // vendor, catalogue and assessment date of the last run
};
